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
// A slip is named only on evidence: when it reproduces the person's own
// answer exactly. A determinant slip must give the person's number along
// the line they expanded along (or by Sarrus's rule, when they worked by
// it); when none does, the record keeps the terms along that line and the
// difference instead, for a guess that names a slip the person did not make
// is worse than none. An adjugate equal to the cofactor matrix is a
// transpose left out; one equal to the right one with the checkerboard of
// signs taken off is minors where cofactors belong; an inverse that is the
// person's own adjugate over their own determinant follows from those
// answers; a common factor is taken only from entries typed exactly, never
// from a rounded decimal.
#pragma once

#include <optional>
#include <vector>

#include "exact/matrix.hpp"
#include "exact/steps.hpp"

namespace exact {

// One number as the person typed it: its exact value and, for a plain
// decimal such as 0.667, the digits after its point as the exact read
// counted them, which allow the right value rounded to them.
struct Typed {
    Rational value;
    std::optional<int> decimals;
};

// Whether a number typed is the right one exactly, or rounded to the
// decimals typed, or neither.
enum class TypedMatch { no, exact, rounded };
[[nodiscard]] TypedMatch matchTyped(const Typed& given, const Rational& right);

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

// The slip a matrix answer's wrong entries follow, when one explains them all.
struct Slip {
    enum class Kind {
        none,        // no pattern: each wrong entry on its own
        entrySigns,  // each wrong entry is the right one negated
        arranged,    // the cofactors arranged as `arrangement`, and scaled as `factor` or `divisor`
        exchange,    // two entries, each holding the other's right value (`exchanged`)
        follows,     // the inverse: the person's adjugate or determinant carried into it
        noInverse,   // an inverse given for a matrix whose determinant is 0
    };
    Kind kind = Kind::none;
    Arrangement arrangement;
    // The two places exchanged; also beside an arrangement that at this
    // order is the same as exchanging them (a 2x2 transposed).
    std::vector<Place> exchanged;
    // For `follows`: the inverse is this adjugate over `divisor`, the
    // person's own where the flag says so.
    bool yourAdjugate = false;
    bool yourDeterminant = false;
    // The adjugate: every entry this many times what the arrangement gives,
    // when not once.
    std::optional<Rational> factor;
    // The inverse: the number the arrangement was divided by, when not the
    // determinant; 1 when it was not divided at all.
    std::optional<Rational> divisor;
};

// The line a determinant was expanded along, as the check reads the
// person's working: a row or a column of the cofactor working, or the six
// products of Sarrus's rule.
enum class LineKind {
    row,
    column,
    sarrus,
    operations,  // the person's own row operations, which their replay judges step by step
};

// What a wrong determinant is measured against: the terms along the
// person's line, and the single slips along it that give their number.
struct DeterminantSlip {
    LineKind line = LineKind::row;
    int index = 1;  // the row's or the column's; unused by Sarrus's rule
    // Each term with its sign, as it is added: a(i,j)·C(i,j) along a line,
    // ±the product of Sarrus's rule. Empty where the working keeps no terms.
    std::vector<Rational> terms;
    bool negated = false;              // every term of the other sign: the determinant negated
    std::vector<std::size_t> flipped;  // the terms of which one, of the other sign, gives it
    Rational difference;               // the person's number less the determinant
    [[nodiscard]] bool named() const { return negated || !flipped.empty(); }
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
    DeterminantSlip slip;
};

struct MatrixCheck {
    TypedMatrix given;
    Verdict verdict;
    // What the answer is judged against: the adjugate (a singular matrix's
    // too) or the inverse; nothing when there is none, or none was kept.
    std::optional<Matrix> right;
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

// Judges each answer given against the results and cofactors of
// `steps`, its working (for the adjugate and the inverse, worked with
// Wanted::inverse). A determinant slip is looked for along steps.along, or
// by Sarrus's rule when `sarrus` holds the person's method; nowhere when
// they worked by their own row operations (`byOperations`), whose replay
// finds the step that went wrong.
[[nodiscard]] Check check(const CofactorSteps& steps, const Answers& answers,
                          const SarrusSteps* sarrus = nullptr, bool byOperations = false);

// The cofactor C(i,j) in the record, or nullptr when the record holds none
// (orders beyond kCofactorStepsOrder, or rows 2..n of a singular matrix).
[[nodiscard]] const Cofactor* findCofactor(const CofactorSteps& steps, int i, int j);

}  // namespace exact
