// kavrel at a terminal: whole transcripts of its dialogue, typed as a person would.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// What kavrel prints for the matrix 1 2 / 3 4 with the fractions taken, from
// the echo to the closing question.
constexpr std::string_view kKavrelOneToFour =
    "\n"
    "Source matrix:\n"
    "   1.00    2.00 \n"
    "   3.00    4.00 \n"
    "\n"
    "\n"
    "determ=-2.000\n"
    "\n"
    "Determ*(Matrix ^ -1):\n"
    "   4.00   -2.00 \n"
    "  -3.00    1.00 \n"
    "\n"
    "\n"
    "Matrix ^ -1:\n"
    "  -2.00    1.00 \n"
    "   1.50   -0.50 \n"
    "\n"
    "Convert fractions(0.5 -> 1/2)(Y/N)?\n"
    "\n"
    "Matrix ^ -1:\n"
    "-2   1   \n"
    "3/2   -1/2   \n"
    "\n"
    "Calculate another(Y/N)?\n";

TEST(Kavrel, WorkedCalculationByteForByte) {
    const Session kavrel =
        runSession(Program::kavrel, {line(kOrderPrompt, "2\n"), line("1, 1: ", "1\n"),
                                     line("1, 2: ", "2\n"), line("2, 1: ", "3\n"),
                                     line("2, 2: ", "4\n"), key(kOffer, "y"), key(kAnother, "n")});
    // A dialogue that broke off stops the test here, so it is not reported as a mismatch of exit
    // status and transcript as well.
    ASSERT_TRUE(kavrel.played);
    EXPECT_EQ(kavrel.exit, Exit::withStatus(0));
    EXPECT_EQ(kavrel.transcript, join({kTypedOneToFour, kKavrelOneToFour}));
}

// With 1*4 - 2*2 = 0 there is no inverse to show and so no offer of fractions. The script goes
// from the numbers straight to the closing question.
TEST(Kavrel, ZeroDeterminantGoesStraightToTheClosingQuestion) {
    const Session kavrel =
        runSession(Program::kavrel,
                   {line(kOrderPrompt, "2\n"), line("1, 1: ", "1 2 2 4\n"), key(kAnother, "n")});
    ASSERT_TRUE(kavrel.played);
    EXPECT_EQ(kavrel.exit, Exit::withStatus(0));
    // The first line typed holds all four numbers. The prompts for the other three entries are
    // still printed, but nothing is typed at them, so they run together on one line.
    EXPECT_EQ(kavrel.transcript,
              "Enter size of matrix:\n"
              "2\n"
              "Enter matrix:\n"
              "1, 1: 1 2 2 4\n"
              "1, 2: 2, 1: 2, 2: \n"
              "Source matrix:\n"
              "   1.00    2.00 \n"
              "   2.00    4.00 \n"
              "\n"
              "\n"
              "determ=0.000\n"
              "Calculate another(Y/N)?\n");
}

// Singular in exact arithmetic, not in floats: the determinant prints as
// -0.000 and still leads to an inverse in the hundreds of millions.
TEST(Kavrel, DeterminantThatPrintsAsZeroStillGivesTheInverse) {
    // Two entries are typed per line, so the script waits for the prompts of 1, 1 and 2, 1 and
    // passes over the other two.
    const Session kavrel = runSession(
        Program::kavrel, {line(kOrderPrompt, "2\n"), line("1, 1: ", "0.1 0.2\n"),
                          line("2, 1: ", "0.3 0.6\n"), key(kOffer, "n"), key(kAnother, "n")});
    ASSERT_TRUE(kavrel.played);
    EXPECT_EQ(kavrel.exit, Exit::withStatus(0));
    // The first entry of the inverse shows the size of the determinant: 0.6 / -671088640 is about
    // -8.9e-10, which three decimals print as -0.000. Numbers wider than the usual seven
    // characters are printed whole and push their row out of its columns.
    EXPECT_EQ(kavrel.transcript,
              "Enter size of matrix:\n"
              "2\n"
              "Enter matrix:\n"
              "1, 1: 0.1 0.2\n"
              "1, 2: 2, 1: 0.3 0.6\n"
              "2, 2: \n"
              "Source matrix:\n"
              "   0.10    0.20 \n"
              "   0.30    0.60 \n"
              "\n"
              "\n"
              "determ=-0.000\n"
              "\n"
              "Determ*(Matrix ^ -1):\n"
              "   0.60   -0.20 \n"
              "  -0.30    0.10 \n"
              "\n"
              "\n"
              "Matrix ^ -1:\n"
              "-671088640.00 223696208.00 \n"
              "335544320.00 -111848104.00 \n"
              "\n"
              "Convert fractions(0.5 -> 1/2)(Y/N)?\n"
              "Calculate another(Y/N)?\n");
}

// The adjugate of a single entry is 1, so the inverse of 4 is 0.25, or 1/4. The answers are typed
// as capitals here, which checks that Y and N count as y and n.
TEST(Kavrel, OrderOneGivesTheReciprocalAndItsFraction) {
    const Session kavrel = runSession(
        Program::kavrel,
        {line(kOrderPrompt, "1\n"), line("1, 1: ", "4\n"), key(kOffer, "Y"), key(kAnother, "N")});
    ASSERT_TRUE(kavrel.played);
    EXPECT_EQ(kavrel.exit, Exit::withStatus(0));
    EXPECT_EQ(kavrel.transcript,
              join({kQuarterTyped, kQuarterUpToOffer, kQuarterAsFraction, kAnother}));
}

struct OrderBelowOne {
    const char* name;
    // Kept as text because it is both typed and expected back in the echo, character for
    // character.
    std::string_view order;
    // GoogleTest finds this friend through the argument's type and names the row in its messages,
    // where it would otherwise dump the object's bytes.
    friend void PrintTo(const OrderBelowOne& row, std::ostream* out) { *out << row.name; }
};

class KavrelOrderBelowOne : public testing::TestWithParam<OrderBelowOne> {};

// No entry is asked for, and the echoed matrix has no rows. The determinant is 0, so as with a
// singular matrix neither an inverse nor the offer follows, and the single key typed answers the
// closing question.
TEST_P(KavrelOrderBelowOne, AsksNoEntryAndHasAZeroDeterminant) {
    // Copied into a string because the view cannot be joined to the literals below with +.
    const std::string order{GetParam().order};
    const Session kavrel =
        runSession(Program::kavrel, {line(kOrderPrompt, order + "\n"), key(kAnother, "n")});
    ASSERT_TRUE(kavrel.played);
    EXPECT_EQ(kavrel.exit, Exit::withStatus(0));
    EXPECT_EQ(kavrel.transcript, "Enter size of matrix:\n" + order +
                                     "\n"
                                     "Enter matrix:\n"
                                     "\n"
                                     "Source matrix:\n"
                                     "\n"
                                     "\n"
                                     "determ=0.000\n"
                                     "Calculate another(Y/N)?\n");
}

// The last row is the lowest 32-bit int, whose negation would overflow. It must behave as 0 and -1
// do.
INSTANTIATE_TEST_SUITE_P(Orders, KavrelOrderBelowOne,
                         testing::Values(OrderBelowOne{"Zero", "0"},
                                         OrderBelowOne{"MinusOne", "-1"},
                                         OrderBelowOne{"Lowest", "-2147483648"}),
                         [](const testing::TestParamInfo<OrderBelowOne>& info) {
                             // GoogleTest takes letters, digits and underscores in these names,
                             // which is why a row is called MinusOne and not -1.
                             return std::string{info.param.name};
                         });

// Every answer but y and Y declines the fractions without asking again. A key
// without a character is 0 (declining) and then its extended code, which is
// the first answer to the closing question.
struct OfferAnswer {
    const char* name;
    std::string_view keys;
    // 1 when the offer uses up the whole key. 2 when an extended code is left over: it answers the
    // first closing question, is neither y nor n, and has the question asked again.
    int closingQuestions;  // shown before the final "n"
    friend void PrintTo(const OfferAnswer& row, std::ostream* out) { *out << row.name; }
};

class KavrelOffer : public testing::TestWithParam<OfferAnswer> {};

TEST_P(KavrelOffer, DeclinesTheFractions) {
    const OfferAnswer& row = GetParam();
    PtySession kavrel{Program::kavrel};
    ASSERT_TRUE(
        play(kavrel, {line(kOrderPrompt, "1\n"), line("1, 1: ", "4\n"), key(kOffer, row.keys)}));
    // Waits for every closing question but the last, so that the n answers the last one. For
    // CursorUp the loop runs once and the n goes to the second question; for a plain key it does
    // not run.
    for (int shown = 1; shown < row.closingQuestions; ++shown) ASSERT_TRUE(kavrel.expect(kAnother));
    ASSERT_TRUE(play(kavrel, {key(kAnother, "n")}));
    ASSERT_TRUE(kavrel.finish());
    EXPECT_EQ(kavrel.exit(), Exit::withStatus(0));
    EXPECT_EQ(kavrel.transcript(),
              join({kQuarterTyped, kQuarterUpToOffer}) + repeated(kAnother, row.closingQuestions));
}

// Ctrl+C is an ordinary key at the offer: the run goes on to the closing question and ends with
// status 0, not by SIGINT. The three bytes of CursorUp or F1 must be taken as one key. Read
// singly, the first would decline the offer and the other two would each answer a closing
// question, which would make three questions, not two.
INSTANTIATE_TEST_SUITE_P(
    Keys, KavrelOffer,
    testing::Values(OfferAnswer{"n", "n", 1}, OfferAnswer{"N", "N", 1},
                    OfferAnswer{"Enter", "\r", 1}, OfferAnswer{"CtrlC", "\x03", 1},
                    OfferAnswer{"Escape", "\x1b", 1}, OfferAnswer{"Digit", "1", 1},
                    OfferAnswer{"CursorUp", "\x1b[A", 2}, OfferAnswer{"F1", "\x1bOP", 2}),
    [](const testing::TestParamInfo<OfferAnswer>& info) { return std::string{info.param.name}; });

// The y to the first offer must not carry over: the inverse of 2 is shown as 0.50 and the offer is
// made afresh. At the closing question x and Ctrl+C neither end the run nor start a calculation,
// so the question stands three times before the y is taken.
TEST(Kavrel, SecondCalculationStartsWithFractionsOff) {
    const Session kavrel =
        runSession(Program::kavrel, {line(kOrderPrompt, "1\n"), line("1, 1: ", "4\n"),
                                     key(kOffer, "y"), key(kAnother, "x"), key(kAnother, "\x03"),
                                     key(kAnother, "y"), line(kOrderPrompt, "1\n"),
                                     line("1, 1: ", "2\n"), key(kOffer, "n"), key(kAnother, "n")});
    ASSERT_TRUE(kavrel.played);
    EXPECT_EQ(kavrel.exit, Exit::withStatus(0));
    EXPECT_EQ(kavrel.transcript, join({kQuarterTyped, kQuarterUpToOffer, kQuarterAsFraction,
                                       kAnother, kAnother, kAnother,
                                       "Enter size of matrix:\n"
                                       "1\n"
                                       "Enter matrix:\n"
                                       "1, 1: 2\n"
                                       "\n"
                                       "Source matrix:\n"
                                       "   2.00 \n"
                                       "\n"
                                       "\n"
                                       "determ=2.000\n"
                                       "\n"
                                       "Determ*(Matrix ^ -1):\n"
                                       "   1.00 \n"
                                       "\n"
                                       "\n"
                                       "Matrix ^ -1:\n"
                                       "   0.50 \n"
                                       "\n"
                                       "Convert fractions(0.5 -> 1/2)(Y/N)?\n"
                                       "Calculate another(Y/N)?\n"}));
}

// The y and the n come from the terminal although standard input is a file. The numbers are not
// typed, so the terminal echoes none of them and the transcript opens differently from the typed
// one; from the echoed matrix on, the two are the same.
TEST(Kavrel, NumbersFromAFileAndTheAnswersFromTheTerminal) {
    const Session kavrel = runSession(Program::kavrel, {key(kOffer, "y"), key(kAnother, "n")},
                                      {.input = Input::file, .inputText = "2\n1\n2\n3\n4\n"});
    ASSERT_TRUE(kavrel.played);
    EXPECT_EQ(kavrel.exit, Exit::withStatus(0));
    EXPECT_EQ(kavrel.transcript, join({kReadOneToFour, kKavrelOneToFour}));
}

// A bad word discards the rest of its line: were the 2 after x1 kept, it would become the order
// and the 1 typed next an entry. The words nan and -inf get a message of their own, and the same
// entry is asked for again without repeating the heading.
TEST(Kavrel, MessagesGoToStandardErrorApartFromTheDialogue) {
    // Without this pipe the messages would appear on the terminal, in the middle of the
    // transcript.
    PtySession kavrel{Program::kavrel, {.errors = Output::pipe}};
    ASSERT_TRUE(play(kavrel, {line(kOrderPrompt, "x1 2\n"), line(kOrderPrompt, "1\n"),
                              line("1, 1: ", "nan\n"), line("1, 1: ", "-inf\n"),
                              line("1, 1: ", "4\n"), key(kOffer, "n"), key(kAnother, "n")}));
    ASSERT_TRUE(kavrel.finish());
    EXPECT_EQ(kavrel.exit(), Exit::withStatus(0));
    EXPECT_EQ(kavrel.errors(),
              "Not a number: x1\n"
              "Not a finite number: nan\n"
              "Not a finite number: -inf\n");
    // Each refusal shows here as nothing more than a repeated prompt.
    EXPECT_EQ(kavrel.transcript(), join({"Enter size of matrix:\n"
                                         "x1 2\n"
                                         "Enter size of matrix:\n"
                                         "1\n"
                                         "Enter matrix:\n"
                                         "1, 1: nan\n"
                                         "1, 1: -inf\n"
                                         "1, 1: 4\n",
                                         kQuarterUpToOffer, kAnother}));
}

// There is nowhere to read a key from, so nothing is played. Both questions are still printed, the
// first counts as declined, the second ends the run, and the status is 0.
TEST(Kavrel, WithoutTerminalDeclinesTheOfferAndEnds) {
    PtySession kavrel{Program::kavrel, withoutTerminal(Input::file, "1\n4\n")};
    ASSERT_TRUE(kavrel.finish());
    EXPECT_EQ(kavrel.exit(), Exit::withStatus(0));
    EXPECT_EQ(kavrel.output(), join({"Enter size of matrix:\n"
                                     "Enter matrix:\n"
                                     "1, 1: ",
                                     kQuarterUpToOffer, kAnother}));
    // Having no terminal to ask on is not reported as an error.
    EXPECT_EQ(kavrel.errors(), "");
}

// The same for both programs: the first prompt, then the end of the input named.
class EitherProgram : public testing::TestWithParam<Program> {};

// Here the input ends before an order is read, which is a failure with status 1. In the test above
// the matrix was complete, and the run ended with status 0.
TEST_P(EitherProgram, WithoutTerminalAndWithoutInputSaysTheInputEnded) {
    PtySession program{GetParam(), withoutTerminal(Input::devNull)};
    ASSERT_TRUE(program.finish());
    EXPECT_EQ(program.exit(), Exit::withStatus(1));
    EXPECT_EQ(program.output(), "Enter size of matrix:\n");
    EXPECT_EQ(program.errors(), std::string{nameOf(GetParam())} + ": input ended\n");
}

// The program's name becomes part of the test's name, so it has to stay within the characters
// GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(Programs, EitherProgram, testing::Values(Program::kavrel, Program::determ),
                         [](const auto& info) { return std::string{nameOf(info.param)}; });

}  // namespace
}  // namespace e2e
