// Exact and float results agree wherever the float ones are exact: small
// integer matrices whose determinant is a power of two, so that every
// sub-determinant and every quotient is a float without rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "exact/matrix.hpp"
#include "matrix/determinant.hpp"
#include "matrix/inverse.hpp"

namespace {

// Whether x is a float that equals q exactly; every value here has at most
// ten bits after the point.
bool sameValue(float x, const exact::Rational& q) {
    const double scaled = static_cast<double>(x) * 1024.0;
    if (std::trunc(scaled) != scaled) return false;
    return exact::Rational{exact::Integer{static_cast<long>(scaled)}} == q * 1024;
}

bool isPowerOfTwo(const exact::Rational& d) {
    if (exact::denominatorOf(d) != 1) return false;
    exact::Integer x = exact::numeratorOf(d);
    if (x < 0) x = -x;
    if (x == 0) return false;
    while (x % 2 == 0) x /= 2;
    return x == 1;
}

TEST(ExactAgreesWithFloat, WhereTheFloatResultsAreExact) {
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> entry(-3, 3);
    int compared = 0;
    for (int round = 0; round < 400; ++round) {
        const int n = 1 + round % 5;
        mat::Matrix floats = mat::allocMatrix(n);
        exact::Matrix exactly{n};
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                const int value = entry(random);
                floats(i, j) = static_cast<float>(value);
                exactly(i, j) = value;
            }
        }
        const exact::Rational d = exact::determinant(exactly);
        if (!isPowerOfTwo(d)) continue;
        ASSERT_TRUE(sameValue(mat::determinant(floats, n), d)) << "order " << n;
        const auto inv = mat::inverse(floats, n);
        ASSERT_TRUE(inv);
        ASSERT_TRUE(sameValue(inv->determinant, d)) << "order " << n;
        const exact::Solution expected = exact::solve(exactly);
        ASSERT_TRUE(expected.inverse);
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                EXPECT_TRUE(sameValue(inv->adjugate(i, j), expected.inverse->adjugate(i, j)))
                    << "order " << n << " adjugate cell " << i << ", " << j;
                EXPECT_TRUE(sameValue(inv->inverse(i, j), expected.inverse->inverse(i, j)))
                    << "order " << n << " cell " << i << ", " << j << ": " << inv->inverse(i, j)
                    << " against " << exact::text(expected.inverse->inverse(i, j));
            }
        }
        ++compared;
    }
    EXPECT_GT(compared, 60) << "too few matrices with a power-of-two determinant";
}

}  // namespace
