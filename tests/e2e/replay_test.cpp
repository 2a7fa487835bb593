// --check=rows from a file and at a terminal: the student's slip at step 3, a right Gauss-Jordan,
// a refused operation asked again, operations alone, the end of the input inside the replay, and
// the option's spellings.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e::replay {
namespace {

constexpr std::string_view kOperationPrompt = "Your row operation (Enter alone when done): ";

// The student's 4x4: five operations, the third worked out at (3,3) as
// 1 - 2*2 = -3, the last two from that matrix, and the determinant they give.
constexpr std::string_view kStudent =
    "4\n1 2 1 1\n2 5 4 3\n1 5 2 2\n1 2 3 4\n"
    "R2 <- R2 - 2R1\n1 2 1 1\n0 1 2 1\n1 5 2 2\n1 2 3 4\n"
    "R3 = R3 - R1\n\n"
    "R3 - 3*R2 -> R3\n1 2 1 1\n0 1 2 1\n0 0 -3 -2\n1 2 3 4\n"
    "r4 <- r4 \xe2\x88\x92 r1\n1 2 1 1\n0 1 2 1\n0 0 -3 -2\n0 0 2 3\n"
    "R4 <- R4 + (2/3)R3\n1 2 1 1\n0 1 2 1\n0 0 -3 -2\n0 0 0 5/3\n"
    "\n-5\n";

Setup piped(std::string_view input, std::string_view check = "--check=rows") {
    Setup setup = withoutTerminal(Input::file, std::string{input});
    setup.arguments = {std::string{check}};
    return setup;
}

std::size_t at(const std::string& out, std::string_view text) {
    const std::size_t found = out.find(text);
    EXPECT_NE(found, std::string::npos) << "missing: " << text << "\n" << escaped(out, true);
    return found;
}

TEST(ReplayFromAFile, StudentsSlipIsStepThree) {
    PtySession session{Program::determ, piped(kStudent)};
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(3));
    EXPECT_EQ(session.errors(), "");
    const std::string& out = session.output();
    const std::size_t replayed =
        at(out, "\nYour operations, replayed:\nStep 1, R2 <- R2 - 2*R1: right.\n");
    const std::size_t step3 = at(out,
                                 "Step 3, R3 <- R3 - 3*R2: (3,3) yours -3, right 1 - 3*2 = -5\n"
                                 "  det unchanged: a multiple of R2 added to R3.\n"
                                 "Step 4, R4 <- R4 - R1: right from your matrix.\n");
    const std::size_t end = at(out, "That is not the determinant, -11: the slip at step 3");
    const std::size_t check = at(out, "Your determinant -5: wrong, it is -11.\n");
    const std::size_t result = at(out, "determ=-11\n");
    EXPECT_LT(replayed, step3);
    EXPECT_LT(step3, end);
    EXPECT_LT(end, check);
    EXPECT_LT(check, result);
    at(out,
       "Step 2, R3 <- R3 - R1: your matrix skipped; it is\n"
       "      1  2  1  1\n      0  1  2  1\n      0  3  1  1\n      1  2  3  4\n");
}

// kavrel on [A | I]: right throughout, the inverse reached and held
// against theirs; the answers follow as --check asks them.
TEST(ReplayFromAFile, KavrelGaussJordanRight) {
    PtySession session{Program::kavrel,
                       piped("2\n2 1\n1 2\nR1 <-> R2\n1 2 0 1\n2 1 1 0\n"
                             "R2 <- R2 - 2R1\n1 2 0 1\n0 -3 1 -2\nR2 <- R2/(-3)\n\n"
                             "R1 <- R1 - 2R2\n1 0 2/3 -1/3\n0 1 -1/3 2/3\n\n3\n\n"
                             "2/3 -1/3 -1/3 2/3\n")};
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    EXPECT_EQ(session.errors(), "");
    const std::string& out = session.output();
    at(out,
       "Step 3, R2 <- (-1/3)*R2: your matrix skipped; it is\n"
       "      1  2  |     0    1\n      0  1  |  -1/3  2/3\n"
       "  det multiplied by -1/3: R2 scaled by -1/3.\n");
    at(out, "so they give det = 1 / (1/3) = 3.");
    at(out,
       "The left half is I, so the right half is the inverse they give. Your inverse\n"
       "agrees with it.\n");
    at(out, "Your inverse: right.\n");
}

// A line that is no operation is refused with its reason, asked again, and
// nothing typed before is lost; a column operation is refused on [A | I].
TEST(ReplayAtATerminal, RefusedOperationIsAskedAgain) {
    PtySession session{Program::kavrel, {.arguments = {"--check=rows"}}};
    ASSERT_TRUE(play(
        session,
        {line(kOrderPrompt, "2\n"), line("1, 1: ", "2 1\n"), line("2, 1: ", "1 2\n"),
         line(kOperationPrompt, "R2 <- R2 x R1\n"),
         line("Not a row operation: R2 <- R2 x R1\nWrite one as R2 <- R2 - 3R1, R1 <-> R2, swap R1 "
              "R2 or R2 <- R2/2.\nYour row operation (Enter alone when done): ",
              "C1 <-> C2\n"),
         line("Column operations do not apply to [A | I]: C1 <-> C2\nThe inverse is reached by row "
              "operations alone, such as R1 <-> R2.\nYour row operation (Enter alone when done): ",
              "R2 <- 2R2 - R1\n"),
         line("Your matrix after it (2 rows; Enter alone to skip):\n1, 1: ", "2 1 1 0\n"),
         line("2, 1: ", "0 3 -1 3\n"), line(kOperationPrompt, "\n"),
         line("Your determinant (Enter alone to skip): ", "\n"), line("skip):\n1, 1: ", "\n"),
         line("skip):\n1, 1: ", "\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(3));
    const std::string t = session.transcript();
    at(t,
       "Step 1, R2 <- 2*R2 - R1: (2,4) yours 3, right 2*1 - 0 = 2\n"
       "  det multiplied by 2: R2 taken 2 times, then a multiple of R1 added.\n");
}

// Operations alone, typed: each matrix is the program's, and the
// determinant they give is held against the person's.
TEST(ReplayAtATerminal, DetermOperationsAloneWithColumns) {
    PtySession session{Program::determ, {.arguments = {"--check=rows"}}};
    ASSERT_TRUE(play(
        session, {line(kOrderPrompt, "2\n"), line("1, 1: ", "1 2\n"), line("2, 1: ", "3 4\n"),
                  line(kOperationPrompt, "C2 <- C2 - 2C1\n"), line("skip):\n1, 1: ", "\n"),
                  line(kOperationPrompt, "\n"),
                  line("Your determinant (Enter alone to skip): ", "-2\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    const std::string t = session.transcript();
    at(t,
       "Step 1, C2 <- C2 - 2*C1: your matrix skipped; it is\n      1   0\n      3  -2\n"
       "  det unchanged: a multiple of C1 added to C2.\n");
    at(t, "so they give det = -2. Your determinant -2 agrees with it.\n");
    at(t, "Your determinant -2: right.\n");
}

// The input ends inside the replay, at an operation or inside a matrix:
// "input ended", status 1, nothing judged.
TEST(ReplayEnd, InputEndedInsideTheReplayJudgesNothing) {
    for (const std::string_view cut :
         {"2\n1 2\n3 4\nR2 <- R2 - 3R1\n1 2\n0", "2\n1 2\n3 4\nR2 <- R2 - 3R1\n1 2\n0 -2\n"}) {
        SCOPED_TRACE(cut);
        PtySession session{Program::determ, piped(cut)};
        ASSERT_TRUE(session.finish());
        EXPECT_EQ(session.exit(), Exit::withStatus(1));
        EXPECT_EQ(session.errors(), "determ: input ended\n");
        EXPECT_EQ(session.output().find("replayed"), std::string::npos);
        EXPECT_EQ(session.output().find("determ="), std::string::npos);
    }
}

// --check=answers is plain --check; another word is a usage error.
TEST(ReplayOption, Spellings) {
    const std::string_view input = "2\n1 2\n3 4\n-2\n";
    PtySession plain{Program::determ, piped(input, "--check")};
    PtySession answers{Program::determ, piped(input, "--check=answers")};
    ASSERT_TRUE(plain.finish());
    ASSERT_TRUE(answers.finish());
    EXPECT_EQ(answers.output(), plain.output());
    EXPECT_EQ(answers.exit(), Exit::withStatus(0));

    PtySession word{Program::determ, {.arguments = {"--check=yes"}}};
    ASSERT_TRUE(word.finish());
    EXPECT_EQ(word.exit(), Exit::withStatus(2));
    at(word.transcript(),
       "determ: invalid argument 'yes' for '--check'\n"
       "Valid arguments are 'answers' and 'rows'.\n");
}

}  // namespace
}  // namespace e2e::replay
