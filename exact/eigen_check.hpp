// A person's characteristic polynomial, eigenvalues and eigenvectors compared with the exact
// ones: the verdicts, the slip that reproduces a wrong polynomial, and the evidence otherwise.
//
// The polynomial is judged coefficient by coefficient. det(λI - A) is
// (-1)^n det(A - λI), and courses use either, so both are right; the record
// says which the person wrote. A slip is named only when it gives the
// person's polynomial exactly, in the form they wrote: one term along row 1
// taken with the other sign (the line the working expands along), λ added
// on the diagonal rather than subtracted (det(A + λI), which is p(-λ)), +λ
// in one diagonal entry, or one product of two binomials of the working's
// 2x2 rules expanded wrongly. Otherwise the record holds the coefficients
// that differ.
//
// The eigenvalues are a list with repeats for multiplicity: each typed
// value is matched to a root exactly, or rounded as the check of numbers
// rounds (within half a unit of its last decimal, 0 only for 0); an
// irrational root is matched when the closed interval of that rounding
// holds it, which a sign change of its square-free factor across the
// interval's ends (clipped to the root's isolating interval) proves. A
// person who typed no irrational value is taken to have left those out,
// which the record says, rather than to have missed them; complex roots
// are not judged.
//
// An eigenvector list is right when every vector is a nonzero solution of
// (A - λI)v = 0 and together they span the eigenspace: their rank is its
// dimension, so any nonzero multiple of a basis vector is right.
#pragma once

#include <optional>
#include <vector>

#include "exact/check.hpp"
#include "exact/eigen.hpp"
#include "exact/polynomial.hpp"
#include "exact/real_roots.hpp"

namespace exact {

using Vector = std::vector<Rational>;

// What the person typed; nothing for an answer skipped. One eigenvector
// list per rational eigenvalue, in the order of Eigen::spaces.
struct EigenAnswers {
    std::optional<Polynomial> polynomial;
    std::optional<std::vector<Typed>> eigenvalues;
    std::vector<std::optional<std::vector<Vector>>> eigenvectors;
};

// A slip in working det(A - λI) out by cofactors along row 1.
struct PolynomialSlip {
    enum class Kind {
        termSign,    // the term a(1,column)·C(1,column) taken with the other sign
        added,       // det(A + λI): λ added on the diagonal
        lambdaSign,  // +λ in place of -λ at (column, column)
        product,     // one product of two binomials expanded wrongly
    };
    // How a product (f0 + f1·λ)(g0 + g1·λ) was expanded, when wrongly.
    enum class Expansion {
        constantSign,  // -f0·g0
        middleSign,    // the terms in λ with the other sign
        middleLeft,    // the terms in λ left out: f0·g0 + f1·g1·λ^2
        squareSign,    // -f1·g1·λ^2
    };
    Kind kind;
    int column = 0;  // the term's (termSign, product) or the diagonal's place (lambdaSign)
    // For a product: the term of the 3x3 minor M(1,column) it is in (its
    // column within the minor), 0 when it is in C(1,column)'s own 2x2 rule
    // or, at order 2, the product of the entry and its cofactor.
    int innerColumn = 0;
    Polynomial first{};  // the product's two factors
    Polynomial second{};
    Expansion expansion = Expansion::middleSign;
    Polynomial wrongly{};  // the product as the slip expands it
    // Made in working det(λI - A), which is (-1)^n det(A - λI): the person's
    // polynomial is the slip's negated.
    bool monic = false;
};

struct PolynomialCheck {
    Polynomial given;
    Verdict verdict;
    // det(λI - A), the form whose leading coefficient is 1 at an odd order,
    // rather than det(A - λI); at an even order they are the same.
    bool monic;
    Polynomial right;  // in the form the person used
    bool searched;     // the slips were looked for (kEigenSlipOrder)
    // Each reproduces `given` exactly, in either form: one slip in working
    // det(λI - A) may give what another gives in det(A - λI).
    std::vector<PolynomialSlip> slips;
    std::vector<int> differing;  // the powers whose coefficient differs, highest first
};

// A root the person's list is judged against.
struct EigenvalueRoot {
    bool rational;
    Rational value;     // a rational root
    Polynomial factor;  // an irrational one: its square-free factor and interval
    RootInterval interval;
    std::optional<Decimal> decimal;  // its ten digits, for the text
    int multiplicity;
    int typed = 0;  // how many of the person's values were matched to it
};

struct EigenvalueCheck {
    std::vector<Typed> given;
    Verdict verdict;
    int rounded = 0;                      // values right once rounded
    std::vector<EigenvalueRoot> roots;    // the real roots, each matched as `typed` says
    std::vector<std::size_t> extra{};     // the given values that are no root, by index
    std::vector<Rational> extraValues{};  // det(A - vI) at each of them
    bool irrationalLeftOut = false;       // no value was typed for an irrational root
    int complexCount = 0;                 // the complex roots, which are not judged
};

struct EigenvectorCheck {
    Rational value;  // the eigenvalue
    std::vector<Vector> given;
    Verdict verdict;
    std::vector<std::size_t> zero{};     // the zero vectors given, by index
    std::vector<std::size_t> outside{};  // the vectors with (A - λI)v nonzero, by index
    std::vector<Vector> products{};      // (A - λI)v for each of `outside`
    int rank = 0;                        // of the vectors in the eigenspace
    int dimension = 0;                   // of the eigenspace
    std::optional<Vector> notSpanned{};  // a basis vector outside their span
};

struct EigenCheck {
    std::optional<PolynomialCheck> polynomial{};
    std::optional<EigenvalueCheck> eigenvalues{};
    std::vector<EigenvectorCheck> eigenvectors{};  // for each list given
    [[nodiscard]] bool anyWrong() const;
};

// The orders whose working the polynomial's slips are looked for in: where
// every minor is worked out by hand (beyond it no slip is named).
inline constexpr int kEigenSlipOrder = 4;

// Judges the answers given against e, the eigen record of a.
[[nodiscard]] EigenCheck checkEigen(const Matrix& a, const Eigen& e, const EigenAnswers& answers);

// Each part on its own, for the tests.
[[nodiscard]] PolynomialCheck checkPolynomial(const Matrix& a, const Polynomial& right,
                                              const Polynomial& given);
[[nodiscard]] EigenvalueCheck checkEigenvalues(const Polynomial& characteristic, const Roots& roots,
                                               const std::vector<Typed>& given);
[[nodiscard]] EigenvectorCheck checkEigenvectors(const Matrix& a, const Eigenspace& space,
                                                 const std::vector<Vector>& given);

}  // namespace exact
