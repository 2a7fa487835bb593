// A person's own answers compared with the exact results: the verdicts, the wrong places and the
// slip that explains them.
//
// A student who works a determinant, an adjugate or an inverse by hand wants
// to know which of their entries are wrong and why, not to read the whole
// working again. The comparison here takes the cofactor working of the
// matrix (exact/steps.hpp), which holds both the right results and how each
// entry of them is made, and the person's answers, and returns a record:
// for each answer its verdict, its wrong places, the slip whose pattern
// they follow, and which entries' working is worth showing. Every answer is
// judged against the same record that --steps lays out, so the working
// shown for a wrong entry is the one that made the right value.
//
// The slips are recognised by their whole pattern, never guessed from one
// entry: an adjugate equal to the cofactor matrix is a transpose left out;
// one equal to the right one with the checkerboard of signs taken off is
// minors where cofactors belong; an inverse that is the adjugate, or its
// transpose, or the minors, over some number is that arrangement divided
// by that number; a determinant that is the right one negated, or that
// differs from it by twice one term of an expansion, is a sign slip.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "exact/matrix.hpp"
#include "exact/steps.hpp"

namespace exact {

// One number as the person typed it: its exact value and, for a plain
// decimal such as 0.667, the digits after its point, which allow the
// right value rounded to them.
struct Typed {
    Rational value;
    std::optional<int> decimals;
};

// The digits after the point of a plain decimal ("0.667": 3, "-.5": 1);
// nothing for any other word ("2/3", "1e-3", "7", "7.").
[[nodiscard]] std::optional<int> decimalPlaces(std::string_view word);

// A matrix answer, row by row: order² entries.
struct TypedMatrix {
    int order;
    std::vector<Typed> entries;
    [[nodiscard]] const Typed& at(int i, int j) const {
        return entries[static_cast<std::size_t>((i - 1) * order + (j - 1))];
    }
};

// The person's answers; nothing for one skipped.
struct Answers {
    std::optional<Typed> determinant;
    std::optional<TypedMatrix> adjugate;
    std::optional<TypedMatrix> inverse;
};

struct Place {
    int row;
    int column;
    friend bool operator==(const Place&, const Place&) = default;
};

// How a matrix answer was put together from the cofactors, when not as it should be.
struct Arrangement {
    bool transposed = false;  // the cofactor matrix where its transpose, the adjugate, belongs
    bool unsigned_ = false;   // minors where cofactors belong: the checkerboard of signs left out
    friend bool operator==(const Arrangement&, const Arrangement&) = default;
};

// The slip an answer's wrong entries follow, when one explains them all.
struct Slip {
    enum class Kind {
        none,        // no pattern: each wrong entry on its own
        sign,        // the determinant negated: a row swap not counted, or a sign of the expansion
        termSign,    // the determinant with one term a(i,j)·C(i,j) of the other sign (at `at`)
        entrySigns,  // each wrong entry is the right one negated: a cofactor's sign
        arranged,    // the cofactors arranged as `arrangement`, and scaled as `factor` or `divisor`
        noInverse,   // an inverse given for a matrix whose determinant is 0
    };
    Kind kind = Kind::none;
    Place at{0, 0};
    Arrangement arrangement;
    // The adjugate: every entry this many times what the arrangement gives,
    // when not once.
    std::optional<Rational> factor;
    // The inverse: the number the arrangement was divided by, when not the
    // determinant; 1 when it was not divided at all.
    std::optional<Rational> divisor;
};

enum class Verdict {
    right,
    wrong,
    unjudged,  // an adjugate of a singular matrix beyond the orders whose cofactors are kept
};

struct DeterminantCheck {
    Typed given;
    Verdict verdict;
    bool rounded;  // right only once the right value is rounded to the decimals typed
    Slip slip;
};

struct MatrixCheck {
    TypedMatrix given;
    Verdict verdict;
    std::vector<Place> wrong;    // row by row
    std::vector<Place> rounded;  // right once rounded to the decimals typed
    Slip slip;
    // The wrong entries whose working is shown: one when a slip explains
    // them all, else the first few.
    std::vector<Place> working;
};

struct Check {
    std::optional<DeterminantCheck> determinant;
    std::optional<MatrixCheck> adjugate;
    std::optional<MatrixCheck> inverse;
    [[nodiscard]] bool anyWrong() const;
};

// Without a pattern, the working of at most this many wrong entries is
// shown: beyond it the check would be as long as the whole working.
inline constexpr std::size_t kWorkingShown = 3;

// Judges each answer given for m against the results and cofactors of
// `steps`, its working (for the adjugate and the inverse, worked with
// Wanted::inverse).
[[nodiscard]] Check check(const Matrix& m, const CofactorSteps& steps, const Answers& answers);

// The cofactor C(i,j) in the record, or nullptr when the record holds none
// (orders beyond kCofactorStepsOrder, or rows 2..n of a singular matrix).
[[nodiscard]] const Cofactor* findCofactor(const CofactorSteps& steps, int i, int j);

}  // namespace exact
