// The texts of --eigen: A - λI, the characteristic polynomial, its roots in exact or proven
// decimal form, and the eigenvectors with the row reductions that give them.
#include "present/eigen_text.hpp"

#include <string>
#include <vector>

#include "present/exact_cells.hpp"
#include "present/polynomial_text.hpp"
#include "present/steps_layout.hpp"

namespace present {
namespace {

// Turns already computed results into strings and does no algebra beyond signs and counts. The
// section functions start their text with a line break, so the caller can print them one after
// another. Rational roots are written first, and a factor of degree 2 or more left over goes
// through appendRemaining, which picks surds or decimals. Eigenvectors are written for each
// eigenspace, with the reduction before the basis on request. The append helpers add to the
// caller's string, and no state is kept between calls.
constexpr std::string_view kLambda = kEigenLetter;

std::string multiplicityText(int multiplicity) {
    return "multiplicity " + std::to_string(multiplicity);
}

}  // namespace

// "(4, -4, 1)"
std::string vectorText(const std::vector<exact::Rational>& v) {
    std::string out = "(";
    // The size is 1 while only the bracket is written, so the first entry gets no comma; an empty
    // vector gives "()".
    for (const exact::Rational& x : v) out += (out.size() > 1 ? ", " : "") + exact::text(x);
    return out + ")";
}

// "A - 2I", "A - I", "A", "A + 2I", "A - (1/2)I"
std::string shiftName(const exact::Rational& value) {
    if (exact::isZero(value)) return "A";
    const bool negative = value < 0;
    // The sign goes into the operator, so -1/2 gives "A + (1/2)I" and not a double sign.
    const exact::Rational magnitude = negative ? exact::Rational{-value} : value;
    return std::string{"A "} + (negative ? "+ " : "- ") +
           (magnitude == 1 ? "" : factorText(magnitude)) + "I";
}

std::string shiftedMatrixText(const exact::PolynomialMatrix& shifted) {
    return "\nA - " + std::string{kLambda} + "I:\n" +
           polynomialEcho(shifted, kLambda, kExactMinCellWidth);
}

std::string characteristicText(const exact::Polynomial& p) {
    return "\nCharacteristic polynomial: det(A - " + std::string{kLambda} +
           "I) = " + polynomialText(p, kLambda) + "\n";
}

std::string decimalText(const exact::Decimal& d) {
    const bool negative = d.digits < 0;
    // The sign is taken off first, because the cuts below count characters and a "-" would shift
    // the point by one.
    const std::string digits = exact::text(negative ? exact::Integer{-d.digits} : d.digits);
    std::string out = negative ? "-" : "";
    // The exponent is the power of ten of the first digit. With digits 1414213562, exponent 0 puts
    // the point after one digit, "1.414213562", and exponent 9 uses up all ten, so no point is
    // written.
    if (d.exponent >= 0 && d.exponent < exact::kSignificantDigits) {
        const auto point = static_cast<std::size_t>(d.exponent) + 1;
        out += digits.substr(0, point);
        if (point < digits.size()) out += "." + digits.substr(point);
    } else if (d.exponent < 0 && d.exponent >= -5) {
        // Exponent -4 puts three zeros before the digits: 1234567890 becomes "0.0001234567890".
        out += "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + digits;
    } else {
        // Further out, one digit stands before the point. The exponent's sign is written by hand,
        // so its magnitude follows: "e+15", "e-7".
        out += digits.substr(0, 1) + "." + digits.substr(1) + "e" + (d.exponent < 0 ? "-" : "+") +
               std::to_string(d.exponent < 0 ? -d.exponent : d.exponent);
    }
    return out;
}

// Writes (a ± s√d)/c, leaving out parts equal to 1 and a zero a. For a = -1, s = 1, d = -3, c = 2
// the root is "i√3" and the result "(-1 ± i√3)/2".
std::string surdText(const exact::QuadraticRoots& q) {
    const bool complex = q.d < 0;
    const exact::Integer radicand = complex ? exact::Integer{-q.d} : q.d;
    std::string root = q.s == 1 ? "" : exact::text(q.s);
    if (complex) root += "i";
    if (radicand != 1) root += (complex ? "√" : "√") + exact::text(radicand);
    // With s and d both 1 nothing has been written yet, and the ± needs a number after it.
    if (root.empty()) root = "1";
    std::string sum = exact::isZero(q.a) ? "±" + root : exact::text(q.a) + " ± " + root;
    if (q.c == 1) return sum;
    // A single term needs no brackets before the division; a sum does, or only its second part
    // would seem divided.
    if (exact::isZero(q.a)) return sum + "/" + exact::text(q.c);
    return "(" + sum + ")/" + exact::text(q.c);
}

namespace {

// "-0.6299605249 ± 1.091123636i", "±1.414213562i": a pair of conjugates.
std::string pairText(const exact::ComplexDecimal& z) {
    // The ± stands for both signs, so the imaginary part is expected without a minus of its own.
    const std::string im = decimalText(z.im) + "i";
    return exact::isZero(z.re.digits) ? "±" + im : decimalText(z.re) + " ± " + im;
}

void appendDecimals(std::string& out, const exact::Roots& roots, const std::string& factor) {
    out += "  The factor " + factor + " has no rational roots. ";
    out += roots.complex.empty()
               ? "Its real roots to 10 significant digits,\n"
                 "  each proven to lie within half a unit of the last digit:\n"
               : "Its roots to 10 significant digits,\n"
                 "  each part proven to lie within half a unit of its last digit:\n";
    for (const exact::RealRoot& r : roots.real)
        out += "  " + std::string{kLambda} + " ≈ " + decimalText(r.value) + ", " +
               multiplicityText(r.multiplicity) + "\n";
    // Complex roots are counted with multiplicity, and each listed entry stands for two
    // conjugates. With a count of 6 and one pair of multiplicity 2, 6 - 4 leaves 2 to report as
    // not worked out.
    int unproven = roots.complexCount;
    for (const exact::ComplexRoot& r : roots.complex) {
        out += "  " + std::string{kLambda} + " ≈ " + pairText(r.value) + ", each of " +
               multiplicityText(r.multiplicity) + "\n";
        unproven -= 2 * r.multiplicity;
    }
    if (unproven > 0)
        out += "  and " + std::to_string(unproven) +
               (unproven == 1 ? " complex root" : " complex roots") +
               ", not worked out in decimals\n";
}

void appendRemaining(std::string& out, const exact::Roots& roots) {
    const std::string factor = polynomialText(roots.remaining, kLambda);
    // The exact form wins when there is one, and the return keeps the decimals from being printed
    // as well.
    if (roots.quadratic) {
        out += "  " + std::string{kLambda} + " = " + surdText(*roots.quadratic) +
               ", each of multiplicity 1 (the roots of " + factor + ")\n";
        return;
    }
    appendDecimals(out, roots, factor);
}

}  // namespace

std::string eigenvaluesText(const exact::Roots& roots) {
    std::string out = "\nEigenvalues, the roots of the characteristic polynomial:\n";
    for (const exact::RationalRoot& r : roots.rational)
        out += "  " + std::string{kLambda} + " = " + exact::text(r.value) + ", " +
               multiplicityText(r.multiplicity) + "\n";
    // A linear factor with rational coefficients would have a rational root, so below degree 2
    // nothing is left to describe.
    if (roots.remaining.degree() >= 2) appendRemaining(out, roots);
    return out;
}

namespace {

void appendBlock(std::string& out, const exact::Block& b) {
    for (const std::string& row : blockRows(b)) out += "      " + row + "\n";
}

// The reduction of A - value·I as the row working shows it, and its free columns.
void appendReduction(std::string& out, const exact::Eigenspace& space) {
    out += "    " + shiftName(space.value) + " to reduced row echelon form:\n";
    appendBlock(out, space.reduction.start);
    for (const exact::PivotColumn& column : space.reduction.columns) {
        const std::string k = std::to_string(column.column);
        // A column without a pivot has no row operations to show; its variable is free and gives a
        // basis vector later.
        if (!column.pivotRow) {
            out += "    Column " + k + ": no pivot, x" + k + " is free\n";
            continue;
        }
        out += "    Column " + k + ": pivot " + exact::text(column.pivot) + " in row " +
               std::to_string(*column.pivotRow) + "\n";
        for (const exact::RowOperation& op : column.operations)
            out += "      " + rowOperationText(op) + "\n";
        // The matrix is shown again only where the record holds one for this column.
        if (column.after) appendBlock(out, *column.after);
    }
    out += "    Each free variable set to 1 and the others to 0 gives one basis vector:\n";
}

}  // namespace

std::string eigenvectorsText(const exact::Eigen& e, bool steps) {
    std::string out = "\nEigenvectors, a basis of the null space of A - " + std::string{kLambda} +
                      "I for each rational eigenvalue:\n";
    for (const exact::Eigenspace& space : e.spaces) {
        out += "  " + std::string{kLambda} + " = " + exact::text(space.value) + ":";
        if (steps) {
            out += "\n";
            appendReduction(out, space);
            // Three blanks and the one before the first vector indent the basis by four, in line
            // with the reduction. Without steps it follows the colon directly.
            out += "   ";
        }
        for (std::size_t k = 0; k < space.basis.size(); ++k)
            out += (k == 0 ? " " : ", ") + vectorText(space.basis[k]);
        out += "\n";
    }
    // A leftover factor means some eigenvalues have no eigenspace here, so the text says so; the
    // wording depends on whether any rational one was listed.
    if (e.roots.remaining.degree() >= 2)
        out += e.spaces.empty()
                   ? "  No eigenvalue is rational: the eigenvectors are not worked out.\n"
                   : "  The other eigenvalues are irrational or complex: their "
                     "eigenvectors are not worked out.\n";
    return out;
}

}  // namespace present
