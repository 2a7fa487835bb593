// Polynomials in one variable with exact rational coefficients: the entries of A - λI and the
// determinants made of them.
//
// A polynomial is kept as its coefficients from the constant term up, with no
// zero at the top, so that two equal polynomials have equal vectors and the
// degree is the vector's length less one (-1 for the zero polynomial).
#pragma once

#include <vector>

#include "exact/number.hpp"

namespace exact {

class Polynomial {
public:
    Polynomial() = default;  // the zero polynomial
    explicit Polynomial(const Rational& constant);
    // c[0] + c[1]·x + c[2]·x^2 + ...; zeros at the top are dropped.
    explicit Polynomial(std::vector<Rational> lowToHigh);
    // The polynomial x itself.
    [[nodiscard]] static Polynomial variable();

    [[nodiscard]] int degree() const noexcept { return static_cast<int>(c_.size()) - 1; }
    [[nodiscard]] bool isZero() const noexcept { return c_.empty(); }
    // The coefficient of x^k; 0 beyond the degree.
    [[nodiscard]] Rational coefficient(int k) const;
    [[nodiscard]] const std::vector<Rational>& coefficients() const noexcept { return c_; }
    // The coefficient of the highest power; the polynomial is not zero.
    [[nodiscard]] const Rational& leading() const noexcept { return c_.back(); }
    // The value at x, by Horner's rule.
    [[nodiscard]] Rational at(const Rational& x) const;

    Polynomial& operator+=(const Polynomial& other);
    Polynomial& operator-=(const Polynomial& other);
    Polynomial& operator*=(const Rational& factor);
    [[nodiscard]] Polynomial operator-() const;
    [[nodiscard]] friend Polynomial operator+(Polynomial a, const Polynomial& b) { return a += b; }
    [[nodiscard]] friend Polynomial operator-(Polynomial a, const Polynomial& b) { return a -= b; }
    [[nodiscard]] friend bool operator==(const Polynomial& a, const Polynomial& b) = default;

private:
    void trim();
    std::vector<Rational> c_;
};

[[nodiscard]] Polynomial operator*(const Polynomial& a, const Polynomial& b);

// a = quotient·b + remainder, the remainder of lower degree than b; b is not zero.
struct Division {
    Polynomial quotient;
    Polynomial remainder;
};
[[nodiscard]] Division divide(const Polynomial& a, const Polynomial& b);
// a / b where b is known to divide a (the remainder is dropped).
[[nodiscard]] Polynomial divideExactly(const Polynomial& a, const Polynomial& b);
[[nodiscard]] Polynomial derivative(const Polynomial& p);
// The monic greatest common divisor; zero when both are zero.
[[nodiscard]] Polynomial greatestCommonDivisor(const Polynomial& a, const Polynomial& b);
// The same roots as p, each once: p divided by gcd(p, p'), made monic.
[[nodiscard]] Polynomial squareFreePart(const Polynomial& p);
// p times the least positive rational that makes its coefficients coprime
// integers with a positive leading one; zero stays zero.
[[nodiscard]] Polynomial primitivePart(const Polynomial& p);

}  // namespace exact
