// The working by cofactors as text: each cofactor's minor between bars, worked out down to a*d -
// b*c.
#include <string_view>

#include "present/steps_layout.hpp"
#include "present/steps_text.hpp"

namespace present {
namespace {

using exact::Cofactor;
using exact::CofactorSteps;
using exact::Expansion;

std::string_view signOf(bool negative) {
    return negative ? "-" : "+";
}

// A 2x2 determinant by the rule: "5*10 - 6*8".
std::string ruleText(const exact::Matrix& m) {
    return factorText(m(1, 1)) + "*" + factorText(m(2, 2)) + " - " + factorText(m(1, 2)) + "*" +
           factorText(m(2, 1));
}

// The terms of an expansion along the first row, each written by `write`,
// with the signs of their places between them.
template <class Write>
std::string termsText(const Expansion& e, Write write) {
    std::string out;
    for (const exact::Term& term : e.terms) {
        if (!out.empty()) out += term.negative ? " - " : " + ";
        out += factorText(term.entry) + "*" + write(term.minor.front());
    }
    return out;
}

// The lines under a cofactor whose 3x3 minor is expanded along its first
// row: the minors of that row between bars, their 2x2 rules, their values
// and the cofactor's value, each line starting "= " under the first "=".
void appendTermLines(std::string& out, const Cofactor& c, std::string_view indent) {
    const Expansion& e = c.minor;
    const std::string open = std::string{indent} + "= " + std::string{signOf(c.negative)} + "(";
    Band minors;
    minors.text(open);
    for (const exact::Term& term : e.terms) {
        if (&term != &e.terms.front()) minors.text(term.negative ? " - " : " + ");
        minors.text(factorText(term.entry) + "*");
        minors.matrix(term.minor.front().matrix);
    }
    minors.text(")");
    minors.appendTo(out);
    bool allRules = true;
    for (const exact::Term& term : e.terms)
        allRules = allRules && term.minor.front().how == Expansion::How::rule;
    if (allRules) {
        out += open + termsText(e, [](const Expansion& m) {
                   std::string rule{"("};
                   rule += ruleText(m.matrix);
                   rule += ')';
                   return rule;
               });
        out += ")\n";
    }
    out += open + termsText(e, [](const Expansion& m) { return factorText(m.value); }) + ")\n";
    out += std::string{indent} + "= " + exact::text(c.value) + "\n";
}

// "C(i,j) = " and the minor between bars with its sign, then its working.
void appendCofactor(std::string& out, const Cofactor& c) {
    const std::string head =
        "  C(" + std::to_string(c.row) + "," + std::to_string(c.column) + ") = ";
    const std::string value = exact::text(c.value);
    const std::string sign{signOf(c.negative)};
    if (c.minor.how == Expansion::How::empty) {
        out += head + value + "\n";
        return;
    }
    Band band;
    band.text(head + sign);
    band.matrix(c.minor.matrix);
    switch (c.minor.how) {
        case Expansion::How::entry:
            band.text(" = " + value);
            break;
        case Expansion::How::rule:
            band.text(" = " + sign + "(" + ruleText(c.minor.matrix) + ") = " + value);
            break;
        case Expansion::How::valueOnly:
            band.text(" = " + sign + "(" + exact::text(c.minor.value) + ") = " + value);
            break;
        case Expansion::How::empty:
        case Expansion::How::terms:
            break;
    }
    band.appendTo(out);
    if (c.minor.how == Expansion::How::terms)
        appendTermLines(out, c, std::string(head.size() - 2, ' '));
}

void appendDeterminant(std::string& out, const CofactorSteps& steps) {
    out += "Determinant by cofactors along row 1, C(i,j) = (-1)^(i+j)*M(i,j):\n";
    if (steps.order == 1) {
        out += "  A matrix of order 1 is its own determinant:\n";
        out += "  det = " + exact::text(steps.result.determinant) + "\n";
        return;
    }
    if (steps.detail == CofactorSteps::Detail::minorValues) {
        out += "  Minors of order " + std::to_string(steps.order - 1) +
               " are shown with their values only, to keep the steps short.\n";
    }
    std::string terms, products;
    for (std::size_t j = 0; j < steps.firstRow.size(); ++j) {
        const std::string_view plus = j == 0 ? "" : " + ";
        const std::string factor = factorText(steps.rowOne[j]);
        terms += std::string{plus} + factor + "*C(1," + std::to_string(j + 1) + ")";
        products += std::string{plus} + factor + "*" + factorText(steps.firstRow[j].value);
    }
    out += "  det = " + terms + "\n";
    for (const Cofactor& c : steps.firstRow) appendCofactor(out, c);
    out += "  det = " + products + " = " + exact::text(steps.result.determinant) + "\n";
}

void appendBlock(std::string& out, std::string_view heading, const exact::Matrix& m) {
    out += "\n";
    out += heading;
    for (const std::string& row : blockRows(m)) out += row + "\n";
}

// The other cofactors, their matrix, the adjugate and the inverse.
void appendInverse(std::string& out, const CofactorSteps& steps) {
    if (!steps.result.inverse) {
        out += "  The determinant is 0: the matrix has no inverse.\n";
        return;
    }
    const int n = steps.order;
    out += "\n";
    if (n == 1) {
        out += "Cofactor of the only entry, whose minor has no entries and the determinant 1:\n";
        appendCofactor(out, steps.firstRow.front());
    } else {
        out += n == 2 ? std::string{"Cofactors of row 2:\n"}
                      : "Cofactors of rows 2 to " + std::to_string(n) + ":\n";
        for (const Cofactor& c : steps.otherRows) appendCofactor(out, c);
    }
    appendBlock(out, "Cofactor matrix, C(i,j) in row i and column j:\n", *steps.cofactors);
    appendBlock(out, "Adjugate, the transpose of the cofactor matrix:\n",
                steps.result.inverse->adjugate);
    appendBlock(
        out,
        "Inverse, the adjugate divided by det = " + exact::text(steps.result.determinant) + ":\n",
        steps.result.inverse->inverse);
}

}  // namespace

std::string cofactorStepsText(const CofactorSteps& steps) {
    if (steps.order < 1) return {};
    if (steps.detail == CofactorSteps::Detail::none) {
        return "Steps by cofactors stop at order " + std::to_string(exact::kCofactorStepsOrder) +
               ": larger minors are too long to follow. Try --steps=rows.\n";
    }
    std::string out;
    appendDeterminant(out, steps);
    if (steps.wanted == exact::Wanted::inverse) appendInverse(out, steps);
    return out;
}

}  // namespace present

namespace present {

std::string cofactorText(const exact::Cofactor& c) {
    std::string out;
    appendCofactor(out, c);
    return out;
}

std::string cofactorDeterminantText(const exact::CofactorSteps& steps) {
    std::string out;
    if (steps.order >= 1 && steps.detail != CofactorSteps::Detail::none)
        appendDeterminant(out, steps);
    return out;
}

}  // namespace present
