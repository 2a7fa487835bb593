// The replay's record: the student's reduction with its slip in the third operation, planted
// slips of each kind found at their step and place, right working in several orders found
// right, and the ends on A and on [A | I].
#include "exact/replay.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/exact_read.hpp"
#include "console/operation_read.hpp"
#include "tests/support/exact_support.hpp"

namespace exact {

void PrintTo(const Place& p, std::ostream* out) {
    *out << "(" << p.row << "," << p.column << ")";
}

namespace {

using test::matrixOf;

LineOperation operation(std::string_view line, int order, bool augmented) {
    const console::OperationRead read =
        console::readOperation(line, {.order = order, .columnsAllowed = !augmented});
    EXPECT_TRUE(read.operation) << line << ": " << read.refusal;
    return read.operation.value_or(LineOperation{});
}

// The slow reference: an operation as the product with its elementary
// matrix, E·B for rows and B·F for columns, never by editing lines.
Block byElementaryMatrix(const LineOperation& op, const Block& b) {
    const int n = op.columns ? b.columns() : b.rows();
    Block e{n, n};
    for (int i = 1; i <= n; ++i) e(i, i) = 1;
    if (op.kind == LineOperation::Kind::exchange) {
        e(op.target, op.target) = e(op.other, op.other) = 0;
        e(op.target, op.other) = e(op.other, op.target) = 1;
    } else {
        e(op.target, op.target) = op.keep;
        if (op.other != 0) e(op.target, op.other) = op.add;
    }
    Block out{b.rows(), b.columns()};
    for (int i = 1; i <= b.rows(); ++i)
        for (int j = 1; j <= b.columns(); ++j)
            for (int k = 1; k <= n; ++k)
                out(i, j) += op.columns ? Rational{b(i, k) * e(j, k)} : Rational{e(i, k) * b(k, j)};
    return out;
}

// The work of a person who wrote every matrix right.
WrittenWork rightWork(const Matrix& m, bool augmented, const std::vector<std::string_view>& lines) {
    WrittenWork work{.augmented = augmented};
    Block current = startBlock(m, augmented);
    for (const std::string_view line : lines) {
        const LineOperation op = operation(line, m.order(), augmented);
        current = byElementaryMatrix(op, current);
        work.steps.push_back({.operation = op, .yours = current});
    }
    return work;
}

Rational q(std::string_view word) {
    console::Input in = console::Input::fromText(std::string{word});
    return console::scanRational(in).value;
}

Answers determinantGiven(std::string_view word) {
    Answers a;
    a.determinant = Typed{.value = q(word), .decimals = std::nullopt};
    return a;
}

std::vector<Place> placesOf(const StepCheck& s) {
    std::vector<Place> places;
    for (const WrongEntry& w : s.wrong) places.push_back(w.at);
    return places;
}

// The student's case: a 4x4 reduced by five operations, the third,
// R3 <- R3 - 3*R2, worked out at (3,3) as 1 - 2*2 = -3 instead of 1 - 3*2 = -5.
TEST(Replay, StudentsSlipIsFoundAtStepThreeAndTheRestJudgedOnTheirMatrix) {
    const Matrix a = matrixOf(
        {{"1", "2", "1", "1"}, {"2", "5", "4", "3"}, {"1", "5", "2", "2"}, {"1", "2", "3", "4"}});
    WrittenWork work =
        rightWork(a, false, {"R2 <- R2 - 2R1", "R3 <- R3 - R1", "R3 <- R3 - 3R2", "R4 <- R4 - R1"});
    for (std::size_t k = 2; k < 4; ++k) (*work.steps[k].yours)(3, 3) = -3;
    Block fifth = *work.steps[3].yours;
    const LineOperation theirs = operation("R4 <- R4 + (2/3)R3", 4, false);
    work.steps.push_back({.operation = theirs, .yours = byElementaryMatrix(theirs, fifth)});

    const Replay r = replay(a, work, determinantGiven("-5"));
    ASSERT_EQ(r.firstWrong, 2u);
    const StepCheck& third = r.steps[2];
    ASSERT_EQ(third.wrong.size(), 1u);
    const WrongEntry& w = third.wrong[0];
    EXPECT_EQ(w.at, (Place{3, 3}));
    EXPECT_EQ(w.yours, -3);
    EXPECT_EQ(w.right, -5);
    EXPECT_EQ(w.made, WrongEntry::Made::combined);
    EXPECT_EQ(w.own, 1);
    EXPECT_EQ(w.added, 2);
    EXPECT_FALSE(third.fromYours);
    for (std::size_t k = 3; k < 5; ++k) {
        EXPECT_TRUE(r.steps[k].fromYours) << k;
        EXPECT_TRUE(r.steps[k].wrong.empty()) << k;
    }
    EXPECT_EQ(r.determinant, Rational{-5});
    EXPECT_EQ(r.truth, -11);
    EXPECT_EQ(r.determinantAgrees, true);
    EXPECT_TRUE(r.anyWrong());
}

// det 4: R2 - 2R1 = 0 1 1, R3 - 4R1 = 0 3 5, then R3 - 3R2 = 0 0 2.
Matrix luMatrix() {
    return matrixOf({{"2", "1", "1"}, {"4", "3", "3"}, {"8", "7", "9"}});
}
const std::vector<std::string_view> kLuSteps{"R2 <- R2 - 2R1", "R3 <- R3 - 4R1", "R3 <- R3 - 3R2"};

struct Planted {
    std::string_view name;
    std::vector<std::string_view> steps;
    std::function<void(WrittenWork&)> slip;
    std::string_view determinant;  // the person's
    std::optional<std::size_t> firstWrong;
    std::vector<Place> wrong;
    std::optional<bool> agrees;
};

std::vector<Planted> planted() {
    return {
        {"WrongEntry",
         kLuSteps,
         [](WrittenWork& w) { (*w.steps[1].yours)(3, 3) = 4; },
         "",
         1,
         {{3, 3}},
         std::nullopt},
        // R3 <- R3 - 2R2 worked where the operation says 3R2: 0 3 5 - 2*(0 1 1) = 0 1 3.
        {"WrongMultiple",
         kLuSteps,
         [](WrittenWork& w) {
             (*w.steps[2].yours)(3, 2) = 1;
             (*w.steps[2].yours)(3, 3) = 3;
         },
         "",
         2,
         {{3, 2}, {3, 3}},
         std::nullopt},
        // Every matrix right, but the exchange's sign left out of the determinant: 4, not -4.
        {"ExchangeSignForgotten",
         {"R1 <-> R3", "R2 <- R2 - (1/2)R1", "R3 <- R3 - (1/4)R1", "R3 <- R3 - (3/2)R2"},
         [](WrittenWork&) {},
         "-4",
         std::nullopt,
         {},
         false},
        // R1 halved, and the determinant read off the diagonal without doubling it back.
        {"ScalingNotUndone",
         {"R1 <- R1/2", "R2 <- R2 - 4R1", "R3 <- R3 - 8R1", "R3 <- R3 - 3R2"},
         [](WrittenWork&) {},
         "2",
         std::nullopt,
         {},
         false},
        // R3 <- R3 - 4R1 written, but done to R2: row 2 changed, row 3 left.
        {"WrongRow",
         kLuSteps,
         [](WrittenWork& w) {
             Block& b = *w.steps[1].yours;
             b(2, 1) = -8;
             b(2, 2) = -3;
             b(2, 3) = -3;
             b(3, 1) = 8;
             b(3, 2) = 7;
             b(3, 3) = 9;
         },
         "",
         1,
         {{2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}},
         std::nullopt},
    };
}

TEST(Replay, EachPlantedSlipIsFoundAtItsStepAndPlaces) {
    const Matrix a = luMatrix();
    for (const Planted& p : planted()) {
        SCOPED_TRACE(p.name);
        WrittenWork work = rightWork(a, false, p.steps);
        p.slip(work);
        const Replay r =
            replay(a, work, p.determinant.empty() ? Answers{} : determinantGiven(p.determinant));
        EXPECT_EQ(r.firstWrong, p.firstWrong);
        if (p.firstWrong) {
            EXPECT_EQ(placesOf(r.steps[*p.firstWrong]), p.wrong);
            for (std::size_t k = 0; k < *p.firstWrong; ++k) EXPECT_TRUE(r.steps[k].wrong.empty());
        }
        EXPECT_EQ(r.determinantAgrees, p.agrees);
        EXPECT_TRUE(r.anyWrong());
    }
}

// The wrong row: its own row's entries should have stayed, the named row's changed.
TEST(Replay, WrongRowSaysWhichEntriesShouldHaveStayed) {
    WrittenWork work = rightWork(luMatrix(), false, kLuSteps);
    Block& b = *work.steps[1].yours;
    b(2, 2) = -3;
    b(3, 2) = 7;
    const Replay r = replay(luMatrix(), work);
    ASSERT_EQ(r.steps[1].wrong.size(), 2u);
    EXPECT_EQ(r.steps[1].wrong[0].made, WrongEntry::Made::unchanged);
    EXPECT_EQ(r.steps[1].wrong[0].right, 1);
    EXPECT_EQ(r.steps[1].wrong[1].made, WrongEntry::Made::combined);
    EXPECT_EQ(r.steps[1].wrong[1].right, 3);
}

// Right working reaches the right determinant whatever the order, the
// exchanges, the scalings, the R3 <- 2R3 - R1 form or columns.
TEST(Replay, RightWorkInSeveralOrdersIsRight) {
    const Matrix a = luMatrix();
    const std::vector<std::vector<std::string_view>> orders{
        kLuSteps,
        {"R3 <- R3 - 4R1", "R2 <- R2 - 2R1", "R3 <- R3 - 3R2"},
        {"R1 <-> R2", "R2 <- 2R2 - R1", "R3 <- R3 - 2R1", "R3 <- 2R3 + 2R2", "R1 <- R1/4"},
        {"C2 <-> C3", "C3 <- C3 - C2", "C2 <- C2 - (1/2)C1"},
        {"R3 <- R3 - 4R1", "R2 <- R2 - 2R1", "R3 <- R3 - 3R2", "R1 <- R1 - R3/2",
         "R2 <- R2 - (1/2)R3", "R1 <- R1 - R2"},
    };
    for (const auto& steps : orders) {
        SCOPED_TRACE(steps.front());
        const Replay r = replay(a, rightWork(a, false, steps), determinantGiven("4"));
        EXPECT_FALSE(r.firstWrong);
        for (const StepCheck& s : r.steps) EXPECT_FALSE(s.fromYours);
        ASSERT_TRUE(r.determinant);
        EXPECT_EQ(*r.determinant, 4);
        EXPECT_EQ(r.determinantAgrees, true);
        EXPECT_FALSE(r.anyWrong());
    }
}

// Each step's factor: an exchange -1, a combination its keep; the product carried to the end.
TEST(Replay, BookkeepingFactorsMultiply) {
    const Matrix a = luMatrix();
    const Replay r = replay(
        a, rightWork(a, false, {"R1 <-> R2", "R3 <- 2R3 - R1", "C1 <- C1/3", "R2 <- R2 + R3"}));
    ASSERT_EQ(r.steps.size(), 4u);
    EXPECT_EQ(r.steps[0].factor, -1);
    EXPECT_EQ(r.steps[1].factor, 2);
    EXPECT_EQ(r.steps[2].factor, q("1/3"));
    EXPECT_EQ(r.steps[3].factor, 1);
    EXPECT_EQ(r.factor, q("-2/3"));
    EXPECT_FALSE(r.determinant);  // not triangular yet
}

// Operations alone: every matrix skipped is the replay's own, and the
// determinant they give is still held against the person's.
TEST(Replay, OperationsAloneAreReplayedAndTheirDeterminantHeld) {
    const Matrix a = luMatrix();
    WrittenWork work = rightWork(
        a, false, {"R1 <-> R2", "R2 <- R2 - (1/2)R1", "R3 <- R3 - 2R1", "R3 <- R3 + 2R2"});
    const std::vector<Block> right = [&] {
        std::vector<Block> blocks;
        for (const WrittenStep& s : work.steps) blocks.push_back(*s.yours);
        return blocks;
    }();
    for (WrittenStep& s : work.steps) s.yours.reset();
    const Replay r = replay(a, work, determinantGiven("-4"));
    for (std::size_t k = 0; k < right.size(); ++k) {
        EXPECT_FALSE(r.steps[k].typed);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) EXPECT_EQ(r.steps[k].right(i, j), right[k](i, j));
    }
    EXPECT_EQ(r.determinant, Rational{4});
    EXPECT_EQ(r.determinantAgrees, false);
}

// On [A | I]: once the left half is I the right half is held against the person's inverse.
TEST(Replay, GaussJordanReachesTheInverseAndHoldsTheirs) {
    const Matrix a = matrixOf({{"2", "1"}, {"1", "2"}});
    const WrittenWork work =
        rightWork(a, true, {"R1 <-> R2", "R2 <- R2 - 2R1", "R2 <- R2/(-3)", "R1 <- R1 - 2R2"});
    Answers answers;
    answers.inverse = TypedMatrix{.order = 2,
                                  .entries = {{q("2/3"), std::nullopt},
                                              {q("-1/3"), std::nullopt},
                                              {q("1/3"), std::nullopt},
                                              {q("2/3"), std::nullopt}}};
    answers.determinant = Typed{.value = 3, .decimals = std::nullopt};
    const Replay r = replay(a, work, answers);
    EXPECT_FALSE(r.firstWrong);
    EXPECT_TRUE(r.leftIsIdentity);
    EXPECT_EQ(r.determinant, Rational{3});
    EXPECT_EQ(r.determinantAgrees, true);
    ASSERT_TRUE(r.inverseDiffers);
    EXPECT_EQ(*r.inverseDiffers, (std::vector<Place>{{2, 1}}));
    EXPECT_TRUE(r.anyWrong());

    WrittenWork halfway = work;
    halfway.steps.pop_back();
    const Replay notYet = replay(a, halfway, answers);
    EXPECT_FALSE(notYet.leftIsIdentity);
    EXPECT_FALSE(notYet.inverseDiffers);
    EXPECT_EQ(notYet.determinant, Rational{3});  // upper triangular already
}

}  // namespace
}  // namespace exact
