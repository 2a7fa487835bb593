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

// "RTMIN_1" for SIGRTMIN + 1, "USR1" for SIGUSR1.
std::string signalName(int signal) {
    if (signal >= SIGRTMIN) return "RTMIN_" + std::to_string(signal - SIGRTMIN);
    return ::sigabbrev_np(signal);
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

// Every signal whose default action ends a process and that can be caught:
// the usual ones, the crash signals, the timers and resource limits, Linux's
// own, and the real-time signals at both ends and one between.
INSTANTIATE_TEST_SUITE_P(
    Signals, TerminalSignal,
    testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                    SIGXCPU, SIGXFSZ, SIGPIPE, SIGTRAP, SIGSYS, SIGPOLL, SIGPWR, SIGSTKFLT, SIGSEGV,
                    SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGRTMIN, SIGRTMIN + 5, SIGRTMAX),
    [](const testing::TestParamInfo<int>& info) { return signalName(info.param); });

// Reported by the child when SIGWINCH arrives, and by a job's shell when
// the job has stopped; no key gives either.
constexpr int kWindowChanged = -2;
constexpr int kJobStopped = -3;

int gReportFd = -1;  // for the child's SIGWINCH handler, which gets no pointer
void reportWindowChange(int) {
    report(gReportFd, kWindowChanged);
}

// Reads keys forever, reporting each code, and kWindowChanged at SIGWINCH.
// A signal sent before SIGWINCH whose number is lower is handled first, and
// a handler that blocks every signal returns first, so the report also says
// when those are done.
void readKeysReportingWindowChanges(int fd) {
    gReportFd = fd;
    std::signal(SIGWINCH, reportWindowChange);
    readKeys(fd);
}

// Sends `signal` to a key read, then SIGWINCH as a marker: once the marker
// is reported, the signal has been dealt with; the read must still be in raw
// mode and take the next key.
void expectReadGoesOnAfter(int signal, const char* key) {
    PtyChild child{readKeysReportingWindowChanges};
    ASSERT_TRUE(child.waitForKeyRead());
    const termios raw = child.settings();
    child.signal(signal);
    child.signal(SIGWINCH);
    ASSERT_EQ(child.nextReport(), kWindowChanged);
    EXPECT_TRUE(test::sameSettings(child.settings(), raw)) << test::describe(child.settings());
    child.type(key);
    EXPECT_EQ(child.nextReport(), key[0]);
}

class HarmlessSignal : public testing::TestWithParam<int> {};

// A signal whose default action is to do nothing (a child that ended, urgent
// socket data, and SIGWINCH, a resized window, whose own handler must stay
// in place to report) must neither end the read nor change its settings.
TEST_P(HarmlessSignal, LeavesTheReadAsItWas) {
    expectReadGoesOnAfter(GetParam(), "y");
}

static_assert(SIGCHLD < SIGWINCH && SIGURG < SIGWINCH);
INSTANTIATE_TEST_SUITE_P(Signals, HarmlessSignal, testing::Values(SIGCHLD, SIGURG),
                         [](const testing::TestParamInfo<int>& info) {
                             return signalName(info.param);
                         });

class StopDiscarded : public testing::TestWithParam<int> {};

// The child leads a session of its own, so its process group is orphaned and
// the kernel discards the stop that a stop handler raises: the settings put
// back for the stop must give way to raw mode at once, or the read would go
// on with echo and whole lines.
TEST_P(StopDiscarded, RawModeComesBackAtOnce) {
    expectReadGoesOnAfter(GetParam(), "a");
}

static_assert(SIGTSTP < SIGWINCH && SIGTTIN < SIGWINCH && SIGTTOU < SIGWINCH);
INSTANTIATE_TEST_SUITE_P(Signals, StopDiscarded, testing::Values(SIGTSTP, SIGTTIN, SIGTTOU),
                         [](const testing::TestParamInfo<int>& info) {
                             return signalName(info.param);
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

// In the child, which leads the session as a shell does: runs readKeys in a
// job of its own in the terminal's foreground, started with SIGCONT ignored,
// and reports the job's process id, then kJobStopped whenever it stops.
void runJobWithContinueIgnored(int fd) {
    std::signal(SIGTTOU, SIG_IGN);  // a shell may hand the terminal over meanwhile
    const pid_t job = ::fork();
    if (job == 0) {
        ::setpgid(0, 0);
        const UniqueFd tty{::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)};
        ::tcsetpgrp(tty.get(), ::getpid());
        std::signal(SIGTTOU, SIG_DFL);
        std::signal(SIGCONT, SIG_IGN);
        readKeys(fd);
    }
    ::setpgid(job, job);
    report(fd, job);
    int status = 0;
    while (::waitpid(job, &status, WUNTRACED) == job && WIFSTOPPED(status)) report(fd, kJobStopped);
}

// With SIGCONT ignored its handler is not installed, so the stop handler
// itself must take raw mode back once the job goes on.
TEST(TerminalSignals, RawModeComesBackAfterAStopWithTheContinueIgnored) {
    PtyChild shell{runJobWithContinueIgnored};
    const std::optional<int> job = shell.nextReport();
    ASSERT_TRUE(job);
    ASSERT_TRUE(shell.waitForKeyRead());
    const termios raw = shell.settings();
    ::kill(*job, SIGTSTP);
    EXPECT_EQ(shell.nextReport(), kJobStopped);
    EXPECT_TRUE(test::sameSettings(shell.settings(), shell.initial()));
    ::kill(*job, SIGCONT);
    EXPECT_TRUE(shell.waitForKeyRead());
    EXPECT_TRUE(test::sameSettings(shell.settings(), raw)) << test::describe(shell.settings());
    shell.type("y");
    EXPECT_EQ(shell.nextReport(), 'y');
    ::kill(*job, SIGKILL);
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
