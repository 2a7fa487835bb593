// A person's eigenvalues matched to the roots with their multiplicities, and their eigenvectors
// tested against the null space of A - λI.
#include <algorithm>
#include <utility>

#include "exact/eigen_check.hpp"

namespace exact {
namespace {

// Judges typed eigenvalues and eigenvectors. For eigenvalues, the real roots are listed with their
// multiplicities, the typed values are matched to them in two passes that count into each root's
// `typed`, and the verdict is read from those counts and from the values left unmatched. For
// eigenvectors, each vector is multiplied by A - λI and sorted into zero vectors, vectors outside
// the eigenspace and solutions; the rank of the solutions is then compared with the dimension of
// the space.
std::vector<EigenvalueRoot> realRoots(const Roots& roots) {
    std::vector<EigenvalueRoot> out;
    for (const RationalRoot& r : roots.rational)
        out.push_back({.rational = true,
                       .value = r.value,
                       .factor = {},
                       .interval = {},
                       .decimal = std::nullopt,
                       .multiplicity = r.multiplicity});
    if (roots.remaining.degree() < 1) return out;
    const std::vector<Polynomial> factors = squareFreeFactors(roots.remaining);
    std::vector<EigenvalueRoot> irrational;
    for (std::size_t k = 0; k < factors.size(); ++k) {
        // A factor at index k holds the roots of multiplicity k + 1; a constant one means no root
        // has that multiplicity.
        if (factors[k].degree() < 1) continue;
        for (const RootInterval& i : isolateRealRoots(factors[k]))
            irrational.push_back({.rational = false,
                                  .value = {},
                                  .factor = factors[k],
                                  .interval = i,
                                  .decimal = decimalOf(factors[k], i),
                                  .multiplicity = static_cast<int>(k) + 1});
    }
    std::sort(irrational.begin(), irrational.end(),
              [](const EigenvalueRoot& x, const EigenvalueRoot& y) {
                  return x.interval.high <= y.interval.low;
              });
    out.insert(out.end(), irrational.begin(), irrational.end());
    return out;
}

int signAt(const Rational& q) {
    return q < 0 ? -1 : (isZero(q) ? 0 : 1);
}

// Whether an irrational root lies within half a unit of the typed
// decimal's last digit: the factor changes sign across that interval
// clipped to the root's own, which holds no other root.
bool roundsTo(const Typed& t, const EigenvalueRoot& r) {
    // A value typed without a count of decimals has no last digit to round at, and a typed 0 does
    // not stand for a small irrational root.
    if (!t.decimals || isZero(t.value)) return false;
    // Two decimals give 1/(100·2) = 0.005 either side.
    const Rational half = ratio(Integer{1}, power(10, static_cast<unsigned>(*t.decimals)) * 2);
    const Rational low = std::max(Rational{t.value - half}, r.interval.low);
    const Rational high = std::min(Rational{t.value + half}, r.interval.high);
    // Nothing is left when the rounding interval misses the root's own, or merely touches its end.
    if (!(low < high)) return false;
    // For 1.41 against the root of λ^2 - 2 between 1 and 2, the ends are 1.405 and 1.415; the
    // factor is negative at the first and positive at the second, so the root lies between them.
    return signAt(r.factor.at(low)) * signAt(r.factor.at(high)) < 0;
}

// An irrational root can match just as rounded, since a typed value is rational.
TypedMatch matchOf(const Typed& t, const EigenvalueRoot& r) {
    if (r.rational) return matchTyped(t, r.value);
    return roundsTo(t, r) ? TypedMatch::rounded : TypedMatch::no;
}

// The root t goes to with this kind of match: one with room left for it
// first, else the first it matches at all (typed too often); nullptr for none.
EigenvalueRoot* rootFor(const Typed& t, std::vector<EigenvalueRoot>& roots, TypedMatch kind) {
    EigenvalueRoot* any = nullptr;
    for (EigenvalueRoot& r : roots) {
        if (matchOf(t, r) != kind) continue;
        // Roots are tried in list order and a full one is passed over, so a second value that
        // rounds to two close roots goes to the one still open.
        if (r.typed < r.multiplicity) return &r;
        if (!any) any = &r;
    }
    return any;
}

bool wrongCount(const EigenvalueRoot& r, bool irrationalLeftOut) {
    // A count too high is as wrong as one too low: a simple root typed twice has `typed` 2 against
    // 1.
    if (r.typed == r.multiplicity) return false;
    // Leaving out the irrational roots is excused as a whole. Once one of them is typed, each must
    // have its full count.
    return r.rational || !irrationalLeftOut;
}

// The rank of a list of vectors, by elimination on a copy.
int rankOf(std::vector<Vector> rows) {
    int rank = 0;
    // The first vector sets the number of columns, so the vectors must be of one length; an empty
    // list has rank 0.
    const std::size_t columns = rows.empty() ? 0 : rows.front().size();
    for (std::size_t j = 0; j < columns && static_cast<std::size_t>(rank) < rows.size(); ++j) {
        const auto r = static_cast<std::size_t>(rank);
        std::size_t p = r;
        while (p < rows.size() && isZero(rows[p][j])) ++p;
        // No pivot in this column: the rank stays and the next column is searched from the same
        // row.
        if (p == rows.size()) continue;
        std::swap(rows[r], rows[p]);
        for (std::size_t i = r + 1; i < rows.size(); ++i) {
            if (isZero(rows[i][j])) continue;
            // Rows below the pivot are enough for a rank. (1, 2) and (2, 4) give f = 2, the second
            // row becomes zero, and the rank is 1.
            const Rational f = rows[i][j] / rows[r][j];
            for (std::size_t k = j; k < columns; ++k) rows[i][k] -= f * rows[r][k];
        }
        ++rank;
    }
    return rank;
}

// v must have as many entries as the order of m; the sums start from the zeros the vector is made
// with.
Vector product(const Matrix& m, const Vector& v) {
    Vector out(v.size());
    for (int i = 1; i <= m.order(); ++i)
        for (int j = 1; j <= m.order(); ++j)
            out[static_cast<std::size_t>(i - 1)] += m(i, j) * v[static_cast<std::size_t>(j - 1)];
    return out;
}

bool isZeroVector(const Vector& v) {
    return std::all_of(v.begin(), v.end(), [](const Rational& q) { return isZero(q); });
}

// Each value typed matched to a root, exact matches first so that a
// rounded one never takes a root's place from an exact one; the counts go
// into the roots, and which values found one is returned.
std::vector<bool> matched(const std::vector<Typed>& given, EigenvalueCheck& out) {
    std::vector<bool> placed(given.size(), false);
    for (const TypedMatch kind : {TypedMatch::exact, TypedMatch::rounded}) {
        for (std::size_t k = 0; k < given.size(); ++k) {
            // A value placed in the exact pass is skipped in the rounded one, so it is counted
            // once.
            EigenvalueRoot* r = placed[k] ? nullptr : rootFor(given[k], out.roots, kind);
            if (!r) continue;
            placed[k] = true;
            ++r->typed;
            if (kind == TypedMatch::rounded) ++out.rounded;
        }
    }
    return placed;
}

}  // namespace

EigenvalueCheck checkEigenvalues(const Polynomial& characteristic, const Roots& roots,
                                 const std::vector<Typed>& given) {
    EigenvalueCheck out{.given = given, .verdict = Verdict::right, .roots = realRoots(roots)};
    int real = 0;
    for (const EigenvalueRoot& r : out.roots) real += r.multiplicity;
    // What the real roots, counted with multiplicity, leave of the degree: (λ - 1)(λ^2 + 1) has
    // degree 3 and one real root, so 2 are complex.
    out.complexCount = characteristic.degree() - real;
    const std::vector<bool> placed = matched(given, out);
    for (std::size_t k = 0; k < given.size(); ++k) {
        if (placed[k]) continue;
        out.extra.push_back(k);
        // The evidence for the person: the determinant at a value that matched no root.
        out.extraValues.push_back(characteristic.at(given[k].value));
    }
    const bool anyIrrational = std::any_of(out.roots.begin(), out.roots.end(),
                                           [](const EigenvalueRoot& r) { return !r.rational; });
    // Reads the counts that `matched` has just filled in, so it has to come after that call.
    out.irrationalLeftOut = anyIrrational && std::none_of(out.roots.begin(), out.roots.end(),
                                                          [](const EigenvalueRoot& r) {
                                                              return !r.rational && r.typed;
                                                          });
    const bool countsWrong =
        std::any_of(out.roots.begin(), out.roots.end(),
                    [&](const EigenvalueRoot& r) { return wrongCount(r, out.irrationalLeftOut); });
    if (countsWrong || !out.extra.empty()) out.verdict = Verdict::wrong;
    return out;
}

EigenvectorCheck checkEigenvectors(const Matrix& a, const Eigenspace& space,
                                   const std::vector<Vector>& given) {
    EigenvectorCheck out{.value = space.value,
                         .given = given,
                         .verdict = Verdict::right,
                         .dimension = static_cast<int>(space.basis.size())};
    const Matrix shifted = shiftedBy(a, space.value);
    std::vector<Vector> inside;
    for (std::size_t k = 0; k < given.size(); ++k) {
        // Tested first, because A - λI sends the zero vector to zero too and it would pass as a
        // solution.
        if (isZeroVector(given[k])) {
            out.zero.push_back(k);
            continue;
        }
        Vector image = product(shifted, given[k]);
        if (isZeroVector(image)) {
            inside.push_back(given[k]);
            continue;
        }
        out.outside.push_back(k);
        out.products.push_back(std::move(image));
    }
    out.rank = rankOf(inside);
    // While the rank is short, some basis vector lies outside the span of the solutions given, and
    // adding it raises the rank; the first such vector is kept as the example.
    for (const Vector& b : space.basis) {
        if (out.rank == out.dimension) break;
        // A fresh copy for each trial, so that basis vectors tried earlier do not add to the rank.
        std::vector<Vector> with = inside;
        with.push_back(b);
        if (rankOf(std::move(with)) > out.rank) {
            out.notSpanned = b;
            break;
        }
    }
    // An empty list has rank 0 and is wrong by the last test. Dependent vectors beyond a full
    // basis do no harm, since the rank is compared and not the number of vectors.
    if (!out.zero.empty() || !out.outside.empty() || out.rank < out.dimension)
        out.verdict = Verdict::wrong;
    return out;
}

}  // namespace exact
