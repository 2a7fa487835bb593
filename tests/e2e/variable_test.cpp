// A variable in the entries under --exact, in both programs: the words refused with their
// reasons and asked again at a terminal, and the determinant, adjugate, inverse and working over
// polynomials from a pipe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e::variable {
namespace {

// Each refused word names its reason and the same entry is asked again;
// the letter of the matrix is the first one typed.
TEST(DetermVariable, RefusedWordsAreAskedAgainAtATerminal) {
    // The options give only the arguments, and the rest of the setup keeps its defaults. The
    // transcript checked below holds both what the program printed and the typed replies.
    PtySession session{Program::determ, {.arguments = {"--exact"}}};
    // Each step pairs the text to wait for with the reply typed to it. One typed line may fill
    // several entries: "2-x 1/2x" settles 1, 1 and fixes the letter x, then its second word is
    // refused at 1, 2. The steps after a refusal match the message together with the repeated
    // prompt, so a refusal that did not ask for the same entry again would fail here. "3 x^" does
    // the same across 2, 1 and 2, 2: the 3 is kept and only x^ is asked for again.
    ASSERT_TRUE(play(
        session,
        {line(kOrderPrompt, "2\n"), line("1, 1: ", "2-x 1/2x\n"),
         line("Read two ways, as (a/b)x or as a/(bx); write (a/b)x or ax/b: 1/2x\n1, 2: ", "t\n"),
         line("A second letter; the matrix's variable is the first one typed: t\n1, 2: ",
              "(1/2)x\n"),
         line("2, 1: ", "3 x^\n"),
         line("A power is a whole number after ^, as in x^2: x^\n2, 2: ", "x^2-1\n"),
         key(kAnother, "n")}));
    // The status and the transcript are read only after the session has finished, so the text
    // compared is complete.
    ASSERT_TRUE(session.finish());
    // Three refusals at a terminal still end in status 0, since each entry was given properly in
    // the end. In the determinant below, the x of the first product and the -(3/2)x of the second
    // add up to -(1/2)x.
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    // (2 - x)(x^2 - 1) - (1/2)x·3
    EXPECT_EQ(session.transcript(),
              join({kClear,
                    "Enter size of matrix:\n"
                    "2\n"
                    "Enter matrix:\n"
                    "1, 1: 2-x 1/2x\n"
                    "1, 2: Read two ways, as (a/b)x or as a/(bx); write (a/b)x or ax/b: 1/2x\n"
                    "1, 2: t\n"
                    "A second letter; the matrix's variable is the first one typed: t\n"
                    "1, 2: (1/2)x\n"
                    "2, 1: 3 x^\n"
                    "2, 2: A power is a whole number after ^, as in x^2: x^\n"
                    "2, 2: x^2-1\n"
                    "\n"
                    "Source matrix:\n"
                    "    2-x  (1/2)x \n"
                    "      3   x^2-1 \n"
                    "\n"
                    "determ=-x^3 + 2x^2 - (1/2)x - 2\n"
                    "Calculate another(Y/N)?\n"}));
}

// One run and all it should print. The table fills the members by position, so a change in their
// order must be made in every row as well.
struct Piped {
    // Only labels failure messages; it is compared with nothing.
    const char* what;
    Program program;
    std::vector<std::string> arguments;
    // The order, then the entries. It ends after the matrix, so nothing answers the closing
    // question, and the run must still end in status 0.
    std::string input;
    // Compared whole, including the blank that ends each matrix row.
    std::string output;  // from the echo on
    // Compared for equality, so an empty string demands that nothing at all is written there.
    std::string errors;
};

// A determinant holding the letter stays outside the inverse as a factor: (2-x)(2-x) - 1 gives
// 1/(x^2 - 4x + 3). A determinant of 2 is divided into each entry, so -x becomes -(1/2)x. In the
// last case the refused t+λ leaves no letter behind: the x that follows is accepted as the
// matrix's variable.
std::vector<Piped> pipedCases() {
    // The determ rows pass no -e: there a working option alone goes with entries that hold a
    // letter. In the echo λ takes one column, though it is two bytes in UTF-8.
    return {
        {"the inverse as 1/det times the adjugate, and no fraction offer",
         Program::kavrel,
         {"-e"},
         "2\n2-x 1\n1 2-x\n",
         "Source matrix:\n"
         "    2-x       1 \n"
         "      1     2-x \n"
         "\n"
         "\n"
         "determ=x^2 - 4x + 3\n"
         "\n"
         "Determ*(Matrix ^ -1):\n"
         "    2-x      -1 \n"
         "     -1     2-x \n"
         "\n"
         "\n"
         "Matrix ^ -1:\n"
         "1/(x^2 - 4x + 3) * Determ*(Matrix ^ -1)\n"
         "\n"
         "Calculate another(Y/N)?\n",
         ""},
        {"a determinant that is a number: the inverse written out",
         Program::kavrel,
         {"-e"},
         "2\n1 x\n0 2\n",
         "Source matrix:\n"
         "      1       x \n"
         "      0       2 \n"
         "\n"
         "\n"
         "determ=2\n"
         "\n"
         "Determ*(Matrix ^ -1):\n"
         "      2      -x \n"
         "      0       1 \n"
         "\n"
         "\n"
         "Matrix ^ -1:\n"
         "      1 -(1/2)x \n"
         "      0     1/2 \n"
         "\n"
         "Calculate another(Y/N)?\n",
         ""},
        {"a determinant that is 0: no adjugate, as for numbers",
         Program::kavrel,
         {"-e"},
         "2\n1 t\nt t^2\n",
         "Source matrix:\n"
         "      1       t \n"
         "      t     t^2 \n"
         "\n"
         "\n"
         "determ=0\n"
         "Calculate another(Y/N)?\n",
         ""},
        {"λ with the cofactor working",
         Program::determ,
         {"--steps"},
         "3\n2-λ 0 0\n1 3-λ 0\n4 5 6-λ\n",
         "Source matrix:\n"
         "    2-λ       0       0 \n"
         "      1     3-λ       0 \n"
         "      4       5     6-λ \n"
         "\n"
         "det(A) by cofactors along row 1, C(1,j) = (-1)^(1+j)*M(1,j):\n"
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
         "determ=-λ^3 + 11λ^2 - 36λ + 36\n"
         "Calculate another(Y/N)?\n",
         ""},
        {"row operations refused with their reason, the results without working",
         Program::determ,
         {"--steps=rows"},
         "2\nt+1 t\nt 2t-1\n",
         "Source matrix:\n"
         "    t+1       t \n"
         "      t    2t-1 \n"
         "\n"
         "determ=t^2 + t - 1\n"
         "Calculate another(Y/N)?\n",
         "--steps=rows takes no variable, since row operations would divide by polynomials: the "
         "results follow without working.\n"},
        {"--along names the line, as for numbers",
         Program::determ,
         {"--along=column2"},
         "2\nx 1\n2 x\n",
         "Source matrix:\n"
         "      x       1 \n"
         "      2       x \n"
         "\n"
         "det(A) by cofactors along column 2, C(i,2) = (-1)^(i+2)*M(i,2):\n"
         "  det = 1*C(1,2) + (x)*C(2,2)\n"
         "  C(1,2) = -2 = -2\n"
         "  C(2,2) = +(x) = x\n"
         "  det = 1*(-2) + (x)*(x)\n"
         "      = x^2 - 2\n"
         "\n"
         "determ=x^2 - 2\n"
         "Calculate another(Y/N)?\n",
         ""},
        {"Sarrus said to be for numbers, the working by cofactors",
         Program::determ,
         {"--steps=sarrus"},
         "2\nx 1\n2 x\n",
         "Source matrix:\n"
         "      x       1 \n"
         "      2       x \n"
         "\n"
         "det(A) by cofactors along row 1, C(1,j) = (-1)^(1+j)*M(1,j):\n"
         "  det = (x)*C(1,1) + 1*C(1,2)\n"
         "  C(1,1) = +(x) = x\n"
         "  C(1,2) = -2 = -2\n"
         "  det = (x)*(x) + 1*(-2)\n"
         "      = x^2 - 2\n"
         "\n"
         "determ=x^2 - 2\n"
         "Calculate another(Y/N)?\n",
         "--steps=sarrus is for numbers: the working with a variable is by cofactors.\n"},
        {"a second letter refused from a file, the entry read again from what follows",
         Program::kavrel,
         {"-e"},
         "1\nt+λ\nx\n",
         "Source matrix:\n"
         "      x \n"
         "\n"
         "\n"
         "determ=x\n"
         "\n"
         "Determ*(Matrix ^ -1):\n"
         "      1 \n"
         "\n"
         "\n"
         "Matrix ^ -1:\n"
         "1/(x) * Determ*(Matrix ^ -1)\n"
         "\n"
         "Calculate another(Y/N)?\n",
         "A second letter; the matrix's variable is the first one typed: t+\\xce\\xbb\n"},
    };
}

TEST(VariableFromAPipe, EachCaseAsPrinted) {
    // The loop keeps the returned table alive until it ends, so the reference to each row stays
    // valid.
    for (const Piped& row : pipedCases()) {
        e2e::Setup setup = withoutTerminal(Input::file, row.input);
        setup.arguments = row.arguments;
        PtySession session{row.program, setup};
        // A failed ASSERT leaves the whole test and the later rows do not run; a failed EXPECT
        // lets the remaining checks go on.
        ASSERT_TRUE(session.finish()) << row.what;
        EXPECT_EQ(session.exit(), Exit::withStatus(0)) << row.what;
        const std::string& out = session.output();
        const std::size_t echo = out.find("Source matrix:");
        // Must stop here when the echo is absent, because substr would throw on npos.
        ASSERT_NE(echo, std::string::npos) << row.what << "\n" << out;
        EXPECT_EQ(out.substr(echo), row.output) << row.what;
        EXPECT_EQ(session.errors(), row.errors) << row.what;
    }
}

// The modes that take numbers only read a word with a letter as they always
// have: no number.
TEST(VariableFromAPipe, ChecksAndEigenvaluesTakeNumbersOnly) {
    // The first list spells out its type because bare braces have none from which the loop could
    // deduce the element type.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--check"}, {"--eigen"}, {"--format=markdown"}}) {
        // Order 1 with a single entry: nothing follows the refused word, so the matrix is never
        // completed and the status is 1, unlike the piped case where a further word fills the
        // entry.
        e2e::Setup setup = withoutTerminal(Input::file, "1\n2-x\n");
        setup.arguments = arguments;
        PtySession session{Program::determ, setup};
        ASSERT_TRUE(session.finish());
        EXPECT_EQ(session.exit(), Exit::withStatus(1)) << arguments[0];
        // With --format the prompts go to standard error too, there being no terminal.
        EXPECT_NE(session.errors().find("Not a number: 2-x\n"), std::string::npos) << arguments[0];
    }
}

}  // namespace
}  // namespace e2e::variable
