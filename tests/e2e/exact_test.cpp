// Both programs in exact mode at a terminal: whole transcripts, typed as a person would.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// Sets the arguments alone; the other members of Setup keep their defaults, just as in a
// runSession call that passes no setup.
Setup exactly() {
    return {.arguments = {"--exact"}};
}

// What kavrel --exact prints for the matrix 1 2 / 3 4, from the echo to the closing question.
constexpr std::string_view kOneToFourExact =
    "\n"
    "Source matrix:\n"
    "      1       2 \n"
    "      3       4 \n"
    "\n"
    "\n"
    "determ=-2\n"
    "\n"
    "Determ*(Matrix ^ -1):\n"
    "      4      -2 \n"
    "     -3       1 \n"
    "\n"
    "\n"
    "Matrix ^ -1:\n"
    "     -2       1 \n"
    "    3/2    -1/2 \n"
    "\n"
    "Calculate another(Y/N)?\n";

TEST(KavrelExact, WorkedCalculationWithoutTheFractionOffer) {
    // One number is typed per prompt, so the entries appear in the transcript exactly as in
    // kTypedOneToFour. After the last entry the next awaited text is the closing question; no step
    // answers kOffer, because exact results are fractions already.
    const Session kavrel =
        runSession(Program::kavrel,
                   {line(kOrderPrompt, "2\n"), line("1, 1: ", "1\n"), line("1, 2: ", "2\n"),
                    line("2, 1: ", "3\n"), line("2, 2: ", "4\n"), key(kAnother, "n")},
                   exactly());
    // Checked first because a failure here carries the message of the prompt that did not show,
    // which says more than the differing transcript that follows from it.
    ASSERT_TRUE(kavrel.played);
    EXPECT_EQ(kavrel.exit, Exit::withStatus(0));
    // The determinant is 1*4 - 2*3 = -2. The table 4 -2 / -3 1 divided by it gives the inverse -2
    // 1 / 3/2 -1/2.
    EXPECT_EQ(kavrel.transcript, join({kTypedOneToFour, kOneToFourExact}));
}

// The Hilbert matrix of order 4, typed as fractions: wide cells widen their
// columns, and its inverse is all integers.
TEST(KavrelExact, HilbertMatrixOfOrderFour) {
    // Each line holds a whole row, so only the prompts for column 1 are waited for.
    const Session kavrel =
        runSession(Program::kavrel,
                   {line(kOrderPrompt, "4\n"), line("1, 1: ", "1 1/2 1/3 1/4\n"),
                    line("2, 1: ", "1/2 1/3 1/4 1/5\n"), line("3, 1: ", "1/3 1/4 1/5 1/6\n"),
                    line("4, 1: ", "1/4 1/5 1/6 1/7\n"), key(kAnother, "n")},
                   exactly());
    ASSERT_TRUE(kavrel.played);
    EXPECT_EQ(kavrel.exit, Exit::withStatus(0));
    // An ordinary cell is seven characters wide. 1/378000 and -1/50400 need eight, so in the
    // middle table each column is as wide as its widest entry and two spaces lie between columns,
    // while the other two tables keep the ordinary width. The tables agree with each other: 16
    // times the determinant 1/6048000 is 1/378000, the first entry of the middle one.
    EXPECT_EQ(kavrel.transcript,
              "Enter size of matrix:\n"
              "4\n"
              "Enter matrix:\n"
              "1, 1: 1 1/2 1/3 1/4\n"
              "1, 2: 1, 3: 1, 4: 2, 1: 1/2 1/3 1/4 1/5\n"
              "2, 2: 2, 3: 2, 4: 3, 1: 1/3 1/4 1/5 1/6\n"
              "3, 2: 3, 3: 3, 4: 4, 1: 1/4 1/5 1/6 1/7\n"
              "4, 2: 4, 3: 4, 4: \n"
              "Source matrix:\n"
              "      1     1/2     1/3     1/4 \n"
              "    1/2     1/3     1/4     1/5 \n"
              "    1/3     1/4     1/5     1/6 \n"
              "    1/4     1/5     1/6     1/7 \n"
              "\n"
              "\n"
              "determ=1/6048000\n"
              "\n"
              "Determ*(Matrix ^ -1):\n"
              "1/378000  -1/50400  1/25200  -1/43200 \n"
              "-1/50400    1/5040  -1/2240    1/3600 \n"
              " 1/25200   -1/2240   3/2800   -1/1440 \n"
              "-1/43200    1/3600  -1/1440    1/2160 \n"
              "\n"
              "\n"
              "Matrix ^ -1:\n"
              "     16    -120     240    -140 \n"
              "   -120    1200   -2700    1680 \n"
              "    240   -2700    6480   -4200 \n"
              "   -140    1680   -4200    2800 \n"
              "\n"
              "Calculate another(Y/N)?\n");
}

// Singular in exact arithmetic, though not in floats: determ=0 and straight
// to the closing question.
TEST(KavrelExact, DecimalsThatAreSingularGiveZero) {
    // The decimals are read as the fractions 1/10, 1/5, 3/10 and 3/5, and the determinant is
    // 1/10*3/5 - 1/5*3/10 = 3/50 - 3/50, exactly 0.
    const Session kavrel = runSession(Program::kavrel,
                                      {line(kOrderPrompt, "2\n"), line("1, 1: ", "0.1 0.2\n"),
                                       line("2, 1: ", "0.3 0.6\n"), key(kAnother, "n")},
                                      exactly());
    ASSERT_TRUE(kavrel.played);
    EXPECT_EQ(kavrel.exit, Exit::withStatus(0));
    // The echo shows the decimals as fractions in lowest terms, 0.6 as 3/5. With a determinant of
    // 0 both inverse tables are left out, along with the blank line that otherwise precedes the
    // closing question.
    EXPECT_EQ(kavrel.transcript,
              "Enter size of matrix:\n"
              "2\n"
              "Enter matrix:\n"
              "1, 1: 0.1 0.2\n"
              "1, 2: 2, 1: 0.3 0.6\n"
              "2, 2: \n"
              "Source matrix:\n"
              "   1/10     1/5 \n"
              "   3/10     3/5 \n"
              "\n"
              "\n"
              "determ=0\n"
              "Calculate another(Y/N)?\n");
}

// A zero denominator drops the rest of the line and asks the same entry
// again; so does a number beyond the limits, and a word that is no number as
// a whole ("1/x"), which is never taken in part.
TEST(KavrelExact, ZeroDenominatorAndLimitsAskTheSameEntryAgain) {
    // Each awaited text joins the reason to the repeated prompt, so a step passes only if both
    // appear in that order. The 7 after 3/0 must be dropped; if it were kept, it would become the
    // entry and no second prompt would follow. The literal with the minus sign is split before
    // 10007 because a hex escape takes in every hex digit after it, so \x92 would swallow the
    // number.
    const Session kavrel = runSession(
        Program::kavrel,
        {line(kOrderPrompt, "1\n"), line("1, 1: ", "3/0 7\n"),
         line("Division by zero: 3/0\n1, 1: ", "1e1001\n"),
         line("Out of range: 1e1001\n1, 1: ", "1/x\n"), line("Not a number: 1/x\n1, 1: ", "1\n"),
         key(kAnother, "y"), line(kOrderPrompt, "1\n"),
         line("1, 1: ",
              "\xe2\x88\x92"
              "10007\n"),
         key(kAnother, "n")},
        exactly());
    ASSERT_TRUE(kavrel.played);
    EXPECT_EQ(kavrel.exit, Exit::withStatus(0));
    // The typed minus is the three-byte UTF-8 sign, and the terminal shows it as typed; the echoed
    // matrix has the plain ASCII one, so the program took it for a minus. The key y leaves no
    // trace between the question and the next prompt, unlike typed lines. At order 1 the middle
    // table is always 1, here -10007 times -1/10007.
    EXPECT_EQ(kavrel.transcript,
              "Enter size of matrix:\n"
              "1\n"
              "Enter matrix:\n"
              "1, 1: 3/0 7\n"
              "Division by zero: 3/0\n"
              "1, 1: 1e1001\n"
              "Out of range: 1e1001\n"
              "1, 1: 1/x\n"
              "Not a number: 1/x\n"
              "1, 1: 1\n"
              "\n"
              "Source matrix:\n"
              "      1 \n"
              "\n"
              "\n"
              "determ=1\n"
              "\n"
              "Determ*(Matrix ^ -1):\n"
              "      1 \n"
              "\n"
              "\n"
              "Matrix ^ -1:\n"
              "      1 \n"
              "\n"
              "Calculate another(Y/N)?\n"
              "Enter size of matrix:\n"
              "1\n"
              "Enter matrix:\n"
              "1, 1: \xe2\x88\x92"
              "10007\n"
              "\n"
              "Source matrix:\n"
              " -10007 \n"
              "\n"
              "\n"
              "determ=-10007\n"
              "\n"
              "Determ*(Matrix ^ -1):\n"
              "      1 \n"
              "\n"
              "\n"
              "Matrix ^ -1:\n"
              "-1/10007 \n"
              "\n"
              "Calculate another(Y/N)?\n");
}

// An order whose exact matrix cannot be held is refused as in the default
// mode; order 0, which would be no matrix at all, is asked again.
TEST(KavrelExact, HugeOrderAndOrderZeroAreAskedAgain) {
    // Both refusals are awaited together with the repeated order prompt, which shows that the
    // program asks again instead of ending. Order 99999 would mean nearly ten thousand million
    // entries.
    const Session kavrel =
        runSession(Program::kavrel,
                   {line(kOrderPrompt, "99999\n"),
                    line("Not enough memory for a matrix of order 99999\n"
                         "Enter size of matrix:\n",
                         "0\n"),
                    line("Not a whole number of at least 1: 0\nEnter size of matrix:\n", "1\n"),
                    line("1, 1: ", "2\n"), key(kAnother, "n")},
                   exactly());
    ASSERT_TRUE(kavrel.played);
    EXPECT_EQ(kavrel.exit, Exit::withStatus(0));
    // No "Enter matrix:" follows either refused order, so both are turned down before any entry is
    // asked for.
    EXPECT_EQ(kavrel.transcript,
              "Enter size of matrix:\n"
              "99999\n"
              "Not enough memory for a matrix of order 99999\n"
              "Enter size of matrix:\n"
              "0\n"
              "Not a whole number of at least 1: 0\n"
              "Enter size of matrix:\n"
              "1\n"
              "Enter matrix:\n"
              "1, 1: 2\n"
              "\n"
              "Source matrix:\n"
              "      2 \n"
              "\n"
              "\n"
              "determ=2\n"
              "\n"
              "Determ*(Matrix ^ -1):\n"
              "      1 \n"
              "\n"
              "\n"
              "Matrix ^ -1:\n"
              "    1/2 \n"
              "\n"
              "Calculate another(Y/N)?\n");
}

TEST(DetermExact, WorkedCalculationOnAClearedScreen) {
    // All four numbers are typed at the first prompt, so no other entry prompt is waited for.
    const Session determ = runSession(
        Program::determ,
        {line(kOrderPrompt, "2\n"), line("1, 1: ", "1 2 3 4\n"), key(kAnother, "n")}, exactly());
    ASSERT_TRUE(determ.played);
    EXPECT_EQ(determ.exit, Exit::withStatus(0));
    // The three prompts answered in advance share one line, and the line break after them comes
    // before the echo. Unlike kavrel, determ clears the screen first and prints the determinant
    // alone, without the inverse tables.
    EXPECT_EQ(determ.transcript, join({kClear,
                                       "Enter size of matrix:\n"
                                       "2\n"
                                       "Enter matrix:\n"
                                       "1, 1: 1 2 3 4\n"
                                       "1, 2: 2, 1: 2, 2: \n"
                                       "Source matrix:\n"
                                       "      1       2 \n"
                                       "      3       4 \n"
                                       "\n"
                                       "determ=-2\n"
                                       "Calculate another(Y/N)?\n"}));
}

TEST(DetermExact, FractionsDecimalsAndAZeroDenominator) {
    // The first line fills 1, 1 and 1, 2; then 1/0 is refused at 2, 1 and the 9 behind it is
    // dropped. Entry 2, 1 is asked again, while the two numbers already read are kept.
    const Session determ =
        runSession(Program::determ,
                   {line(kOrderPrompt, "2\n"), line("1, 1: ", "1/3 0.5 1/0 9\n"),
                    line("Division by zero: 1/0\n2, 1: ", "2.5e-3 -6/4\n"), key(kAnother, "n")},
                   exactly());
    ASSERT_TRUE(determ.played);
    EXPECT_EQ(determ.exit, Exit::withStatus(0));
    // The refusal follows the prompt 2, 1 on the same line, since its number had been typed ahead.
    // 2.5e-3 is echoed as 1/400 and -6/4 as -3/2, so the determinant is 1/3*(-3/2) - 1/2*1/400 =
    // -1/2 - 1/800 = -401/800.
    EXPECT_EQ(determ.transcript, join({kClear,
                                       "Enter size of matrix:\n"
                                       "2\n"
                                       "Enter matrix:\n"
                                       "1, 1: 1/3 0.5 1/0 9\n"
                                       "1, 2: 2, 1: Division by zero: 1/0\n"
                                       "2, 1: 2.5e-3 -6/4\n"
                                       "2, 2: \n"
                                       "Source matrix:\n"
                                       "    1/3     1/2 \n"
                                       "  1/400    -3/2 \n"
                                       "\n"
                                       "determ=-401/800\n"
                                       "Calculate another(Y/N)?\n"}));
}

}  // namespace
}  // namespace e2e
