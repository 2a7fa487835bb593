// Building exact matrices for the tests: from texts, at random, and their products.
#pragma once

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "exact/matrix.hpp"
#include "exact/polynomial.hpp"
#include "exact/polynomial_matrix.hpp"

namespace exact::test {

// The matrix whose rows are the given values, each an integer or "p/q" text.
[[nodiscard]] Matrix matrixOf(const std::vector<std::vector<std::string>>& rows);

// The texts of every entry, row by row, for readable whole-matrix comparisons.
[[nodiscard]] std::vector<std::vector<std::string>> textsOf(const Matrix& m);

// Entries p/q with p in -9..9 and q in 1..maxDenominator.
[[nodiscard]] Matrix randomMatrix(int n, std::mt19937& random, int maxDenominator);

// The adjugate and the inverse of a matrix whose determinant is not zero.
[[nodiscard]] Inverse inverseOf(const Matrix& m);

[[nodiscard]] Matrix product(const Matrix& a, const Matrix& b);
[[nodiscard]] Matrix identity(int n);

// c0 + c1·x + ... from small integers, lowest power first, for readable cases.
[[nodiscard]] Polynomial poly(const std::vector<int>& lowToHigh);

// Coefficients p/q with p in -4..4 and q in 1..3, of degree up to `degree`
// (lower when the top one comes out 0, as in a real matrix).
[[nodiscard]] Polynomial randomPolynomial(int degree, std::mt19937& random);
// Entries of that kind, each of a degree from 0 to `degree`.
[[nodiscard]] PolynomialMatrix randomPolynomialMatrix(int n, int degree, std::mt19937& random);

}  // namespace exact::test
