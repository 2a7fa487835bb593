// The one-key read and the screen clear on a real pseudo-terminal: modes, signals, hang-up.
#include "console/terminal.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "pty_child.hpp"

namespace console {
namespace {

using test::PtyChild;
using test::report;

// Reads keys forever, reporting each code.
void readKeys(int reportFd) {
    Terminal terminal;
    for (;;) report(reportFd, terminal.readKey());
}

struct Step {
    std::string typed;
    std::vector<int> codes;
};

// Reads keys forever, reporting each code and then 1 when the settings right
// after the read are those from before it (checked in the child, since it
// changes them again at once for the next read).
void readKeysCheckingSettings(int reportFd) {
    const UniqueFd tty{::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)};
    termios before{};
    ::tcgetattr(tty.get(), &before);
    Terminal terminal;
    for (;;) {
        report(reportFd, terminal.readKey());
        termios after{};
        ::tcgetattr(tty.get(), &after);
        report(reportFd, test::sameSettings(after, before) ? 1 : 0);
    }
}

TEST(TerminalKeys, ArriveDecodedAndTheSettingsComeBack) {
    PtyChild child{readKeysCheckingSettings};
    const std::vector<Step> steps = {
        {"y", {'y'}},        {"N", {'N'}},           {"\x03", {3}},        {"\x1b[A", {0, 72}},
        {"\x1bOP", {0, 59}}, {"\x1b[24~", {0, 134}}, {"\xc5\xb9", {0xc5}}, {"\x1b", {27}},
        {"\x1by", {0}},      {"\r", {'\n'}},  // input processing is kept: Enter still gives a line
                                              // break
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::PrintToString(step.typed));
        ASSERT_TRUE(child.waitForKeyRead());
        child.type(step.typed);
        for (const int code : step.codes) {
            EXPECT_EQ(child.nextReport(), code);
            EXPECT_EQ(child.nextReport(), 1) << "settings not restored";
        }
    }
}

TEST(TerminalKeys, TheReadChangesOnlyWhatItNeeds) {
    PtyChild child{readKeys};
    ASSERT_TRUE(child.waitForKeyRead());
    termios expected = child.initial();
    expected.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    expected.c_iflag &= ~static_cast<tcflag_t>(IXON);
    expected.c_cc[VMIN] = 1;
    expected.c_cc[VTIME] = 0;
    const termios during = child.settings();
    EXPECT_TRUE(test::sameSettings(during, expected)) << test::describe(during);
    EXPECT_NE(during.c_oflag & OPOST, 0u);
}

// Keys typed while the program is busy wait for the next reads: the mode
// changes must not throw them away.
TEST(TerminalKeys, KeysTypedAheadAreKept) {
    PtyChild child{readKeys};
    ASSERT_TRUE(child.waitForKeyRead());
    child.type("ab\x1b[Bn");
    for (const int code : {int{'a'}, int{'b'}, 0, 80, int{'n'}})
        EXPECT_EQ(child.nextReport(), code);
}

TEST(TerminalKeys, NothingIsEchoed) {
    PtyChild child{[](int fd) {
        Terminal terminal;
        report(fd, terminal.readKey());
        terminal.clearScreen();
    }};
    ASSERT_TRUE(child.waitForKeyRead());
    child.type("q");
    EXPECT_EQ(child.nextReport(), 'q');
    // The first output is the screen clear, not an echoed "q".
    EXPECT_EQ(child.output(7), "\x1b[H\x1b[2J");
}

class TerminalSignal : public testing::TestWithParam<int> {};

// An ending signal during the read puts the settings back and still ends
// the program by that signal.
TEST_P(TerminalSignal, EndsTheProgramWithTheSettingsRestored) {
    PtyChild child{readKeys};
    ASSERT_TRUE(child.waitForKeyRead());
    child.signal(GetParam());
    const std::optional<int> status = child.wait();
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFSIGNALED(*status)) << *status;
    EXPECT_EQ(WTERMSIG(*status), GetParam());
    EXPECT_TRUE(test::sameSettings(child.settings(), child.initial()))
        << test::describe(child.settings());
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignal,
                         testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE,
                                         SIGILL, SIGABRT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

void noteSignal(int) {}

TEST(TerminalSignals, IgnoredStaysIgnoredAndHandlersComeBack) {
    PtyChild child{[](int fd) {
        std::signal(SIGHUP, SIG_IGN);
        std::signal(SIGTERM, noteSignal);
        Terminal terminal;
        report(fd, terminal.readKey());
        struct sigaction hup {
        }, term{};
        ::sigaction(SIGHUP, nullptr, &hup);
        ::sigaction(SIGTERM, nullptr, &term);
        report(fd, hup.sa_handler == SIG_IGN);
        report(fd, term.sa_handler == noteSignal);
    }};
    ASSERT_TRUE(child.waitForKeyRead());
    child.signal(SIGHUP);  // discarded at once, being ignored
    child.type("n");
    EXPECT_EQ(child.nextReport(), 'n');
    EXPECT_EQ(child.nextReport(), 1);
    EXPECT_EQ(child.nextReport(), 1);
    const std::optional<int> status = child.wait();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

// A terminal that hangs up ends every later read at once with -1.
TEST(TerminalEnd, HangUpGivesMinusOneWithoutSpinning) {
    PtyChild child{[](int fd) {
        std::signal(SIGHUP, SIG_IGN);  // else the hang-up signal would end the child first
        Terminal terminal;
        for (int i = 0; i < 3; ++i) report(fd, terminal.readKey());
    }};
    ASSERT_TRUE(child.waitForKeyRead());
    child.hangUp();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(child.nextReport(), -1);
    const std::optional<int> status = child.wait();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status)) << *status;
}

TEST(TerminalEnd, WithoutATerminalReadsGiveMinusOne) {
    PtyChild child{[](int fd) {
                       Terminal terminal;
                       terminal.clearScreen();
                       report(fd, terminal.readKey());
                       report(fd, terminal.readKey());
                   },
                   PtyChild::Tty::none};
    EXPECT_EQ(child.nextReport(), -1);
    EXPECT_EQ(child.nextReport(), -1);
}

// The terminal's descriptor must not fill the slot of a closed standard
// stream, where later output meant for that stream would land on the screen.
TEST(TerminalScreen, ClearIsOneSequenceAndLeavesClosedStreamsClosed) {
    PtyChild child{[](int fd) {
        ::close(STDIN_FILENO);
        Terminal terminal;
        terminal.clearScreen();
        report(fd, ::fcntl(STDIN_FILENO, F_GETFD) == -1 ? 1 : 0);
    }};
    EXPECT_EQ(child.output(7), "\x1b[H\x1b[2J");
    EXPECT_EQ(child.nextReport(), 1);
}

}  // namespace
}  // namespace console
