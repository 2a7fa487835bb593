// A - λI, the characteristic polynomial, the eigenvalues and the eigenvectors laid out as sentences
// and displays of a write-up, in the order the text gives them.
#include "present/eigen_writeup.hpp"

#include <string>
#include <vector>

#include "present/latex_math.hpp"
#include "present/polynomial_latex.hpp"

namespace present {
namespace {

namespace math = latex;

// Basis vectors laid side by side in one line of a display: columns of an
// order up to 12 or so fit in the width of a page four at a time.
constexpr std::size_t kVectorsPerLine = 4;

std::string multiplicity(int m) {
    return " \\qquad (\\text{multiplicity } " + std::to_string(m) + ")";
}

// "A - 2I", "A", "A + 2I", "A - \frac{1}{2}I".
std::string shiftName(const exact::Rational& value) {
    if (exact::isZero(value)) return "A";
    const bool negative = value < 0;
    const exact::Rational magnitude = negative ? exact::Rational{-value} : value;
    return std::string{"A "} + (negative ? "+ " : "- ") +
           (magnitude == 1 ? "" : math::number(magnitude)) + "I";
}

// "x_3", "x_{12}": the unknown of column k.
std::string unknown(int k) {
    const std::string index = std::to_string(k);
    return "x_" + (index.size() == 1 ? index : "{" + index + "}");
}

// "name = p" on one line, or aligned over as many as its terms need.
void writePolynomial(Writeup& doc, std::string_view name, const exact::Polynomial& p) {
    const std::vector<std::string> lines = math::packed(math::polynomialTerms(p));
    if (lines.size() == 1) {
        doc.display(std::string{name} + " = " + lines.front());
        return;
    }
    Display d{.lines = {}, .aligned = true};
    for (const std::string& line : lines)
        d.lines.push_back((d.lines.empty() ? std::string{name} + " &= " : "&\\quad") + line);
    doc.display(d);
}

void writeShifted(Writeup& doc, const exact::PolynomialMatrix& shifted) {
    doc.sentence({{.text = "The eigenvalues are the roots of the characteristic polynomial, the "
                           "determinant of ",
                   .math = false},
                  {.text = "A - \\lambda I", .math = true},
                  {.text = ", which is ", .math = false},
                  {.text = "A", .math = true},
                  {.text = " with ", .math = false},
                  {.text = math::kLambda, .math = true},
                  {.text = " taken from each entry of its diagonal:", .math = false}});
    doc.matrixColumns(shifted.columns());
    doc.display("A - \\lambda I = " + math::polynomialMatrix(shifted, "pmatrix"));
}

// "The factor $p$ " and what follows it about p's roots.
void sayOfFactor(Writeup& doc, const exact::Polynomial& factor, std::string_view rest) {
    const std::string p = math::polynomial(factor);
    doc.sentence({{.text = "The factor ", .math = false},
                  {.text = p, .math = true},
                  {.text = rest, .math = false}});
}

// "a \pm b i" for a pair of conjugates, "\pm b i" when a is 0.
std::string pairMath(const exact::ComplexDecimal& z) {
    const std::string im = math::decimal(z.im) + "\\,i";
    return exact::isZero(z.re.digits) ? "\\pm " + im : math::decimal(z.re) + " \\pm " + im;
}

// The roots of what remains in proven decimals, real ones and conjugate
// pairs, and how many complex ones could not be worked out.
void writeDecimals(Writeup& doc, const exact::Roots& roots) {
    int unproven = roots.complexCount;
    for (const exact::ComplexRoot& r : roots.complex) unproven -= 2 * r.multiplicity;
    const std::string left =
        std::to_string(unproven) + (unproven == 1 ? " complex root" : " complex roots");
    if (roots.real.empty() && roots.complex.empty()) {
        sayOfFactor(doc, roots.remaining,
                    " has no real roots; its " + left + " are not worked out in decimals.");
        return;
    }
    sayOfFactor(doc, roots.remaining,
                roots.complex.empty()
                    ? " has no rational roots. Its real roots to 10 significant digits, each "
                      "proven to lie within half a unit of the last digit:"
                    : " has no rational roots. Its roots to 10 significant digits, each part "
                      "proven to lie within half a unit of its last digit:");
    Display d{.lines = {}, .aligned = true};
    for (const exact::RealRoot& r : roots.real)
        d.lines.push_back(std::string{math::kLambda} + " &\\approx " + math::decimal(r.value) +
                          multiplicity(r.multiplicity));
    for (const exact::ComplexRoot& r : roots.complex)
        d.lines.push_back(std::string{math::kLambda} + " &\\approx " + pairMath(r.value) +
                          " \\qquad (\\text{each of multiplicity } " +
                          std::to_string(r.multiplicity) + ")");
    doc.display(d);
    if (unproven > 0) doc.sentence("It has " + left + " besides, not worked out in decimals.");
}

// What remains of the polynomial once its rational roots are divided out:
// a quadratic's two surds, or decimals.
void writeRemaining(Writeup& doc, const exact::Roots& roots) {
    if (!roots.quadratic) {
        writeDecimals(doc, roots);
        return;
    }
    sayOfFactor(doc, roots.remaining,
                " has no rational roots. Its two roots, each of multiplicity 1:");
    doc.display(std::string{math::kLambda} + " = " + math::surd(*roots.quadratic));
}

void writeEigenvalues(Writeup& doc, const exact::Roots& roots) {
    doc.sentence("The eigenvalues, each with its multiplicity as a root:");
    if (!roots.rational.empty()) {
        Display d{.lines = {}, .aligned = true};
        for (const exact::RationalRoot& r : roots.rational)
            d.lines.push_back(std::string{math::kLambda} + " &= " + math::number(r.value) +
                              multiplicity(r.multiplicity));
        doc.display(d);
    }
    if (roots.remaining.degree() >= 2) writeRemaining(doc, roots);
}

void writeColumn(Writeup& doc, const exact::PivotColumn& column) {
    const std::string k = std::to_string(column.column);
    if (!column.pivotRow) {
        const std::string x = unknown(column.column);
        doc.sentence({{.text = "Column " + k + ": no pivot, ", .math = false},
                      {.text = x, .math = true},
                      {.text = " is free.", .math = false}});
        return;
    }
    doc.sentence("Column " + k + ": the pivot is in row " + std::to_string(*column.pivotRow) + ".");
    Display d{.lines = {"p_{" + k + "} = " + math::number(column.pivot)}, .aligned = false};
    for (const exact::RowOperation& op : column.operations) d.lines.push_back(math::operation(op));
    if (column.after) d.lines.push_back(math::block(*column.after, 0));
    doc.display(d);
}

// The reduction of A - value·I to reduced row echelon form, as the row working shows it.
void writeReduction(Writeup& doc, const exact::Eigenspace& space) {
    const std::string value = std::string{math::kLambda} + " = " + math::number(space.value);
    const std::string shift = shiftName(space.value);
    doc.sentence({{.text = "For ", .math = false},
                  {.text = value, .math = true},
                  {.text = ", the reduction of ", .math = false},
                  {.text = shift, .math = true},
                  {.text = " to reduced row echelon form:", .math = false}});
    doc.display(shift + " = " + math::block(space.reduction.start, 0));
    for (const exact::PivotColumn& column : space.reduction.columns) writeColumn(doc, column);
    doc.sentence("Each free variable set to 1 and the others to 0 gives one basis vector:");
}

// "\lambda = 3: \qquad v_1 = ..., \quad v_2 = ...", a few vectors to a line.
void writeBasis(Writeup& doc, const exact::Eigenspace& space) {
    Display d{.lines = {}, .aligned = false};
    std::string line =
        std::string{math::kLambda} + " = " + math::number(space.value) + ": \\qquad ";
    const bool one = space.basis.size() == 1;
    for (std::size_t k = 0; k < space.basis.size(); ++k) {
        if (k > 0 && k % kVectorsPerLine == 0) {
            d.lines.push_back(line + ",");
            line.clear();
        } else if (k > 0) {
            line += ", \\quad ";
        }
        line += (one ? std::string{"v"} : "v_{" + std::to_string(k + 1) + "}") + " = " +
                math::column(space.basis[k]);
    }
    d.lines.push_back(line);
    doc.display(d);
}

void writeEigenvectors(Writeup& doc, const exact::Eigen& e, bool reductions) {
    doc.sentence({{.text = "The eigenvectors: for each rational eigenvalue, a basis of the null "
                           "space of ",
                   .math = false},
                  {.text = "A - \\lambda I", .math = true},
                  {.text = ".", .math = false}});
    for (const exact::Eigenspace& space : e.spaces) {
        if (reductions) writeReduction(doc, space);
        writeBasis(doc, space);
    }
    if (e.roots.remaining.degree() < 2) return;
    doc.sentence(e.spaces.empty()
                     ? "No eigenvalue is rational: the eigenvectors are not worked out."
                     : "The other eigenvalues are irrational or complex: their "
                       "eigenvectors are not worked out.");
}

}  // namespace

void writeEigen(Writeup& doc, const exact::Eigen& e,
                const std::optional<exact::PolynomialSteps>& working, bool reductions) {
    writeShifted(doc, e.shifted);
    if (working) writePolynomialSteps(doc, *working);
    doc.sentence("The characteristic polynomial:");
    writePolynomial(doc, "\\det(A - \\lambda I)", e.characteristic);
    writeEigenvalues(doc, e.roots);
    writeEigenvectors(doc, e, reductions);
}

}  // namespace present
