// --steps at a terminal: whole transcripts of both programs and both methods, and the option's
// errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// The determinant by the expansion along row 1, then the cofactors of the other rows, the
// cofactor matrix, its transpose and the inverse; the usual results follow.
TEST(KavrelSteps, ByCofactorsEveryCofactorAdjugateAndInverse) {
    // Only the arguments are set here, so the rest of the setup keeps its defaults, which give the
    // program a terminal: what is typed shows up in the transcript beside what is printed. The
    // cases further down that set input and output themselves read the streams separately. A bare
    // --steps selects the working by cofactors.
    PtySession session{Program::kavrel, {.arguments = {"--steps"}}};
    // Each step pairs a prompt with the text typed at it. A whole row is typed at the prompt for
    // its first entry, so the program finds the next two entries already there and prints their
    // prompts with no pause: after "1 2 3" comes "1, 2: 1, 3: 2, 1: ", and the script next answers
    // "2, 1: ". The reply to the last question is a single key with no newline.
    ASSERT_TRUE(
        play(session, {line(kOrderPrompt, "3\n"), line("1, 1: ", "1 2 3\n"),
                       line("2, 1: ", "4 5 6\n"), line("3, 1: ", "7 8 10\n"), key(kAnother, "n")}));
    // The exit status and the transcript are read only after the session has ended. ASSERT leaves
    // the test here if it has not, as a comparison with a partial transcript would only hide the
    // real failure.
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    // The cofactor matrix and its transpose differ in one pair of places only: C(1,2) = 2 and
    // C(2,1) = 4, while C(1,3) = C(3,1) = -3 and C(2,3) = C(3,2) = 6. That pair alone would show a
    // forgotten transposition, so keep it unequal if the matrix is changed. The inverse follows
    // from it: the adjugate has 4 in row 1 and column 2, and 4 divided by -3 is the -4/3 printed
    // there, both in the working and in the usual result.
    EXPECT_EQ(session.transcript(),
              join({"Enter size of matrix:\n"
                    "3\n"
                    "Enter matrix:\n"
                    "1, 1: 1 2 3\n"
                    "1, 2: 1, 3: 2, 1: 4 5 6\n"
                    "2, 2: 2, 3: 3, 1: 7 8 10\n"
                    "3, 2: 3, 3: \n",
                    "Source matrix:\n"
                    "      1       2       3 \n"
                    "      4       5       6 \n"
                    "      7       8      10 \n"
                    "\n"
                    "\n"
                    "Determinant by cofactors along row 1, C(i,j) = (-1)^(i+j)*M(i,j):\n"
                    "  det = 1*C(1,1) + 2*C(1,2) + 3*C(1,3)\n"
                    "  C(1,1) = +| 5   6 | = +(5*10 - 6*8) = 2\n"
                    "            | 8  10 |\n"
                    "  C(1,2) = -| 4   6 | = -(4*10 - 6*7) = 2\n"
                    "            | 7  10 |\n"
                    "  C(1,3) = +| 4  5 | = +(4*8 - 5*7) = -3\n"
                    "            | 7  8 |\n"
                    "  det = 1*2 + 2*2 + 3*(-3) = -3\n"
                    "\n"
                    "Cofactors of rows 2 to 3:\n"
                    "  C(2,1) = -| 2   3 | = -(2*10 - 3*8) = 4\n"
                    "            | 8  10 |\n"
                    "  C(2,2) = +| 1   3 | = +(1*10 - 3*7) = -11\n"
                    "            | 7  10 |\n"
                    "  C(2,3) = -| 1  2 | = -(1*8 - 2*7) = 6\n"
                    "            | 7  8 |\n"
                    "  C(3,1) = +| 2  3 | = +(2*6 - 3*5) = -3\n"
                    "            | 5  6 |\n"
                    "  C(3,2) = -| 1  3 | = -(1*6 - 3*4) = 6\n"
                    "            | 4  6 |\n"
                    "  C(3,3) = +| 1  2 | = +(1*5 - 2*4) = -3\n"
                    "            | 4  5 |\n"
                    "\n"
                    "Cofactor matrix, C(i,j) in row i and column j:\n"
                    "   2    2  -3\n"
                    "   4  -11   6\n"
                    "  -3    6  -3\n"
                    "\n"
                    "Adjugate, the transpose of the cofactor matrix:\n"
                    "   2    4  -3\n"
                    "   2  -11   6\n"
                    "  -3    6  -3\n"
                    "\n"
                    "Inverse, the adjugate divided by det = -3:\n"
                    "  -2/3  -4/3   1\n"
                    "  -2/3  11/3  -2\n"
                    "     1    -2   1\n"
                    "\n"
                    "determ=-3\n"
                    "\n"
                    "Determ*(Matrix ^ -1):\n"
                    "      2       4      -3 \n"
                    "      2     -11       6 \n"
                    "     -3       6      -3 \n"
                    "\n"
                    "\n"
                    "Matrix ^ -1:\n"
                    "   -2/3    -4/3       1 \n"
                    "   -2/3    11/3      -2 \n"
                    "      1      -2       1 \n"
                    "\n"
                    "Calculate another(Y/N)?\n"}));
}

// A zero in the first pivot's place: the rows are swapped, the swap changes the
// determinant's sign, and the right half of the last block is the inverse.
TEST(KavrelSteps, ByRowsASwapFirstThenGaussJordan) {
    // For this program the row method reduces [A | I] all the way to the identity, because it has
    // to deliver an inverse. The other program, given the same option, stops at a triangular
    // matrix.
    PtySession session{Program::kavrel, {.arguments = {"--steps=rows"}}};
    // Column 1 reads 0, 1, 4 from the top. The zero forces a swap, and the 1 above the 4 shows
    // which row is taken: the first one with a nonzero entry, not the one with the largest. Column
    // 2 repeats the point after the swap, where 2 is taken although 3 stands below it.
    ASSERT_TRUE(play(
        session, {line(kOrderPrompt, "3\n"), line("1, 1: ", "0 2 1\n"), line("2, 1: ", "1 1/2 3\n"),
                  line("3, 1: ", "4 5 6\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    // Operations that would change nothing are not printed: pivot 1 needs no scaling line, and the
    // row that already has 0 in column 1 gets no subtraction. In R3 <- R3 - 4*R1 the entries 5 and
    // 6 become 5 - 4*(1/2) = 3 and 6 - 4*3 = -6. One swap and the pivots 1, 2 and -15/2 give
    // (-1)*(-15) = 15, and the usual results agree: the inverse's first entry, -4/5, times 15 is
    // the -12 above it.
    EXPECT_EQ(
        session.transcript(),
        join({"Enter size of matrix:\n"
              "3\n"
              "Enter matrix:\n"
              "1, 1: 0 2 1\n"
              "1, 2: 1, 3: 2, 1: 1 1/2 3\n"
              "2, 2: 2, 3: 3, 1: 4 5 6\n"
              "3, 2: 3, 3: \n",
              "Source matrix:\n"
              "      0       2       1 \n"
              "      1     1/2       3 \n"
              "      4       5       6 \n"
              "\n"
              "\n"
              "Gauss-Jordan elimination on [A | I]:\n"
              "      0    2  1  |  1  0  0\n"
              "      1  1/2  3  |  0  1  0\n"
              "      4    5  6  |  0  0  1\n"
              "  Column 1: pivot 1 in row 2\n"
              "    R1 <-> R2\n"
              "    R3 <- R3 - 4*R1\n"
              "      1  1/2   3  |  0   1  0\n"
              "      0    2   1  |  1   0  0\n"
              "      0    3  -6  |  0  -4  1\n"
              "  Column 2: pivot 2 in row 2\n"
              "    R2 <- (1/2)*R2\n"
              "    R1 <- R1 - (1/2)*R2\n"
              "    R3 <- R3 - 3*R2\n"
              "      1  0   11/4  |  -1/4   1  0\n"
              "      0  1    1/2  |   1/2   0  0\n"
              "      0  0  -15/2  |  -3/2  -4  1\n"
              "  Column 3: pivot -15/2 in row 3\n"
              "    R3 <- (-2/15)*R3\n"
              "    R1 <- R1 - (11/4)*R3\n"
              "    R2 <- R2 - (1/2)*R3\n"
              "      1  0  0  |  -4/5  -7/15  11/30\n"
              "      0  1  0  |   2/5  -4/15   1/15\n"
              "      0  0  1  |   1/5   8/15  -2/15\n"
              "  Dividing a row by its pivot divides the determinant by that pivot, so the\n"
              "  determinant is the product of the pivots, its sign changed for each row swap:\n"
              "  det = (-1)^1 * 1*2*(-15/2) = 15\n"
              "  The left half is I, so the right half is the inverse.\n"
              "\n"
              "determ=15\n"
              "\n"
              "Determ*(Matrix ^ -1):\n"
              "    -12      -7    11/2 \n"
              "      6      -4       1 \n"
              "      3       8      -2 \n"
              "\n"
              "\n"
              "Matrix ^ -1:\n"
              "   -4/5   -7/15   11/30 \n"
              "    2/5   -4/15    1/15 \n"
              "    1/5    8/15   -2/15 \n"
              "\n"
              "Calculate another(Y/N)?\n"}));
}

// Fractions, a negative entry and a zero in row 1: every factor that is not a
// non-negative integer in parentheses.
TEST(DetermSteps, ByCofactorsOnAClearedScreen) {
    // The short option takes the default method, so -s must print the same kind of working as a
    // bare --steps does. A method can be chosen with the long spelling only.
    PtySession session{Program::determ, {.arguments = {"-s"}}};
    // Row 1 holds both a zero and a negative number, since the determinant is expanded along that
    // row and its entries become the factors of the sum. The 1/2 in row 2 puts a fraction inside a
    // minor, where it needs parentheses as a factor but none between the bars.
    ASSERT_TRUE(play(session,
                     {line(kOrderPrompt, "3\n"), line("1, 1: ", "2 0 -1\n"),
                      line("2, 1: ", "1/2 3 1\n"), line("3, 1: ", "4 1 5\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    // The expected text opens with the clear-screen sequence, which this program writes at a
    // terminal and leaves out when its output goes elsewhere, as the table of piped cases shows.
    // C(1,2) belongs to the zero entry, so it gets no line of its own and stays a symbol in the
    // final sum: 2*14 + (-1)*(-23/2) = 28 + 23/2 = 79/2. No other cofactors follow, because this
    // program reports the determinant alone.
    EXPECT_EQ(
        session.transcript(),
        join({kClear,
              "Enter size of matrix:\n"
              "3\n"
              "Enter matrix:\n"
              "1, 1: 2 0 -1\n"
              "1, 2: 1, 3: 2, 1: 1/2 3 1\n"
              "2, 2: 2, 3: 3, 1: 4 1 5\n"
              "3, 2: 3, 3: \n",
              "Source matrix:\n"
              "      2       0      -1 \n"
              "    1/2       3       1 \n"
              "      4       1       5 \n"
              "\n"
              "Determinant by cofactors along row 1, C(i,j) = (-1)^(i+j)*M(i,j):\n"
              "  A term whose entry is 0 is 0 whatever its cofactor, so that cofactor is not\n"
              "  worked out for the determinant.\n"
              "  det = 2*C(1,1) + 0*C(1,2) + (-1)*C(1,3)\n"
              "  C(1,1) = +| 3  1 | = +(3*5 - 1*1) = 14\n"
              "            | 1  5 |\n"
              "  C(1,3) = +| 1/2  3 | = +((1/2)*1 - 3*4) = -23/2\n"
              "            |   4  1 |\n"
              "  det = 2*14 + 0*C(1,2) + (-1)*(-23/2) = 79/2\n"
              "\n"
              "determ=79/2\n"
              "Calculate another(Y/N)?\n"}));
}

// Column 1's pivot is in row 3; the determinant is the diagonal's product, negated once.
TEST(DetermSteps, ByRowsToUpperTriangularForm) {
    // Only the determinant is wanted, so there is no identity to the right and the entries above a
    // pivot are left as they are. The pivots are not scaled to 1 either, and so remain on the
    // diagonal to be multiplied.
    PtySession session{Program::determ, {.arguments = {"--steps=rows"}}};
    // Column 1 reads 0, 0, 4, so the search for a pivot has to go past two rows. After the swap
    // nothing is left to clear below the 4, which covers a column whose only operation is the
    // swap.
    ASSERT_TRUE(play(
        session, {line(kOrderPrompt, "3\n"), line("1, 1: ", "0 2 1\n"), line("2, 1: ", "0 1/2 3\n"),
                  line("3, 1: ", "4 5 6\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    // As the pivot row is not scaled, the multiplier is the entry divided by the pivot: 2 / (1/2)
    // = 4, and 1 - 4*3 = -11 in the last place. One swap turns 4*(1/2)*(-11) = -22 into 22. The
    // sentence about the diagonal breaks before "swap:", because it fills 79 columns up to there
    // and would need 85 whole. The same matrix under --width=0, in the table below, prints it on
    // one line.
    EXPECT_EQ(session.transcript(), join({kClear,
                                          "Enter size of matrix:\n"
                                          "3\n"
                                          "Enter matrix:\n"
                                          "1, 1: 0 2 1\n"
                                          "1, 2: 1, 3: 2, 1: 0 1/2 3\n"
                                          "2, 2: 2, 3: 3, 1: 4 5 6\n"
                                          "3, 2: 3, 3: \n",
                                          "Source matrix:\n"
                                          "      0       2       1 \n"
                                          "      0     1/2       3 \n"
                                          "      4       5       6 \n"
                                          "\n"
                                          "Determinant by reduction to upper triangular form:\n"
                                          "  Column 1: pivot 4 in row 3\n"
                                          "    R1 <-> R3\n"
                                          "      4    5  6\n"
                                          "      0  1/2  3\n"
                                          "      0    2  1\n"
                                          "  Column 2: pivot 1/2 in row 2\n"
                                          "    R3 <- R3 - 4*R2\n"
                                          "      4    5    6\n"
                                          "      0  1/2    3\n"
                                          "      0    0  -11\n"
                                          "  Column 3: pivot -11 in row 3\n"
                                          "  The determinant is the product of the diagonal, its "
                                          "sign changed for each row\n"
                                          "  swap:\n"
                                          "  det = (-1)^1 * 4*(1/2)*(-11) = 22\n"
                                          "\n"
                                          "determ=22\n"
                                          "Calculate another(Y/N)?\n"}));
}

// The working in each form this program writes, without a terminal (the
// matrix piped in), exactly as printed: standard output alone.
struct Worked {
    // Shown with each failed check, as it is the only thing that tells which row of the table went
    // wrong.
    std::string what;
    // The two programs share the forms of the working but not what surrounds them: one goes on to
    // the cofactor matrix, the adjugate and the inverse, the other stops at the determinant.
    Program program;
    std::vector<std::string> arguments;
    // The order on the first line, then the rows of the matrix. No answer to the last question is
    // supplied, so the input simply ends there, and the program must still leave with status 0.
    std::string input;
    // Compared character for character, trailing blanks included. Input that does not come from a
    // terminal is not echoed, so the prompts run together as "1, 1: 1, 2: 2, 1: 2, 2: " with no
    // numbers between them, and no clear-screen sequence comes first.
    std::string output;
};

// Each row pins one form of the working. Four of them use the same matrix, 1 2 3 / 4 5 1/2 / 7 8
// 9, expanded along row 1, column 2 and row 2 and then by Sarrus's rule, and each must arrive at
// -33. Sarrus's sum, for one, is 45 + 7 + 96 - 105 - 4 - 72. Changing that matrix means working
// out all four again.
const std::vector<Worked>& workedCases() {
    // Built once, at the first call, and kept until the program ends, so the reference handed out
    // stays valid. The order of the rows carries no meaning. Two of them pin what happens when a
    // method cannot finish as usual: Sarrus's rule at order 2 says why and goes on by cofactors,
    // and a singular matrix still gets its adjugate, then a sentence in place of the inverse. Both
    // count as success, with status 0.
    static const std::vector<Worked> table = {
        {"a 1x1 minor is its value, never between bars",
         Program::kavrel,
         {"--steps"},
         "2\n1 -5\n3 1/2\n",
         "Enter size of matrix:\n"
         "Enter matrix:\n"
         "1, 1: 1, 2: 2, 1: 2, 2: \n"
         "Source matrix:\n"
         "      1      -5 \n"
         "      3     1/2 \n"
         "\n"
         "\n"
         "Determinant by cofactors along row 1, C(i,j) = (-1)^(i+j)*M(i,j):\n"
         "  det = 1*C(1,1) + (-5)*C(1,2)\n"
         "  C(1,1) = +(1/2) = 1/2\n"
         "  C(1,2) = -3 = -3\n"
         "  det = 1*(1/2) + (-5)*(-3) = 31/2\n"
         "\n"
         "Cofactors of row 2:\n"
         "  C(2,1) = -(-5) = 5\n"
         "  C(2,2) = +1 = 1\n"
         "\n"
         "Cofactor matrix, C(i,j) in row i and column j:\n"
         "  1/2  -3\n"
         "    5   1\n"
         "\n"
         "Adjugate, the transpose of the cofactor matrix:\n"
         "  1/2  5\n"
         "   -3  1\n"
         "\n"
         "Inverse, the adjugate divided by det = 31/2:\n"
         "   1/31  10/31\n"
         "  -6/31   2/31\n"
         "\n"
         "determ=31/2\n"
         "\n"
         "Determ*(Matrix ^ -1):\n"
         "    1/2       5 \n"
         "     -3       1 \n"
         "\n"
         "\n"
         "Matrix ^ -1:\n"
         "   1/31   10/31 \n"
         "  -6/31    2/31 \n"
         "\n"
         "Calculate another(Y/N)?\n"},
        {"a whole number and a fraction two blanks apart",
         Program::determ,
         {"--steps"},
         "3\n1 2 3\n4 5 1/2\n7 8 9\n",
         "Enter size of matrix:\n"
         "Enter matrix:\n"
         "1, 1: 1, 2: 1, 3: 2, 1: 2, 2: 2, 3: 3, 1: 3, 2: 3, 3: \n"
         "Source matrix:\n"
         "      1       2       3 \n"
         "      4       5     1/2 \n"
         "      7       8       9 \n"
         "\n"
         "Determinant by cofactors along row 1, C(i,j) = (-1)^(i+j)*M(i,j):\n"
         "  det = 1*C(1,1) + 2*C(1,2) + 3*C(1,3)\n"
         "  C(1,1) = +| 5  1/2 | = +(5*9 - (1/2)*8) = 41\n"
         "            | 8    9 |\n"
         "  C(1,2) = -| 4  1/2 | = -(4*9 - (1/2)*7) = -65/2\n"
         "            | 7    9 |\n"
         "  C(1,3) = +| 4  5 | = +(4*8 - 5*7) = -3\n"
         "            | 7  8 |\n"
         "  det = 1*41 + 2*(-65/2) + 3*(-3) = -33\n"
         "\n"
         "determ=-33\n"
         "Calculate another(Y/N)?\n"},
        {"along column 2",
         Program::determ,
         {"--along=column2"},
         "3\n1 2 3\n4 5 1/2\n7 8 9\n",
         "Enter size of matrix:\n"
         "Enter matrix:\n"
         "1, 1: 1, 2: 1, 3: 2, 1: 2, 2: 2, 3: 3, 1: 3, 2: 3, 3: \n"
         "Source matrix:\n"
         "      1       2       3 \n"
         "      4       5     1/2 \n"
         "      7       8       9 \n"
         "\n"
         "Determinant by cofactors along column 2, C(i,j) = (-1)^(i+j)*M(i,j):\n"
         "  det = 2*C(1,2) + 5*C(2,2) + 8*C(3,2)\n"
         "  C(1,2) = -| 4  1/2 | = -(4*9 - (1/2)*7) = -65/2\n"
         "            | 7    9 |\n"
         "  C(2,2) = +| 1  3 | = +(1*9 - 3*7) = -12\n"
         "            | 7  9 |\n"
         "  C(3,2) = -| 1    3 | = -(1*(1/2) - 3*4) = 23/2\n"
         "            | 4  1/2 |\n"
         "  det = 2*(-65/2) + 5*(-12) + 8*(23/2) = -33\n"
         "\n"
         "determ=-33\n"
         "Calculate another(Y/N)?\n"},
        {"along row 2, then the other cofactors",
         Program::kavrel,
         {"--along=row2"},
         "3\n1 2 3\n4 5 1/2\n7 8 9\n",
         "Enter size of matrix:\n"
         "Enter matrix:\n"
         "1, 1: 1, 2: 1, 3: 2, 1: 2, 2: 2, 3: 3, 1: 3, 2: 3, 3: \n"
         "Source matrix:\n"
         "      1       2       3 \n"
         "      4       5     1/2 \n"
         "      7       8       9 \n"
         "\n"
         "\n"
         "Determinant by cofactors along row 2, C(i,j) = (-1)^(i+j)*M(i,j):\n"
         "  det = 4*C(2,1) + 5*C(2,2) + (1/2)*C(2,3)\n"
         "  C(2,1) = -| 2  3 | = -(2*9 - 3*8) = 6\n"
         "            | 8  9 |\n"
         "  C(2,2) = +| 1  3 | = +(1*9 - 3*7) = -12\n"
         "            | 7  9 |\n"
         "  C(2,3) = -| 1  2 | = -(1*8 - 2*7) = 6\n"
         "            | 7  8 |\n"
         "  det = 4*6 + 5*(-12) + (1/2)*6 = -33\n"
         "\n"
         "The other cofactors:\n"
         "  C(1,1) = +| 5  1/2 | = +(5*9 - (1/2)*8) = 41\n"
         "            | 8    9 |\n"
         "  C(1,2) = -| 4  1/2 | = -(4*9 - (1/2)*7) = -65/2\n"
         "            | 7    9 |\n"
         "  C(1,3) = +| 4  5 | = +(4*8 - 5*7) = -3\n"
         "            | 7  8 |\n"
         "  C(3,1) = +| 2    3 | = +(2*(1/2) - 3*5) = -14\n"
         "            | 5  1/2 |\n"
         "  C(3,2) = -| 1    3 | = -(1*(1/2) - 3*4) = 23/2\n"
         "            | 4  1/2 |\n"
         "  C(3,3) = +| 1  2 | = +(1*5 - 2*4) = -3\n"
         "            | 4  5 |\n"
         "\n"
         "Cofactor matrix, C(i,j) in row i and column j:\n"
         "   41  -65/2  -3\n"
         "    6    -12   6\n"
         "  -14   23/2  -3\n"
         "\n"
         "Adjugate, the transpose of the cofactor matrix:\n"
         "     41    6   -14\n"
         "  -65/2  -12  23/2\n"
         "     -3    6    -3\n"
         "\n"
         "Inverse, the adjugate divided by det = -33:\n"
         "  -41/33  -2/11   14/33\n"
         "   65/66   4/11  -23/66\n"
         "    1/11  -2/11    1/11\n"
         "\n"
         "determ=-33\n"
         "\n"
         "Determ*(Matrix ^ -1):\n"
         "     41       6     -14 \n"
         "  -65/2     -12    23/2 \n"
         "     -3       6      -3 \n"
         "\n"
         "\n"
         "Matrix ^ -1:\n"
         " -41/33   -2/11   14/33 \n"
         "  65/66    4/11  -23/66 \n"
         "   1/11   -2/11    1/11 \n"
         "\n"
         "Calculate another(Y/N)?\n"},
        {"Sarrus's rule",
         Program::determ,
         {"--steps=sarrus"},
         "3\n1 2 3\n4 5 1/2\n7 8 9\n",
         "Enter size of matrix:\n"
         "Enter matrix:\n"
         "1, 1: 1, 2: 1, 3: 2, 1: 2, 2: 2, 3: 3, 1: 3, 2: 3, 3: \n"
         "Source matrix:\n"
         "      1       2       3 \n"
         "      4       5     1/2 \n"
         "      7       8       9 \n"
         "\n"
         "Determinant by Sarrus's rule, the first two columns written again to the right:\n"
         "    1  2    3  |  1  2\n"
         "    4  5  1/2  |  4  5\n"
         "    7  8    9  |  7  8\n"
         "  The products down to the right are added, those up to the right subtracted:\n"
         "  det = 1*5*9 + 2*(1/2)*7 + 3*4*8 - 3*5*7 - 1*(1/2)*8 - 2*4*9\n"
         "      = 45 + 7 + 96 - 105 - 4 - 72 = -33\n"
         "\n"
         "determ=-33\n"
         "Calculate another(Y/N)?\n"},
        {"Sarrus's rule, then every cofactor",
         Program::kavrel,
         {"--steps=sarrus"},
         "3\n1 2 3\n4 5 6\n7 8 10\n",
         "Enter size of matrix:\n"
         "Enter matrix:\n"
         "1, 1: 1, 2: 1, 3: 2, 1: 2, 2: 2, 3: 3, 1: 3, 2: 3, 3: \n"
         "Source matrix:\n"
         "      1       2       3 \n"
         "      4       5       6 \n"
         "      7       8      10 \n"
         "\n"
         "\n"
         "Determinant by Sarrus's rule, the first two columns written again to the right:\n"
         "    1  2   3  |  1  2\n"
         "    4  5   6  |  4  5\n"
         "    7  8  10  |  7  8\n"
         "  The products down to the right are added, those up to the right subtracted:\n"
         "  det = 1*5*10 + 2*6*7 + 3*4*8 - 3*5*7 - 1*6*8 - 2*4*10\n"
         "      = 50 + 84 + 96 - 105 - 48 - 80 = -3\n"
         "\n"
         "Cofactors, C(i,j) = (-1)^(i+j)*M(i,j):\n"
         "  C(1,1) = +| 5   6 | = +(5*10 - 6*8) = 2\n"
         "            | 8  10 |\n"
         "  C(1,2) = -| 4   6 | = -(4*10 - 6*7) = 2\n"
         "            | 7  10 |\n"
         "  C(1,3) = +| 4  5 | = +(4*8 - 5*7) = -3\n"
         "            | 7  8 |\n"
         "  C(2,1) = -| 2   3 | = -(2*10 - 3*8) = 4\n"
         "            | 8  10 |\n"
         "  C(2,2) = +| 1   3 | = +(1*10 - 3*7) = -11\n"
         "            | 7  10 |\n"
         "  C(2,3) = -| 1  2 | = -(1*8 - 2*7) = 6\n"
         "            | 7  8 |\n"
         "  C(3,1) = +| 2  3 | = +(2*6 - 3*5) = -3\n"
         "            | 5  6 |\n"
         "  C(3,2) = -| 1  3 | = -(1*6 - 3*4) = 6\n"
         "            | 4  6 |\n"
         "  C(3,3) = +| 1  2 | = +(1*5 - 2*4) = -3\n"
         "            | 4  5 |\n"
         "\n"
         "Cofactor matrix, C(i,j) in row i and column j:\n"
         "   2    2  -3\n"
         "   4  -11   6\n"
         "  -3    6  -3\n"
         "\n"
         "Adjugate, the transpose of the cofactor matrix:\n"
         "   2    4  -3\n"
         "   2  -11   6\n"
         "  -3    6  -3\n"
         "\n"
         "Inverse, the adjugate divided by det = -3:\n"
         "  -2/3  -4/3   1\n"
         "  -2/3  11/3  -2\n"
         "     1    -2   1\n"
         "\n"
         "determ=-3\n"
         "\n"
         "Determ*(Matrix ^ -1):\n"
         "      2       4      -3 \n"
         "      2     -11       6 \n"
         "     -3       6      -3 \n"
         "\n"
         "\n"
         "Matrix ^ -1:\n"
         "   -2/3    -4/3       1 \n"
         "   -2/3    11/3      -2 \n"
         "      1      -2       1 \n"
         "\n"
         "Calculate another(Y/N)?\n"},
        {"Sarrus's rule at order 2",
         Program::determ,
         {"--steps=sarrus"},
         "2\n1 2\n3 4\n",
         "Enter size of matrix:\n"
         "Enter matrix:\n"
         "1, 1: 1, 2: 2, 1: 2, 2: \n"
         "Source matrix:\n"
         "      1       2 \n"
         "      3       4 \n"
         "\n"
         "Sarrus's rule is for 3x3 determinants only; this matrix is of order 2, so the\n"
         "working by cofactors follows.\n"
         "\n"
         "Determinant by cofactors along row 1, C(i,j) = (-1)^(i+j)*M(i,j):\n"
         "  det = 1*C(1,1) + 2*C(1,2)\n"
         "  C(1,1) = +4 = 4\n"
         "  C(1,2) = -3 = -3\n"
         "  det = 1*4 + 2*(-3) = -2\n"
         "\n"
         "determ=-2\n"
         "Calculate another(Y/N)?\n"},
        {"the adjugate of a singular matrix",
         Program::kavrel,
         {"--steps"},
         "2\n1 2\n2 4\n",
         "Enter size of matrix:\n"
         "Enter matrix:\n"
         "1, 1: 1, 2: 2, 1: 2, 2: \n"
         "Source matrix:\n"
         "      1       2 \n"
         "      2       4 \n"
         "\n"
         "\n"
         "Determinant by cofactors along row 1, C(i,j) = (-1)^(i+j)*M(i,j):\n"
         "  det = 1*C(1,1) + 2*C(1,2)\n"
         "  C(1,1) = +4 = 4\n"
         "  C(1,2) = -2 = -2\n"
         "  det = 1*4 + 2*(-2) = 0\n"
         "\n"
         "Cofactors of row 2:\n"
         "  C(2,1) = -2 = -2\n"
         "  C(2,2) = +1 = 1\n"
         "\n"
         "Cofactor matrix, C(i,j) in row i and column j:\n"
         "   4  -2\n"
         "  -2   1\n"
         "\n"
         "Adjugate, the transpose of the cofactor matrix:\n"
         "   4  -2\n"
         "  -2   1\n"
         "\n"
         "  The determinant is 0: the matrix has no inverse.\n"
         "\n"
         "determ=0\n"
         "Calculate another(Y/N)?\n"},
        {"sums and minors broken at 40 columns",
         Program::determ,
         {"--steps", "--width=40"},
         "4\n2 0 1 3\n1 2 3 1\n4 5 6 0\n7 8 10 1\n",
         "Enter size of matrix:\n"
         "Enter matrix:\n"
         "1, 1: 1, 2: 1, 3: 1, 4: 2, 1: 2, 2: 2, 3: 2, 4: 3, 1: 3, 2: 3, 3: 3, 4: 4, 1: 4, 2: 4, "
         "3: 4, 4: \n"
         "Source matrix:\n"
         "      2       0       1       3 \n"
         "      1       2       3       1 \n"
         "      4       5       6       0 \n"
         "      7       8      10       1 \n"
         "\n"
         "Determinant by cofactors along row 1,\n"
         "C(i,j) = (-1)^(i+j)*M(i,j):\n"
         "  A term whose entry is 0 is 0 whatever\n"
         "  its cofactor, so that cofactor is not\n"
         "  worked out for the determinant.\n"
         "  det = 2*C(1,1) + 0*C(1,2) + 1*C(1,3)\n"
         "        + 3*C(1,4)\n"
         "  C(1,1) = +| 2   3  1 |\n"
         "            | 5   6  0 |\n"
         "            | 8  10  1 |\n"
         "         = +(2*|  6  0 | - 3*| 5  0 |\n"
         "               | 10  1 |     | 8  1 |\n"
         "             + 1*| 5   6 |)\n"
         "                 | 8  10 |\n"
         "         = +(2*(6*1 - 0*10)\n"
         "             - 3*(5*1 - 0*8)\n"
         "             + 1*(5*10 - 6*8))\n"
         "         = +(2*6 - 3*5 + 1*2)\n"
         "         = -1\n"

         "  C(1,3) = +| 1  2  1 |\n"
         "            | 4  5  0 |\n"
         "            | 7  8  1 |\n"
         "         = +(1*| 5  0 | - 2*| 4  0 |\n"
         "               | 8  1 |     | 7  1 |\n"
         "             + 1*| 4  5 |)\n"
         "                 | 7  8 |\n"
         "         = +(1*(5*1 - 0*8)\n"
         "             - 2*(4*1 - 0*7)\n"
         "             + 1*(4*8 - 5*7))\n"
         "         = +(1*5 - 2*4 + 1*(-3))\n"
         "         = -6\n"
         "  C(1,4) = -| 1  2   3 |\n"
         "            | 4  5   6 |\n"
         "            | 7  8  10 |\n"
         "         = -(1*| 5   6 | - 2*| 4   6 |\n"
         "               | 8  10 |     | 7  10 |\n"
         "             + 3*| 4  5 |)\n"
         "                 | 7  8 |\n"
         "         = -(1*(5*10 - 6*8)\n"
         "             - 2*(4*10 - 6*7)\n"
         "             + 3*(4*8 - 5*7))\n"
         "         = -(1*2 - 2*(-2) + 3*(-3))\n"
         "         = 3\n"
         "  det = 2*(-1) + 0*C(1,2) + 1*(-6) + 3*3\n"
         "      = 1\n"
         "\n"
         "determ=1\n"
         "Calculate another(Y/N)?\n"},
        {"[A | I] in groups of columns, the bar where it falls",
         Program::kavrel,
         {"--steps=rows", "--width=24"},
         "3\n0 2 1\n1 1/2 3\n4 5 6\n",
         "Enter size of matrix:\n"
         "Enter matrix:\n"
         "1, 1: 1, 2: 1, 3: 2, 1: 2, 2: 2, 3: 3, 1: 3, 2: 3, 3: \n"
         "Source matrix:\n"
         "      0       2       1 \n"
         "      1     1/2       3 \n"
         "      4       5       6 \n"
         "\n"
         "\n"
         "Gauss-Jordan elimination\n"
         "on [A | I]:\n"
         "    Columns 1 to 5:\n"
         "      0    2  1  |  1  0\n"
         "      1  1/2  3  |  0  1\n"
         "      4    5  6  |  0  0\n"
         "    Columns 6 to 6:\n"
         "      0\n"
         "      0\n"
         "      1\n"
         "  Column 1: pivot 1 in\n"
         "  row 2\n"
         "    R1 <-> R2\n"
         "    R3 <- R3 - 4*R1\n"
         "    Columns 1 to 4:\n"
         "      1  1/2   3  |  0\n"
         "      0    2   1  |  1\n"
         "      0    3  -6  |  0\n"
         "    Columns 5 to 6:\n"
         "       1  0\n"
         "       0  0\n"
         "      -4  1\n"
         "  Column 2: pivot 2 in\n"
         "  row 2\n"
         "    R2 <- (1/2)*R2\n"
         "    R1 <- R1 - (1/2)*R2\n"
         "    R3 <- R3 - 3*R2\n"
         "    Columns 1 to 3:\n"
         "      1  0   11/4\n"
         "      0  1    1/2\n"
         "      0  0  -15/2\n"
         "    Columns 4 to 6:\n"
         "      |  -1/4   1  0\n"
         "      |   1/2   0  0\n"
         "      |  -3/2  -4  1\n"
         "  Column 3: pivot -15/2\n"
         "  in row 3\n"
         "    R3 <- (-2/15)*R3\n"
         "    R1 <- R1 - (11/4)*R3\n"
         "    R2 <- R2 - (1/2)*R3\n"
         "    Columns 1 to 4:\n"
         "      1  0  0  |  -4/5\n"
         "      0  1  0  |   2/5\n"
         "      0  0  1  |   1/5\n"
         "    Columns 5 to 6:\n"
         "      -7/15  11/30\n"
         "      -4/15   1/15\n"
         "       8/15  -2/15\n"
         "  Dividing a row by its\n"
         "  pivot divides the\n"
         "  determinant by that\n"
         "  pivot, so the\n"
         "  determinant is the\n"
         "  product of the pivots,\n"
         "  its sign changed for\n"
         "  each row swap:\n"
         "  det = (-1)^1 * 1*2\n"
         "        *(-15/2) = 15\n"
         "  The left half is I, so\n"
         "  the right half is the\n"
         "  inverse.\n"
         "\n"
         "determ=15\n"
         "\n"
         "Determ*(Matrix ^ -1):\n"
         "    -12      -7    11/2 \n"
         "      6      -4       1 \n"
         "      3       8      -2 \n"
         "\n"
         "\n"
         "Matrix ^ -1:\n"
         "   -4/5   -7/15   11/30 \n"
         "    2/5   -4/15    1/15 \n"
         "    1/5    8/15   -2/15 \n"
         "\n"
         "Calculate another(Y/N)?\n"},
        {"exact results in groups of columns",
         Program::kavrel,
         {"--exact", "--width=20"},
         "3\n1 1/2 1/3\n1/2 1/3 1/4\n1/3 1/4 1/5\n",
         "Enter size of matrix:\n"
         "Enter matrix:\n"
         "1, 1: 1, 2: 1, 3: 2, 1: 2, 2: 2, 3: 3, 1: 3, 2: 3, 3: \n"
         "Source matrix:\n"
         "Columns 1 to 2:\n"
         "      1     1/2 \n"
         "    1/2     1/3 \n"
         "    1/3     1/4 \n"
         "Columns 3 to 3:\n"
         "    1/3 \n"
         "    1/4 \n"
         "    1/5 \n"
         "\n"
         "\n"
         "determ=1/2160\n"
         "\n"
         "Determ*(Matrix ^ -1):\n"
         "Columns 1 to 2:\n"
         "  1/240   -1/60 \n"
         "  -1/60    4/45 \n"
         "   1/72   -1/12 \n"
         "Columns 3 to 3:\n"
         "   1/72 \n"
         "  -1/12 \n"
         "   1/12 \n"
         "\n"
         "\n"
         "Matrix ^ -1:\n"
         "Columns 1 to 2:\n"
         "      9     -36 \n"
         "    -36     192 \n"
         "     30    -180 \n"
         "Columns 3 to 3:\n"
         "     30 \n"
         "   -180 \n"
         "    180 \n"
         "\n"
         "Calculate another(Y/N)?\n"},
        {"no line broken at width 0",
         Program::determ,
         {"--steps=rows", "--width=0"},
         "3\n0 2 1\n0 1/2 3\n4 5 6\n",
         "Enter size of matrix:\n"
         "Enter matrix:\n"
         "1, 1: 1, 2: 1, 3: 2, 1: 2, 2: 2, 3: 3, 1: 3, 2: 3, 3: \n"
         "Source matrix:\n"
         "      0       2       1 \n"
         "      0     1/2       3 \n"
         "      4       5       6 \n"
         "\n"
         "Determinant by reduction to upper triangular form:\n"
         "  Column 1: pivot 4 in row 3\n"
         "    R1 <-> R3\n"
         "      4    5  6\n"
         "      0  1/2  3\n"
         "      0    2  1\n"
         "  Column 2: pivot 1/2 in row 2\n"
         "    R3 <- R3 - 4*R2\n"
         "      4    5    6\n"
         "      0  1/2    3\n"
         "      0    0  -11\n"
         "  Column 3: pivot -11 in row 3\n"
         "  The determinant is the product of the diagonal, its sign changed for each row swap:\n"
         "  det = (-1)^1 * 4*(1/2)*(-11) = 22\n"
         "\n"
         "determ=22\n"
         "Calculate another(Y/N)?\n"},
    };
    // The width is a limit a line may reach exactly. At 40, "det = 2*(-1) + 0*C(1,2) + 1*(-6) +
    // 3*3" with its indent fills all 40 columns, and only "= 1" moves down. At 20, the exact
    // results take 8 columns an entry, so two fit and a third would need 24. In [A | I] the bar
    // travels with the first column on its right: it opens the group "Columns 4 to 6" and is
    // absent from "Columns 1 to 3". The prompts are not broken, not even the 96 columns of them at
    // order 4.
    return table;
}

// Runs each row of the table in a session of its own and compares the whole of standard output.
// There is no dialogue to play: the input is complete before the program starts, so the session
// only has to be waited for.
TEST(StepsForms, EachFormAsPrinted) {
    for (const Worked& row : workedCases()) {
        // The type is written with its namespace because the body of a TEST is a member of a class
        // derived from testing::Test, which has a private member named Setup to catch misspellings
        // of SetUp. The bare name would find that member instead of this type.
        e2e::Setup setup = withoutTerminal(Input::file, row.input);
        // Set after the call, since withoutTerminal is given only the kind of input and its text.
        // Without this line the program would run with no --steps and print no working.
        setup.arguments = row.arguments;
        PtySession session{row.program, setup};
        // A session that does not finish ends the whole test, so the rows after it are not tried.
        // A wrong status or text, checked with EXPECT below, lets the loop go on and report other
        // rows as well.
        ASSERT_TRUE(session.finish()) << row.what;
        EXPECT_EQ(session.exit(), Exit::withStatus(0)) << row.what;
        EXPECT_EQ(session.output(), row.output) << row.what;
    }
}

// A line --along names beyond the order typed: said on standard error, and
// the order asked again, as an order the exact mode cannot take is.
TEST(StepsForms, AlongBeyondTheOrderAsksTheOrderAgain) {
    // Both programs must treat the option alike, so the same input and the same expectations serve
    // for each.
    for (const Program program : {Program::kavrel, Program::determ}) {
        // The 3 is the order that column 4 does not fit, and the 4 after it answers the repeated
        // question. The refused order must use up its own line and nothing more: if the program
        // went on to read a matrix of order 3, the 4 would become its first entry and all the rows
        // would shift.
        e2e::Setup setup =
            withoutTerminal(Input::file, "3\n4\n1 2 3 4\n5 6 7 8\n9 10 11 12\n1 0 0 2\n");
        // The option itself is well formed, so it cannot be refused on the command line. Whether
        // column 4 exists is known only once an order has been read.
        setup.arguments = {"--along=column4"};
        PtySession session{program, setup};
        ASSERT_TRUE(session.finish());
        // Asking again is not a failure: once a fitting order is given, the run ends with status 0
        // like any other.
        EXPECT_EQ(session.exit(), Exit::withStatus(0));
        // The whole of standard error is compared, so the message must come once, for order 3, and
        // not again after order 4 is accepted. It carries no program name, unlike the messages
        // about the command line further down.
        EXPECT_EQ(session.errors(),
                  "--along names a line beyond the order: column 4 of a matrix of order 3\n");
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the output begins with this text. The two questions stand directly one after
        // the other because the input is not echoed and the complaint goes to standard error. Had
        // order 3 been accepted, "Enter matrix:" would be the second line.
        EXPECT_EQ(session.output().rfind("Enter size of matrix:\nEnter size of matrix:\n", 0), 0u)
            << session.output();
        // Pieces of the output are looked for instead of the whole, since the two programs print
        // different things after the determinant.
        EXPECT_NE(session.output().find("Determinant by cofactors along column 4,"),
                  std::string::npos);
        // The factors are the fourth entries of the four rows, 4, 8, 12 and 2, taken from the top.
        // This shows that the option kept its value through the refused order and that the rows
        // were read from the right line on.
        EXPECT_NE(session.output().find("  det = 4*C(1,4) + 8*C(2,4) + 12*C(3,4) + 2*C(4,4)\n"),
                  std::string::npos)
            << session.output();
    }
}

// A command line --steps cannot obey: the reason, a pointer to --help and
// status 2, before anything is asked.
struct Refused {
    // The words of the command line after the program's name, one string for each. "--along=row 2"
    // is therefore a single argument with a blank inside, while "--steps" and "rows" are two.
    std::vector<std::string> arguments;
    // One or two lines, without the newline at the end. The test adds the name in front and the
    // pointer to --help behind, so that one row serves both programs.
    std::string reason;  // the lines after "PROGRAM: "
};

// Covers the options --steps, --along and --width with bad values, words out of place and
// combinations that contradict each other. Each is answered with one reason, even where the
// command line holds further options, as with --check beside --along and --steps=sarrus.
TEST(StepsOption, RefusesAnUnknownMethodLikeAnUnknownOption) {
    // Values must match exactly: "cofactor" is not completed to "cofactors", "Rows" is not taken
    // for "rows", and an empty value does not mean the default. The hint about "=" needs two
    // things at once, a method's name as the operand and the steps switched on: "-es rows" gets
    // it, "-e rows" and "--steps bogus" do not. A width counts as given even when it is 0, so
    // --width=0 is refused beside --format=markdown. In "-s=rows" the letters after the dash are
    // read one by one, which makes "=" the option that is unknown.
    const std::vector<Refused> rows = {
        {{"--steps=bogus"},
         "invalid argument 'bogus' for '--steps'\nValid arguments are 'cofactors', 'rows' and "
         "'sarrus'."},
        {{"--steps="},
         "invalid argument '' for '--steps'\nValid arguments are 'cofactors', 'rows' and "
         "'sarrus'."},
        {{"-e", "--steps=cofactor"},
         "invalid argument 'cofactor' for '--steps'\nValid arguments are 'cofactors', 'rows' and "
         "'sarrus'."},
        {{"--steps=Rows"},
         "invalid argument 'Rows' for '--steps'\nValid arguments are 'cofactors', 'rows' and "
         "'sarrus'."},
        // The method goes after "=": a separate word is an operand, and a
        // method's name there is told the spelling.
        {{"--steps", "rows"},
         "unexpected operand 'rows'\nTo choose the method of the steps, write '--steps=rows'."},
        {{"--steps", "cofactors"},
         "unexpected operand 'cofactors'\nTo choose the method of the steps, write "
         "'--steps=cofactors'."},
        {{"--steps", "sarrus"},
         "unexpected operand 'sarrus'\nTo choose the method of the steps, write "
         "'--steps=sarrus'."},
        {{"-s", "rows"},
         "unexpected operand 'rows'\nTo choose the method of the steps, write '--steps=rows'."},
        {{"-es", "rows"},
         "unexpected operand 'rows'\nTo choose the method of the steps, write '--steps=rows'."},
        // Only a method's name is told so.
        {{"--steps", "bogus"}, "unexpected operand 'bogus'"},
        {{"-e", "rows"}, "unexpected operand 'rows'"},
        // --along: a row or a column, numbered from 1; not for the row method.
        {{"--along=row0"},
         "invalid argument 'row0' for '--along'\nWrite rowK or columnK, K a row or column of the "
         "matrix: --along=row2."},
        {{"--along=line2"},
         "invalid argument 'line2' for '--along'\nWrite rowK or columnK, K a row or column of the "
         "matrix: --along=row2."},
        {{"--along=row 2"},
         "invalid argument 'row 2' for '--along'\nWrite rowK or columnK, K a row or column of the "
         "matrix: --along=row2."},
        {{"--along=column-1"},
         "invalid argument 'column-1' for '--along'\nWrite rowK or columnK, K a row or column of "
         "the matrix: --along=row2."},
        {{"--steps=rows", "--along=row2"},
         "option '--along' is for the working by cofactors, not rows"},
        // Combinations that cannot be honoured, in either order.
        {{"--steps=sarrus", "--along=column2"},
         "option '--along' is for the working by cofactors, not Sarrus's rule"},
        {{"--along=row3", "--steps=sarrus", "--check"},
         "option '--along' is for the working by cofactors, not Sarrus's rule"},
        {{"--width=40", "--format=latex"},
         "option '--width' is for text; a write-up is laid out where it is typeset"},
        {{"--steps", "--format=markdown", "--width=0"},
         "option '--width' is for text; a write-up is laid out where it is typeset"},
        {{"--width=60"},
         "option '--width' is for the working and the exact results; add '--exact'"},
        {{"--along"}, "option '--along' requires an argument"},
        // --width: a number of columns, 0 for none.
        {{"--width=-1"},
         "invalid argument '-1' for '--width'\nWrite the number of columns, or 0 never to break "
         "a line: --width=80."},
        {{"--width=80x"},
         "invalid argument '80x' for '--width'\nWrite the number of columns, or 0 never to break "
         "a line: --width=80."},
        {{"--width=99999999"},
         "invalid argument '99999999' for '--width'\nWrite the number of columns, or 0 never to "
         "break a line: --width=80."},
        // -s takes no method.
        {{"-s=rows"}, "invalid option -- '='"},
    };
    for (const Program program : {Program::kavrel, Program::determ}) {
        // Made a std::string so that the + signs in the expected message below join text.
        const std::string name{nameOf(program)};
        for (const Refused& row : rows) {
            // Input is a terminal on which nothing is typed, so a program that wrongly went on to
            // ask would be left waiting, not ended by the end of a file. The two output streams go
            // to pipes of their own, which lets the test tell what was said on each.
            PtySession session{program,
                               {.input = Input::terminal,
                                .output = Output::pipe,
                                .errors = Output::pipe,
                                .arguments = row.arguments}};
            ASSERT_TRUE(session.finish());
            // Status 2 sets a command line that cannot be obeyed apart from a normal run, which
            // ends with 0 in the other tests. The reason is printed with a failure because it
            // identifies the row.
            EXPECT_EQ(session.exit(), Exit::withStatus(2)) << row.reason;
            // A refused command line must leave standard output empty, with not even the first
            // question on it, so that a reader of the output does not take a complaint for a
            // result.
            EXPECT_EQ(session.output(), "") << row.reason;
            // With both output streams in pipes, only something written to the terminal itself
            // could appear here, so this also rules out a screen cleared before the options were
            // checked.
            EXPECT_EQ(session.transcript(), "") << row.reason;
            // For a reason of two lines the complete message has three: the name with the first
            // line of the reason, the second line, and the pointer to --help, which names the
            // program again. Comparing the whole text also catches a second complaint about the
            // same command line.
            EXPECT_EQ(session.errors(), name + ": " + row.reason + "\nTry '" + name +
                                            " --help' for more information.\n");
        }
    }
}

// Asking for help is a request that succeeds: the text goes to standard output and the status is
// 0, where a refused option writes to standard error and ends with 2.
TEST(StepsOption, HelpNamesTheOptionAndItsMethods) {
    for (const Program program : {Program::kavrel, Program::determ}) {
        // The same setup as for the refusals, with nothing typed: the help has to be printed and
        // the program ended without a question asked.
        PtySession session{program,
                           {.input = Input::terminal,
                            .output = Output::pipe,
                            .errors = Output::pipe,
                            .arguments = {"--help"}}};
        ASSERT_TRUE(session.finish());
        EXPECT_EQ(session.exit(), Exit::withStatus(0));
        // Only fragments are required, so the help may be reworded or laid out anew around them.
        // "sarrus" is looked for apart from "cofactors (the default), rows or", which leaves the
        // text free to break the line between the two. Each missing fragment is reported by
        // itself, and the loop goes on to the next.
        for (const char* text :
             {"-s, --steps[=METHOD]", "cofactors (the default), rows or", "sarrus", "--steps=rows",
              "--along=LINE", "--along=column2", "--width=N"})
            EXPECT_NE(session.output().find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace e2e
