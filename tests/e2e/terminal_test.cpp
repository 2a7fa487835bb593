// The terminal left as it was found: signals, hang-ups and Ctrl+C during reads.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// A key read to bring a program into: the order typed, an entry when the
// order is 1, and the question that then waits for a key.
struct KeyWait {
    const char* name;
    Program program;
    std::string_view order;
    std::string_view entry;
    std::string_view question;
    // The exit status when the terminal hangs up here with SIGHUP ignored:
    // the closing question ends the program as declined; after the offer the
    // closing question can no longer be written.
    int statusAfterHangUp;
    friend void PrintTo(const KeyWait& row, std::ostream* out) { *out << row.name; }
};

constexpr KeyWait kKeyWaits[] = {
    {"determ_ClosingQuestion", Program::determ, "0\n", "", kAnother, 0},
    {"kavrel_ClosingQuestion", Program::kavrel, "0\n", "", kAnother, 0},
    {"kavrel_FractionOffer", Program::kavrel, "1\n", "4\n", kOffer, 1},
};

std::string signalName(int signal) {
    return std::string{"SIG"} + ::sigabbrev_np(signal);
}

testing::AssertionResult reachKeyRead(PtySession& session, const KeyWait& wait) {
    if (auto typed = play(session, {line(kOrderPrompt, wait.order)}); !typed) return typed;
    if (!wait.entry.empty()) {
        if (auto typed = play(session, {line("1, 1: ", wait.entry)}); !typed) return typed;
    }
    return session.expectKeyRead(wait.question);
}

class SignalAtKeyRead : public testing::TestWithParam<std::tuple<KeyWait, int>> {};

// The program dies by the signal itself, so its parent sees why, and the
// terminal's settings are back as they were before the key read.
TEST_P(SignalAtKeyRead, EndsByTheSignalWithTheSettingsRestored) {
    const auto& [wait, signal] = GetParam();
    PtySession session{wait.program};
    ASSERT_TRUE(reachKeyRead(session, wait));
    session.sendSignal(signal);
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::bySignal(signal));
    EXPECT_TRUE(sameSettings(session.initialSettings(), session.settings()));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalAtKeyRead,
                         testing::Combine(testing::ValuesIn(kKeyWaits),
                                          testing::Values(SIGTERM, SIGHUP)),
                         [](const auto& info) {
                             return std::string{std::get<0>(info.param).name} +
                                    (std::get<1>(info.param) == SIGTERM ? "_SIGTERM" : "_SIGHUP");
                         });

// A crash during a key read must not leave the terminal without echo either.
INSTANTIATE_TEST_SUITE_P(CrashSignals, SignalAtKeyRead,
                         testing::Combine(testing::ValuesIn(kKeyWaits),
                                          testing::Values(SIGSEGV, SIGBUS, SIGFPE, SIGILL,
                                                          SIGABRT)),
                         [](const auto& info) {
                             return std::string{std::get<0>(info.param).name} + "_" +
                                    signalName(std::get<1>(info.param));
                         });

class HangUpAtKeyRead : public testing::TestWithParam<KeyWait> {};

// The terminal goes away under the key read: the program must end, by the
// hang-up signal, instead of reading a dead terminal forever.
TEST_P(HangUpAtKeyRead, EndsByTheHangUp) {
    PtySession session{GetParam().program};
    ASSERT_TRUE(reachKeyRead(session, GetParam()));
    session.hangUp();
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::bySignal(SIGHUP));
}

// With SIGHUP ignored from the start the read itself fails: the program ends
// of its own, with the status of a read that found no terminal, and does not spin.
TEST_P(HangUpAtKeyRead, EndsEvenWithTheHangUpSignalIgnored) {
    PtySession session{GetParam().program, {.hangUpIgnored = true}};
    ASSERT_TRUE(reachKeyRead(session, GetParam()));
    session.hangUp();
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(GetParam().statusAfterHangUp));
}

INSTANTIATE_TEST_SUITE_P(Reads, HangUpAtKeyRead, testing::ValuesIn(kKeyWaits),
                         [](const auto& info) { return std::string{info.param.name}; });

// Bytes pasted at a question, or sent by a stuck key, in runs no key press
// gives: the program must neither crash nor leave the terminal changed.
struct Run {
    const char* name;
    std::string bytes;
    friend void PrintTo(const Run& row, std::ostream* out) { *out << row.name; }
};

// Runs that are one key (Esc, endless parameters) and runs of many keys.
// Control characters other than Esc are left out: between two key reads the
// terminal is in its own mode, where they would act as the signal or editing keys.
std::vector<Run> pastedRuns() {
    return {
        {"EscFlood", std::string(100'000, '\x1b')},
        {"EndlessParameters", "\x1b[" + repeated("1;", 50'000) + "~"},
        {"CutSequences", repeated("\x1b[", 2'000)},
        {"InvalidUtf8", repeated("\xff\xc5\xe2\x80\xf0\x9f", 1'000)},
        {"AltKeys", repeated("\x1bx\x1bO", 1'000)},
    };
}

class RunAtKeyRead : public testing::TestWithParam<std::tuple<KeyWait, Run>> {};

// After the run, Enter twice and n: whatever the run left unfinished takes at
// most the first Enter, so n is always a key of its own and ends the program.
// Enter also keeps the terminal from dropping bytes that arrive between two
// key reads, when its line buffer is full and holds no line yet.
TEST_P(RunAtKeyRead, EndsNormallyWithTheSettingsRestored) {
    const auto& [wait, run] = GetParam();
    PtySession session{wait.program};
    ASSERT_TRUE(reachKeyRead(session, wait));
    session.type(run.bytes);
    session.type("\r\rn");
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    EXPECT_TRUE(sameSettings(session.initialSettings(), session.settings()));
}

INSTANTIATE_TEST_SUITE_P(Pasted, RunAtKeyRead,
                         testing::Combine(testing::ValuesIn(kKeyWaits),
                                          testing::ValuesIn(pastedRuns())),
                         [](const auto& info) {
                             return std::string{std::get<0>(info.param).name} + "_" +
                                    std::get<1>(info.param).name;
                         });

// Ctrl+C while a number is half typed: the terminal's own interrupt ends the
// program at once, with nothing printed after the echoed ^C.
struct HalfTyped {
    const char* name;
    Program program;
    std::string_view order;  // typed first when the number is an entry
    std::string_view prompt;
    std::string_view digits;
    std::string_view screen;
    friend void PrintTo(const HalfTyped& row, std::ostream* out) { *out << row.name; }
};

constexpr HalfTyped kHalfTyped[] = {
    {"determ_Order", Program::determ, "", "Enter size of matrix:\n", "12",
     "\x1b[H\x1b[2JEnter size of matrix:\n12^C"},
    {"determ_Entry", Program::determ, "2\n", "1, 1: ", "3.5",
     "\x1b[H\x1b[2JEnter size of matrix:\n2\nEnter matrix:\n1, 1: 3.5^C"},
    {"kavrel_Order", Program::kavrel, "", "Enter size of matrix:\n", "12",
     "Enter size of matrix:\n12^C"},
    {"kavrel_Entry", Program::kavrel, "2\n", "1, 1: ", "3.5",
     "Enter size of matrix:\n2\nEnter matrix:\n1, 1: 3.5^C"},
};

class CtrlCWhileTyping : public testing::TestWithParam<HalfTyped> {};

TEST_P(CtrlCWhileTyping, EndsAtOnceByTheInterrupt) {
    const HalfTyped& row = GetParam();
    PtySession session{row.program};
    if (!row.order.empty()) {
        ASSERT_TRUE(play(session, {line(kOrderPrompt, row.order)}));
    }
    ASSERT_TRUE(play(session, {line(row.prompt, row.digits)}));
    ASSERT_TRUE(session.expect(row.digits));
    session.type("\x03");
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::bySignal(SIGINT));
    EXPECT_EQ(session.transcript(), row.screen);
    EXPECT_TRUE(sameSettings(session.initialSettings(), session.settings()));
}

INSTANTIATE_TEST_SUITE_P(Reads, CtrlCWhileTyping, testing::ValuesIn(kHalfTyped),
                         [](const auto& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace e2e
