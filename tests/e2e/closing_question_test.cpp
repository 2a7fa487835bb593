// The closing question of both programs: which keys end, restart or ask again.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// A calculation of order 0 typed at the terminal, up to the closing question.
std::string orderZeroRun(Program program) {
    if (program == Program::determ) {
        return std::string{kClear} +
               "Enter size of matrix:\n0\nEnter matrix:\n\nSource matrix:\n\ndeterm=0.000\n"
               "Calculate another(Y/N)?\n";
    }
    return "Enter size of matrix:\n0\nEnter matrix:\n\nSource matrix:\n\n\ndeterm=0.000\n"
           "Calculate another(Y/N)?\n";
}

std::string programName(Program program) {
    return std::string{nameOf(program)};
}

// Whether `text` is `unit` once or more, and nothing else.
bool isRepeated(std::string_view text, std::string_view unit) {
    if (text.empty() || text.size() % unit.size() != 0) return false;
    for (std::size_t at = 0; at < text.size(); at += unit.size()) {
        if (text.substr(at, unit.size()) != unit) return false;
    }
    return true;
}

// Keys that are no answer. A key without a character is two codes, 0 and its
// extended code, and each asks again; a character outside ASCII is one key,
// even where the low byte of its code point is that of Y, y, N or n.
struct OtherKey {
    const char* name;
    std::string_view keys;
    int repeats;  // questions asked again; 0: at least one, the count left open
    friend void PrintTo(const OtherKey& row, std::ostream* out) { *out << row.name; }
};

constexpr OtherKey kOtherKeys[] = {
    {"Letter", "x", 1},
    {"Digit", "5", 1},
    {"Blank", " ", 1},
    {"Enter", "\r", 1},
    {"Backspace", "\x7f", 1},
    {"CtrlC", "\x03", 1},
    {"LoneEscape", "\x1b", 1},
    {"Up", "\x1b[A", 2},
    {"Down", "\x1b[B", 2},
    {"Right", "\x1b[C", 2},
    {"Left", "\x1b[D", 2},
    {"Home", "\x1b[H", 2},
    {"End", "\x1b[F", 2},
    {"HomeVt", "\x1b[1~", 2},
    {"Insert", "\x1b[2~", 2},
    {"Delete", "\x1b[3~", 2},
    {"PageUp", "\x1b[5~", 2},
    {"PageDown", "\x1b[6~", 2},
    {"F1", "\x1bOP", 2},
    {"F5", "\x1b[15~", 2},
    {"F12", "\x1b[24~", 2},
    {"ZWithAcuteLowByteLikeY", "\xc5\xb9", 1},
    {"RWithCaronLowByteLikeCapitalY", "\xc5\x99", 1},
    {"UWithRingLowByteLikeN", "\xc5\xae", 1},
    {"OWithBreveLowByteLikeCapitalN", "\xc5\x8e", 1},
    {"CyrillicEn", "\xd0\xbd", 1},
    {"EuroSign", "\xe2\x82\xac", 1},
    {"AltY", "\x1by", 0},
    {"AltN", "\x1bn", 0},
    {"CtrlUp", "\x1b[1;5A", 0},
    {"ShiftF5", "\x1b[15;2~", 0},
};

class OtherKeyAtClosingQuestion : public testing::TestWithParam<std::tuple<Program, OtherKey>> {};

TEST_P(OtherKeyAtClosingQuestion, AsksAgainAndNeverAnswers) {
    const auto& [program, row] = GetParam();
    PtySession session{program};
    ASSERT_TRUE(play(session, {line(kOrderPrompt, "0\n"), key(kAnother, row.keys)}));
    for (int asked = 1; asked < row.repeats; ++asked) ASSERT_TRUE(session.expect(kAnother));
    ASSERT_TRUE(play(session, {key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    if (row.repeats > 0) {
        std::string again;
        for (int asked = 0; asked < row.repeats; ++asked) again += kAnother;
        EXPECT_EQ(session.transcript(), orderZeroRun(program) + again);
    } else {
        const std::string run = orderZeroRun(program);
        const std::string transcript = session.transcript();
        ASSERT_EQ(transcript.substr(0, run.size()), run);
        EXPECT_TRUE(isRepeated(std::string_view{transcript}.substr(run.size()), kAnother))
            << escaped(transcript, true);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, OtherKeyAtClosingQuestion,
                         testing::Combine(testing::Values(Program::kavrel, Program::determ),
                                          testing::ValuesIn(kOtherKeys)),
                         [](const auto& info) {
                             return programName(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

class AnswerAtClosingQuestion
    : public testing::TestWithParam<std::tuple<Program, std::string_view>> {};

TEST_P(AnswerAtClosingQuestion, NoEndsTheProgram) {
    const auto& [program, answer] = GetParam();
    const Session session = runSession(program, {line(kOrderPrompt, "0\n"), key(kAnother, answer)});
    ASSERT_TRUE(session.played);
    EXPECT_EQ(session.exit, Exit::withStatus(0));
    EXPECT_EQ(session.transcript, orderZeroRun(program));
}

// After yes the next calculation starts; only determ clears the screen first.
TEST_P(AnswerAtClosingQuestion, YesStartsTheNextCalculation) {
    const auto& [program, no] = GetParam();
    const std::string yes = no == "n" ? "y" : "Y";
    const Session session = runSession(program, {line(kOrderPrompt, "0\n"), key(kAnother, yes),
                                                 line(kOrderPrompt, "0\n"), key(kAnother, no)});
    ASSERT_TRUE(session.played);
    EXPECT_EQ(session.exit, Exit::withStatus(0));
    EXPECT_EQ(session.transcript, orderZeroRun(program) + orderZeroRun(program));
}

// "no" and Enter: the "n" ends the program, and the rest of the word goes
// with it instead of reaching the shell as a command; also when the matrix
// comes from a file and only the keys from the terminal.
TEST_P(AnswerAtClosingQuestion, TheRestOfTheWordIsNotLeftForTheShell) {
    const auto& [program, no] = GetParam();
    const std::string word = std::string{no} + "o\n";
    PtySession typed{program};
    ASSERT_TRUE(play(typed, {line(kOrderPrompt, "0\n"), key(kAnother, word)}));
    ASSERT_TRUE(typed.finish());
    EXPECT_EQ(typed.exit(), Exit::withStatus(0));
    EXPECT_EQ(escaped(typed.unreadInput()), "");

    PtySession fromFile{program, {.input = Input::file, .inputText = "0\n"}};
    ASSERT_TRUE(play(fromFile, {key(kAnother, word)}));
    ASSERT_TRUE(fromFile.finish());
    EXPECT_EQ(fromFile.exit(), Exit::withStatus(0));
    EXPECT_EQ(escaped(fromFile.unreadInput()), "");
}

INSTANTIATE_TEST_SUITE_P(Letters, AnswerAtClosingQuestion,
                         testing::Combine(testing::Values(Program::kavrel, Program::determ),
                                          testing::Values("n", "N")),
                         [](const auto& info) {
                             const bool lower = std::get<1>(info.param) == "n";
                             return programName(std::get<0>(info.param)) +
                                    (lower ? "_LowerCase" : "_UpperCase");
                         });

}  // namespace
}  // namespace e2e
