// The eigen check's record spelled as lines of text: a verdict per answer, then the slip or the
// evidence below it.
#include "present/eigen_check_text.hpp"

#include <utility>

#include "present/check_text.hpp"
#include "present/eigen_text.hpp"
#include "present/polynomial_text.hpp"
#include "present/steps_layout.hpp"

namespace present {
namespace {

using exact::PolynomialSlip;
using exact::Verdict;

const std::string kL{kEigenLetter};

std::string poly(const exact::Polynomial& p) {
    return polynomialText(p, kEigenLetter);
}

// Gives "constant" for 0, the bare letter for 1 and the letter with "^2" for 2, so neither ^0 nor
// ^1 is printed.
std::string powerName(int k) {
    if (k == 0) return "constant";
    return k == 1 ? kL : kL + "^" + std::to_string(k);
}

// For (2 - λ)*(3 - λ) = λ^2 - 5λ + 6 the four mistakes read: constantSign λ^2 - 5λ - 6, middleSign
// λ^2 + 5λ + 6, middleLeft λ^2 + 6, squareSign -λ^2 - 5λ + 6. The last one leaves the switch for
// the final return, so each path returns a string.
std::string expansionWords(const PolynomialSlip& s) {
    switch (s.expansion) {
        case PolynomialSlip::Expansion::constantSign:
            return "its constant term with the other sign";
        case PolynomialSlip::Expansion::middleSign:
            return "its terms in " + kL + " with the other sign";
        case PolynomialSlip::Expansion::middleLeft:
            return "its terms in " + kL + " left out";
        case PolynomialSlip::Expansion::squareSign:
            break;
    }
    return "its term in " + kL + "^2 with the other sign";
}

// What the slip changed, after "what det(A - λI) along row 1 gives with ".
std::string slipWords(const PolynomialSlip& s, const exact::Matrix& a) {
    const std::string c = "C(1," + std::to_string(s.column) + ")";
    switch (s.kind) {
        case PolynomialSlip::Kind::termSign:
            // The factor is read from row 1 of A - λI, so column 1 gives a(1,1) - λ and a later
            // column the plain entry of A.
            return "the term " +
                   polynomialFactor(exact::minusVariableOnDiagonal(a)(1, s.column), kEigenLetter) +
                   "*" + c + " taken with the other sign";
        case PolynomialSlip::Kind::added:
            return kL + " added on the diagonal, det(A + " + kL + "I), where A - " + kL +
                   "I subtracts it";
        // Here s.column is a place on the diagonal, not a cofactor of row 1.
        case PolynomialSlip::Kind::lambdaSign: {
            const std::string at =
                "(" + std::to_string(s.column) + "," + std::to_string(s.column) + ")";
            // Coefficients go from the constant upwards: with the entry 5, right is 5 - λ and
            // wrong is 5 + λ.
            const exact::Polynomial right{std::vector<exact::Rational>{a(s.column, s.column), -1}};
            const exact::Polynomial wrong{std::vector<exact::Rational>{a(s.column, s.column), 1}};
            return polynomialCell(wrong, kEigenLetter) + " at " + at + " in place of " +
                   polynomialCell(right, kEigenLetter);
        }
        case PolynomialSlip::Kind::product:
            break;
    }
    // An innerColumn of 0 means the product belongs to the cofactor's own minor; another value
    // names the column whose 2x2 minor, inside that minor, holds it.
    const std::string where = s.innerColumn == 0
                                  ? " in " + c
                                  : " in " + c + " (the 2x2 minor of column " +
                                        std::to_string(s.innerColumn) + " of its minor)";
    return "the product " + polynomialFactor(s.first, kEigenLetter) + "*" +
           polynomialFactor(s.second, kEigenLetter) + where + " expanded as " + poly(s.wrongly) +
           " (" + expansionWords(s) + "), where it is " + poly(s.first * s.second);
}

// Collects the answer's paragraphs in out_: each public check method opens one with its verdict,
// then adds indented lines of evidence. The matrix is held by reference and must outlive the
// object.
class Text {
public:
    explicit Text(const exact::Matrix& a) : a_(a) {}
    void polynomial(const exact::PolynomialCheck& c);
    void eigenvalues(const exact::EigenvalueCheck& c);
    void eigenvectors(const exact::EigenvectorCheck& c);
    // Callable on an rvalue only, because it moves the text out and leaves the object spent.
    [[nodiscard]] std::string take() && { return std::move(out_); }

private:
    void paragraph(const std::string& verdict) {
        // The empty line goes before a paragraph, and not before the first, so the text neither
        // starts nor ends with one.
        if (!out_.empty()) out_ += "\n";
        out_ += verdict + "\n";
    }
    void line(const std::string& s) { out_ += "  " + s + "\n"; }
    void slips(const exact::PolynomialCheck& c);
    void differing(const exact::PolynomialCheck& c);
    void rootCounts(const exact::EigenvalueCheck& c);

    const exact::Matrix& a_;
    std::string out_;
};

void Text::polynomial(const exact::PolynomialCheck& c) {
    const std::string n = std::to_string(a_.order());
    const std::string lead = "Your characteristic polynomial " + poly(c.given) + ": ";
    const std::string form = "det(" + kL + "I - A)";
    // det(λI - A) is (-1)^n*det(A - λI): the two agree for even n and have opposite signs for odd
    // n. A monic answer is therefore accepted, and the sentence names the form it matches.
    if (c.verdict == Verdict::right) {
        paragraph(lead + (c.monic ? "right, as " + form + ", which is (-1)^" + n + "*det(A - " +
                                        kL + "I); either is the characteristic polynomial."
                                  : "right."));
        return;
    }
    paragraph(lead + "wrong, it is " + poly(c.right) +
              (c.monic ? " (" + form + ", the form you wrote)." : "."));
    // A slip that reproduces the answer explains it, so the coefficients are compared only when
    // there is none.
    if (!c.slips.empty()) return slips(c);
    differing(c);
}

// "what det(A - λI) along row 1 gives with " the slip, negated for one made in det(λI - A).
std::string slipSentence(const PolynomialSlip& s, const exact::Matrix& a) {
    // Slips are described in terms of det(A - λI). For one made while working det(λI - A), the
    // leading "-1 times" turns the result into the polynomial the person wrote, as the two forms
    // differ by that sign at odd order.
    return std::string{s.monic ? "-1 times " : ""} + "what det(A - " + kL +
           "I) along row 1 gives with " + slipWords(s, a) +
           (s.monic ? " (working det(" + kL + "I - A))" : "");
}

void Text::slips(const exact::PolynomialCheck& c) {
    if (c.slips.size() == 1) {
        line("Slip: your polynomial is " + slipSentence(c.slips.front(), a_) + ".");
        return;
    }
    // Different slips can lead to the same polynomial, so the wording leaves open which one was
    // made.
    line("Slip: your polynomial is what one slip gives; it could be any of these:");
    for (std::size_t k = 0; k < c.slips.size(); ++k)
        line("  " + slipSentence(c.slips[k], a_) + (k + 1 < c.slips.size() ? ";" : "."));
}

void Text::differing(const exact::PolynomialCheck& c) {
    // The claim that no single slip fits is made only if the search was run; otherwise the line
    // goes straight to the coefficients.
    line(std::string{c.searched ? "No single slip of a sign, of the diagonal or of one product "
                                  "gives it. "
                                : ""} +
         "The coefficients that differ:");
    for (const int k : c.differing)
        line("  " + powerName(k) + ": yours " + exact::text(c.given.coefficient(k)) + ", right " +
             exact::text(c.right.coefficient(k)));
}

std::string rootText(const exact::EigenvalueRoot& r) {
    // A root that is not rational must carry its decimal, which is dereferenced here without a
    // test.
    return r.rational ? exact::text(r.value) : decimalText(*r.decimal);
}

std::string listed(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

std::string timesText(int k) {
    return k == 1 ? "once" : std::to_string(k) + " times";
}

// Roots are repeated by multiplicity for the list of right values: a root 2 and a double root 3
// give "2, 3, 3". That list is printed only when the verdict is not right.
void Text::eigenvalues(const exact::EigenvalueCheck& c) {
    std::vector<std::string> yours;
    for (const exact::Typed& t : c.given) yours.push_back(typedText(t));
    std::vector<std::string> right;
    for (const exact::EigenvalueRoot& r : c.roots)
        for (int k = 0; k < r.multiplicity; ++k) right.push_back(rootText(r));
    const std::string lead = "Your eigenvalues " + listed(yours) + ": ";
    if (c.verdict == Verdict::right) {
        paragraph(lead + "right" +
                  (c.rounded > 0 ? ", " + std::to_string(c.rounded) + " of them rounded." : "."));
    } else {
        paragraph(lead + "wrong, " +
                  (right.empty() ? "there is no real one." : "they are " + listed(right) + "."));
    }
    // extra holds indexes into given, and extraValues runs parallel to it. With eigenvalues 2 and
    // 3, a typed 5 is shown with the determinant (2 - 5)*(3 - 5) = 6.
    for (std::size_t k = 0; k < c.extra.size(); ++k) {
        const std::string v = typedText(c.given[c.extra[k]]);
        line(v + " is no eigenvalue: det(A - " + kL + "I) at " + kL + " = " + v + " is " +
             exact::text(c.extraValues[k]) + ", not 0.");
    }
    // Runs after a right verdict too, since irrational or complex eigenvalues may still have to be
    // reported as not judged.
    rootCounts(c);
}

// Each root left out or listed as often as it is not a root, then what is not judged.
void Text::rootCounts(const exact::EigenvalueCheck& c) {
    std::vector<std::string> left;
    for (const exact::EigenvalueRoot& r : c.roots) {
        const std::string m = std::to_string(r.multiplicity);
        // Must come before the test for typed == 0, or an irrational root that was merely left out
        // would be called missing. These roots are gathered and reported together after the loop.
        if (!r.rational && c.irrationalLeftOut)
            left.push_back(rootText(r));
        else if (r.typed == 0)
            line("Missing: " + rootText(r) +
                 (r.multiplicity > 1 ? ", a root of multiplicity " + m : "") + ".");
        else if (r.typed != r.multiplicity)
            line(rootText(r) + " is listed " + timesText(r.typed) + "; its multiplicity is " + m +
                 ".");
    }
    if (!left.empty())
        line("Not judged: the irrational " + listed(left) +
             ", which you left out; type them as decimals to have them judged.");
    if (c.complexCount > 0)
        line("Not judged: the " + std::to_string(c.complexCount) + " complex eigenvalue" +
             (c.complexCount == 1 ? "" : "s") + ".");
}

void Text::eigenvectors(const exact::EigenvectorCheck& c) {
    std::vector<std::string> yours;
    for (const exact::Vector& v : c.given) yours.push_back(vectorText(v));
    const std::string value = exact::text(c.value);
    paragraph("Your eigenvectors for " + kL + " = " + value + ": " + listed(yours) + ": " +
              (c.verdict == Verdict::right ? "right." : "wrong."));
    for (const std::size_t k : c.zero)
        line(vectorText(c.given[k]) + " is the zero vector, which is no eigenvector.");
    // outside indexes given, with products parallel to it. For the diagonal matrix of 2 and 3 and
    // λ = 2, the vector (1, 1) gives the product (0, 1), which shows that it is not in the
    // eigenspace.
    for (std::size_t k = 0; k < c.outside.size(); ++k) {
        const std::string v = vectorText(c.given[c.outside[k]]);
        line(v + " is no eigenvector for " + kL + " = " + value + ": (" + shiftName(c.value) + ")" +
             v + " = " + vectorText(c.products[k]) + ", not 0.");
    }
    // Printed only with a vector to show for it: notSpanned lies in the eigenspace but outside the
    // span. Two multiples of one vector in a plane give "1 of the 2 dimensions".
    if (c.rank < c.dimension && c.notSpanned)
        line("They span " + std::to_string(c.rank) + " of the " + std::to_string(c.dimension) +
             (c.dimension == 1 ? " dimension" : " dimensions") + " of the eigenspace: " +
             vectorText(*c.notSpanned) + " is in it but not in their span.");
}

}  // namespace

// The order of the calls is the order of the paragraphs: polynomial, eigenvalues, then one for
// each entry of eigenvectors. An answer that was not given adds nothing.
std::string eigenCheckText(const exact::EigenCheck& check, const exact::Matrix& a) {
    Text text{a};
    if (check.polynomial) text.polynomial(*check.polynomial);
    if (check.eigenvalues) text.eigenvalues(*check.eigenvalues);
    for (const exact::EigenvectorCheck& v : check.eigenvectors) text.eigenvectors(v);
    return std::move(text).take();
}

}  // namespace present
