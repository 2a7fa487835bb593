// A person's characteristic polynomial judged coefficient by coefficient, and the slips of the
// cofactor working that give it exactly.
#include "exact/eigen_check.hpp"

#include <algorithm>
#include <utility>

#include "exact/polynomial_steps.hpp"

namespace exact {
namespace {

using Kind = PolynomialSlip::Kind;
using Expansion = PolynomialSlip::Expansion;

// A slip and the polynomial it gives in place of det(A - λI).
struct Candidate {
    PolynomialSlip slip;
    // In the form det(A - λI) whichever form the person used; `reproducing` negates it for the
    // other.
    Polynomial value;
};

Polynomial times(Polynomial p, int sign) {
    return sign < 0 ? -p : p;
}

// p(-λ): det(A + λI) from det(A - λI).
Polynomial atMinusVariable(const Polynomial& p) {
    std::vector<Rational> c = p.coefficients();
    // Odd powers change sign: λ^2 - 5λ - 2 becomes λ^2 + 5λ - 2.
    for (std::size_t k = 1; k < c.size(); k += 2) c[k] = -c[k];
    return Polynomial{std::move(c)};
}

// The determinant is the sum of these terms, so taking one with the other sign moves it by twice
// that term.
void termSigns(const PolynomialSteps& steps, const Polynomial& p, std::vector<Candidate>& out) {
    for (std::size_t k = 0; k < steps.cofactors.size(); ++k) {
        const Polynomial term = steps.rowOne[k] * steps.cofactors[k].value;
        // A zero term has no sign to get wrong and would just give p again.
        if (term.isZero()) continue;
        // For the rows (1 2) and (3 4), p is λ^2 - 5λ - 2 and the second term is 2·(-3) = -6;
        // subtracting it twice gives λ^2 - 5λ + 10.
        out.push_back({.slip = {.kind = Kind::termSign, .column = static_cast<int>(k) + 1},
                       .value = p - term - term});
    }
}

// det(A - λI) with +λ at (i, i): one diagonal entry written A(i,i) + λ.
void lambdaSigns(const Matrix& a, std::vector<Candidate>& out) {
    const int n = a.order();
    // At order 1 the single entry with +λ is the same as λ added on the whole diagonal, which
    // `candidates` already lists.
    for (int i = 1; n >= 2 && i <= n; ++i) {
        // Built afresh each time, so one entry alone differs from A - λI.
        PolynomialMatrix m = minusVariableOnDiagonal(a);
        m(i, i) = Polynomial{std::vector<Rational>{a(i, i), Rational{1}}};
        out.push_back(
            {.slip = {.kind = Kind::lambdaSign, .column = i}, .value = determinantByCofactors(m)});
    }
}

// (f0 + f1·λ)(g0 + g1·λ) as the slip expands it.
Polynomial expandedWrongly(const Polynomial& f, const Polynomial& g, Expansion e) {
    // c, m and s are the right coefficients of 1, λ and λ^2. For (1 - λ)(4 - λ) they are 4, -5 and
    // 1, and the slips give -4 - 5λ + λ^2, 4 + 5λ + λ^2, 4 + λ^2 and 4 - 5λ - λ^2.
    const Rational c = f.coefficient(0) * g.coefficient(0);
    const Rational m = f.coefficient(0) * g.coefficient(1) + f.coefficient(1) * g.coefficient(0);
    const Rational s = f.coefficient(1) * g.coefficient(1);
    switch (e) {
        case Expansion::constantSign:
            return Polynomial{std::vector<Rational>{Rational{-c}, m, s}};
        case Expansion::middleSign:
            return Polynomial{std::vector<Rational>{c, Rational{-m}, s}};
        case Expansion::middleLeft:
            return Polynomial{std::vector<Rational>{c, Rational{0}, s}};
        case Expansion::squareSign:
            break;
    }
    return Polynomial{std::vector<Rational>{c, m, Rational{-s}}};
}

// Where a product sits in the working, and what it is multiplied by in the determinant.
struct ProductPlace {
    int column;
    int innerColumn;
    // The signs of the places are included, so the determinant is this times the product plus
    // parts the product does not touch.
    Polynomial multiplier;
};

// The wrong expansions of f·g, when both are binomials, each carried into the determinant.
void productSlips(const Polynomial& f, const Polynomial& g, const ProductPlace& at,
                  const Polynomial& p, std::vector<Candidate>& out) {
    // A constant factor leaves no terms to mix up, and a product multiplied by 0 cannot change the
    // determinant.
    if (f.degree() != 1 || g.degree() != 1 || at.multiplier.isZero()) return;
    const Polynomial right = f * g;
    for (const Expansion e : {Expansion::constantSign, Expansion::middleSign, Expansion::middleLeft,
                              Expansion::squareSign}) {
        Polynomial wrongly = expandedWrongly(f, g, e);
        // When the coefficient concerned is 0 the slip changes nothing, as with the constant of
        // -λ·(4 - λ).
        if (wrongly == right) continue;
        // The determinant is linear in the product, so the error alone is carried through instead
        // of working the determinant again. With p = λ^2 - 5λ - 2, multiplier 1 and the middle
        // terms of (1 - λ)(4 - λ) left out, the error is 5λ and the value λ^2 - 2.
        Polynomial value = p + at.multiplier * (wrongly - right);
        out.push_back({.slip = {.kind = Kind::product,
                                .column = at.column,
                                .innerColumn = at.innerColumn,
                                .first = f,
                                .second = g,
                                .expansion = e,
                                .wrongly = std::move(wrongly)},
                       .value = std::move(value)});
    }
}

// The two products of a 2x2 rule | a b ; c d |: a·d added, b·c subtracted.
void ruleSlips(const PolynomialMatrix& minor, ProductPlace at, const Polynomial& p,
               std::vector<Candidate>& out) {
    productSlips(minor(1, 1), minor(2, 2), at, p, out);
    // b·c is subtracted in the rule, so its error enters with the other sign; `at` is a copy and
    // the caller's place is unchanged.
    at.multiplier = -at.multiplier;
    productSlips(minor(1, 2), minor(2, 1), at, p, out);
}

// Finds the products of two entries inside one cofactor and what multiplies each in the
// determinant; that depends on how the cofactor was worked out.
void cofactorProducts(const PolynomialCofactor& c, const Polynomial& entry, const Polynomial& p,
                      std::vector<Candidate>& out) {
    const Polynomial signedEntry = times(entry, c.negative ? -1 : 1);
    using How = PolynomialCofactor::How;
    // Here the entry is itself one of the two factors, so the multiplier is the sign alone.
    if (c.how == How::entry) {
        productSlips(entry, c.minor(1, 1), {c.column, 0, Polynomial{Rational{c.negative ? -1 : 1}}},
                     p, out);
    } else if (c.how == How::rule) {
        ruleSlips(c.minor, {c.column, 0, signedEntry}, p, out);
    } else if (c.how == How::terms) {
        for (std::size_t t = 0; t < c.terms.size(); ++t) {
            const PolynomialTerm& term = c.terms[t];
            // Two expansions lie above this 2x2 rule, so the multiplier joins the entry of row 1
            // and the entry within the minor, each with its sign.
            const Polynomial multiplier = signedEntry * times(term.entry, term.negative ? -1 : 1);
            ruleSlips(term.minor, {c.column, static_cast<int>(t) + 1, multiplier}, p, out);
        }
    }
}

// Lists the slips with the polynomial each would give, none of them compared yet with what the
// person wrote.
std::vector<Candidate> candidates(const Matrix& a, const Polynomial& p) {
    std::vector<Candidate> out;
    const PolynomialSteps steps = polynomialCofactorSteps(minusVariableOnDiagonal(a));
    termSigns(steps, p, out);
    out.push_back({.slip = {.kind = Kind::added}, .value = atMinusVariable(p)});
    lambdaSigns(a, out);
    for (std::size_t k = 0; k < steps.cofactors.size(); ++k)
        cofactorProducts(steps.cofactors[k], steps.rowOne[k], p, out);
    return out;
}

// The slips that give `given`: as it stands (det(A - λI)), or negated
// (det(λI - A) at an odd order).
std::vector<PolynomialSlip> reproducing(const std::vector<Candidate>& all, const Polynomial& given,
                                        bool odd) {
    std::vector<PolynomialSlip> out;
    // Slips in the form det(A - λI) are listed first, then those in the negated form.
    for (const bool monic : {false, true}) {
        for (const Candidate& c : all) {
            // At an even order the two forms are the same polynomial, and a second pass would list
            // each slip twice.
            if (monic && !odd) break;
            if ((monic ? -c.value : c.value) != given) continue;
            out.push_back(c.slip);
            out.back().monic = monic;
        }
    }
    return out;
}

std::vector<int> differingPowers(const Polynomial& right, const Polynomial& given) {
    std::vector<int> out;
    // Starts from the higher of the two degrees, so a leading term missing from either side is
    // reported.
    for (int k = std::max(right.degree(), given.degree()); k >= 0; --k)
        if (right.coefficient(k) != given.coefficient(k)) out.push_back(k);
    return out;
}

PolynomialCheck judged(const Polynomial& given, bool monic, const Polynomial& right,
                       std::vector<PolynomialSlip> slips, bool searched = true) {
    // Verdict and differing powers are both taken against this form, so a person who wrote det(λI
    // - A) is not told that every sign differs.
    const Polynomial form = monic ? -right : right;
    const Verdict verdict = given == form ? Verdict::right : Verdict::wrong;
    std::vector<int> differing = differingPowers(form, given);
    return {.given = given,
            .verdict = verdict,
            .monic = monic,
            .right = form,
            .searched = searched,
            .slips = std::move(slips),
            .differing = std::move(differing)};
}

}  // namespace

// Tries the right answer in either form before searching for slips, so a candidate that happens to
// equal the right polynomial cannot count against the person.
PolynomialCheck checkPolynomial(const Matrix& a, const Polynomial& right, const Polynomial& given) {
    const bool odd = a.order() % 2 == 1;
    if (given == right) return judged(given, false, right, {});
    if (odd && given == -right) return judged(given, true, right, {});
    if (a.order() <= kEigenSlipOrder) {
        std::vector<PolynomialSlip> slips = reproducing(candidates(a, right), given, odd);
        if (!slips.empty()) {
            // The negated form is assumed just when each slip found needs it; one that works in
            // det(A - λI) keeps that form.
            const bool monic = std::all_of(slips.begin(), slips.end(),
                                           [](const PolynomialSlip& s) { return s.monic; });
            return judged(given, monic, right, std::move(slips));
        }
    }
    // Measured against the form whose leading sign the person's has.
    return judged(given, odd && given.coefficient(a.order()) > 0, right, {},
                  a.order() <= kEigenSlipOrder);
}

// An answer that was skipped has no record and does not count as wrong.
bool EigenCheck::anyWrong() const {
    if (polynomial && polynomial->verdict == Verdict::wrong) return true;
    if (eigenvalues && eigenvalues->verdict == Verdict::wrong) return true;
    for (const EigenvectorCheck& v : eigenvectors)
        if (v.verdict == Verdict::wrong) return true;
    return false;
}

EigenCheck checkEigen(const Matrix& a, const Eigen& e, const EigenAnswers& answers) {
    EigenCheck out;
    if (answers.polynomial)
        out.polynomial = checkPolynomial(a, e.characteristic, *answers.polynomial);
    if (answers.eigenvalues)
        out.eigenvalues = checkEigenvalues(e.characteristic, e.roots, *answers.eigenvalues);
    // Lists beyond the number of eigenspaces are ignored, and a skipped list adds no entry.
    // Positions in the result can therefore differ from those in e.spaces; each entry's `value`
    // says which eigenvalue it is for.
    for (std::size_t k = 0; k < answers.eigenvectors.size() && k < e.spaces.size(); ++k)
        if (answers.eigenvectors[k])
            out.eigenvectors.push_back(checkEigenvectors(a, e.spaces[k], *answers.eigenvectors[k]));
    return out;
}

}  // namespace exact
