// The check's record: each planted slip named with exactly the places it changed, mutations of a
// right answer, and right answers in several spellings.
#include "exact/check.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/exact_read.hpp"
#include "exact/steps.hpp"
#include "tests/support/exact_support.hpp"

namespace exact {

void PrintTo(const Place& p, std::ostream* out) {
    *out << "(" << p.row << "," << p.column << ")";
}

namespace {

using test::matrixOf;

// Neither is symmetric, and neither has a zero cofactor in the places the
// slips below touch, so each slip changes entries.
Matrix threeByThree() {
    return matrixOf({{"2", "0", "1"}, {"1", "3", "2"}, {"1", "1", "2"}});
}
Matrix fourByFour() {
    return matrixOf(
        {{"2", "1", "0", "1"}, {"1", "3", "1", "0"}, {"0", "1", "4", "1"}, {"1", "0", "2", "5"}});
}

Typed exactly(const Rational& q) {
    return {.value = q, .decimals = std::nullopt};
}

// A word as the person types it, through the exact read.
Typed typed(std::string_view word) {
    console::Input in = console::Input::fromText(std::string{word});
    console::NumberRead<console::DecimalWord> read = console::scanDecimalWord(in);
    EXPECT_EQ(read.status, console::ReadStatus::ok) << word;
    return {.value = read.value.value, .decimals = read.value.decimals};
}

Answers withDeterminant(Typed d) {
    Answers a;
    a.determinant = std::move(d);
    return a;
}
Answers withAdjugate(TypedMatrix m) {
    Answers a;
    a.adjugate = std::move(m);
    return a;
}
Answers withInverse(TypedMatrix m) {
    Answers a;
    a.inverse = std::move(m);
    return a;
}

TypedMatrix typedOf(const Matrix& m, const std::function<Rational(int, int)>& entry) {
    TypedMatrix t{.order = m.order(), .entries = {}};
    for (int i = 1; i <= m.order(); ++i)
        for (int j = 1; j <= m.order(); ++j) t.entries.push_back(exactly(entry(i, j)));
    return t;
}

// The places where an answer differs from the right matrix, by a plain loop.
std::vector<Place> changed(const TypedMatrix& given, const Matrix& right) {
    std::vector<Place> places;
    for (int i = 1; i <= right.order(); ++i)
        for (int j = 1; j <= right.order(); ++j)
            if (given.at(i, j).value != right(i, j)) places.push_back({i, j});
    return places;
}

struct Worked {
    Matrix m;
    CofactorSteps steps;
    [[nodiscard]] const Rational& det() const { return steps.result.determinant; }
    [[nodiscard]] const Matrix& adj() const { return steps.result.inverse->adjugate; }
    [[nodiscard]] const Matrix& inv() const { return steps.result.inverse->inverse; }
};

Worked worked(Matrix m) {
    CofactorSteps steps = cofactorSteps(m, Wanted::inverse);
    return {std::move(m), std::move(steps)};
}

bool odd(int i, int j) {
    return (i + j) % 2 == 1;
}

// One planted slip: the answer it gives, which answer it is, and the slip
// that should be named for it.
struct Planted {
    std::string name;
    enum Which { determinant, adjugate, inverse } which;
    std::function<Answers(const Worked&)> answers;
    Slip::Kind kind;  // of a matrix answer
    Arrangement arrangement{};
    // Of a determinant: negated, or the index of the one flipped term.
    bool negated = false;
    std::optional<std::size_t> flipped{};
    // The divisor of an inverse, or the factor of an adjugate, as a
    // multiple of the determinant (divisor) or as itself (factor).
    std::function<std::optional<Rational>(const Worked&)> scale = [](const Worked&) {
        return std::nullopt;
    };
};

std::vector<Planted> plantedSlips() {
    using W = const Worked&;
    return {
        {"determinant negated: a row swap not counted",
         Planted::determinant,
         [](W w) { return withDeterminant(exactly(Rational{-w.det()})); },
         Slip::Kind::none,
         {},
         true},
        {"one term of the expansion with the other sign",
         Planted::determinant,
         [](W w) {
             const Rational term = w.m(1, 1) * w.steps.firstRow[0].value;
             return withDeterminant(exactly(Rational{w.det() - term - term}));
         },
         Slip::Kind::none,
         {},
         false,
         0},
        {"the cofactor matrix as the adjugate",
         Planted::adjugate,
         [](W w) {
             return withAdjugate(typedOf(w.m, [&](int i, int j) { return w.adj()(j, i); }));
         },
         Slip::Kind::arranged,
         {.transposed = true}},
        {"minors where cofactors belong",
         Planted::adjugate,
         [](W w) {
             return withAdjugate(typedOf(w.m, [&](int i, int j) {
                 return odd(i, j) ? Rational{-w.adj()(i, j)} : w.adj()(i, j);
             }));
         },
         Slip::Kind::arranged,
         {.unsigned_ = true}},
        {"one cofactor's sign", Planted::adjugate,
         [](W w) {
             return withAdjugate(typedOf(w.m, [&](int i, int j) {
                 return i == 1 && j == 2 ? Rational{-w.adj()(i, j)} : w.adj()(i, j);
             }));
         },
         Slip::Kind::entrySigns},
        {"a wrong minor", Planted::adjugate,
         [](W w) {
             return withAdjugate(typedOf(w.m, [&](int i, int j) {
                 return i == 2 && j == 1 ? Rational{w.adj()(i, j) + 1} : w.adj()(i, j);
             }));
         },
         Slip::Kind::none},
        {"the adjugate not divided",
         Planted::inverse,
         [](W w) { return withInverse(typedOf(w.m, [&](int i, int j) { return w.adj()(i, j); })); },
         Slip::Kind::arranged,
         {},
         false,
         std::nullopt,
         [](W) { return std::optional<Rational>{1}; }},
        {"divided by the person's own wrong determinant",
         Planted::inverse,
         [](W w) {
             const Rational d = w.det() + 1;
             Answers a = withInverse(
                 typedOf(w.m, [&](int i, int j) { return Rational{w.adj()(i, j) / d}; }));
             a.determinant = exactly(d);
             return a;
         },
         Slip::Kind::follows,
         {},
         false,
         std::nullopt,
         [](W w) { return std::optional<Rational>{w.det() + 1}; }},
        {"the cofactor matrix over the determinant",
         Planted::inverse,
         [](W w) { return withInverse(typedOf(w.m, [&](int i, int j) { return w.inv()(j, i); })); },
         Slip::Kind::arranged,
         {.transposed = true}},
        {"an arithmetic slip in one entry", Planted::inverse,
         [](W w) {
             return withInverse(typedOf(w.m, [&](int i, int j) {
                 return i == 3 && j == 3 ? Rational{w.inv()(i, j) * 3} : w.inv()(i, j);
             }));
         },
         Slip::Kind::none},
    };
}

class PlantedSlips : public testing::TestWithParam<int> {};

TEST_P(PlantedSlips, NamedWithExactlyTheWrongPlaces) {
    const Worked w = worked(GetParam() == 3 ? threeByThree() : fourByFour());
    for (const Planted& p : plantedSlips()) {
        SCOPED_TRACE(p.name);
        const Answers answers = p.answers(w);
        const Check c = check(w.steps, answers);
        EXPECT_TRUE(c.anyWrong());
        if (p.which == Planted::determinant) {
            ASSERT_TRUE(c.determinant);
            EXPECT_EQ(c.determinant->verdict, Verdict::wrong);
            EXPECT_EQ(c.determinant->slip.negated, p.negated);
            EXPECT_EQ(c.determinant->slip.flipped, p.flipped ? std::vector<std::size_t>{*p.flipped}
                                                             : std::vector<std::size_t>{});
            continue;
        }
        const bool inverse = p.which == Planted::inverse;
        const std::optional<MatrixCheck>& m = inverse ? c.inverse : c.adjugate;
        ASSERT_TRUE(m);
        EXPECT_EQ(m->verdict, Verdict::wrong);
        EXPECT_EQ(m->wrong, changed(m->given, inverse ? w.inv() : w.adj()));
        EXPECT_EQ(m->slip.kind, p.kind);
        EXPECT_EQ(m->slip.arrangement, p.arrangement);
        EXPECT_EQ(inverse ? m->slip.divisor : m->slip.factor, p.scale(w));
        // One entry's working when a slip explains them all; else each, up to the limit.
        // None for an inverse that follows from the person's other answers.
        const std::size_t shown = p.kind == Slip::Kind::follows ? 0
                                  : p.kind == Slip::Kind::none
                                      ? std::min(m->wrong.size(), kWorkingShown)
                                      : std::size_t{1};
        EXPECT_EQ(m->working.size(), shown);
        if (shown > 0) {
            EXPECT_EQ(m->working.front(), m->wrong.front());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, PlantedSlips, testing::Values(3, 4));

// Mutations of a right answer: each is reported with exactly the places it changed.
TEST(CheckMutations, ReportExactlyTheChangedPlaces) {
    using Mutation = std::function<Rational(const Matrix&, int, int)>;
    const std::vector<std::pair<std::string, Mutation>> mutations{
        {"swap (1,2) and (3,1)",
         [](const Matrix& r, int i, int j) {
             if (i == 1 && j == 2) return r(3, 1);
             if (i == 3 && j == 1) return r(1, 2);
             return r(i, j);
         }},
        {"negate (2,3)", [](const Matrix& r, int i,
                            int j) { return i == 2 && j == 3 ? Rational{-r(i, j)} : r(i, j); }},
        {"transpose", [](const Matrix& r, int i, int j) { return r(j, i); }},
        {"scale by 2", [](const Matrix& r, int i, int j) { return Rational{r(i, j) * 2}; }},
    };
    for (const Matrix& source : {threeByThree(), fourByFour()}) {
        const Worked w = worked(source);
        for (const bool inverse : {false, true}) {
            const Matrix& right = inverse ? w.inv() : w.adj();
            for (const auto& [name, mutate] : mutations) {
                SCOPED_TRACE(name + (inverse ? " of the inverse" : " of the adjugate") +
                             " at order " + std::to_string(source.order()));
                const TypedMatrix given =
                    typedOf(right, [&](int i, int j) { return mutate(right, i, j); });
                Answers answers;
                (inverse ? answers.inverse : answers.adjugate) = given;
                const Check c = check(w.steps, answers);
                const MatrixCheck& m = inverse ? *c.inverse : *c.adjugate;
                const std::vector<Place> places = changed(given, right);
                ASSERT_FALSE(places.empty());
                EXPECT_EQ(m.wrong, places);
                EXPECT_EQ(m.verdict, Verdict::wrong);
            }
        }
    }
}

// The right answers, typed in several ways: fractions not in lowest terms,
// decimals exactly equal, and decimals rounded to the digits typed.
TEST(CheckSpellings, RightAnswersTypedInSeveralWays) {
    // det = 2/3 for the 1x1 matrix [2/3].
    const Worked w = worked(matrixOf({{"2/3"}}));
    struct Row {
        std::string_view word;
        Verdict verdict;
        bool rounded;
    };
    for (const Row& row :
         {Row{"2/3", Verdict::right, false}, Row{"4/6", Verdict::right, false},
          Row{"-2/-3", Verdict::right, false}, Row{"0.667", Verdict::right, true},
          Row{"0.67", Verdict::right, true}, Row{"0.6667", Verdict::right, true},
          Row{"0.666", Verdict::wrong, false}, Row{"0.6", Verdict::wrong, false},
          Row{"1", Verdict::wrong, false}, Row{"6.67e-1", Verdict::wrong, false}}) {
        SCOPED_TRACE(row.word);
        const Check c = check(w.steps, withDeterminant(typed(row.word)));
        EXPECT_EQ(c.determinant->verdict, row.verdict);
        EXPECT_EQ(c.determinant->rounded, row.rounded);
    }
    // The inverse [3/2] as 3/2, 6/4, 1.5 (exact) and -0.5 for -1/2 in a 2x2.
    const Worked two = worked(matrixOf({{"2", "0"}, {"0", "-2"}}));  // inverse 1/2, 0 / 0, -1/2
    TypedMatrix inverse{.order = 2,
                        .entries = {typed("3/6"), typed("0"), typed("0.0"), typed("-0.5")}};
    Check c = check(two.steps, withInverse(inverse));
    EXPECT_EQ(c.inverse->verdict, Verdict::right);
    EXPECT_TRUE(c.inverse->rounded.empty());
    inverse.entries[0] = typed("0.50");
    inverse.entries[3] = typed("-0.49");
    c = check(two.steps, withInverse(inverse));
    EXPECT_EQ(c.inverse->verdict, Verdict::wrong);
    EXPECT_EQ(c.inverse->wrong, (std::vector<Place>{{2, 2}}));
    EXPECT_TRUE(c.inverse->rounded.empty());
    EXPECT_TRUE(c.anyWrong());
}

// The decimals are the exact read's own count: any minus it takes, any length.
TEST(CheckSpellings, DecimalPlacesOnlyOfPlainDecimals) {
    const std::string longThird = "0.33333333333333333333333333333333333333444444444444";
    const std::vector<std::pair<std::string, std::optional<int>>> rows{{"0.667", 3},
                                                                       {"-.5", 1},
                                                                       {"+1.50", 2},
                                                                       {"12.0", 1},
                                                                       {"\xe2\x88\x92"
                                                                        "0.667",
                                                                        3},
                                                                       {longThird, 50},
                                                                       {"7", {}},
                                                                       {"7.", {}},
                                                                       {"2/3", {}},
                                                                       {"1e-3", {}},
                                                                       {"0x1p-2", {}},
                                                                       {"1.5e1", {}},
                                                                       {"0.5/2", {}}};
    for (const auto& [word, places] : rows) EXPECT_EQ(typed(word).decimals, places) << word;
}

// A matrix whose determinant is 0: an inverse given is wrong, for there is
// none; its adjugate exists all the same and is judged entry by entry; a
// right determinant is right.
TEST(CheckSingular, AnInverseGivenIsWrongAndTheAdjugateJudged) {
    const Matrix m = matrixOf({{"1", "2"}, {"2", "4"}});  // adjugate 4, -2 / -2, 1
    const CofactorSteps steps = cofactorSteps(m, Wanted::inverse);
    const TypedMatrix any{.order = 2, .entries = {exactly(1), exactly(0), exactly(0), exactly(1)}};
    Check c = check(steps, {.determinant = exactly(0), .adjugate = any, .inverse = any});
    EXPECT_EQ(c.determinant->verdict, Verdict::right);
    EXPECT_EQ(c.adjugate->verdict, Verdict::wrong);
    EXPECT_EQ(c.adjugate->wrong, (std::vector<Place>{{1, 1}, {1, 2}, {2, 1}}));
    EXPECT_EQ(c.inverse->verdict, Verdict::wrong);
    EXPECT_EQ(c.inverse->slip.kind, Slip::Kind::noInverse);
    EXPECT_TRUE(c.anyWrong());
    const TypedMatrix right{.order = 2,
                            .entries = {exactly(4), exactly(-2), exactly(-2), exactly(1)}};
    c = check(steps, {.determinant = {}, .adjugate = right, .inverse = {}});
    EXPECT_EQ(c.adjugate->verdict, Verdict::right);
    EXPECT_FALSE(c.anyWrong());
    // Minors where cofactors belong: the checkerboard of signs left out.
    const TypedMatrix minors{.order = 2,
                             .entries = {exactly(4), exactly(2), exactly(2), exactly(1)}};
    c = check(steps, {.determinant = {}, .adjugate = minors, .inverse = {}});
    EXPECT_EQ(c.adjugate->wrong, (std::vector<Place>{{1, 2}, {2, 1}}));
    EXPECT_TRUE(c.adjugate->slip.arrangement.unsigned_);
    // Only the answers given are judged.
    EXPECT_FALSE(check(steps, withDeterminant(exactly(0))).anyWrong());
}

// A determinant slip is looked for along the person's own line only: the
// student's -77 for a determinant of -85 along row 1 is no single slip
// there (a flipped C(3,2) elsewhere would give it, and is not named); the
// same slip along the line they used is named.
TEST(CheckEvidence, ADeterminantSlipOnlyAlongThePersonsLine) {
    const Matrix m = matrixOf({{"2", "-1", "3"}, {"0", "4", "1"}, {"5", "2", "-2"}});  // det -85
    const CofactorSteps rowOne = cofactorSteps(m, Wanted::determinant);
    DeterminantCheck c = *check(rowOne, withDeterminant(exactly(-77))).determinant;
    EXPECT_EQ(c.verdict, Verdict::wrong);
    EXPECT_FALSE(c.slip.named());
    EXPECT_EQ(c.slip.difference, 8);
    EXPECT_EQ(c.slip.terms, (std::vector<Rational>{-20, -5, -60}));
    // Along row 3 the term 2*C(3,2) = 2*(-2) = -4 is there: -85 + 8 = -77.
    const CofactorSteps rowThree =
        cofactorSteps(m, Wanted::determinant, {}, {.kind = ExpansionLine::Kind::row, .index = 3});
    c = *check(rowThree, withDeterminant(exactly(-77))).determinant;
    EXPECT_EQ(c.slip.line, LineKind::row);
    EXPECT_EQ(c.slip.index, 3);
    EXPECT_EQ(c.slip.flipped, (std::vector<std::size_t>{1}));
    EXPECT_FALSE(c.slip.negated);
    // Two terms of the same value: either could be the one, and both are said.
    const Matrix twin = matrixOf({{"1", "1", "0"}, {"0", "1", "1"}, {"1", "0", "1"}});  // det 2
    c = *check(cofactorSteps(twin, Wanted::determinant), withDeterminant(exactly(0))).determinant;
    EXPECT_EQ(c.slip.flipped, (std::vector<std::size_t>{0, 1}));
    // Worked by the person's own row operations, no expansion slip is
    // named: their replay finds the step.
    c = *check(rowOne, withDeterminant(exactly(85)), nullptr, true).determinant;
    EXPECT_EQ(c.slip.line, LineKind::operations);
    EXPECT_FALSE(c.slip.named());
    EXPECT_EQ(c.slip.difference, 170);
    // By Sarrus's rule the products are the terms.
    const SarrusSteps sarrus = sarrusSteps(m);
    const Rational first = sarrus.products[0].value;  // 2*4*(-2) = -16, added
    c = *check(rowOne, withDeterminant(exactly(Rational{-85 - first - first})), &sarrus)
             .determinant;
    EXPECT_EQ(c.slip.line, LineKind::sarrus);
    EXPECT_EQ(c.slip.flipped, (std::vector<std::size_t>{0}));
}

// Rounded answers: both roundings of a value halfway between are right; a
// rounding to 0 of a value that is not 0 is wrong; a long decimal is judged
// to every digit typed.
TEST(CheckEvidence, RoundingsJudgedToTheDigitsTyped) {
    struct Row {
        std::string value;
        std::string word;
        Verdict verdict;
    };
    const std::string threes(38, '3');
    for (const Row& row :
         {Row{"1/8", "0.12", Verdict::right}, Row{"1/8", "0.13", Verdict::right},
          Row{"1/8", "0.11", Verdict::wrong}, Row{"-1/8", "-0.13", Verdict::right},
          Row{"1/100", "0.0", Verdict::wrong}, Row{"1/100", "0.01", Verdict::right},
          Row{"1/100", "0", Verdict::wrong}, Row{"0", "0.0", Verdict::right},
          Row{"-2/3",
              "\xe2\x88\x92"
              "0.667",
              Verdict::right},
          Row{"1/3", "0." + threes + "444444444444", Verdict::wrong},
          Row{"1/3", "0." + threes + "333333333333", Verdict::right}}) {
        SCOPED_TRACE(row.value + " typed " + row.word);
        const CofactorSteps steps = cofactorSteps(matrixOf({{row.value}}), Wanted::determinant);
        EXPECT_EQ(check(steps, withDeterminant(typed(row.word))).determinant->verdict, row.verdict);
    }
}

// The inverse of [[2,1],[1,2]] typed truncated: no factor is taken from a
// rounded decimal, so no divisor is named.
TEST(CheckEvidence, NoFactorFromARoundedDecimal) {
    const Worked w = worked(matrixOf({{"2", "1"}, {"1", "2"}}));
    const TypedMatrix truncated{
        .order = 2, .entries = {typed("0.666"), typed("-0.333"), typed("-0.333"), typed("0.666")}};
    const MatrixCheck c = *check(w.steps, withInverse(truncated)).inverse;
    EXPECT_EQ(c.wrong, (std::vector<Place>{{1, 1}, {2, 2}}));
    EXPECT_EQ(c.slip.kind, Slip::Kind::none);
    EXPECT_FALSE(c.slip.divisor);
    // The same inverse typed exactly but not divided is still named.
    const TypedMatrix undivided{.order = 2,
                                .entries = {typed("2"), typed("-1"), typed("-1"), typed("2")}};
    EXPECT_EQ(check(w.steps, withInverse(undivided)).inverse->slip.divisor, Rational{1});
}

// An inverse made from the person's own wrong answers is one slip upstream;
// two entries exchanged are named as an exchange.
TEST(CheckEvidence, FollowOnInversesAndExchanges) {
    const Worked w = worked(threeByThree());  // det 3
    TypedMatrix adjugate = typedOf(w.m, [&](int i, int j) { return w.adj()(i, j); });
    adjugate.entries[1] = exactly(Rational{adjugate.entries[1].value + 2});
    const Rational theirs = 5;
    Answers answers = withInverse(
        typedOf(w.m, [&](int i, int j) { return Rational{adjugate.at(i, j).value / theirs}; }));
    answers.adjugate = adjugate;
    answers.determinant = exactly(theirs);
    const MatrixCheck c = *check(w.steps, answers).inverse;
    EXPECT_EQ(c.slip.kind, Slip::Kind::follows);
    EXPECT_TRUE(c.slip.yourAdjugate);
    EXPECT_TRUE(c.slip.yourDeterminant);
    EXPECT_EQ(c.slip.divisor, theirs);
    EXPECT_TRUE(c.working.empty());
    // Their adjugate over the right determinant.
    answers.determinant = exactly(w.det());
    answers.inverse =
        typedOf(w.m, [&](int i, int j) { return Rational{adjugate.at(i, j).value / w.det()}; });
    const MatrixCheck own = *check(w.steps, answers).inverse;
    EXPECT_EQ(own.slip.kind, Slip::Kind::follows);
    EXPECT_TRUE(own.slip.yourAdjugate);
    EXPECT_FALSE(own.slip.yourDeterminant);
    // (1,2) and (3,1) of the inverse exchanged.
    const MatrixCheck swapped = *check(w.steps, withInverse(typedOf(w.m,
                                                                    [&](int i, int j) {
                                                                        if (i == 1 && j == 2)
                                                                            return w.inv()(3, 1);
                                                                        if (i == 3 && j == 1)
                                                                            return w.inv()(1, 2);
                                                                        return w.inv()(i, j);
                                                                    })))
                                     .inverse;
    EXPECT_EQ(swapped.slip.kind, Slip::Kind::exchange);
    EXPECT_EQ(swapped.slip.exchanged, (std::vector<Place>{{1, 2}, {3, 1}}));
}

}  // namespace
}  // namespace exact
