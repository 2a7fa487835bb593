// A person's row operations replayed exactly, one by one, against the matrices they wrote: the
// first wrong step, its places and the right arithmetic, and what the operations give at the end.
//
// A student who reduces a matrix by hand writes an operation, then the
// matrix it gives, and goes on from that matrix. To find their slip the
// replay does the same: each operation is applied exactly to the matrix
// before it, which is the person's own where they wrote one, so that a slip
// is found at the step that made it and every later step is judged on what
// the person had in front of them. The determinant is followed through the
// steps as a course teaches it: an exchange changes its sign, replacing a
// line by keep·itself + add·another multiplies it by keep (a scaling by c
// multiplies it by c; adding a multiple of another line leaves it), so that
// once the matrix is triangular det(A) = (diagonal's product) / (the
// steps' factors multiplied). On [A | I] the operations that bring the left
// half to I leave A's inverse in the right half.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "exact/check.hpp"
#include "exact/line_operation.hpp"
#include "exact/matrix.hpp"
#include "exact/steps.hpp"

namespace exact {

// One step of the person's working: the operation and, when they wrote it,
// the matrix after it (n rows; 2n columns on [A | I]).
struct WrittenStep {
    LineOperation operation;
    std::optional<Block> yours{};
};

struct WrittenWork {
    bool augmented = false;  // the operations act on [A | I]; else on A
    std::vector<WrittenStep> steps{};
};

// An entry of the person's matrix other than the operation gives, with what the right one is made
// of.
struct WrongEntry {
    enum class Made {
        combined,   // keep·own + add·added: own the entry before, added the other line's
        exchanged,  // right, the entry of the other line, moved here
        unchanged,  // own, as it was: the step does not touch this line
    };
    Place at;
    Rational yours;
    Rational right;
    Made made;
    Rational own;    // the entry before at this place
    Rational added;  // combined with another line: that line's entry across from it
};

struct StepCheck {
    LineOperation operation;
    Block right;  // the operation applied to the matrix before it
    bool typed = false;
    std::vector<WrongEntry> wrong{};  // row by row; none when right or not typed
    // The matrix before was the person's own, other than the operations
    // give from the start: judged on what the person had, a slip carried on.
    bool fromYours = false;
    Rational factor{};  // det after = factor · det before: -1 for an exchange, else keep
};

struct Replay {
    bool augmented = false;
    std::vector<StepCheck> steps{};
    std::optional<std::size_t> firstWrong{};  // the index of the first step with a wrong entry
    Block last;                               // the person's last matrix, or the replay's
    Rational factor = 1;                      // the steps' factors multiplied
    // The left square of `last` triangular (upper or lower): its diagonal's
    // product, and the determinant that gives, diagonal / factor.
    std::optional<Rational> diagonal{};
    std::optional<Rational> determinant{};
    Rational truth{};             // det(A), to tell a slip carried into the end
    bool leftIsIdentity = false;  // on [A | I]: the right half of `last` is the inverse reached
    // The person's answers held against what their operations give, when both are there.
    std::optional<bool> determinantAgrees{};
    std::optional<std::vector<Place>>
        inverseDiffers{};  // where their inverse is not the right half
    [[nodiscard]] bool anyWrong() const;
};

// Replays `work` on m (or [m | I]), each step from the person's matrix
// before it where they wrote one. The matrices written must have m's order
// of rows and as many columns as the block. Answers: their determinant and
// inverse, held against what the operations give at the end.
[[nodiscard]] Replay replay(const Matrix& m, const WrittenWork& work, const Answers& answers = {});

// The block the operations start from: m, or [m | I].
[[nodiscard]] Block startBlock(const Matrix& m, bool augmented);
// One operation applied to b in place.
void apply(const LineOperation& op, Block& b);

}  // namespace exact
