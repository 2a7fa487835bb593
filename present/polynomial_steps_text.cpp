// The cofactor working of a polynomial determinant as text: minors between bars, the products of
// each 2x2 rule written out and then expanded, the determinant multiplied out.
#include <string>
#include <vector>

#include "present/eigen_text.hpp"
#include "present/polynomial_text.hpp"

namespace present {
namespace {

using exact::PolynomialCofactor;

// "((3 - λ)*(6 - λ) - 0*5)": a 2x2 rule with its products written out.
std::string ruleWritten(const exact::PolynomialMatrix& m, std::string_view x) {
    // m must be 2x2, with indices counted from 1. The outer parentheses let the callers put a sign
    // or an entry and "*" directly in front.
    return "(" + polynomialFactor(m(1, 1), x) + "*" + polynomialFactor(m(2, 2), x) + " - " +
           polynomialFactor(m(1, 2), x) + "*" + polynomialFactor(m(2, 1), x) + ")";
}

// "((λ^2 - 9λ + 18) - 0)": the same with each product expanded.
std::string ruleExpanded(const exact::RuleProducts& r, std::string_view x) {
    // Both products arrive already multiplied out in r; nothing is computed here, so this line
    // agrees with ruleWritten only if r belongs to the same minor.
    return "(" + polynomialFactor(r.diagonal, x) + " - " + polynomialFactor(r.antidiagonal, x) +
           ")";
}

// The three terms of a 3x3 minor along its first row, each minor written by `write`.
template <class Write>
std::string termsLine(const PolynomialCofactor& c, std::string_view x, Write write) {
    // The cofactor's own sign stands outside the parentheses, and the signs of the terms inside,
    // so neither has to be multiplied into the other.
    std::string line = c.negative ? "-(" : "+(";
    for (const exact::PolynomialTerm& t : c.terms) {
        // The first term is recognised by its address, which works only while the loop takes the
        // terms by reference. No sign is written in front of it.
        if (&t != &c.terms.front()) line += t.negative ? " - " : " + ";
        line += polynomialFactor(t.entry, x) + "*" + write(t);
    }
    return line + ")";
}

// The lines after the minor, each "= ..." under the first "=".
std::vector<std::string> workingLines(const PolynomialCofactor& c, std::string_view x) {
    const std::string sign = c.negative ? "-" : "+";
    switch (c.how) {
        case PolynomialCofactor::How::rule:
            // c.rule is dereferenced without a test, so a cofactor marked as rule must carry its
            // products.
            return {sign + ruleWritten(c.minor, x), sign + ruleExpanded(*c.rule, x)};
        case PolynomialCofactor::How::terms:
            // Three stages of the same sum: each 2x2 minor as written products, then with the
            // products expanded, then as a single polynomial.
            return {
                termsLine(c, x, [&](const auto& t) { return ruleWritten(t.minor, x); }),
                termsLine(c, x, [&](const auto& t) { return ruleExpanded(t.rule, x); }),
                termsLine(c, x, [&](const auto& t) { return polynomialFactor(t.minorValue, x); })};
        default:
            // The other kinds have no working to show; appendCofactor then goes straight from the
            // minor to its value.
            return {};
    }
}

// "C(2,3)"
std::string cofactorName(const PolynomialCofactor& c) {
    return "C(" + std::to_string(c.row) + "," + std::to_string(c.column) + ")";
}

// Small minors take one line. Larger ones are drawn between bars, followed by the lines of working
// and the value, each with its "=" under the first one.
void appendCofactor(std::string& out, const PolynomialCofactor& c, std::string_view x) {
    const std::string head = "  " + cofactorName(c) + " = ";
    const std::string sign = c.negative ? "-" : "+";
    const std::string value = polynomialText(c.value, x);
    if (c.how == PolynomialCofactor::How::empty || c.how == PolynomialCofactor::How::entry) {
        // The determinant of a matrix without rows is 1, so an empty minor is written as 1. Its
        // cell (1,1) is read only for a minor of one entry.
        const exact::Polynomial minor = c.how == PolynomialCofactor::How::empty
                                            ? exact::Polynomial{exact::Rational{1}}
                                            : c.minor(1, 1);
        // With a negative sign and the entry 3 - λ this reads "-(3 - λ) = λ - 3": the factor keeps
        // the number first, while the value is in descending powers.
        out += head + sign + polynomialFactor(minor, x) + " = " + value + "\n";
        return;
    }
    const std::vector<std::string> rows = polynomialRows(c.minor, x, true);
    // The later rows are indented by one column more than head, to make up for the sign. Counting
    // bytes is enough here, as head is plain ASCII.
    for (std::size_t i = 0; i < rows.size(); ++i)
        out += (i == 0 ? head + sign : std::string(head.size() + 1, ' ')) + rows[i] + "\n";
    // head ends in "= ", so two characters less reach its "=". For "  C(2,3) = ", 11 characters
    // long, that is 9 blanks.
    const std::string under = std::string(head.size() - 2, ' ') + "= ";
    for (const std::string& line : workingLines(c, x)) out += under + line + "\n";
    out += under + value + "\n";
}

// "  det = (2 - λ)*C(1,1) + 0*C(1,2)", and the same with the cofactors' values.
std::string expansionLine(const exact::PolynomialSteps& steps, std::string_view x, bool values) {
    std::string line = "  det = ";
    // rowOne is read at the same index as cofactors and must be at least as long. The terms are
    // joined by " + " throughout, since a cofactor already contains its sign.
    for (std::size_t j = 0; j < steps.cofactors.size(); ++j) {
        const PolynomialCofactor& c = steps.cofactors[j];
        if (j > 0) line += " + ";
        line += polynomialFactor(steps.rowOne[j], x) + "*";
        // A value goes through polynomialFactor so that a sum gets parentheses and the entry
        // multiplies all of it.
        line += values ? polynomialFactor(c.value, x) : cofactorName(c);
    }
    return line + "\n";
}

// "row 1, C(1,j) = (-1)^(1+j)*M(1,j)", "column 2, C(i,2) = (-1)^(i+2)*M(i,2)"
std::string alongText(exact::ExpansionLine line) {
    const std::string k = std::to_string(line.index);
    if (line.kind == exact::ExpansionLine::Kind::column)
        return "column " + k + ", C(i," + k + ") = (-1)^(i+" + k + ")*M(i," + k + ")";
    return "row " + k + ", C(" + k + ",j) = (-1)^(" + k + "+j)*M(" + k + ",j)";
}

}  // namespace

std::string polynomialStepsText(const exact::PolynomialSteps& steps, std::string_view what,
                                std::string_view x) {
    const std::string order = std::to_string(steps.order);
    // Returns before the cofactors or the line are looked at; with this detail only the order and
    // the two names are used.
    if (steps.detail == exact::PolynomialSteps::Detail::none) {
        return "\nSteps by cofactors are shown up to order " +
               std::to_string(exact::kCofactorStepsOrder) + "; " + std::string{what} +
               " of order " + order + " is worked out at integer points and interpolated.\n";
    }
    std::string out =
        "\n" + std::string{what} + " by cofactors along " + alongText(steps.line) + ":\n";
    // At order 1 the single entry is the determinant, so the heading is followed by the result
    // alone.
    if (steps.order == 1) return out + "  det = " + polynomialText(steps.determinant, x) + "\n";
    if (steps.detail == exact::PolynomialSteps::Detail::minorValues)
        out += "  Each minor is shown with its value only, to keep the steps of order " + order +
               " short.\n";
    // The expansion is printed twice: first with the cofactors' names, which the working below
    // then explains one by one, and again with their values filled in.
    out += expansionLine(steps, x, false);
    for (const PolynomialCofactor& c : steps.cofactors) appendCofactor(out, c, x);
    out += expansionLine(steps, x, true);
    // Six blanks put this "=" under the one in "  det = ".
    out += "      = " + polynomialText(steps.determinant, x) + "\n";
    return out;
}

}  // namespace present
