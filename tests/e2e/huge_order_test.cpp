// Orders too large for memory: a message and a way on, never a crash.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// A plain cell of the echo.
std::string cell(int value) {
    std::array<char, 32> text{};
    // Seven columns, right-aligned with two decimals, then a blank: 3 becomes "   3.00 ". The
    // blank also follows the last cell of a row, so it belongs to the expected text.
    std::snprintf(text.data(), text.size(), "%7.2f ", static_cast<double>(value));
    return text.data();
}

// Gives both the file's entries and the expected echo, so the two cannot drift apart. For the
// indices from 1 used here the result is a single digit: (1, 1) gives 10 % 10 = 0 and (1, 2) gives
// 13 % 10 = 3.
constexpr int entryAt(int i, int j) {
    return (i * 7 + j * 3) % 10;
}

// What a program writes for a matrix of this order read from a file, up
// to the end of its echo.
std::string echoOfFile(Program program, int order) {
    std::string text = "Enter size of matrix:\nEnter matrix:\n";
    for (int i = 1; i <= order; ++i) {
        // Input from a file is not echoed, so the prompts run together on one line: order 2 gives
        // "1, 1: 1, 2: 2, 1: 2, 2: ". The line break before "Source matrix:" ends that run.
        for (int j = 1; j <= order; ++j)
            text += std::to_string(i) + ", " + std::to_string(j) + ": ";
    }
    text += "\nSource matrix:\n";
    for (int i = 1; i <= order; ++i) {
        for (int j = 1; j <= order; ++j) text += cell(entryAt(i, j));
        text += "\n";
    }
    // kavrel writes one more blank line than determ after the echo.
    if (program == Program::kavrel) text += "\n";
    return text;
}

std::string fileOfOrder(int order) {
    std::string text = std::to_string(order) + "\n";
    for (int i = 1; i <= order; ++i) {
        for (int j = 1; j <= order; ++j) text += std::to_string(entryAt(i, j)) + " ";
        text += "\n";
    }
    return text;
}

class HugeOrder : public testing::TestWithParam<std::tuple<Program, std::string_view>> {};

TEST_P(HugeOrder, MatrixThatCannotBeHadAsksTheOrderAgain) {
    const auto& [program, order] = GetParam();
    const std::string refused =
        "Not enough memory for a matrix of order " + std::string{order} + "\n";
    PtySession session{program};
    // The second step waits for the refusal and the repeated prompt together, so 0 is typed only
    // once the order is asked again.
    ASSERT_TRUE(
        play(session, {line(kOrderPrompt, std::string{order} + "\n"),
                       line(refused + std::string{kOrderPrompt}, "0\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    const bool determ = program == Program::determ;
    // Order 0 has no entries to ask for and no rows to echo, which leaves only the headings, blank
    // lines and a determinant of 0.000.
    EXPECT_EQ(session.transcript(),
              std::string{determ ? kClear : ""} + "Enter size of matrix:\n" + std::string{order} +
                  "\n" + refused + "Enter size of matrix:\n0\nEnter matrix:\n\nSource matrix:\n" +
                  (determ ? "" : "\n") + "\ndeterm=0.000\nCalculate another(Y/N)?\n");
}

// Both orders fit a signed 32-bit integer, whose largest value is 2147483647, so the refusal
// expected is the one about memory, not "Out of range".
INSTANTIATE_TEST_SUITE_P(Orders, HugeOrder,
                         testing::Combine(testing::Values(Program::kavrel, Program::determ),
                                          testing::Values("2000000000", "2147483647")),
                         [](const auto& info) {
                             return std::string{nameOf(std::get<0>(info.param))} + "_" +
                                    std::string{std::get<1>(info.param)};
                         });

class DeterminantOutOfMemory : public testing::TestWithParam<Program> {};

// The matrix fits, the determinant's working memory does not: the message
// stands in for the determinant and the closing question follows.
TEST_P(DeterminantOutOfMemory, SaysSoAndGoesOnToTheClosingQuestion) {
    const Program program = GetParam();
    // The file ends with the last row, so the closing question gets no answer, and the run must
    // still end with status 0.
    PtySession session{program, withoutTerminal(Input::file, fileOfOrder(40))};
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    EXPECT_EQ(session.errors(), "Not enough memory to compute order 40\n");
    // The message goes to standard error, so standard output passes from the echo straight to the
    // question, with no "determ=" line between.
    EXPECT_EQ(session.output(), echoOfFile(program, 40) + "Calculate another(Y/N)?\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, DeterminantOutOfMemory,
                         testing::Values(Program::kavrel, Program::determ),
                         [](const auto& info) { return std::string{nameOf(info.param)}; });

}  // namespace
}  // namespace e2e
