// The cofactor working of a polynomial determinant: the minors along a row or a column, each worked
// out as far as its order is shown.
#include "exact/polynomial_steps.hpp"

#include <utility>

namespace exact {
namespace {

// m without row `row` and column `column`.
PolynomialMatrix minorOf(const PolynomialMatrix& m, int row, int column) {
    const int n = m.rows();
    PolynomialMatrix minor{n - 1, n - 1};
    // Indices count from 1. r moves on only after a row that is kept, and c restarts with each
    // row, so the minor fills without gaps.
    for (int i = 1, r = 1; i <= n; ++i) {
        if (i == row) continue;
        for (int j = 1, c = 1; j <= n; ++j)
            if (j != column) minor(r, c++) = m(i, j);
        ++r;
    }
    return minor;
}

// The two products stay apart so that the working can show both; callers subtract the second from
// the first to get the determinant of order 2.
RuleProducts ruleOf(const PolynomialMatrix& m) {
    return {.diagonal = m(1, 1) * m(2, 2), .antidiagonal = m(1, 2) * m(2, 1)};
}

// Expands a matrix of order 3 along its first row. The determinant is accumulated into `value`,
// which must therefore be zero on entry.
std::vector<PolynomialTerm> termsOf(const PolynomialMatrix& m, Polynomial& value) {
    std::vector<PolynomialTerm> terms;
    for (int j = 1; j <= 3; ++j) {
        PolynomialMatrix minor = minorOf(m, 1, j);
        RuleProducts rule = ruleOf(minor);
        Polynomial minorValue = rule.diagonal - rule.antidiagonal;
        const Polynomial product = m(1, j) * minorValue;
        // The signs along row 1 are +, -, +. The stored entry and minorValue stay unsigned; the
        // sign is told by `negative` alone.
        if (j == 2)
            value -= product;
        else
            value += product;
        // The moves come last because the rule is read from the minor, and the product from
        // minorValue, before either is given up.
        terms.push_back({.negative = j == 2,
                         .entry = m(1, j),
                         .minor = std::move(minor),
                         .rule = std::move(rule),
                         .minorValue = std::move(minorValue)});
    }
    return terms;
}

// `full` changes only minors of order 2 and 3; from order 4 up just the value is worked out. The
// rule and the terms describe the unsigned minor, while `value` ends up with the cofactor's sign.
PolynomialCofactor cofactorOf(const PolynomialMatrix& m, int row, int column, bool full) {
    PolynomialCofactor c{.row = row,
                         .column = column,
                         .negative = (row + column) % 2 == 1,
                         .minor = minorOf(m, row, column),
                         .how = PolynomialCofactor::How::valueOnly,
                         .rule = std::nullopt,
                         .terms = {},
                         .value = {}};
    Polynomial value;
    const int order = c.minor.rows();
    // The minor of a matrix of order 1 is empty and counts as 1, so the expansion gives back the
    // single entry.
    if (order == 0) {
        c.how = PolynomialCofactor::How::empty;
        value = Polynomial{Rational{1}};
    } else if (order == 1) {
        c.how = PolynomialCofactor::How::entry;
        value = c.minor(1, 1);
    } else if (order == 2 && full) {
        c.how = PolynomialCofactor::How::rule;
        c.rule = ruleOf(c.minor);
        value = c.rule->diagonal - c.rule->antidiagonal;
    } else if (order == 3 && full) {
        c.how = PolynomialCofactor::How::terms;
        c.terms = termsOf(c.minor, value);
    } else {
        value = determinantByCofactors(c.minor);
    }
    c.value = c.negative ? -value : value;
    return c;
}

}  // namespace

PolynomialSteps polynomialCofactorSteps(const PolynomialMatrix& m, const Options& options,
                                        ExpansionLine line) {
    const int n = m.rows();
    PolynomialSteps steps{.order = n,
                          .detail = PolynomialSteps::Detail::none,
                          .rowOne = {},
                          .cofactors = {},
                          .determinant = {},
                          .line = line};
    // Here `line` is recorded but not followed, and no cofactors are listed. Order 0 also comes
    // this way and gets determinant 1.
    if (n > kCofactorStepsOrder || n < 1) {
        steps.determinant = determinantByInterpolation(m, options);
        return steps;
    }
    steps.detail = n <= kFullExpansionOrder ? PolynomialSteps::Detail::full
                                            : PolynomialSteps::Detail::minorValues;
    const bool alongRow = line.kind == ExpansionLine::Kind::row;
    // line.index must lie between 1 and n, as it fixes one index of m while k runs over the other.
    for (int k = 1; k <= n; ++k) {
        const int i = alongRow ? line.index : k;
        const int j = alongRow ? k : line.index;
        // Holds the entries of the chosen line, so those of a column when the expansion goes down
        // one.
        steps.rowOne.push_back(m(i, j));
        steps.cofactors.push_back(
            cofactorOf(m, i, j, steps.detail == PolynomialSteps::Detail::full));
        // No sign is applied again, since the cofactor has it already: for rows (x, 1) and (2, x)
        // along row 1 the sum is x·x + 1·(-2) = x^2 - 2.
        steps.determinant += m(i, j) * steps.cofactors.back().value;
    }
    return steps;
}

}  // namespace exact
