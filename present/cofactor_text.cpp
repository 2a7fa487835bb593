// The working by cofactors as text: each cofactor's minor between bars, worked out down to a*d -
// b*c, the determinant expanded along the row or column asked for.
#include <string_view>

#include "present/cofactor_walk.hpp"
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

// "a*b", which the band may break before the "*", the rest under the mark.
void appendProduct(Band& band, const exact::Rational& a, const exact::Rational& b) {
    band.text(factorText(a));
    band.breakableUnderMark();
    band.text("*" + factorText(b));
}

// A 2x2 determinant by the rule, "(5*10 - 6*8)", after `open`; the band
// may break before the minus or a "*", the rest under the first product.
void appendRule(Band& band, std::string_view open, const exact::Matrix& m) {
    band.text(std::string{open} + "(");
    band.mark();
    appendProduct(band, m(1, 1), m(2, 2));
    band.breakableUnderMark();
    band.text(" - ");
    appendProduct(band, m(1, 2), m(2, 1));
    band.text(")");
}

// The terms of an expansion along the first row, each written by `write`,
// with the signs of their places between them; the band may break before
// each sign, the rest under `indent`.
template <class Write>
void appendTerms(Band& band, const Expansion& e, std::size_t indent, Write write) {
    for (const exact::Term& term : e.terms) {
        if (&term != &e.terms.front()) {
            band.breakable(indent);
            band.text(term.negative ? " - " : " + ");
        }
        band.text(factorText(term.entry));
        band.breakable(indent, true);
        band.text("*");
        write(band, term.minor.front());
    }
}

// One line "= +(...)" of the lines under a cofactor whose 3x3 minor is
// expanded along its first row.
template <class Write>
void appendTermLine(std::string& out, const Cofactor& c, std::size_t indent, std::size_t width,
                    Write write) {
    Band band;
    band.text(std::string(indent, ' ') + "= " + std::string{signOf(c.negative)} + "(");
    appendTerms(band, c.minor, indent + 4, write);
    band.text(")");
    band.appendTo(out, width);
}

// The lines under a cofactor whose 3x3 minor is expanded along its first
// row: the minors of that row between bars, their 2x2 rules, their values
// and the cofactor's value, each line starting "= " under the first "=".
void appendTermLines(std::string& out, const Cofactor& c, std::size_t indent, std::size_t width) {
    const Expansion& e = c.minor;
    appendTermLine(out, c, indent, width,
                   [](Band& band, const Expansion& m) { band.matrix(m.matrix); });
    bool allRules = true;
    for (const exact::Term& term : e.terms)
        allRules = allRules && term.minor.front().how == Expansion::How::rule;
    if (allRules) {
        appendTermLine(out, c, indent, width,
                       [&](Band& band, const Expansion& m) { appendRule(band, "", m.matrix); });
    }
    appendTermLine(out, c, indent, width,
                   [](Band& band, const Expansion& m) { band.text(factorText(m.value)); });
    out += std::string(indent, ' ') + "= " + exact::text(c.value) + "\n";
}

// "C(i,j) = " and the minor between bars with its sign, then its working;
// a minor of one entry is written as its value, which bars would make read
// as an absolute value.
void appendCofactor(std::string& out, const Cofactor& c, std::size_t width) {
    const std::string head =
        "  C(" + std::to_string(c.row) + "," + std::to_string(c.column) + ") = ";
    const std::size_t equals = head.size() - 2;
    const std::string value = exact::text(c.value);
    const std::string sign{signOf(c.negative)};
    if (c.minor.how == Expansion::How::empty) {
        out += head + value + "\n";
        return;
    }
    Band band;
    band.text(head + sign);
    if (c.minor.how == Expansion::How::entry) {
        band.text(factorText(c.minor.value));
    } else {
        band.matrix(c.minor.matrix);
    }
    band.breakable(equals);
    switch (c.minor.how) {
        case Expansion::How::entry:
            band.text(" = " + value);
            break;
        case Expansion::How::rule:
            appendRule(band, " = " + sign, c.minor.matrix);
            band.breakable(equals);
            band.text(" = " + value);
            break;
        case Expansion::How::valueOnly:
            band.text(" = " + sign + "(" + exact::text(c.minor.value) + ")");
            band.breakable(equals);
            band.text(" = " + value);
            break;
        case Expansion::How::empty:
        case Expansion::How::terms:
            break;
    }
    band.appendTo(out, width);
    if (c.minor.how == Expansion::How::terms) appendTermLines(out, c, equals, width);
}

std::string lineName(exact::ExpansionLine along) {
    return (along.kind == exact::ExpansionLine::Kind::row ? "row " : "column ") +
           std::to_string(along.index);
}

// A product of a sum: the factor, then "*" and the rest.
struct Product {
    std::string factor;
    std::string rest;
};

// "  det = " and the terms, breaking before a sign or a "*" with the rest
// under the first term.
void appendSum(std::string& out, const std::vector<Product>& terms, std::string_view end,
               std::size_t width) {
    Band band;
    band.text("  det = ");
    for (const Product& term : terms) {
        if (&term != &terms.front()) {
            band.breakable(8);
            band.text(" + ");
        }
        band.text(term.factor);
        band.breakable(8, true);
        band.text("*" + term.rest);
    }
    if (!end.empty()) {
        band.breakable(6);
        band.text(end);
    }
    band.appendTo(out, width);
}

void appendDeterminant(std::string& out, const CofactorSteps& steps, std::size_t width) {
    out += wrapped(
        "Determinant by cofactors along " + lineName(steps.along) + ", C(i,j) = (-1)^(i+j)*M(i,j):",
        0, width);
    if (steps.order == 1) {
        out += wrapped("A matrix of order 1 is its own determinant:", 2, width);
        out += "  det = " + exact::text(steps.result.determinant) + "\n";
        return;
    }
    if (steps.detail == CofactorSteps::Detail::minorValues) {
        out += wrapped("Minors of order " + std::to_string(steps.order - 1) +
                           " are shown with their values only, to keep the steps short.",
                       2, width);
    }
    if (hasZeroTerm(steps)) out += wrapped(kZeroTermsSentence, 2, width);
    std::vector<Product> terms, products;
    for (std::size_t k = 0; k < steps.firstRow.size(); ++k) {
        const Cofactor& c = steps.firstRow[k];
        const std::string factor = factorText(steps.rowOne[k]);
        const std::string name =
            "C(" + std::to_string(c.row) + "," + std::to_string(c.column) + ")";
        terms.push_back({.factor = factor, .rest = name});
        products.push_back(
            {.factor = factor, .rest = isZeroTerm(steps, k) ? name : factorText(c.value)});
    }
    appendSum(out, terms, {}, width);
    for (const Cofactor* c : expansionCofactors(steps)) appendCofactor(out, *c, width);
    appendSum(out, products, " = " + exact::text(steps.result.determinant), width);
}

void appendBlock(std::string& out, std::string_view heading, const exact::Matrix& m,
                 std::size_t width) {
    out += "\n";
    out += wrapped(heading, 0, width);
    for (const std::string& row : blockRows(m, width)) out += row + "\n";
}

std::string otherCofactorsHeading(const CofactorSteps& steps) {
    const int n = steps.order;
    if (!othersAreLaterRows(steps)) return "The other cofactors:";
    return n == 2 ? std::string{"Cofactors of row 2:"}
                  : "Cofactors of rows 2 to " + std::to_string(n) + ":";
}

// The cofactor matrix, the adjugate as its transpose and, when there is
// one, the inverse.
void appendInverseBlocks(std::string& out, const CofactorSteps& steps, std::size_t width) {
    appendBlock(out, "Cofactor matrix, C(i,j) in row i and column j:", *steps.cofactors, width);
    appendBlock(out, "Adjugate, the transpose of the cofactor matrix:", *steps.adjugate, width);
    if (!steps.result.inverse) {
        out += "\n";
        out += wrapped("The determinant is 0: the matrix has no inverse.", 2, width);
        return;
    }
    appendBlock(
        out,
        "Inverse, the adjugate divided by det = " + exact::text(steps.result.determinant) + ":",
        steps.result.inverse->inverse, width);
}

// The other cofactors, their matrix, the adjugate and the inverse.
void appendInverse(std::string& out, const CofactorSteps& steps, std::size_t width) {
    if (!steps.cofactors || !steps.adjugate) return;
    out += "\n";
    if (steps.order == 1) {
        out += wrapped(
            "Cofactor of the only entry, whose minor has no entries and the determinant 1:", 0,
            width);
        appendCofactor(out, steps.firstRow.front(), width);
    } else {
        out += wrapped(otherCofactorsHeading(steps), 0, width);
        for (const Cofactor* c : otherCofactors(steps)) appendCofactor(out, *c, width);
    }
    appendInverseBlocks(out, steps, width);
}

}  // namespace

std::string cofactorStepsText(const CofactorSteps& steps, std::size_t width) {
    if (steps.order < 1) return {};
    if (steps.detail == CofactorSteps::Detail::none) {
        return wrapped("Steps by cofactors stop at order " +
                           std::to_string(exact::kCofactorStepsOrder) +
                           ": larger minors are too long to follow. Try --steps=rows.",
                       0, width);
    }
    std::string out;
    appendDeterminant(out, steps, width);
    if (steps.wanted == exact::Wanted::inverse) appendInverse(out, steps, width);
    return out;
}

std::string cofactorInverseText(const CofactorSteps& steps, std::size_t width) {
    if (steps.order < 1 || !steps.cofactors || !steps.adjugate) return {};
    std::string out = wrapped("Cofactors, C(i,j) = (-1)^(i+j)*M(i,j):", 0, width);
    for (const Cofactor& c : steps.firstRow) appendCofactor(out, c, width);
    for (const Cofactor& c : steps.otherRows) appendCofactor(out, c, width);
    appendInverseBlocks(out, steps, width);
    return out;
}

}  // namespace present

namespace present {

std::string cofactorText(const exact::Cofactor& c, std::size_t width) {
    std::string out;
    appendCofactor(out, c, width);
    return out;
}

std::string cofactorDeterminantText(const exact::CofactorSteps& steps, std::size_t width) {
    std::string out;
    if (steps.order >= 1 && steps.detail != CofactorSteps::Detail::none)
        appendDeterminant(out, steps, width);
    return out;
}

}  // namespace present
