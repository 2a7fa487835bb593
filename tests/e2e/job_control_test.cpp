// Stop and continue at a key read, with the program run as a job-control shell runs a job.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <tuple>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// Runs body in a child that leads a session of its own without a terminal,
// as a shell does; the child's failed assertions fail this test. A program
// that led its own session instead would sit in an orphaned process group,
// where the kernel discards the stop signals, and no stop could be seen.
void asShell(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t shell = ::fork();
    ASSERT_GE(shell, 0);
    if (shell == 0) {
        ::setsid();
        // Closing the terminal's master at the end hangs it up, which sends
        // SIGHUP to the session's leader; a shell outlives that. Like a
        // shell, it may change the settings while a job is in the foreground.
        std::signal(SIGHUP, SIG_IGN);
        std::signal(SIGTTOU, SIG_IGN);
        try {
            body();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        std::fflush(nullptr);
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(shell, &status, 0), shell);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the shell's checks failed (see above), wait status " << status;
}

// determ at its closing question, order 0.
testing::AssertionResult reachClosingQuestion(PtySession& determ) {
    return play(determ, {line(kOrderPrompt, "0\n")}) ? determ.expectKeyRead(kAnother)
                                                     : testing::AssertionFailure();
}

class StopAtKeyRead : public testing::TestWithParam<int> {};

// The stop puts the settings back before the program stops; the continue
// brings the key read's own settings back, and the read goes on.
TEST_P(StopAtKeyRead, RestoresTheSettingsAndTakesRawModeBackOnContinue) {
    asShell([] {
        PtySession determ{Program::determ, {.asJob = true}};
        ASSERT_TRUE(reachClosingQuestion(determ));
        const termios raw = determ.settings();
        determ.sendSignal(GetParam());
        ASSERT_TRUE(determ.expectStopped());
        EXPECT_TRUE(sameSettings(determ.initialSettings(), determ.settings()));
        determ.sendSignal(SIGCONT);
        ASSERT_TRUE(determ.expectKeyRead(""));
        EXPECT_TRUE(sameSettings(raw, determ.settings()));
        determ.type("x");  // not an answer: asked again, in raw mode again
        ASSERT_TRUE(determ.expectKeyRead(kAnother));
        determ.type("n");
        ASSERT_TRUE(determ.finish());
        EXPECT_EQ(determ.exit(), Exit::withStatus(0));
        EXPECT_TRUE(sameSettings(determ.initialSettings(), determ.settings()));
    });
}

INSTANTIATE_TEST_SUITE_P(Signals, StopAtKeyRead, testing::Values(SIGTSTP, SIGTTIN, SIGTTOU),
                         [](const auto& info) { return std::string{::sigabbrev_np(info.param)}; });

// A key typed while the program is stopped is echoed by the terminal, whose
// own settings hold then, and still answers the question once it goes on.
TEST(StopAtKeyRead, KeysTypedWhileStoppedAreKept) {
    asShell([] {
        PtySession kavrel{Program::kavrel, {.asJob = true}};
        ASSERT_TRUE(play(kavrel, {line(kOrderPrompt, "1\n"), line("1, 1: ", "4\n")}));
        ASSERT_TRUE(kavrel.expectKeyRead(kOffer));
        kavrel.sendSignal(SIGTSTP);
        ASSERT_TRUE(kavrel.expectStopped());
        kavrel.type("y");
        ASSERT_TRUE(kavrel.expect("y"));
        kavrel.sendSignal(SIGCONT);
        ASSERT_TRUE(kavrel.expect("\nMatrix ^ -1:\n1/4   \n\n"));
        ASSERT_TRUE(kavrel.expectKeyRead(kAnother));
        kavrel.type("n");
        ASSERT_TRUE(kavrel.finish());
        EXPECT_EQ(kavrel.exit(), Exit::withStatus(0));
    });
}

// SIGSTOP cannot be caught; a shell may change the settings while the
// program is stopped. On SIGCONT the key read's settings come back.
TEST(StopAtKeyRead, AfterAnUncaughtStopTheContinueTakesRawModeBack) {
    asShell([] {
        PtySession determ{Program::determ, {.asJob = true}};
        ASSERT_TRUE(reachClosingQuestion(determ));
        const termios raw = determ.settings();
        determ.sendSignal(SIGSTOP);
        ASSERT_TRUE(determ.expectStopped());
        determ.setSettings(determ.initialSettings());
        determ.sendSignal(SIGCONT);
        ASSERT_TRUE(determ.expectKeyRead(""));
        EXPECT_TRUE(sameSettings(raw, determ.settings()));
        determ.type("n");
        ASSERT_TRUE(determ.finish());
        EXPECT_EQ(determ.exit(), Exit::withStatus(0));
    });
}

}  // namespace
}  // namespace e2e
