// The replay of a person's working: each operation applied exactly, compared entry by entry,
// and the determinant's bookkeeping carried to the end.
#include "exact/replay.hpp"

#include <utility>

namespace exact {
namespace {

// Replays written row or column operations in exact arithmetic, keeping two matrices side by side:
// the one the person is working from, which takes over whatever they typed, and one carried from
// the start by the operations alone. Each step is applied to both, the typed matrix is compared
// with the right result, and the step's determinant factor is accumulated. After the last step the
// final matrix yields the determinant and, on an augmented block, the inverse that the person's
// answers are held against.
bool same(const Block& a, const Block& b) {
    if (a.rows() != b.rows() || a.columns() != b.columns()) return false;
    for (int i = 1; i <= a.rows(); ++i)
        for (int j = 1; j <= a.columns(); ++j)
            if (a(i, j) != b(i, j)) return false;
    return true;
}

// The entry at (i, j) of the line k of the operation's kind, across at the same place.
const Rational& across(const Block& b, const LineOperation& op, int i, int j, int k) {
    return op.columns ? b(i, k) : b(k, j);
}

WrongEntry wrongEntry(const LineOperation& op, const Block& before, int i, int j,
                      const Block& right, const Block& yours) {
    WrongEntry w{.at = {i, j},
                 .yours = yours(i, j),
                 .right = right(i, j),
                 .made = WrongEntry::Made::unchanged,
                 .own = before(i, j),
                 .added = 0};
    const int line = op.columns ? j : i;
    // An exchange touches two lines, so an entry on either one counts as moved; the other kinds
    // change the target line alone.
    if (op.kind == LineOperation::Kind::exchange) {
        if (line == op.target || line == op.other) w.made = WrongEntry::Made::exchanged;
        return w;
    }
    if (line != op.target) return w;
    w.made = WrongEntry::Made::combined;
    // With no other line (0) the step is a pure scaling and added stays 0.
    if (op.other != 0) w.added = across(before, op, i, j, op.other);
    return w;
}

std::vector<WrongEntry> compare(const LineOperation& op, const Block& before, const Block& right,
                                const Block& yours) {
    std::vector<WrongEntry> wrong;
    for (int i = 1; i <= right.rows(); ++i)
        for (int j = 1; j <= right.columns(); ++j)
            if (yours(i, j) != right(i, j))
                wrong.push_back(wrongEntry(op, before, i, j, right, yours));
    return wrong;
}

// The product of the left square's diagonal when it is upper or lower triangular.
std::optional<Rational> triangularDiagonal(const Block& b) {
    // Only the first n columns are examined, so the right half of an augmented block has no say. A
    // diagonal matrix passes as both upper and lower.
    const int n = b.rows();
    bool upper = true;
    bool lower = true;
    Rational product = 1;
    for (int i = 1; i <= n; ++i) {
        product *= b(i, i);
        for (int j = 1; j <= n; ++j) {
            if (j < i && !isZero(b(i, j))) upper = false;
            if (j > i && !isZero(b(i, j))) lower = false;
        }
    }
    if (!upper && !lower) return std::nullopt;
    return product;
}

bool leftIsIdentity(const Block& b) {
    for (int i = 1; i <= b.rows(); ++i)
        for (int j = 1; j <= b.rows(); ++j)
            if (b(i, j) != (i == j ? 1 : 0)) return false;
    return true;
}

// What the operations give held against the person's determinant and inverse.
void holdAnswers(Replay& r, const Answers& answers) {
    if (answers.determinant && r.determinant)
        r.determinantAgrees = answers.determinant->value == *r.determinant;
    // The right half exists and holds an inverse only when the left half has reached I; otherwise
    // inverseDiffers stays unset, which is distinct from an empty list, meaning full agreement.
    if (!answers.inverse || !r.leftIsIdentity) return;
    const int n = r.last.rows();
    std::vector<Place> differs;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (answers.inverse->at(i, j).value != r.last(i, n + j)) differs.push_back({i, j});
    r.inverseDiffers = std::move(differs);
}

void finish(Replay& r, const Answers& answers) {
    r.diagonal = triangularDiagonal(r.last);
    // A factor of 0 cannot arise: every step's is -1 or a keep other than 0.
    if (r.diagonal) r.determinant = Rational{*r.diagonal / r.factor};
    r.leftIsIdentity = r.augmented && leftIsIdentity(r.last);
    holdAnswers(r, answers);
}

}  // namespace

Block startBlock(const Matrix& m, bool augmented) {
    const int n = m.order();
    Block b{n, augmented ? 2 * n : n};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) b(i, j) = m(i, j);
        if (augmented) b(i, n + i) = 1;
    }
    return b;
}

void apply(const LineOperation& op, Block& b) {
    const int count = op.columns ? b.rows() : b.columns();
    for (int k = 1; k <= count; ++k) {
        Rational& x = op.columns ? b(k, op.target) : b(op.target, k);
        if (op.kind == LineOperation::Kind::exchange) {
            std::swap(x, op.columns ? b(k, op.other) : b(op.other, k));
            continue;
        }
        // Scale first, then add: keep 2, add -3, own entry 5 and other entry 4 give 10 - 12 = -2.
        x *= op.keep;
        if (op.other != 0) x += op.add * (op.columns ? b(k, op.other) : b(op.other, k));
    }
}

bool Replay::anyWrong() const {
    // An unset determinantAgrees does not compare equal to false, so an answer that was not
    // compared is not counted as wrong.
    return firstWrong || determinantAgrees == false || (inverseDiffers && !inverseDiffers->empty());
}

Replay replay(const Matrix& m, const WrittenWork& work, const Answers& answers) {
    Replay r{.augmented = work.augmented, .last = startBlock(m, work.augmented)};
    r.truth = determinant(m);
    Block exactly = r.last;  // the operations from the start, with no slip
    for (const WrittenStep& step : work.steps) {
        const LineOperation& op = step.operation;
        // Both right and fromYours are taken while r.last is still the matrix before this step. A
        // typed matrix that matches the exact one leaves fromYours false for the next step.
        StepCheck s{.operation = op,
                    .right = r.last,
                    .typed = step.yours.has_value(),
                    .fromYours = !same(r.last, exactly),
                    .factor = op.kind == LineOperation::Kind::exchange ? Rational{-1} : op.keep};
        apply(op, s.right);
        apply(op, exactly);
        // Must run before r.last is replaced, since the comparison reads the earlier entries from
        // it.
        if (step.yours) s.wrong = compare(op, r.last, s.right, *step.yours);
        r.last = step.yours ? *step.yours : s.right;
        r.factor *= s.factor;
        // The step is not yet appended, so the current size is its index.
        if (!s.wrong.empty() && !r.firstWrong) r.firstWrong = r.steps.size();
        r.steps.push_back(std::move(s));
    }
    finish(r, answers);
    return r;
}

}  // namespace exact
