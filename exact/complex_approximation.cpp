// Aberth's iteration in long double from points on a circle, then in fixed point at any precision.
#include "exact/complex_approximation.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>

namespace exact {
namespace {

using Complex = std::complex<long double>;

long double longDoubleOf(const Integer& x) {
    return std::strtold(text(x).c_str(), nullptr);
}

// x·2^shift, rounded toward zero when shift < 0.
Integer shifted(const Integer& x, int shift) {
    if (shift >= 0) return x * power(2, static_cast<unsigned>(shift));
    return x / power(2, static_cast<unsigned>(-shift));
}

// x·2^bits, rounded toward zero; x finite. 62 bits of the mantissa go
// through a machine word, which is as exact as a start needs.
Integer fixedOf(long double x, int bits) {
    int e = 0;
    const long double m = std::frexp(x, &e);  // |m| in [0.5, 1)
    const auto word = static_cast<std::int64_t>(std::ldexp(m, 62));
    Integer w = fromWord(static_cast<std::uint64_t>(word < 0 ? -word : word));
    if (word < 0) w = -w;
    return shifted(w, e - 62 + bits);
}

// log2 of a power of two beyond every root: Fujiwara's 2·max |f(n-k)/f(n)|^(1/k).
int log2RootBound(const IntegerPolynomial& f) {
    const int n = static_cast<int>(f.size()) - 1;
    const double lead = log2Magnitude(f.back());
    double most = 0;
    for (int k = 1; k <= n; ++k) {
        const Integer& c = f[static_cast<std::size_t>(n - k)];
        if (!isZero(c)) most = std::max(most, (log2Magnitude(c) - lead) / k);
    }
    return static_cast<int>(std::ceil(most)) + 2;
}

// n points on the unit circle, turned off the axes so that none starts on
// a line of symmetry of a real polynomial's roots.
std::vector<Complex> unitCircle(int n) {
    std::vector<Complex> z;
    for (int j = 0; j < n; ++j) {
        const long double angle = 2 * std::numbers::pi_v<long double> * j / n + 0.4L;
        z.push_back(std::polar(1.0L, angle));
    }
    return z;
}

// f divided by its leading coefficient, or nothing where that leaves long double's range.
std::vector<long double> monicLongDouble(const IntegerPolynomial& f) {
    std::vector<long double> c;
    const long double lead = longDoubleOf(f.back());
    for (const Integer& x : f) c.push_back(longDoubleOf(x) / lead);
    const bool finite = std::isfinite(lead) && std::all_of(c.begin(), c.end(), [](long double x) {
                            return std::isfinite(x);
                        });
    return finite ? c : std::vector<long double>{};
}

// Aberth's step for z[j] with f (monic, long double): the move, or 0 where it is undefined.
Complex aberthMove(const std::vector<long double>& c, const std::vector<Complex>& z,
                   std::size_t j) {
    Complex value = c.back();
    Complex slope = 0;
    for (std::size_t k = c.size() - 1; k-- > 0;) {
        slope = slope * z[j] + value;
        value = value * z[j] + c[k];
    }
    if (slope == Complex{0}) return 0;
    const Complex w = value / slope;
    Complex repulsion = 0;
    for (std::size_t i = 0; i < z.size(); ++i)
        if (i != j && z[i] != z[j]) repulsion += Complex{1} / (z[j] - z[i]);
    const Complex step = w / (Complex{1} - w * repulsion);
    return std::isfinite(std::abs(step)) ? step : Complex{0};
}

// Sweeps of Aberth's steps, each using the points already moved, until none
// moves by more than a few units of its last place, or a bounded number.
void aberthLongDouble(const std::vector<long double>& c, std::vector<Complex>& z) {
    constexpr int kMostSweeps = 400;
    for (int sweep = 0; sweep < kMostSweeps; ++sweep) {
        bool moved = false;
        for (std::size_t j = 0; j < z.size(); ++j) {
            const Complex step = aberthMove(c, z, j);
            z[j] -= step;
            moved = moved || std::abs(step) > 8 * LDBL_EPSILON * std::abs(z[j]);
        }
        if (!moved) return;
    }
}

}  // namespace

std::vector<FixedComplex> roughRoots(const IntegerPolynomial& f, int bits) {
    const int n = static_cast<int>(f.size()) - 1;
    const int log2Radius = log2RootBound(f);
    std::vector<Complex> z = unitCircle(n);
    int scale = log2Radius;  // the points are z·2^scale
    const std::vector<long double> c = monicLongDouble(f);
    if (!c.empty() && log2Radius < LDBL_MAX_EXP / (n + 1)) {
        for (Complex& x : z) x *= std::ldexp(1.0L, log2Radius);
        aberthLongDouble(c, z);
        scale = 0;
    }
    std::vector<FixedComplex> out;
    for (const Complex& x : z) {
        const bool finite = std::isfinite(x.real()) && std::isfinite(x.imag());
        out.push_back(finite ? FixedComplex{.re = fixedOf(x.real(), bits + scale),
                                            .im = fixedOf(x.imag(), bits + scale)}
                             : FixedComplex{.re = 0, .im = 0});
    }
    return out;
}

namespace {

// Complex arithmetic on numbers written with the same bits after the point:
// one = 2^bits stands for 1.
struct FixedPoint {
    Integer one;

    [[nodiscard]] FixedComplex times(const FixedComplex& a, const FixedComplex& b) const {
        return {.re = Integer{(a.re * b.re - a.im * b.im) / one},
                .im = Integer{(a.re * b.im + a.im * b.re) / one}};
    }
    // a/b; 0 where b is 0, for the caller's step to be skipped.
    [[nodiscard]] FixedComplex over(const FixedComplex& a, const FixedComplex& b) const {
        const Integer norm = b.re * b.re + b.im * b.im;
        if (isZero(norm)) return {.re = 0, .im = 0};
        return {.re = Integer{(a.re * b.re + a.im * b.im) * one / norm},
                .im = Integer{(a.im * b.re - a.re * b.im) * one / norm}};
    }
};

FixedComplex minus(const FixedComplex& a, const FixedComplex& b) {
    return {.re = Integer{a.re - b.re}, .im = Integer{a.im - b.im}};
}

// Newton's correction p(z)/p'(z), by Horner's rule for both.
FixedComplex newtonStep(const IntegerPolynomial& f, const FixedPoint& fixed,
                        const FixedComplex& z) {
    FixedComplex value{.re = Integer{f.back() * fixed.one}, .im = 0};
    FixedComplex slope{.re = 0, .im = 0};
    for (std::size_t k = f.size() - 1; k-- > 0;) {
        slope = fixed.times(slope, z);
        slope.re += value.re;
        slope.im += value.im;
        value = fixed.times(value, z);
        value.re += f[k] * fixed.one;
    }
    return fixed.over(value, slope);
}

// Aberth's step for z[j]: w/(1 - w·Σ 1/(z(j) - z(i))), w Newton's step.
FixedComplex aberthStep(const IntegerPolynomial& f, const FixedPoint& fixed,
                        const std::vector<FixedComplex>& z, std::size_t j) {
    const FixedComplex w = newtonStep(f, fixed, z[j]);
    const FixedComplex one{.re = fixed.one, .im = 0};
    FixedComplex repulsion{.re = 0, .im = 0};
    for (std::size_t i = 0; i < z.size(); ++i) {
        if (i == j) continue;
        const FixedComplex r = fixed.over(one, minus(z[j], z[i]));
        repulsion.re += r.re;
        repulsion.im += r.im;
    }
    const FixedComplex damping = minus(one, fixed.times(w, repulsion));
    const bool undefined = isZero(damping.re) && isZero(damping.im);
    return undefined ? w : fixed.over(w, damping);
}

}  // namespace

void refineRoots(const IntegerPolynomial& f, std::vector<FixedComplex>& z, int fromBits, int bits) {
    const Integer scale = power(2, static_cast<unsigned>(bits - fromBits));
    for (FixedComplex& x : z) {
        x.re *= scale;
        x.im *= scale;
    }
    const FixedPoint fixed{.one = power(2, static_cast<unsigned>(bits))};
    constexpr int kMostSweeps = 24;
    constexpr int kUnits = 16;  // a move this small, in units of the last bit, is rounding
    for (int sweep = 0; sweep < kMostSweeps; ++sweep) {
        bool moved = false;
        for (std::size_t j = 0; j < z.size(); ++j) {
            const FixedComplex step = aberthStep(f, fixed, z, j);
            z[j] = minus(z[j], step);
            moved = moved || abs(step.re) > kUnits || abs(step.im) > kUnits;
        }
        if (!moved) return;
    }
}

}  // namespace exact
