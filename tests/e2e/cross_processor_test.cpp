// Matrices whose results depend on rounding the running sum twice (to a 64-bit
// significand, then to a float): whole transcripts that every processor must
// print alike, whether it has the x87 format or rounds in software.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// A 2x2 matrix typed a row per line, and what the program prints after it.
struct TwoRounding {
    const char* name;
    Program program;
    std::string_view firstRow;
    std::string_view secondRow;
    std::string results;  // from the echo of the matrix to the closing question
    friend void PrintTo(const TwoRounding& row, std::ostream* out) { *out << row.name; }
};

// The screen up to the echo of the matrix: determ clears it first.
std::string typedPart(const TwoRounding& row) {
    return std::string{row.program == Program::determ ? kClear : ""} +
           "Enter size of matrix:\n"
           "2\n"
           "Enter matrix:\n"
           "1, 1: " +
           std::string{row.firstRow} + "1, 2: 2, 1: " + std::string{row.secondRow} + "2, 2: ";
}

class TwoRoundings : public testing::TestWithParam<TwoRounding> {};

// kavrel also shows the inverse as fractions, so that its bits reach the screen twice.
TEST_P(TwoRoundings, TranscriptIsTheSameOnEveryProcessor) {
    const TwoRounding& row = GetParam();
    PtySession session{row.program};
    ASSERT_TRUE(play(session, {line(kOrderPrompt, "2\n"), line("1, 1: ", row.firstRow),
                               line("2, 1: ", row.secondRow)}));
    if (row.program == Program::kavrel) {
        ASSERT_TRUE(play(session, {key(kOffer, "y")}));
    }
    ASSERT_TRUE(play(session, {key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    EXPECT_EQ(session.transcript(), typedPart(row) + row.results);
}

// The answers after the echo of the matrix: determ's, and kavrel's with the
// inverse shown again as fractions.
std::string determResults(std::string_view determinant) {
    return "\ndeterm=" + std::string{determinant} + "\nCalculate another(Y/N)?\n";
}
std::string kavrelResults(std::string_view determinant, std::string_view adjugate,
                          std::string_view inverse, std::string_view fractions) {
    return "\n\ndeterm=" + std::string{determinant} + "\n\nDeterm*(Matrix ^ -1):\n" +
           std::string{adjugate} + "\n\nMatrix ^ -1:\n" + std::string{inverse} +
           "\nConvert fractions(0.5 -> 1/2)(Y/N)?\n\nMatrix ^ -1:\n" + std::string{fractions} +
           "\nCalculate another(Y/N)?\n";
}

// Rounded once, the last sum would stay the largest float instead of
// overflowing: "determ=340282346638528859811704183484516925440.000".
constexpr std::string_view kOverflowFirst = "3.4028235e38 -2251799545249792\n";
constexpr std::string_view kOverflowSecond = "4503600164241408 1\n";
constexpr std::string_view kOverflowEcho =
    "\nSource matrix:\n"
    "340282346638528859811704183484516925440.00 -2251799545249792.00 \n"
    "4503600164241408.00    1.00 \n";
constexpr std::string_view kOverflowAdjugate =
    "   1.00 2251799545249792.00 \n"
    "-4503600164241408.00 340282346638528859811704183484516925440.00 \n";

// Rounded once, the determinant would be the float after 1 (1.0000001),
// which prints as 1.000 all the same; the inverse's bits differ as well.
constexpr std::string_view kNearOneFirst = "1.0000001 5.9604638e-08\n";
constexpr std::string_view kNearOneSecond = "1.0000001 1\n";
constexpr std::string_view kNearOneEcho =
    "\nSource matrix:\n"
    "   1.00    0.00 \n"
    "   1.00    1.00 \n";
constexpr std::string_view kNearOneAdjugate =
    "   1.00   -0.00 \n"
    "  -1.00    1.00 \n";

// The same matrix with both rows scaled by 2^12, which scales every term and
// both roundings exactly: here the determinant shows the difference, as
// 16777218.000 where it is rounded once.
constexpr std::string_view kScaledFirst = "4096.0005 0.0002441406\n";
constexpr std::string_view kScaledSecond = "4096.0005 4096\n";
constexpr std::string_view kScaledEcho =
    "\nSource matrix:\n"
    "4096.00    0.00 \n"
    "4096.00 4096.00 \n";

TwoRounding determCase(const char* name, std::string_view first, std::string_view second,
                       std::string_view echo, std::string_view determinant) {
    return {name, Program::determ, first, second, std::string{echo} + determResults(determinant)};
}

INSTANTIATE_TEST_SUITE_P(
    Matrices, TwoRoundings,
    testing::Values(
        determCase("DetermOverflowsToInfinity", kOverflowFirst, kOverflowSecond, kOverflowEcho,
                   "inf"),
        TwoRounding{"KavrelOverflowsToInfinity", Program::kavrel, kOverflowFirst, kOverflowSecond,
                    std::string{kOverflowEcho} + kavrelResults("inf", kOverflowAdjugate,
                                                               "   0.00    0.00 \n"
                                                               "  -0.00    0.00 \n",
                                                               "0   0   \n"
                                                               "0   0   \n")},
        determCase("DetermNearOne", kNearOneFirst, kNearOneSecond, kNearOneEcho, "1.000"),
        TwoRounding{
            "KavrelNearOne", Program::kavrel, kNearOneFirst, kNearOneSecond,
            std::string{kNearOneEcho} + kavrelResults("1.000", kNearOneAdjugate, kNearOneAdjugate,
                                                      "1   0   \n"
                                                      "-1   1   \n")},
        determCase("DetermNearOneScaled", kScaledFirst, kScaledSecond, kScaledEcho, "16777216.000"),
        TwoRounding{"KavrelNearOneScaled", Program::kavrel, kScaledFirst, kScaledSecond,
                    std::string{kScaledEcho} + kavrelResults("16777216.000",
                                                             "4096.00   -0.00 \n"
                                                             "-4096.00 4096.00 \n",
                                                             "   0.00   -0.00 \n"
                                                             "  -0.00    0.00 \n",
                                                             "1/4096   0   \n"
                                                             "-1/4096   1/4096   \n")}),
    [](const testing::TestParamInfo<TwoRounding>& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace e2e
