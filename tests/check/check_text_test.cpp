// The check's text: whole reports of a 3x3 with one slip, each line as the person reads it.
#include "present/check_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "exact/check.hpp"
#include "exact/steps.hpp"
#include "tests/support/exact_support.hpp"

namespace exact {
namespace {

using test::matrixOf;

Typed exactly(const std::string& q) {
    return {.value = matrixOf({{q}})(1, 1), .decimals = std::nullopt};
}

TypedMatrix rows(const std::vector<std::vector<std::string>>& entries) {
    TypedMatrix t{.order = static_cast<int>(entries.size()), .entries = {}};
    for (const auto& row : entries)
        for (const std::string& e : row) t.entries.push_back(exactly(e));
    return t;
}

class CheckText : public testing::Test {
protected:
    Matrix m = matrixOf({{"2", "0", "1"}, {"1", "3", "2"}, {"1", "1", "2"}});  // det 6
    CofactorSteps steps = cofactorSteps(m, Wanted::inverse);

    std::string textOf(const Answers& answers) const {
        return present::checkText(check(steps, answers), steps, 80);
    }
};

// A cofactor's sign slipped in the adjugate and carried into the inverse:
// the cofactor's working once, then only the division.
TEST_F(CheckText, OneSlipCarriedFromTheAdjugateIntoTheInverse) {
    const Answers answers{
        .determinant = exactly("6"),
        .adjugate = rows({{"4", "-1", "-3"}, {"0", "3", "-3"}, {"-2", "-2", "6"}}),
        .inverse = rows({{"2/3", "-1/6", "-1/2"}, {"0", "1/2", "-1/2"}, {"-1/3", "-1/3", "1"}})};
    EXPECT_EQ(textOf(answers),
              "Your determinant 6: right.\n"
              "\n"
              "Your adjugate: wrong, 1 of 9 entries wrong.\n"
              "  Slip: each wrong entry is the right one with the other sign. The sign\n"
              "  (-1)^(i+j) of each one's cofactor: C(2,1) -.\n"
              "  (1,2): yours -1, right 1\n"
              "  (1,2) of the adjugate comes from C(2,1):\n"
              "    C(2,1) = -| 0  1 | = -(0*2 - 1*1) = 1\n"
              "              | 1  2 |\n"
              "\n"
              "Your inverse: wrong, 1 of 9 entries wrong.\n"
              "  Slip: your inverse is your adjugate divided by the determinant 6: it is right\n"
              "  from your adjugate, whose slips are above.\n"
              "  (1,2): yours -1/6, right 1/6\n");
}

// A decimal rounded is right and said so; a determinant with one term's
// sign flipped shows that cofactor only; an inverse over the person's own
// wrong determinant names it, and a rounded decimal shows as typed.
TEST_F(CheckText, RoundedEntriesAFlippedTermAndTheirOwnDeterminant) {
    Answers answers{.determinant = exactly("10"),
                    .adjugate = rows({{"4", "1", "-3"}, {"0", "3", "-3"}, {"-2", "-2", "6"}}),
                    .inverse = std::nullopt};
    answers.adjugate->entries.back() = {.value = matrixOf({{"6"}})(1, 1), .decimals = 1};
    EXPECT_EQ(textOf(answers),
              "Your determinant 10: wrong, it is 6.\n"
              "  Slip: your 10 is what row 1's expansion gives with the term 1*C(1,3) taken\n"
              "  with the other sign.\n"
              "  The terms along row 1: 2*C(1,1) + 0*C(1,2) + 1*C(1,3) = 8 + 0 - 2 = 6.\n"
              "  The term's cofactor C(1,3):\n"
              "    C(1,3) = +| 1  3 | = +(1*1 - 3*1) = -2\n"
              "              | 1  1 |\n"
              "\n"
              "Your adjugate: right.\n");
    Answers own{
        .determinant = exactly("-6"),
        .adjugate = std::nullopt,
        .inverse = rows({{"-2/3", "-1/6", "1/2"}, {"0", "-1/2", "1/2"}, {"1/3", "1/3", "-1"}})};
    own.inverse->entries[7] = {.value = exactly("333/1000").value, .decimals = 3};
    const std::string text = textOf(own);
    EXPECT_NE(text.find("Your inverse: wrong, 8 of 9 entries wrong.\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  (3,2): yours 0.333, right -1/3\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find("  Slip: your inverse is the adjugate divided by your determinant -6: it is "
                  "right\n  from your determinant, whose slip is above.\n"),
        std::string::npos)
        << text;
    Answers rounded{
        .determinant = std::nullopt,
        .adjugate = std::nullopt,
        .inverse = rows({{"2/3", "1/6", "-1/2"}, {"0", "1/2", "-1/2"}, {"-1/3", "-1/3", "1"}})};
    rounded.inverse->entries[0] = {.value = exactly("667/1000").value, .decimals = 3};
    EXPECT_EQ(textOf(rounded), "Your inverse: right (1 entry rounded to the decimals typed).\n");
}

// A singular matrix: its adjugate is judged against the working's own
// (there is no inverse to take it from), and an inverse given is wrong.
TEST(CheckTextSingular, AWrongAdjugateIsNamedAndAnInverseHasNone) {
    const Matrix m = matrixOf({{"1", "2"}, {"2", "4"}});  // adjugate 4, -2 / -2, 1
    const CofactorSteps steps = cofactorSteps(m, Wanted::inverse);
    const Answers answers{.determinant = exactly("0"),
                          .adjugate = rows({{"4", "2"}, {"2", "1"}}),
                          .inverse = rows({{"1", "0"}, {"0", "1"}})};
    EXPECT_EQ(present::checkText(check(steps, answers), steps, 80),
              "Your determinant 0: right.\n"
              "\n"
              "Your adjugate: wrong, 2 of 4 entries wrong.\n"
              "  Slip: minors where cofactors belong: the checkerboard of signs (-1)^(i+j) is\n"
              "  left out.\n"
              "  (1,2): yours 2, right -2\n"
              "  (2,1): yours 2, right -2\n"
              "  (1,2) of the adjugate comes from C(2,1):\n"
              "    C(2,1) = -2 = -2\n"
              "\n"
              "Your inverse: wrong, there is none: the determinant is 0.\n");
}

}  // namespace
}  // namespace exact
