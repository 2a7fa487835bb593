// The working of det(M) for a matrix of polynomials, such as A - λI, by cofactors along a row or a
// column (the first row unless asked otherwise): the record a student checks a hand expansion
// against.
//
// The working shows each 2x2 minor's two products and their expansion, a 3x3
// minor along its first row, and every cofactor's value; from order 5 on
// each cofactor's minor is given with its value only, and beyond
// kCofactorStepsOrder there is no working (as for numbers, exact/steps.hpp).
#pragma once

#include <optional>
#include <vector>

#include "exact/polynomial.hpp"
#include "exact/polynomial_matrix.hpp"
#include "exact/steps.hpp"

namespace exact {

// a·d and b·c of a 2x2 minor | a b ; c d |, expanded.
struct RuleProducts {
    Polynomial diagonal;
    Polynomial antidiagonal;
};

// One term sign·entry·det(minor) of a 3x3 minor along its first row; the minor is 2x2.
struct PolynomialTerm {
    bool negative;
    Polynomial entry;
    PolynomialMatrix minor;
    RuleProducts rule;
    Polynomial minorValue;
};

// C(i,j) = (-1)^(i+j)·M(i,j), with the working of M(i,j) as its order allows.
struct PolynomialCofactor {
    enum class How {
        empty,      // order 0 (a matrix of one entry): M = 1
        entry,      // order 1
        rule,       // order 2: a·d - b·c
        terms,      // order 3: along its first row
        valueOnly,  // order 4 and up
    };
    int row = 1;
    int column;
    bool negative;
    PolynomialMatrix minor;
    How how;
    std::optional<RuleProducts> rule;
    std::vector<PolynomialTerm> terms;
    Polynomial value;  // the cofactor, its sign included
};

struct PolynomialSteps {
    enum class Detail {
        full,         // up to kFullExpansionOrder: every minor worked out
        minorValues,  // up to kCofactorStepsOrder: each minor with its value
        none,         // beyond: the determinant alone
    };
    int order;
    Detail detail;
    std::vector<Polynomial> rowOne;  // the entries of the line expanded along
    std::vector<PolynomialCofactor> cofactors;
    Polynomial determinant;
    ExpansionLine line{};  // row 1 unless asked otherwise
};

// The working of det(m) along `line`, within the order; beyond
// kCofactorStepsOrder the determinant alone, by interpolation under `options`.
[[nodiscard]] PolynomialSteps polynomialCofactorSteps(const PolynomialMatrix& m,
                                                      const Options& options = {},
                                                      ExpansionLine line = {});

}  // namespace exact
