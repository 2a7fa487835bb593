// Arithmetic of polynomials over the rationals: sums, products, long division and Euclid's gcd.
#include "exact/polynomial.hpp"

#include <cstddef>
#include <utility>

#include "exact/integer_polynomial.hpp"

namespace exact {

// A zero constant is trimmed away at once, so Polynomial{Rational{0}} is empty, has degree -1 and
// equals a default-constructed polynomial.
Polynomial::Polynomial(const Rational& constant) : c_{constant} {
    trim();
}

Polynomial::Polynomial(std::vector<Rational> lowToHigh) : c_(std::move(lowToHigh)) {
    trim();
}

Polynomial Polynomial::variable() {
    return Polynomial{std::vector<Rational>{Rational{0}, Rational{1}}};
}

// Restores the rule that the last coefficient is not zero, on which degree(), leading() and the
// defaulted == depend. Whatever can cancel or zero the top coefficient has to end with this call.
void Polynomial::trim() {
    while (!c_.empty() && exact::isZero(c_.back())) c_.pop_back();
}

Rational Polynomial::coefficient(int k) const {
    if (k < 0 || k > degree()) return Rational{0};
    return c_[static_cast<std::size_t>(k)];
}

Rational Polynomial::at(const Rational& x) const {
    Rational sum = 0;
    // Runs from the top coefficient down: 2 + 3x + x^2 at 2 goes 1, then 1·2 + 3 = 5, then 5·2 + 2
    // = 12. The zero polynomial skips the loop and gives 0.
    for (auto k = c_.rbegin(); k != c_.rend(); ++k) {
        sum *= x;
        sum += *k;
    }
    return sum;
}

Polynomial& Polynomial::operator+=(const Polynomial& other) {
    if (other.c_.size() > c_.size()) c_.resize(other.c_.size());
    for (std::size_t k = 0; k < other.c_.size(); ++k) c_[k] += other.c_[k];
    // The top terms may cancel: x^2 + x plus -x^2 has to come out with degree 1, not 2.
    trim();
    return *this;
}

Polynomial& Polynomial::operator-=(const Polynomial& other) {
    if (other.c_.size() > c_.size()) c_.resize(other.c_.size());
    for (std::size_t k = 0; k < other.c_.size(); ++k) c_[k] -= other.c_[k];
    trim();
    return *this;
}

Polynomial& Polynomial::operator*=(const Rational& factor) {
    for (Rational& c : c_) c *= factor;
    // Matters for a factor of 0, which turns every coefficient to zero and must leave the empty
    // vector.
    trim();
    return *this;
}

Polynomial Polynomial::operator-() const {
    Polynomial negated = *this;
    for (Rational& c : negated.c_) c = -c;
    return negated;
}

Polynomial operator*(const Polynomial& a, const Polynomial& b) {
    if (a.isZero() || b.isZero()) return {};
    const std::vector<Rational>& x = a.coefficients();
    const std::vector<Rational>& y = b.coefficients();
    // Degrees add, so the sizes add less one. The return for a zero operand above keeps this
    // unsigned size from wrapping when both vectors are empty.
    std::vector<Rational> c(x.size() + y.size() - 1);
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (isZero(x[i])) continue;
        for (std::size_t j = 0; j < y.size(); ++j) c[i + j] += x[i] * y[j];
    }
    return Polynomial{std::move(c)};
}

// Each step k cancels the coefficient of x^(k + db) in `rest`, from the top down. For x^2 - 1 by x
// - 1, k = 1 gives factor 1 and leaves x - 1, then k = 0 gives factor 1 and leaves 0: quotient x +
// 1.
Division divide(const Polynomial& a, const Polynomial& b) {
    std::vector<Rational> rest = a.coefficients();
    const int db = b.degree();
    const int dq = a.degree() - db;
    // When a has the lower degree, dq is negative: the quotient is empty, the loop never runs and
    // a itself is the remainder.
    std::vector<Rational> q(static_cast<std::size_t>(dq < 0 ? 0 : dq + 1));
    for (int k = dq; k >= 0; --k) {
        const Rational factor = rest[static_cast<std::size_t>(k + db)] / b.leading();
        q[static_cast<std::size_t>(k)] = factor;
        if (isZero(factor)) continue;
        for (int j = 0; j <= db; ++j)
            rest[static_cast<std::size_t>(k + j)] -=
                factor * b.coefficients()[static_cast<std::size_t>(j)];
    }
    // The loop has brought the places from db up to zero, so cutting them loses nothing.
    if (rest.size() > static_cast<std::size_t>(db < 0 ? 0 : db))
        rest.resize(static_cast<std::size_t>(db < 0 ? 0 : db));
    return {.quotient = Polynomial{std::move(q)}, .remainder = Polynomial{std::move(rest)}};
}

Polynomial divideExactly(const Polynomial& a, const Polynomial& b) {
    return divide(a, b).quotient;
}

Polynomial derivative(const Polynomial& p) {
    std::vector<Rational> c;
    for (int k = 1; k <= p.degree(); ++k) c.emplace_back(p.coefficient(k) * k);
    return Polynomial{std::move(c)};
}

// Euclid's algorithm in integers: each remainder is a multiple of the true
// one, which changes the gcd only by a constant factor.
Polynomial greatestCommonDivisor(const Polynomial& a, const Polynomial& b) {
    IntegerPolynomial x = integerMultiple(a);
    IntegerPolynomial y = integerMultiple(b);
    while (!y.empty()) {
        // The remainder is taken before y moves into x, since it still reads y as the divisor.
        IntegerPolynomial r = positiveRemainder(std::move(x), y);
        x = std::move(y);
        y = std::move(r);
    }
    Polynomial g = polynomialOf(x);
    // Both inputs were zero; there is no leading coefficient to divide by.
    if (g.isZero()) return g;
    g *= Rational{1} / g.leading();
    return g;
}

Polynomial squareFreePart(const Polynomial& p) {
    if (p.degree() < 1) return p;
    // A root of multiplicity m in p has multiplicity m - 1 in p', so the quotient keeps it once:
    // (x - 1)^2·(x + 2) shares x - 1 with its derivative and becomes (x - 1)(x + 2).
    Polynomial part = divideExactly(p, greatestCommonDivisor(p, derivative(p)));
    part *= Rational{1} / part.leading();
    return part;
}

Polynomial primitivePart(const Polynomial& p) {
    if (p.isZero()) return p;
    Integer common = 1;  // the lcm of the denominators
    for (const Rational& c : p.coefficients()) common = lcm(common, denominatorOf(c));
    Integer content = 0;  // the gcd of the numerators once scaled
    for (const Rational& c : p.coefficients()) {
        const Rational scaled = c * Rational{common};
        content = greatestCommonDivisor(content, numeratorOf(scaled));
    }
    Polynomial scaled = p;
    // For 2/3·x + 4/5, common is 15, the scaled numerators are 10 and 12, content is 2, and the
    // factor 15/2 gives 5x + 6. The content is not 0 here because p has a nonzero leading
    // coefficient.
    Rational factor = ratio(common, content);
    if (p.leading() < 0) factor = -factor;
    scaled *= factor;
    return scaled;
}

}  // namespace exact
