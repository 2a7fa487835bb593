// The texts of polynomials and of roots: each form a person reads, one row per case.
#include "present/eigen_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "present/polynomial_text.hpp"

namespace present {
namespace {

using exact::Integer;
using exact::Polynomial;
using exact::Rational;

// Compares the plain-text forms of polynomials, decimals, surds and a whole listing of roots with
// literal strings. Most tests loop over a table, so a new case is one more row. Polynomials are
// built from their coefficients, constant term first: {36, -36, 11, -1} is -λ^3 + 11λ^2 - 36λ +
// 36.
Polynomial poly(const std::vector<Rational>& lowToHigh) {
    return Polynomial{lowToHigh};
}

TEST(PolynomialText, DescendingCompactAndAsAFactor) {
    struct Row {
        Polynomial p;
        std::string text;
        std::string cell;
        std::string factor;
    };
    const Rational half = exact::ratio(1, 2);
    const std::vector<Row> rows = {
        {poly({36, -36, 11, -1}), "-λ^3 + 11λ^2 - 36λ + 36", "-λ^3+11λ^2-36λ+36",
         "(-λ^3 + 11λ^2 - 36λ + 36)"},
        {poly({2, -1}), "-λ + 2", "2-λ", "(2 - λ)"},  // an entry of A - λI: the number first
        {poly({-6, 1}), "λ - 6", "λ-6", "(λ - 6)"},
        {poly({0, -1}), "-λ", "-λ", "(-λ)"},
        {poly({0, 3}), "3λ", "3λ", "(3λ)"},
        {poly({-1, 0, 1}), "λ^2 - 1", "λ^2-1", "(λ^2 - 1)"},
        // A fraction before the letter in parentheses: 1/2λ would read as 1/(2λ).
        {poly({0, half}), "(1/2)λ", "(1/2)λ", "((1/2)λ)"},
        {poly({half, Rational{-half}}), "-(1/2)λ + 1/2", "1/2-(1/2)λ", "(1/2 - (1/2)λ)"},
        {poly({5}), "5", "5", "5"},
        {poly({-5}), "-5", "-5", "(-5)"},
        {poly({half}), "1/2", "1/2", "(1/2)"},
        {Polynomial{}, "0", "0", "0"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(polynomialText(row.p, "λ"), row.text);
        EXPECT_EQ(polynomialCell(row.p, "λ"), row.cell) << row.text;
        EXPECT_EQ(polynomialFactor(row.p, "λ"), row.factor) << row.text;
    }
}

TEST(PolynomialText, RowsAlignByColumnsNotBytes) {
    exact::PolynomialMatrix m{2, 2};
    m(1, 1) = poly({2, -1});
    m(1, 2) = poly({10});
    m(2, 1) = poly({5});
    m(2, 2) = poly({-6, 1});
    // Each column is right-aligned to its widest cell, three characters in both columns here. In
    // UTF-8 λ takes two bytes, so padding by string length would leave the cells holding it one
    // column short.
    EXPECT_EQ(polynomialRows(m, "λ", true),
              (std::vector<std::string>{"| 2-λ   10 |", "|   5  λ-6 |"}));
    EXPECT_EQ(columnsOf("2-λ"), 3U);
}

TEST(RootText, DecimalsKeepTenDigitsWhereverThePointFalls) {
    struct Row {
        const char* digits;
        int exponent;
        std::string text;
    };
    // The exponent is the power of ten of the first digit: 1234567890 with exponent 3 is
    // 1234.567890. Exponent -5 is still written out and -6 takes the e form; at the other end 9 is
    // plain and 12 is not.
    const std::vector<Row> rows = {
        {"1414213562", 0, "1.414213562"},     {"-1414213562", 0, "-1.414213562"},
        {"1234567890", 9, "1234567890"},      {"1234567890", 3, "1234.567890"},
        {"1259921050", -1, "0.1259921050"},   {"1234567890", -5, "0.00001234567890"},
        {"1234567890", -6, "1.234567890e-6"}, {"-1234567890", 12, "-1.234567890e+12"},
    };
    for (const Row& row : rows) {
        // The minus sign is stepped over before parsing and put back on the parsed integer below.
        const exact::Decimal d{
            .digits = exact::parseDigits(row.digits[0] == '-' ? row.digits + 1 : row.digits, 10),
            .exponent = row.exponent,
            .low = 0,
            .high = 0};
        exact::Decimal signedD = d;
        if (row.digits[0] == '-') signedD.digits = -d.digits;
        EXPECT_EQ(decimalText(signedD), row.text);
    }
}

TEST(RootText, SurdsAsWrittenByHand) {
    struct Row {
        int a, s, d, c;
        std::string text;
    };
    // A row stands for (a ± s√d)/c. A zero a, a factor s of 1 and a denominator of 1 are left
    // unwritten, and a negative d brings in i: {-1, 2, -1, 1} is -1 ± 2i.
    const std::vector<Row> rows = {
        {3, 1, 5, 2, "(3 ± √5)/2"},     {1, 1, 3, 1, "1 ± √3"},  {0, 1, 2, 1, "±√2"},
        {0, 1, 2, 2, "±√2/2"},          {0, 1, -1, 1, "±i"},     {-1, 2, -1, 1, "-1 ± 2i"},
        {-1, 1, -3, 2, "(-1 ± i√3)/2"}, {1, 3, 2, 1, "1 ± 3√2"}, {0, 2, -3, 1, "±2i√3"},
    };
    for (const Row& row : rows) {
        const exact::QuadraticRoots q{
            .a = Integer{row.a}, .s = Integer{row.s}, .d = Integer{row.d}, .c = Integer{row.c}};
        EXPECT_EQ(surdText(q), row.text);
    }
}

// Ten digits d·10^(e-9), standing for itself.
exact::Decimal decimal(std::string_view digits, int exponent) {
    // The first character is read unconditionally, so digits must not be empty.
    const bool negative = digits.front() == '-';
    const exact::Integer d = exact::parseDigits(digits.substr(negative ? 1 : 0), 10);
    return {.digits = negative ? exact::Integer{-d} : d, .exponent = exponent, .low = 0, .high = 0};
}

// One record stands for both conjugates, and the multiplicity is that of each of them.
exact::ComplexRoot pair(exact::Decimal re, exact::Decimal im, int multiplicity) {
    return {.value = {.re = std::move(re), .im = std::move(im)}, .multiplicity = multiplicity};
}

TEST(RootText, ComplexPairsOnceEachAfterTheRealRoots) {
    exact::Roots roots;
    // This is (λ^2 + 1)(λ^3 - 2), whose roots are the cube root of 2, the complex pair beside it,
    // and ±i.
    roots.remaining = poly({-2, 0, -2, 1, 0, 1});
    roots.real = {{.value = decimal("1259921050", 0), .multiplicity = 1}};
    roots.complex = {pair(decimal("-6299605249", -1), decimal("1091123636", 0), 1),
                     pair(decimal("0", 0), decimal("1000000000", 0), 2)};
    // The count takes both conjugates with their multiplicity: 2·1 + 2·2 = 6. Once the second pair
    // is dropped below, 6 - 2 = 4 roots are left to report.
    roots.complexCount = 6;
    EXPECT_EQ(eigenvaluesText(roots),
              "\nEigenvalues, the roots of the characteristic polynomial:\n"
              "  The factor λ^5 + λ^3 - 2λ^2 - 2 has no rational roots. Its roots to 10 "
              "significant digits,\n"
              "  each part proven to lie within half a unit of its last digit:\n"
              "  λ ≈ 1.259921050, multiplicity 1\n"
              "  λ ≈ -0.6299605249 ± 1.091123636i, each of multiplicity 1\n"
              "  λ ≈ ±1.000000000i, each of multiplicity 2\n");
    // A factor whose pairs were not all proven says how many are left.
    roots.complex.pop_back();
    // Searching from the back finds the last line that gives a root, so the comparison covers that
    // line and everything after it.
    EXPECT_EQ(eigenvaluesText(roots).substr(eigenvaluesText(roots).rfind("  λ ≈")),
              "  λ ≈ -0.6299605249 ± 1.091123636i, each of multiplicity 1\n"
              "  and 4 complex roots, not worked out in decimals\n");
}

}  // namespace
}  // namespace present
