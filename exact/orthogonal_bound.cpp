// Hadamard's inequality on the columns of B·Y, Y from Gram-Schmidt's process in floating point.
//
// Column j of B·Y is computed again from B and the doubles of Y's column
// y_j, as ŝ_i = fl(Σ_k b_ik·y_kj): a sum of j + 1 products, in any order,
// is within γ_(j+1)·Σ_k |b_ik|·|y_kj| of the exact one, and by Cauchy-Schwarz
// row by row the whole column's error is within γ_(j+1)·‖B‖_F·‖y_j‖ in norm.
// So ‖B·y_j‖ ≤ ‖ŝ‖ + γ·‖B‖_F·‖y_j‖, each norm itself rounded up by its own
// γ. The unit roundoff is taken as 2^-52, twice a double's: a double
// rounded through the x87's extended format, or a fused multiply-add, is
// within it. An underflow costs at most 2^-1074 an operation, far below
// the 2^-1000 added to each column.
#include "exact/orthogonal_bound.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace exact {
namespace {

constexpr double kUnit = 0x1p-52;
constexpr double kUnderflow = 0x1p-1000;

// Higham's γ_k = k·u / (1 - k·u): the relative error of k roundings.
double roundings(std::size_t k) noexcept {
    const double ku = static_cast<double>(k) * kUnit;
    return ku / (1 - ku);
}

// x·y over len doubles, in eight sums so that the additions overlap and
// the compiler can pair them in vector registers.
double dot(const double* x, const double* y, std::size_t len) noexcept {
    constexpr std::size_t kSums = 8;
    std::array<double, kSums> sums{};
    std::size_t k = 0;
    for (; k + kSums <= len; k += kSums) {
        for (std::size_t r = 0; r < kSums; ++r) sums[r] += x[k + r] * y[k + r];
    }
    for (; k < len; ++k) sums[0] += x[k] * y[k];
    return ((sums[0] + sums[1]) + (sums[2] + sums[3])) +
           ((sums[4] + sums[5]) + (sums[6] + sums[7]));
}

// Y by columns ([j·n + k] holds y_kj, for k ≤ j) from modified
// Gram-Schmidt on B's columns, which q holds on entry, by columns; q is
// left with the orthogonalised columns.
std::vector<double> changeOfBasis(std::vector<double>& q, std::size_t n) {
    std::vector<double> y(n * n, 0.0), squares(n);
    for (std::size_t j = 0; j < n; ++j) {
        double* z = &q[j * n];
        double* yj = &y[j * n];
        yj[j] = 1;
        for (std::size_t k = 0; k < j; ++k) {
            if (squares[k] == 0) continue;
            const double* qk = &q[k * n];
            const double* yk = &y[k * n];
            const double mu = dot(qk, z, n) / squares[k];
            for (std::size_t i = 0; i < n; ++i) z[i] -= mu * qk[i];
            for (std::size_t i = 0; i <= k; ++i) yj[i] -= mu * yk[i];
        }
        squares[j] = dot(z, z, n);
    }
    return y;
}

// A bound on ‖B·y_j‖ for the exact product of B (columns, doubles column
// by column) and the doubles of y_j; s is scratch of n doubles, and
// frobenius bounds ‖B‖_F. slack = 2·γ_(n+4) covers every γ above and the
// few roundings of this sum, with room to spare.
double columnBound(const std::vector<double>& columns, const double* yj, std::size_t j,
                   std::vector<double>& s, double frobenius, double slack) noexcept {
    const std::size_t n = s.size();
    std::fill(s.begin(), s.end(), 0.0);
    for (std::size_t k = 0; k <= j; ++k) {
        const double* column = &columns[k * n];
        for (std::size_t i = 0; i < n; ++i) s[i] += yj[k] * column[i];
    }
    const double error = slack * frobenius * std::sqrt(dot(yj, yj, j + 1));
    return (std::sqrt(dot(s.data(), s.data(), n)) + error) * (1 + slack) + kUnderflow;
}

}  // namespace

double orthogonalDeterminantBits(const std::vector<std::int64_t>& b, std::size_t n) {
    // The doubles of words are exact below 2^53; above it they are rounded
    // by a factor that γ does not cover, and such a B keeps Hadamard's bound.
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    if (std::any_of(b.begin(), b.end(), [](std::int64_t x) { return x >= kExact || x <= -kExact; }))
        return std::numeric_limits<double>::infinity();
    std::vector<double> q(n * n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) q[j * n + i] = static_cast<double>(b[i * n + j]);
    }
    const std::vector<double> y = changeOfBasis(q, n);
    double squares = 0;  // q again, now B's columns
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const double x = q[j * n + i] = static_cast<double>(b[i * n + j]);
            squares += x * x;
        }
    }
    const double frobenius = std::sqrt(squares) * (1 + roundings(n * n + 2));
    const double slack = 2 * roundings(n + 4);
    double bits = 1;  // a bit of margin for the sum of logarithms
    std::vector<double> s(n);
    for (std::size_t j = 0; j < n; ++j)
        bits += std::log2(columnBound(q, &y[j * n], j, s, frobenius, slack));
    return std::isfinite(bits) ? std::max(bits, 0.0) : std::numeric_limits<double>::infinity();
}

std::size_t orthogonalBoundScratchBytes(std::size_t n) noexcept {
    return 2 * n * n * sizeof(double) + n * sizeof(double);
}

}  // namespace exact
