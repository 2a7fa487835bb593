// The cofactor working of det(A - λI) in a write-up: minors as determinants, the 2x2 rules written
// out and expanded, long sums broken over the lines of an aligned display.
#include <string>
#include <utility>
#include <vector>

#include "present/cofactor_walk.hpp"
#include "present/eigen_writeup.hpp"
#include "present/latex_math.hpp"
#include "present/polynomial_latex.hpp"

namespace present {
namespace {

using exact::PolynomialCofactor;
namespace math = latex;

constexpr std::string_view kDeterminant = "\\det(A - \\lambda I)";

// The lines after `head` ("C_{12} &= "): the terms packed, every further
// line "&\quad ..." under the first. Around them the cofactor's sign, when
// negative, in parentheses: grown to the height of one line's contents, or,
// spanning lines, as tall as a fraction where there is one.
void appendSum(Display& d, const std::string& head, bool negative,
               const std::vector<std::string>& terms) {
    const std::vector<std::string> lines = math::packed(terms);
    bool fractions = false;
    for (const std::string& term : terms)
        fractions = fractions || term.find("\\frac") != std::string::npos;
    std::string_view open = "", close = "";
    if (negative && lines.size() == 1) {
        open = "-\\left(";
        close = "\\right)";
    } else if (negative) {
        open = fractions ? "-\\Bigl(" : "-\\bigl(";
        close = fractions ? "\\Bigr)" : "\\bigr)";
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::string line = (k == 0 ? head + std::string{open} : std::string{"&\\quad"}) + lines[k];
        if (k + 1 == lines.size()) line += close;
        d.lines.push_back(std::move(line));
    }
}

// " + x" or " - x" after the first term, "x" or "-x" first.
std::string termWithSign(bool first, bool negative, const std::string& x) {
    if (first) return negative ? "-" + x : x;
    return (negative ? " - " : " + ") + x;
}

// "(3 - \lambda) \cdot (6 - \lambda) - 0 \cdot 5": a 2x2 rule with its products written out.
std::string ruleWritten(const exact::PolynomialMatrix& m) {
    return math::polynomialFactor(m(1, 1)) + " \\cdot " + math::polynomialFactor(m(2, 2)) + " - " +
           math::polynomialFactor(m(1, 2)) + " \\cdot " + math::polynomialFactor(m(2, 1));
}

// "(\lambda^2 - 9\lambda + 18) - 0": the same with each product expanded.
std::string ruleExpanded(const exact::RuleProducts& r) {
    return math::polynomialFactor(r.diagonal) + " - " + math::polynomialFactor(r.antidiagonal);
}

// The terms of a 3x3 minor along its first row, each minor written by `write`.
template <class Write>
std::vector<std::string> minorTerms(const PolynomialCofactor& c, Write write) {
    std::vector<std::string> terms;
    for (const exact::PolynomialTerm& t : c.terms)
        terms.push_back(termWithSign(terms.empty(), t.negative,
                                     math::polynomialFactor(t.entry) + " \\cdot " + write(t)));
    return terms;
}

// The working after a minor's determinant, by how the record worked it out.
void appendMinorWorking(Display& d, const PolynomialCofactor& c) {
    const auto bracketed = [](const std::string& x) { return "\\left(" + x + "\\right)"; };
    switch (c.how) {
        case PolynomialCofactor::How::rule:
            appendSum(d, "&= ", c.negative, {ruleWritten(c.minor)});
            appendSum(d, "&= ", c.negative, {ruleExpanded(*c.rule)});
            return;
        case PolynomialCofactor::How::terms:
            appendSum(d, "&= ", c.negative, minorTerms(c, [&](const exact::PolynomialTerm& t) {
                          return bracketed(ruleWritten(t.minor));
                      }));
            appendSum(d, "&= ", c.negative, minorTerms(c, [&](const exact::PolynomialTerm& t) {
                          return bracketed(ruleExpanded(t.rule));
                      }));
            appendSum(d, "&= ", c.negative, minorTerms(c, [](const exact::PolynomialTerm& t) {
                          return math::polynomialFactor(t.minorValue);
                      }));
            return;
        case PolynomialCofactor::How::empty:
        case PolynomialCofactor::How::entry:
        case PolynomialCofactor::How::valueOnly:
            return;
    }
}

// "C_{12} &= -M_{12} = -\begin{vmatrix} ... \end{vmatrix}", its working, its value.
void appendCofactor(Display& d, const PolynomialCofactor& c) {
    const std::string sign = c.negative ? "-" : "";
    const std::string minor = c.how == PolynomialCofactor::How::empty
                                  ? std::string{"1"}
                                  : math::polynomialMatrix(c.minor, "vmatrix");
    std::string first = math::indexed("C", 1, c.column) + " &= " + sign +
                        math::indexed("M", 1, c.column) + " = " + sign + minor;
    const bool oneLine =
        c.how == PolynomialCofactor::How::empty || c.how == PolynomialCofactor::How::entry;
    if (oneLine) {
        d.lines.push_back(first + " = " + math::polynomial(c.value));
        return;
    }
    d.lines.push_back(std::move(first));
    appendMinorWorking(d, c);
    appendSum(d, "&= ", false, math::polynomialTerms(c.value));
}

// `lead` (" + 2 \cdot ") and p in parentheses, as one piece of a sum when it
// fits in a line; else as the pieces of p's terms, in parentheses that span
// the lines.
std::vector<std::string> productPieces(const std::string& lead, const exact::Polynomial& p) {
    const std::string whole = lead + math::polynomialFactor(p);
    if (p.degree() <= 0 || math::roughWidth(whole) <= math::kLineWidth) return {whole};
    std::vector<std::string> pieces = math::polynomialTerms(p);
    pieces.front() = lead + "\\bigl(" + pieces.front();
    pieces.back() += "\\bigr)";
    return pieces;
}

// "\det(A - \lambda I) &= (2 - \lambda) \cdot C_{11} + 0 \cdot C_{12}", or
// with the cofactors' values but where the entry is 0.
void appendExpansion(Display& d, const exact::PolynomialSteps& steps, bool values) {
    std::vector<std::string> pieces;
    for (std::size_t j = 0; j < steps.cofactors.size(); ++j) {
        const PolynomialCofactor& c = steps.cofactors[j];
        const std::string lead =
            termWithSign(j == 0, false, math::polynomialFactor(steps.rowOne[j])) + " \\cdot ";
        if (!values || steps.rowOne[j].isZero()) {
            pieces.push_back(lead + math::indexed("C", 1, c.column));
            continue;
        }
        for (std::string& piece : productPieces(lead, c.value)) pieces.push_back(std::move(piece));
    }
    appendSum(d, std::string{kDeterminant} + " &= ", false, pieces);
}

// Lines aligned at their "=" in one display while the cofactors are small;
// one whose minor is larger than 2x2 takes a display of its own, since a
// display cannot break across pages.
class Working {
public:
    explicit Working(Writeup& doc) : doc_(doc) {}

    Display& lines() { return lines_; }
    void cofactor(const PolynomialCofactor& c) {
        const bool small = c.how == PolynomialCofactor::How::empty ||
                           c.how == PolynomialCofactor::How::entry ||
                           c.how == PolynomialCofactor::How::rule;
        if (!small) flush();
        appendCofactor(lines_, c);
        if (!small) flush();
    }
    void flush() {
        if (!lines_.lines.empty()) doc_.display(lines_);
        lines_.lines.clear();
    }

private:
    Writeup& doc_;
    Display lines_{.lines = {}, .aligned = true};
};

bool hasZeroEntry(const exact::PolynomialSteps& steps) {
    for (const exact::Polynomial& entry : steps.rowOne)
        if (entry.isZero()) return true;
    return false;
}

void writeExpansion(Writeup& doc, const exact::PolynomialSteps& steps) {
    if (steps.detail == exact::PolynomialSteps::Detail::minorValues) {
        doc.sentence("Each minor is shown with its value only, to keep the steps of order " +
                     std::to_string(steps.order) + " short.");
    }
    if (hasZeroEntry(steps)) doc.sentence(kZeroTermsSentence);
    Working working{doc};
    appendExpansion(working.lines(), steps, false);
    for (std::size_t j = 0; j < steps.cofactors.size(); ++j)
        if (!steps.rowOne[j].isZero()) working.cofactor(steps.cofactors[j]);
    appendExpansion(working.lines(), steps, true);
    appendSum(working.lines(), "&= ", false, math::polynomialTerms(steps.determinant));
    working.flush();
}

}  // namespace

void writePolynomialSteps(Writeup& doc, const exact::PolynomialSteps& steps) {
    if (steps.detail == exact::PolynomialSteps::Detail::none) {
        const std::string upTo = "Steps by cofactors are shown up to order " +
                                 std::to_string(exact::kCofactorStepsOrder) + "; ";
        const std::string how = " of order " + std::to_string(steps.order) +
                                " is worked out at integer points and interpolated.";
        doc.sentence({{.text = upTo, .math = false},
                      {.text = kDeterminant, .math = true},
                      {.text = how, .math = false}});
        return;
    }
    doc.sentence({{.text = "The determinant ", .math = false},
                  {.text = kDeterminant, .math = true},
                  {.text = " by cofactors along row 1. Each cofactor is its minor, the "
                           "determinant without the cofactor's row and column, with the sign of "
                           "its place:",
                   .math = false}});
    doc.display("C_{1j} = (-1)^{1+j} M_{1j}");
    if (steps.order == 1) {
        doc.display(std::string{kDeterminant} + " = " + math::polynomial(steps.determinant));
        return;
    }
    writeExpansion(doc, steps);
}

}  // namespace present
