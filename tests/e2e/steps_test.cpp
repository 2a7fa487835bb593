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
    PtySession session{Program::kavrel, {.arguments = {"--steps"}}};
    ASSERT_TRUE(
        play(session, {line(kOrderPrompt, "3\n"), line("1, 1: ", "1 2 3\n"),
                       line("2, 1: ", "4 5 6\n"), line("3, 1: ", "7 8 10\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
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
    PtySession session{Program::kavrel, {.arguments = {"--steps=rows"}}};
    ASSERT_TRUE(play(
        session, {line(kOrderPrompt, "3\n"), line("1, 1: ", "0 2 1\n"), line("2, 1: ", "1 1/2 3\n"),
                  line("3, 1: ", "4 5 6\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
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
    PtySession session{Program::determ, {.arguments = {"-s"}}};
    ASSERT_TRUE(play(session,
                     {line(kOrderPrompt, "3\n"), line("1, 1: ", "2 0 -1\n"),
                      line("2, 1: ", "1/2 3 1\n"), line("3, 1: ", "4 1 5\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    EXPECT_EQ(session.transcript(),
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
                    "  det = 2*C(1,1) + 0*C(1,2) + (-1)*C(1,3)\n"
                    "  C(1,1) = +| 3  1 | = +(3*5 - 1*1) = 14\n"
                    "            | 1  5 |\n"
                    "  C(1,2) = -| 1/2  1 | = -((1/2)*5 - 1*4) = 3/2\n"
                    "            |   4  5 |\n"
                    "  C(1,3) = +| 1/2  3 | = +((1/2)*1 - 3*4) = -23/2\n"
                    "            |   4  1 |\n"
                    "  det = 2*14 + 0*(3/2) + (-1)*(-23/2) = 79/2\n"
                    "\n"
                    "determ=79/2\n"
                    "Calculate another(Y/N)?\n"}));
}

// Column 1's pivot is in row 3; the determinant is the diagonal's product, negated once.
TEST(DetermSteps, ByRowsToUpperTriangularForm) {
    PtySession session{Program::determ, {.arguments = {"--steps=rows"}}};
    ASSERT_TRUE(play(
        session, {line(kOrderPrompt, "3\n"), line("1, 1: ", "0 2 1\n"), line("2, 1: ", "0 1/2 3\n"),
                  line("3, 1: ", "4 5 6\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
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

// A command line --steps cannot obey: the reason, a pointer to --help and
// status 2, before anything is asked.
struct Refused {
    std::vector<std::string> arguments;
    std::string reason;  // the lines after "PROGRAM: "
};

TEST(StepsOption, RefusesAnUnknownMethodLikeAnUnknownOption) {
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
        const std::string name{nameOf(program)};
        for (const Refused& row : rows) {
            PtySession session{program,
                               {.input = Input::terminal,
                                .output = Output::pipe,
                                .errors = Output::pipe,
                                .arguments = row.arguments}};
            ASSERT_TRUE(session.finish());
            EXPECT_EQ(session.exit(), Exit::withStatus(2)) << row.reason;
            EXPECT_EQ(session.output(), "") << row.reason;
            EXPECT_EQ(session.transcript(), "") << row.reason;
            EXPECT_EQ(session.errors(), name + ": " + row.reason + "\nTry '" + name +
                                            " --help' for more information.\n");
        }
    }
}

TEST(StepsOption, HelpNamesTheOptionAndItsMethods) {
    for (const Program program : {Program::kavrel, Program::determ}) {
        PtySession session{program,
                           {.input = Input::terminal,
                            .output = Output::pipe,
                            .errors = Output::pipe,
                            .arguments = {"--help"}}};
        ASSERT_TRUE(session.finish());
        EXPECT_EQ(session.exit(), Exit::withStatus(0));
        for (const char* text :
             {"-s, --steps[=METHOD]", "cofactors (the default), rows or", "sarrus", "--steps=rows",
              "--along=LINE", "--along=column2", "--width=N"})
            EXPECT_NE(session.output().find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace e2e
