// --eigen in both programs: A - λI, det(A - λI) worked out, the eigenvalues and eigenvectors, at a
// terminal and from a pipe, and the options it cannot be combined with.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e::eigen {
namespace {

// The lower triangular matrix with the diagonal 2, 3, 6: the roots are the
// diagonal, and each row reduction needs a swap, a scaling or both.
TEST(DetermEigen, StepsOnAClearedScreen) {
    // Plain --steps goes together with --eigen; its forms with a value, such as --steps=rows, are
    // refused in a test further down.
    PtySession session{Program::determ, {.arguments = {"--eigen", "--steps"}}};
    // Only the first prompt of each row is waited for. The three numbers of a line answer three
    // prompts, so those for columns 2 and 3 appear without further typing, and the transcript runs
    // them together as "1, 2: 1, 3: 2, 1: ".
    ASSERT_TRUE(
        play(session, {line(kOrderPrompt, "3\n"), line("1, 1: ", "2 0 0\n"),
                       line("2, 1: ", "1 3 0\n"), line("3, 1: ", "4 5 6\n"), key(kAnother, "n")}));
    // The whole transcript is compared below, so the program must have ended first; output still
    // to come would make the comparison fail.
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    // The numbers can be checked by hand. Only the first cofactor counts, as row 1 is 2 - λ, 0, 0:
    // (2 - λ)*(λ^2 - 9λ + 18) = -λ^3 + 11λ^2 - 36λ + 36. For λ = 2 the reduced rows say x1 = 4*x3
    // and x2 = -4*x3, which with x3 = 1 gives (4, -4, 1). For λ = 3 they say x1 = 0 and x2 =
    // -3/5*x3, so x3 = 1 gives (0, -3/5, 1), and the vector is expected multiplied by 5, in whole
    // numbers, as (0, -3, 5).
    EXPECT_EQ(
        session.transcript(),
        join({kClear,
              "Enter size of matrix:\n"
              "3\n"
              "Enter matrix:\n"
              "1, 1: 2 0 0\n"
              "1, 2: 1, 3: 2, 1: 1 3 0\n"
              "2, 2: 2, 3: 3, 1: 4 5 6\n"
              "3, 2: 3, 3: \n",
              "Source matrix:\n"
              "      2       0       0 \n"
              "      1       3       0 \n"
              "      4       5       6 \n"
              "\n"
              "A - λI:\n"
              "    2-λ       0       0 \n"
              "      1     3-λ       0 \n"
              "      4       5     6-λ \n"
              "\n"
              "det(A - λI) by cofactors along row 1, C(1,j) = (-1)^(1+j)*M(1,j):\n"
              "  det = (2 - λ)*C(1,1) + 0*C(1,2) + 0*C(1,3)\n"
              "  C(1,1) = +| 3-λ    0 |\n"
              "            |   5  6-λ |\n"
              "         = +((3 - λ)*(6 - λ) - 0*5)\n"
              "         = +((λ^2 - 9λ + 18) - 0)\n"
              "         = λ^2 - 9λ + 18\n"
              "  C(1,2) = -| 1    0 |\n"
              "            | 4  6-λ |\n"
              "         = -(1*(6 - λ) - 0*4)\n"
              "         = -((6 - λ) - 0)\n"
              "         = λ - 6\n"
              "  C(1,3) = +| 1  3-λ |\n"
              "            | 4    5 |\n"
              "         = +(1*5 - (3 - λ)*4)\n"
              "         = +(5 - (12 - 4λ))\n"
              "         = 4λ - 7\n"
              "  det = (2 - λ)*(λ^2 - 9λ + 18) + 0*(λ - 6) + 0*(4λ - 7)\n"
              "      = -λ^3 + 11λ^2 - 36λ + 36\n"
              "\n"
              "Characteristic polynomial: det(A - λI) = -λ^3 + 11λ^2 - 36λ + 36\n"
              "\n"
              "Eigenvalues, the roots of the characteristic polynomial:\n"
              "  λ = 2, multiplicity 1\n"
              "  λ = 3, multiplicity 1\n"
              "  λ = 6, multiplicity 1\n"
              "\n"
              "Eigenvectors, a basis of the null space of A - λI for each rational eigenvalue:\n"
              "  λ = 2:\n"
              "    A - 2I to reduced row echelon form:\n"
              "        0  0  0\n"
              "        1  1  0\n"
              "        4  5  4\n"
              "    Column 1: pivot 1 in row 2\n"
              "      R1 <-> R2\n"
              "      R3 <- R3 - 4*R1\n"
              "        1  1  0\n"
              "        0  0  0\n"
              "        0  1  4\n"
              "    Column 2: pivot 1 in row 3\n"
              "      R2 <-> R3\n"
              "      R1 <- R1 - R2\n"
              "        1  0  -4\n"
              "        0  1   4\n"
              "        0  0   0\n"
              "    Column 3: no pivot, x3 is free\n"
              "    Each free variable set to 1 and the others to 0 gives one basis vector:\n"
              "    (4, -4, 1)\n"
              "  λ = 3:\n"
              "    A - 3I to reduced row echelon form:\n"
              "        -1  0  0\n"
              "         1  0  0\n"
              "         4  5  3\n"
              "    Column 1: pivot -1 in row 1\n"
              "      R1 <- (-1)*R1\n"
              "      R2 <- R2 - R1\n"
              "      R3 <- R3 - 4*R1\n"
              "        1  0  0\n"
              "        0  0  0\n"
              "        0  5  3\n"
              "    Column 2: pivot 5 in row 3\n"
              "      R2 <-> R3\n"
              "      R2 <- (1/5)*R2\n"
              "        1  0    0\n"
              "        0  1  3/5\n"
              "        0  0    0\n"
              "    Column 3: no pivot, x3 is free\n"
              "    Each free variable set to 1 and the others to 0 gives one basis vector:\n"
              "    (0, -3, 5)\n"
              "  λ = 6:\n"
              "    A - 6I to reduced row echelon form:\n"
              "        -4   0  0\n"
              "         1  -3  0\n"
              "         4   5  0\n"
              "    Column 1: pivot -4 in row 1\n"
              "      R1 <- (-1/4)*R1\n"
              "      R2 <- R2 - R1\n"
              "      R3 <- R3 - 4*R1\n"
              "        1   0  0\n"
              "        0  -3  0\n"
              "        0   5  0\n"
              "    Column 2: pivot -3 in row 2\n"
              "      R2 <- (-1/3)*R2\n"
              "      R3 <- R3 - 5*R2\n"
              "        1  0  0\n"
              "        0  1  0\n"
              "        0  0  0\n"
              "    Column 3: no pivot, x3 is free\n"
              "    Each free variable set to 1 and the others to 0 gives one basis vector:\n"
              "    (0, 0, 1)\n"
              "Calculate another(Y/N)?\n"}));
}

// One session of the table below. All rows run inside a single test, so what is added to each
// assertion's message to tell which row failed.
struct Piped {
    const char* what;
    Program program;
    // Everything the program gets to read: the order, the rows and perhaps an answer to the
    // closing question. The kavrel row ends in "n"; the determ rows stop after the matrix, so
    // there the input ends at the question, and that too must give status 0.
    std::string input;
    std::string output;  // from the echo on
};

std::vector<Piped> pipedCases() {
    // Each row leads to another kind of root. The first polynomial is (3 - λ)^2*(5 - λ); A - 3I
    // keeps the single row 1 0 2, so x2 and x3 are free and λ = 3 has two basis vectors. The
    // second has the discriminant 25 + 8 = 33, no square, so no root is rational and no vector is
    // worked out. The third is (λ - 1)*(λ^3 - 6), one rational root beside a cubic without any:
    // the vector for λ = 1 is given, the other roots only in decimals.
    return {
        {"a repeated root with a plane of eigenvectors, kavrel", Program::kavrel,
         "3\n3 0 0\n0 3 0\n1 0 5\nn",
         "Source matrix:\n"
         "      3       0       0 \n"
         "      0       3       0 \n"
         "      1       0       5 \n"
         "\n"
         "A - λI:\n"
         "    3-λ       0       0 \n"
         "      0     3-λ       0 \n"
         "      1       0     5-λ \n"
         "\n"
         "Characteristic polynomial: det(A - λI) = -λ^3 + 11λ^2 - 39λ + 45\n"
         "\n"
         "Eigenvalues, the roots of the characteristic polynomial:\n"
         "  λ = 3, multiplicity 2\n"
         "  λ = 5, multiplicity 1\n"
         "\n"
         "Eigenvectors, a basis of the null space of A - λI for each rational eigenvalue:\n"
         "  λ = 3: (0, 1, 0), (-2, 0, 1)\n"
         "  λ = 5: (0, 0, 1)\n"
         "Calculate another(Y/N)?\n"},
        {"two surds, determ", Program::determ, "2\n1 2\n3 4\n",
         "Source matrix:\n"
         "      1       2 \n"
         "      3       4 \n"
         "\n"
         "A - λI:\n"
         "    1-λ       2 \n"
         "      3     4-λ \n"
         "\n"
         "Characteristic polynomial: det(A - λI) = λ^2 - 5λ - 2\n"
         "\n"
         "Eigenvalues, the roots of the characteristic polynomial:\n"
         "  λ = (5 ± √33)/2, each of multiplicity 1 (the roots of λ^2 - 5λ - 2)\n"
         "\n"
         "Eigenvectors, a basis of the null space of A - λI for each rational eigenvalue:\n"
         "  No eigenvalue is rational: the eigenvectors are not worked out.\n"
         "Calculate another(Y/N)?\n"},
        {"a rational root and a cube root of 6 in decimals, determ", Program::determ,
         "4\n1 0 0 0\n0 0 1 0\n0 0 0 1\n2 6 0 0\n",
         "Source matrix:\n"
         "      1       0       0       0 \n"
         "      0       0       1       0 \n"
         "      0       0       0       1 \n"
         "      2       6       0       0 \n"
         "\n"
         "A - λI:\n"
         "    1-λ       0       0       0 \n"
         "      0      -λ       1       0 \n"
         "      0       0      -λ       1 \n"
         "      2       6       0      -λ \n"
         "\n"
         "Characteristic polynomial: det(A - λI) = λ^4 - λ^3 - 6λ + 6\n"
         "\n"
         "Eigenvalues, the roots of the characteristic polynomial:\n"
         "  λ = 1, multiplicity 1\n"
         "  The factor λ^3 - 6 has no rational roots. Its roots to 10 significant digits,\n"
         "  each part proven to lie within half a unit of its last digit:\n"
         "  λ ≈ 1.817120593, multiplicity 1\n"
         "  λ ≈ -0.9085602964 ± 1.573672595i, each of multiplicity 1\n"
         "\n"
         "Eigenvectors, a basis of the null space of A - λI for each rational eigenvalue:\n"
         "  λ = 1: (-5, 2, 2, 2)\n"
         "  The other eigenvalues are irrational or complex: their eigenvectors are not worked "
         "out.\n"
         "Calculate another(Y/N)?\n"},
    };
}

// A failed ASSERT leaves the whole test, so the rows after it are not run; a failed EXPECT lets
// the remaining rows go on.
TEST(EigenFromAPipe, EachCaseAsPrinted) {
    for (const Piped& row : pipedCases()) {
        e2e::Setup setup = withoutTerminal(Input::file, row.input);
        // The short spelling is used here and the long one in the test at a terminal, so both are
        // covered.
        setup.arguments = {"-E"};
        PtySession session{row.program, setup};
        ASSERT_TRUE(session.finish()) << row.what;
        EXPECT_EQ(session.exit(), Exit::withStatus(0)) << row.what;
        const std::string& out = session.output();
        // The prompts come before the echo in the same output. They are skipped, as this test is
        // about the results only.
        const std::size_t echo = out.find("Source matrix:");
        // This must be an ASSERT: substr throws std::out_of_range when it is given npos, which
        // would hide the output that the message prints here.
        ASSERT_NE(echo, std::string::npos) << row.what << "\n" << out;
        // The rest of the output is compared to its very end, so extra text after the closing
        // question fails as well.
        EXPECT_EQ(out.substr(echo), row.output) << row.what;
    }
}

TEST(EigenOption, RefusesWhatItCannotBeCombinedWith) {
    // Each row holds the arguments and the text expected between the last pair of quotes in the
    // message. The second row names two options, so it brings the inner quotes itself and the
    // message ends in '--check' and '--format'. That row also shows that -c is reported by its
    // long name. A value is part of the text where the value is what clashes, as in --check=rows,
    // since plain --check and plain --steps are accepted with --eigen; --along is named without
    // its value.
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        {{"--eigen", "--check=rows"}, "--check=rows"},
        {{"-c", "-E", "--format=latex"}, "--check' and '--format"},
        {{"--eigen", "--along=row2"}, "--along"},
        {{"--eigen", "--steps=rows"}, "--steps=rows"},
        {{"-E", "--steps=sarrus"}, "--steps=sarrus"},
    };
    // Both programs must refuse every row with the same words, apart from their own name.
    for (const Program program : {Program::kavrel, Program::determ}) {
        const std::string name{nameOf(program)};
        for (const auto& [arguments, other] : rows) {
            // The two outputs go into separate pipes, so that the error text can be compared alone
            // and standard output shown to be empty. No step is played: the program has to end
            // without any input.
            PtySession session{program,
                               {.input = Input::terminal,
                                .output = Output::pipe,
                                .errors = Output::pipe,
                                .arguments = arguments}};
            ASSERT_TRUE(session.finish());
            // Status 2 stands for refused options, apart from the 1 for input that ended early and
            // the 3 for a wrong answer in the --check sessions.
            EXPECT_EQ(session.exit(), Exit::withStatus(2)) << other;
            // Not even the prompt for the order may appear, so the options have to be judged
            // before the dialogue begins.
            EXPECT_EQ(session.output(), "") << other;
            // The message names --eigen in its long form even for the rows that pass -E. For the
            // third row it reads, after the program's name, option '--eigen' cannot be combined
            // with '--along', and a second line points to --help.
            EXPECT_EQ(session.errors(), name + ": option '--eigen' cannot be combined with '" +
                                            other + "'\nTry '" + name +
                                            " --help' for more information.\n");
        }
    }
}

TEST(EigenOption, HelpNamesIt) {
    for (const Program program : {Program::kavrel, Program::determ}) {
        PtySession session{program,
                           {.input = Input::terminal,
                            .output = Output::pipe,
                            .errors = Output::pipe,
                            .arguments = {"--help"}}};
        ASSERT_TRUE(session.finish());
        // Help that was asked for counts as success, unlike the refusals above, which only point
        // to it.
        EXPECT_EQ(session.exit(), Exit::withStatus(0));
        // Only the two spellings of the option are looked for, so the rest of the help text can
        // change without breaking this test.
        EXPECT_NE(session.output().find("-E, --eigen"), std::string::npos);
    }
}

}  // namespace
}  // namespace e2e::eigen
