// determ at a terminal: whole transcripts of its dialogue, typed as a person would.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// What determ prints for the matrix 1 2 / 3 4, from the echo to the closing question.
constexpr std::string_view kDetermOneToFour =
    "\n"
    "Source matrix:\n"
    "   1.00    2.00 \n"
    "   3.00    4.00 \n"
    "\n"
    "determ=-2.000\n"
    "Calculate another(Y/N)?\n";

// Puts the clear sequence in front of one run's screen. determ clears before each calculation, so
// a transcript of two runs needs this prefix twice, once per run, and not once for the whole.
std::string cleared(std::string_view screen) {
    return std::string{kClear} + std::string{screen};
}

// The baseline dialogue: one number per line, each typed at its own prompt. The determinant is 1*4
// - 2*3 = -2, printed with three decimals.
TEST(Determ, WorkedCalculationByteForByte) {
    const Session determ = runSession(
        Program::determ, {line(kOrderPrompt, "2\n"), line("1, 1: ", "1\n"), line("1, 2: ", "2\n"),
                          line("2, 1: ", "3\n"), line("2, 2: ", "4\n"), key(kAnother, "n")});
    ASSERT_TRUE(determ.played);
    EXPECT_EQ(determ.exit, Exit::withStatus(0));
    EXPECT_EQ(determ.transcript, cleared(join({kTypedOneToFour, kDetermOneToFour})));
}

// Orders of 1 and below: one prompt, or none and an empty echo with 0.
struct SmallOrder {
    const char* name;
    std::string_view order;
    // Empty means that no element is asked for, and the test then skips that step.
    std::string_view entry;  // typed at "1, 1: " when there is one
    // The whole screen without the leading clear, which the test adds through cleared().
    std::string_view screen;
    friend void PrintTo(const SmallOrder& row, std::ostream* out) { *out << row.name; }
};

class DetermSmallOrder : public testing::TestWithParam<SmallOrder> {};

TEST_P(DetermSmallOrder, PromptsEchoesAndPrintsTheDeterminant) {
    const SmallOrder& row = GetParam();
    // The session is driven step by step, not through runSession, because the number of prompts
    // depends on the row.
    PtySession determ{Program::determ};
    ASSERT_TRUE(play(determ, {line(kOrderPrompt, row.order)}));
    // With an order of 0 or below "1, 1: " is never printed, so waiting for it would fail the
    // test.
    if (!row.entry.empty()) {
        ASSERT_TRUE(play(determ, {line("1, 1: ", row.entry)}));
    }
    ASSERT_TRUE(play(determ, {key(kAnother, "N")}));
    ASSERT_TRUE(determ.finish());
    EXPECT_EQ(determ.exit(), Exit::withStatus(0));
    EXPECT_EQ(determ.transcript(), cleared(row.screen));
}

// Order -3 gives the same screen as order 0 apart from the echoed number: no element prompts, an
// empty matrix and a determinant of 0. For order 1 the determinant is the element itself, and
// -2.50 is padded to seven columns and followed by a blank.
INSTANTIATE_TEST_SUITE_P(
    Orders, DetermSmallOrder,
    testing::Values(SmallOrder{"Zero", "0\n", "",
                               "Enter size of matrix:\n0\nEnter matrix:\n\nSource matrix:\n\n"
                               "determ=0.000\nCalculate another(Y/N)?\n"},
                    SmallOrder{"Negative", "-3\n", "",
                               "Enter size of matrix:\n-3\nEnter matrix:\n\nSource matrix:\n\n"
                               "determ=0.000\nCalculate another(Y/N)?\n"},
                    SmallOrder{
                        "One", "1\n", "-2.5\n",
                        "Enter size of matrix:\n1\nEnter matrix:\n1, 1: -2.5\n\nSource matrix:\n"
                        "  -2.50 \n\ndeterm=-2.500\nCalculate another(Y/N)?\n"}),
    [](const testing::TestParamInfo<SmallOrder>& info) { return std::string{info.param.name}; });

// One line feeds four reads. The prompts for the other three elements are still printed, but with
// nothing typed at them no line break comes between, so they run together as "1, 2: 2, 1: 2, 2: ".
// The newline that opens kDetermOneToFour then ends that line.
TEST(Determ, NumbersTypedAheadOnOneLineAreTakenWithoutWaiting) {
    const Session determ =
        runSession(Program::determ,
                   {line(kOrderPrompt, "2\n"), line("1, 1: ", "1 2 3 4\n"), key(kAnother, "n")});
    ASSERT_TRUE(determ.played);
    EXPECT_EQ(determ.transcript, cleared(join({"Enter size of matrix:\n"
                                               "2\n"
                                               "Enter matrix:\n"
                                               "1, 1: 1 2 3 4\n"
                                               "1, 2: 2, 1: 2, 2: ",
                                               kDetermOneToFour})));
}

// Seven columns are the least width of a cell, not a limit: 10000.00 and -1000.00 take eight
// characters each and push the row out of line with the one below. 0.125 lies exactly halfway
// between two decimals and is expected as 0.12, the even neighbour. The determinant uses the full
// value: 10000*3 - (-1000*0.125) = 30125.
TEST(Determ, WideCellsArePrintedWholeAndBreakTheColumns) {
    const Session determ =
        runSession(Program::determ, {line(kOrderPrompt, "2\n"), line("1, 1: ", "10000 -1000\n"),
                                     line("2, 1: ", "0.125 3\n"), key(kAnother, "n")});
    ASSERT_TRUE(determ.played);
    EXPECT_EQ(determ.transcript, cleared("Enter size of matrix:\n"
                                         "2\n"
                                         "Enter matrix:\n"
                                         "1, 1: 10000 -1000\n"
                                         "1, 2: 2, 1: 0.125 3\n"
                                         "2, 2: \n"
                                         "Source matrix:\n"
                                         "10000.00 -1000.00 \n"
                                         "   0.12    3.00 \n"
                                         "\n"
                                         "determ=30125.000\n"
                                         "Calculate another(Y/N)?\n"));
}

// The script starts at the closing question, since the order and the elements need no typing. The
// "x" is no answer, so the question appears once more, which is the extra kAnother at the end of
// the expected transcript.
TEST(Determ, NumbersFromAFileAndTheAnswerFromTheTerminal) {
    const Session determ = runSession(Program::determ, {key(kAnother, "x"), key(kAnother, "n")},
                                      {.input = Input::file, .inputText = "2\n1\n2\n3\n4\n"});
    ASSERT_TRUE(determ.played);
    EXPECT_EQ(determ.exit, Exit::withStatus(0));
    EXPECT_EQ(determ.transcript, cleared(join({kReadOneToFour, kDetermOneToFour, kAnother})));
}

// Two streams are watched: the clear is awaited on the terminal, the prompts and the question on
// the pipe. Two calculations are run to show that the clear comes again after "y", not just at the
// start.
TEST(Determ, ScreenClearReachesTheTerminalWhenOutputIsRedirected) {
    PtySession determ{Program::determ, {.output = Output::pipe}};
    // One run as the pipe receives it: without the clear, and without the typed "0", since the
    // echo of typed keys belongs to the terminal.
    constexpr std::string_view kRun =
        "Enter size of matrix:\nEnter matrix:\n\nSource matrix:\n\ndeterm=0.000\n"
        "Calculate another(Y/N)?\n";
    ASSERT_TRUE(determ.expect(kClear));
    ASSERT_TRUE(determ.expect(kOrderPrompt, Stream::output));
    determ.type("0\n");
    ASSERT_TRUE(determ.expectKeyRead(kAnother, Stream::output));
    determ.type("y");
    ASSERT_TRUE(determ.expect(kClear));
    ASSERT_TRUE(determ.expect(kOrderPrompt, Stream::output));
    determ.type("0\n");
    ASSERT_TRUE(determ.expectKeyRead(kAnother, Stream::output));
    determ.type("n");
    ASSERT_TRUE(determ.finish());
    EXPECT_EQ(determ.exit(), Exit::withStatus(0));
    // The terminal shows the prompts and the question as well, and what was typed.
    const std::string shown = cleared(join({kOrderPrompt, "0\n", "Enter matrix:\n", kAnother}));
    // The echoed matrix and the determinant are absent here; they go to the pipe alone.
    EXPECT_EQ(determ.transcript(), shown + shown);
    // An exact comparison, so a clear sequence leaking into the redirected output would fail here.
    EXPECT_EQ(determ.output(), std::string{kRun} + std::string{kRun});
}

// Each expected text joins the message to the prompt after it, so a step passes its input on only
// once both have appeared. A bad order discards the rest of its line: "def" gets no message of its
// own. 99999999999 does not fit a 32-bit int, and 1e39 is beyond the largest float, about 3.4e38.
TEST(Determ, BadInputIsNamedAndTheSamePromptAskedAgain) {
    const Session determ =
        runSession(Program::determ,
                   {line(kOrderPrompt, "abc def\n"),
                    line("Not a number: abc\nEnter size of matrix:\n", "99999999999\n"),
                    line("Out of range: 99999999999\nEnter size of matrix:\n", "2\n"),
                    line("1, 1: ", "1.5abc\n"), line("Not a number: abc\n1, 2: ", "2\n"),
                    line("2, 1: ", "1e39\n"), line("Not a finite number: 1e39\n2, 1: ", "3\n"),
                    line("2, 2: ", "4\n"), key(kAnother, "n")});
    ASSERT_TRUE(determ.played);
    EXPECT_EQ(determ.exit, Exit::withStatus(0));
    // "1.5abc" is split: 1.5 becomes element 1, 1 and the leftover "abc" is read for 1, 2. That is
    // why the message follows "1, 2: " on the same line, while the one for 1e39, typed with Enter,
    // starts a new line. The accepted values give 1.5*4 - 2*3 = 0.
    EXPECT_EQ(determ.transcript, cleared("Enter size of matrix:\n"
                                         "abc def\n"
                                         "Not a number: abc\n"
                                         "Enter size of matrix:\n"
                                         "99999999999\n"
                                         "Out of range: 99999999999\n"
                                         "Enter size of matrix:\n"
                                         "2\n"
                                         "Enter matrix:\n"
                                         "1, 1: 1.5abc\n"
                                         "1, 2: Not a number: abc\n"
                                         "1, 2: 2\n"
                                         "2, 1: 1e39\n"
                                         "Not a finite number: 1e39\n"
                                         "2, 1: 3\n"
                                         "2, 2: 4\n"
                                         "\n"
                                         "Source matrix:\n"
                                         "   1.50    2.00 \n"
                                         "   3.00    4.00 \n"
                                         "\n"
                                         "determ=0.000\n"
                                         "Calculate another(Y/N)?\n"));
}

// No key can be read, so the closing question is still printed but the program ends with status 0
// instead of waiting for an answer.
TEST(Determ, WithoutTerminalEndsAfterOneCalculation) {
    PtySession determ{Program::determ, withoutTerminal(Input::file, "2\n1 2\n3 4\n")};
    ASSERT_TRUE(determ.finish());
    EXPECT_EQ(determ.exit(), Exit::withStatus(0));
    // Compared without cleared(): with no terminal, no clear sequence may turn up in the output.
    // The elements stand two to a line in the input, which changes nothing in what is printed.
    EXPECT_EQ(determ.output(), join({kReadOneToFour, kDetermOneToFour}));
    EXPECT_EQ(determ.errors(), "");
}

}  // namespace
}  // namespace e2e
