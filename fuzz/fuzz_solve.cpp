// Fuzz target: the exact determinant, adjugate and inverse of small matrices
// of small fractions, checked against the plain cofactor expansion and
// against the identities adjugate·A = det·I and inverse·A = I.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "exact/matrix.hpp"
#include "exact/number.hpp"

namespace {

using exact::Rational;

// A square block of rationals in row order: the recursion's own matrix, kept
// apart from the engine's so the reference shares none of its code.
struct Square {
    int n;
    std::vector<Rational> cells;
    [[nodiscard]] const Rational& at(int i, int j) const {
        return cells[static_cast<std::size_t>(i * n + j)];
    }
};

// Square without row 0 and column col.
Square minorOf(const Square& a, int col) {
    Square m{a.n - 1, {}};
    for (int i = 1; i < a.n; ++i) {
        for (int j = 0; j < a.n; ++j) {
            if (j != col) m.cells.push_back(a.at(i, j));
        }
    }
    return m;
}

// The determinant by cofactor expansion along the first row.
Rational cofactorDeterminant(const Square& a) {
    if (a.n == 1) return a.at(0, 0);
    Rational sum = exact::ratio(exact::Integer{0}, exact::Integer{1});
    for (int j = 0; j < a.n; ++j) {
        const Rational term = a.at(0, j) * cofactorDeterminant(minorOf(a, j));
        if (j % 2 == 0) {
            sum = sum + term;
        } else {
            sum = sum - term;
        }
    }
    return sum;
}

[[noreturn]] void fault(const char* what, const Square& a) {
    std::fprintf(stderr, "fuzz_solve: %s for the matrix of order %d:\n", what, a.n);
    for (int i = 0; i < a.n; ++i) {
        for (int j = 0; j < a.n; ++j) std::fprintf(stderr, " %s", exact::text(a.at(i, j)).c_str());
        std::fputc('\n', stderr);
    }
    std::abort();
}

// Whether p·A is `diagonal` times the identity.
bool productIsScaledIdentity(const exact::Matrix& p, const Square& a, const Rational& diagonal) {
    if (p.order() != a.n) return false;
    const Rational zero = exact::ratio(exact::Integer{0}, exact::Integer{1});
    for (int i = 1; i <= a.n; ++i) {
        for (int j = 1; j <= a.n; ++j) {
            Rational sum = zero;
            for (int k = 1; k <= a.n; ++k) sum = sum + p(i, k) * a.at(k - 1, j - 1);
            if (sum != (i == j ? diagonal : zero)) return false;
        }
    }
    return true;
}

// Orders 1 to 4 from the first byte; then two bytes an entry, a numerator
// from -128 to 127 and a denominator from 1 to 16; missing entries are 0.
Square squareFrom(const std::uint8_t* data, std::size_t size) {
    Square a{1 + data[0] % 4, {}};
    std::size_t at = 1;
    for (int k = 0; k < a.n * a.n; ++k, at += 2) {
        const int num = at < size ? static_cast<std::int8_t>(data[at]) : 0;
        const int den = at + 1 < size ? 1 + data[at + 1] % 16 : 1;
        a.cells.push_back(exact::ratio(exact::Integer{num}, exact::Integer{den}));
    }
    return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Square a = squareFrom(data, size);
    exact::Matrix m{a.n};
    for (int i = 1; i <= a.n; ++i) {
        for (int j = 1; j <= a.n; ++j) m(i, j) = a.at(i - 1, j - 1);
    }
    const exact::Solution s = exact::solve(m);
    const Rational det = cofactorDeterminant(a);
    if (s.determinant != det) fault("the determinant differs from the cofactor expansion's", a);
    if (exact::isZero(det)) {
        if (s.inverse) fault("an inverse of a singular matrix", a);
        return 0;
    }
    if (!s.inverse) fault("no inverse of a regular matrix", a);
    const Rational one = exact::ratio(exact::Integer{1}, exact::Integer{1});
    if (!productIsScaledIdentity(s.inverse->adjugate, a, det)) fault("adjugate·A is not det·I", a);
    if (!productIsScaledIdentity(s.inverse->inverse, a, one)) fault("inverse·A is not I", a);
    return 0;
}
