// --check from a file and at a terminal: planted slips in both programs, skipped answers, a
// refused word and the end of the input inside an answer, and the exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

constexpr std::string_view kDeterminantPrompt = "Your determinant (Enter alone to skip): ";

// det 6; adjugate 4 1 -3 / 0 3 -3 / -2 -2 6.
const std::vector<std::string> kThreeRows{"2 0 1", "1 3 2", "1 1 2"};
// det 66; adjugate 49 -20 11 -12 / -19 32 -11 6 / 8 -10 22 -6 / -13 8 -11 18.
const std::vector<std::string> kFourRows{"2 1 0 1", "1 3 1 0", "0 1 4 1", "1 0 2 5"};

// One answer: a determinant's line, or a matrix's rows; no lines skips it.
struct Answer {
    bool matrix;
    std::vector<std::string> lines;
};
Answer number(std::string text) {
    return {false, {std::move(text)}};
}
Answer rows(std::vector<std::string> lines) {
    return {true, std::move(lines)};
}
const Answer kSkipNumber{false, {}};
const Answer kSkipMatrix{true, {}};

struct Planted {
    std::string_view name;
    Program program;
    std::vector<std::string> source;
    std::vector<Answer> answers;
    std::vector<std::string_view> shown;  // lines of the report, in order
    std::vector<std::string_view> absent;
    int status;
};

void PrintTo(const Planted& p, std::ostream* out) {
    *out << p.name;
}

std::vector<Planted> plantedSlips() {
    return {
        {"DetermSignAt3",
         Program::determ,
         kThreeRows,
         {number("-6")},
         {"Your determinant -6: wrong, it is 6.\n",
          "  Slip: your -6 is the determinant with the other sign",
          "  The terms along row 1: 2*C(1,1) + 0*C(1,2) + 1*C(1,3) = 8 + 0 - 2 = 6.\n"},
         {},
         3},
        {"DetermTermSignAt3",
         Program::determ,
         kThreeRows,
         {number("10")},
         {"Your determinant 10: wrong, it is 6.\n",
          "  Slip: your 10 is what row 1's expansion gives with the term 1*C(1,3) taken\n",
          "    C(1,3) = +| 1  3 | = +(1*1 - 3*1) = -2\n"},
         {"C(1,1) ="},
         3},
        {"DetermSignAt4",
         Program::determ,
         kFourRows,
         {number("-66")},
         {"Your determinant -66: wrong, it is 66.\n",
          "  Slip: your -66 is the determinant with the other sign"},
         {},
         3},
        {"DetermRightAt4",
         Program::determ,
         kFourRows,
         {number("66.0")},
         {"Your determinant 66.0: right.\n", "determ=66\n"},
         {"Slip"},
         0},
        {"KavrelCofactorMatrixAt3",
         Program::kavrel,
         kThreeRows,
         {kSkipNumber, rows({"4 0 -2", "1 3 -2", "-3 -3 6"}), kSkipMatrix},
         {"Your adjugate: wrong, 6 of 9 entries wrong.\n",
          "  Slip: the cofactor matrix where its transpose, the adjugate, belongs:",
          "  (1,2): yours 0, right 1\n", "  (3,2): yours -3, right -2\n",
          "  (1,2) of the adjugate comes from C(2,1):\n", "determ=6\n"},
         {"Your determinant 6", "Your inverse:"},
         3},
        {"KavrelOwnDeterminantAt3",
         Program::kavrel,
         kThreeRows,
         {number("-6"), kSkipMatrix, rows({"-2/3 -1/6 1/2", "0 -1/2 1/2", "1/3 1/3 -1"})},
         {"Your determinant -6: wrong, it is 6.\n", "Your inverse: wrong, 8 of 9 entries wrong.\n",
          "  Slip: your inverse is the adjugate divided by your determinant -6: it is right\n",
          "  (1,1): yours -2/3, right 2/3\n"},
         {"Your adjugate:"},
         3},
        {"KavrelRightWithRoundingAt3",
         Program::kavrel,
         kThreeRows,
         {number("12/2"), rows({"4 1 -3", "0 3 -3", "-2 -2 6"}),
          rows({"0.667 1/6 -0.5", "0 3/6 -1/2", "-0.333 -1/3 1.0"})},
         {"Your determinant 6: right.\n", "Your adjugate: right.\n",
          "Your inverse: right (2 entries rounded to the decimals typed).\n"},
         {"wrong"},
         0},
        {"KavrelNotDividedAt4",
         Program::kavrel,
         kFourRows,
         {number("66"), kSkipMatrix,
          rows({"49 -20 11 -12", "-19 32 -11 6", "8 -10 22 -6", "-13 8 -11 18"})},
         {"Your determinant 66: right.\n", "Your inverse: wrong, 16 of 16 entries wrong.\n",
          "  Slip: the adjugate is not divided by the determinant 66.\n",
          "  (1,1): yours 49, right 49/66\n"},
         {},
         3},
        {"KavrelMinorsAt4",
         Program::kavrel,
         kFourRows,
         {kSkipNumber, rows({"49 20 11 12", "19 32 11 6", "8 10 22 6", "13 8 11 18"}), kSkipMatrix},
         {"Your adjugate: wrong, 8 of 16 entries wrong.\n", "  Slip: minors where cofactors belong",
          "  (1,2): yours 20, right -20\n", "  (4,3): yours 11, right -11\n",
          "  (1,2) of the adjugate comes from C(2,1):\n"},
         {"(1,1): yours"},
         3},
        {"KavrelNoInverse",
         Program::kavrel,
         {"1 2", "2 4"},
         {number("0"), kSkipMatrix, rows({"1 0", "0 1"})},
         {"Your determinant 0: right.\n",
          "Your inverse: wrong, there is none: the determinant is 0.\n", "determ=0\n"},
         {},
         3},
    };
}

std::string sourceText(const Planted& p) {
    std::string text = std::to_string(p.source.size()) + "\n";
    for (const std::string& row : p.source) text += row + "\n";
    return text;
}

std::string answersText(const Planted& p) {
    std::string text;
    for (const Answer& a : p.answers) {
        if (a.lines.empty()) text += "\n";
        for (const std::string& l : a.lines) text += l + "\n";
    }
    return text;
}

// Every line shown, in order, and none of the absent ones.
void expectReport(const std::string& out, const Planted& p) {
    std::size_t at = 0;
    for (const std::string_view line : p.shown) {
        const std::size_t found = out.find(line, at);
        EXPECT_NE(found, std::string::npos) << "missing: " << line << "\n" << escaped(out, true);
        if (found != std::string::npos) at = found + line.size();
    }
    for (const std::string_view line : p.absent)
        EXPECT_EQ(out.find(line), std::string::npos) << "shown: " << line;
}

Setup piped(const Planted& p) {
    Setup setup = withoutTerminal(Input::file, sourceText(p) + answersText(p));
    setup.arguments = {"--check"};
    return setup;
}

// What is typed at the terminal: the matrix row by row, then each answer
// after its prompt, Enter alone for one skipped, and n at the closing question.
testing::AssertionResult typeAll(PtySession& session, const Planted& p) {
    auto typed = [&](std::string_view prompt, const std::string& text) {
        return play(session, {line(prompt, text + "\n")});
    };
    if (auto r = typed(kOrderPrompt, std::to_string(p.source.size())); !r) return r;
    for (std::size_t i = 0; i < p.source.size(); ++i) {
        const std::string prompt = std::to_string(i + 1) + ", 1: ";
        if (auto r = typed(prompt, p.source[i]); !r) return r;
    }
    for (const Answer& a : p.answers) {
        if (!a.matrix) {
            if (auto r = typed(kDeterminantPrompt, a.lines.empty() ? "" : a.lines[0]); !r) return r;
            continue;
        }
        if (a.lines.empty()) {
            if (auto r = typed("skip):\n1, 1: ", ""); !r) return r;
            continue;
        }
        for (std::size_t i = 0; i < a.lines.size(); ++i) {
            const std::string prompt =
                i == 0 ? std::string{"skip):\n1, 1: "} : std::to_string(i + 1) + ", 1: ";
            if (auto r = typed(prompt, a.lines[i]); !r) return r;
        }
    }
    return play(session, {key(kAnother, "n")});
}

class CheckPlanted : public testing::TestWithParam<Planted> {};

// From a file: the answers follow the matrix; without a terminal the
// closing question ends the program, with the check's status.
TEST_P(CheckPlanted, FromAFile) {
    const Planted& p = GetParam();
    PtySession session{p.program, piped(p)};
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(p.status));
    expectReport(session.output(), p);
    EXPECT_EQ(session.errors(), "");
}

// Typed at the terminal, each answer after its prompt.
TEST_P(CheckPlanted, AtATerminal) {
    const Planted& p = GetParam();
    PtySession session{p.program, {.arguments = {"--check"}}};
    ASSERT_TRUE(typeAll(session, p));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(p.status));
    expectReport(session.transcript(), p);
}

INSTANTIATE_TEST_SUITE_P(Slips, CheckPlanted, testing::ValuesIn(plantedSlips()),
                         [](const testing::TestParamInfo<Planted>& info) {
                             return std::string{info.param.name};
                         });

// A refused word inside an answer gets the exact mode's message, the rest of
// its line is dropped and the same entry is asked again; nothing shifts.
TEST(KavrelCheck, RefusedWordInsideAnAnswerIsAskedAgain) {
    PtySession session{Program::kavrel, {.arguments = {"--check"}}};
    ASSERT_TRUE(play(
        session, {line(kOrderPrompt, "3\n"), line("1, 1: ", "2 0 1\n"), line("2, 1: ", "1 3 2\n"),
                  line("3, 1: ", "1 1 2\n"), line(kDeterminantPrompt, "6\n"),
                  line("skip):\n1, 1: ", "4 1 -3\n"), line("2, 1: ", "0 x3 -3\n"),
                  line("Not a number: x3\n2, 2: ", "3 -3\n"), line("3, 1: ", "-2 -2 6\n"),
                  line("skip):\n1, 1: ", "\n"), key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    const std::string t = session.transcript();
    EXPECT_NE(t.find("Your determinant 6: right.\n\nYour adjugate: right.\n\ndeterm=6\n"),
              std::string::npos)
        << escaped(t, true);
}

// The input ends inside an answer: "input ended", status 1, and nothing is
// judged or printed after it.
TEST(CheckEnd, InputEndedInsideAnAnswerJudgesNothing) {
    for (const Program program : {Program::kavrel, Program::determ}) {
        SCOPED_TRACE(nameOf(program));
        const std::string cut = program == Program::kavrel
                                    ? "3\n2 0 1\n1 3 2\n1 1 2\n6\n4 1 -3\n0 3"
                                    : "3\n2 0 1\n1 3 2\n1 1 2\n";
        e2e::Setup setup = withoutTerminal(Input::file, cut);
        setup.arguments = {"--check"};
        PtySession session{program, setup};
        ASSERT_TRUE(session.finish());
        EXPECT_EQ(session.exit(), Exit::withStatus(1));
        EXPECT_EQ(session.errors(), std::string{nameOf(program)} + ": input ended\n");
        EXPECT_EQ(session.output().find("Your determinant 6"), std::string::npos);
        EXPECT_EQ(session.output().find("determ="), std::string::npos);
    }
}

// With --steps the whole working comes first, the check after it, the
// results last; by rows too, whose working is its own.
TEST(KavrelCheck, AfterTheWholeWorkingOfEitherMethod) {
    const std::vector<std::pair<const char*, std::string_view>> methods{
        {"--steps", "Determinant by cofactors along row 1"},
        {"--steps=rows", "Gauss-Jordan elimination on [A | I]:\n"}};
    for (const auto& [steps, heading] : methods) {
        SCOPED_TRACE(steps);
        e2e::Setup setup = withoutTerminal(Input::file, "2\n1 2\n3 4\n2\n\n\n");
        setup.arguments = {"--check", steps};
        PtySession session{Program::kavrel, setup};
        ASSERT_TRUE(session.finish());
        EXPECT_EQ(session.exit(), Exit::withStatus(3));
        const std::string& out = session.output();
        const std::size_t working = out.find(heading);
        const std::size_t check = out.find("Your determinant 2: wrong, it is -2.\n");
        const std::size_t results = out.find("determ=-2\n");
        ASSERT_NE(working, std::string::npos) << out;
        EXPECT_LT(working, check);
        EXPECT_LT(check, results);
    }
}

// Answers from a file, the closing question from the terminal as always:
// its key ends the run, with the check's status.
TEST(DetermCheck, AnswersFromAFileClosingQuestionAtTheTerminal) {
    PtySession session{Program::determ,
                       {.input = Input::file,
                        .inputText = "3\n2 0 1\n1 3 2\n1 1 2\n-6\n",
                        .arguments = {"--check"}}};
    ASSERT_TRUE(session.expect("Your determinant -6: wrong, it is 6.\n"));
    ASSERT_TRUE(play(session, {key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(3));
}

// Many lines pasted at the terminal where an answer is asked: the answers
// take what they ask for, and the lines left over are input for the next
// calculation, as words left on a line are, never keys for the closing
// question, which is asked once each time. Here they hold a second matrix
// with a wrong determinant, then 3,000 lines nobody asked for.
struct Paste {
    Program program;
    std::string answers;  // the first matrix's right answers
    std::string second;   // the next calculation: the order, the entry, the answers
};

TEST(CheckPaste, LinesLeftOverAreInputNotKeys) {
    const std::vector<Paste> rows = {
        {Program::determ, "5\n", "1\n7\n8\n"},
        {Program::kavrel, "5\n1\n1/5\n", "1\n7\n8\n1\n1/7\n"},
    };
    for (const Paste& row : rows) {
        SCOPED_TRACE(nameOf(row.program));
        PtySession session{row.program, {.arguments = {"--check"}}};
        const std::string paste = row.answers + row.second + repeated("1 2 3\n", 3'000);
        ASSERT_TRUE(
            play(session, {line(kOrderPrompt, "1\n"), line("1, 1: ", "5\n"),
                           line(kDeterminantPrompt, paste), key(kAnother, "y"),
                           line("Your determinant 8: wrong, it is 7.\n", ""), key(kAnother, "n")}));
        ASSERT_TRUE(session.finish());
        EXPECT_EQ(session.exit(), Exit::withStatus(3));
        const std::string t = session.transcript();
        std::size_t asked = 0;
        for (auto at = t.find(kAnother); at != std::string::npos; at = t.find(kAnother, at + 1))
            ++asked;
        EXPECT_EQ(asked, 2u) << escaped(t.substr(t.size() - std::min<std::size_t>(t.size(), 400)));
    }
}

// --check takes answers or rows as its argument and nothing else; the usage error keeps its status.
TEST(CheckOption, TakesAnswersOrRowsAlone) {
    PtySession session{Program::determ, {.arguments = {"--check=yes"}}};
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(2));
    EXPECT_NE(session.transcript().find("determ: invalid argument 'yes' for '--check'\n"),
              std::string::npos);
}

// A determinant with one arithmetic slip, expanded along row 1: no single
// slip along row 1 gives it (a flipped C(3,2) elsewhere would, and is not
// named); both programs say so in the same words and show row 1's terms.
TEST(CheckEvidence, BothProgramsShowThePersonsOwnLine) {
    const std::string paragraph =
        "Your determinant -77: wrong, it is -85.\n"
        "  No single slip along row 1 gives your -77: it differs from the determinant by\n"
        "  8.\n"
        "  The terms along row 1: 2*C(1,1) + (-1)*C(1,2) + 3*C(1,3) = -20 - 5 - 60 = -85.\n";
    for (const Program program : {Program::kavrel, Program::determ}) {
        SCOPED_TRACE(nameOf(program));
        e2e::Setup setup = withoutTerminal(Input::file, "3\n2 -1 3\n0 4 1\n5 2 -2\n-77\n\n\n");
        setup.arguments = {"-c", "--along=row1", "--width=80"};
        PtySession session{program, setup};
        ASSERT_TRUE(session.finish());
        EXPECT_EQ(session.exit(), Exit::withStatus(3));
        EXPECT_NE(session.output().find(paragraph), std::string::npos)
            << escaped(session.output(), true);
        EXPECT_EQ(session.output().find("C(3,2) taken"), std::string::npos);
    }
}

// Worked by row operations, a wrong determinant is left to the replay of
// those operations: no slip along an expansion the person never wrote.
TEST(CheckEvidence, ByRowOperationsNoExpansionIsBlamed) {
    e2e::Setup setup = withoutTerminal(Input::file,
                                       "3\n2 1 1\n4 3 3\n8 7 9\nR2 <- R2 - 2R1\n\nR3 <- R3 - 4R1\n"
                                       "2 1 1\n0 1 1\n0 3 1\nR3 <- R3 - 3R2\n\n\n-4\n");
    setup.arguments = {"--check=rows", "--width=80"};
    PtySession session{Program::determ, setup};
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(3));
    const std::string& out = session.output();
    EXPECT_NE(out.find("Step 2, R3 <- R3 - 4*R1: (3,3) yours 1, right 9 - 4*1 = 5\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Your determinant -4: wrong, it is 4.\n  It differs from the determinant "
                       "by -8; the replay of your operations above\n  shows where.\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("expansion"), std::string::npos) << out;
}

// A singular matrix's adjugate judged in a write-up (which once read the
// adjugate from the inverse there is none of), with the inverse skipped and
// given: the verdicts, the check's status, and no crash.
TEST(CheckEvidence, ASingularMatrixCheckedInEveryFormat) {
    const std::string source = "3\n1 2 3\n4 5 6\n7 8 9\n0\n1 0 0\n0 1 0\n0 0 1\n";
    for (const char* format : {"--format=text", "--format=latex", "--format=markdown"}) {
        for (const std::string inverse : {"\n", "1 0 0\n0 1 0\n0 0 1\n"}) {
            SCOPED_TRACE(std::string{format} + (inverse == "\n" ? ", inverse skipped" : ""));
            e2e::Setup setup = withoutTerminal(Input::file, source + inverse);
            setup.arguments = {"--check", format};
            PtySession session{Program::kavrel, setup};
            ASSERT_TRUE(session.finish());
            EXPECT_EQ(session.exit(), Exit::withStatus(3));
            // The write-ups set the sentences' numbers in math mode, "$9$".
            std::string out = session.output();
            std::erase(out, '$');
            EXPECT_NE(out.find("Your adjugate: wrong, 9 of 9 entries wrong."), std::string::npos)
                << out;
            EXPECT_EQ(out.find("Your inverse: wrong, there is none: the determinant is 0.") ==
                          std::string::npos,
                      inverse == "\n")
                << out;
        }
    }
}

}  // namespace
}  // namespace e2e
