// Starting a program under wine in a pseudo-terminal, feeding its output to a screen.
#include "wine_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace wine_e2e {
namespace {

// wine takes a second or two to start a program; a hanging one fails after this.
constexpr auto kPatience = std::chrono::seconds{30};
// The longest single poll, so a wait looks at the screen, the program and the deadline again at
// least about this often while nothing arrives.
constexpr int kStepMs = 20;
constexpr int kRows = 100;
constexpr int kCols = 80;

// Reads errno, so it has to come right after the failed call, before another one can change it.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

std::string required(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') {
        throw std::runtime_error(std::string{variable} + " must name the program to run");
    }
    return value;
}

// The programs and wine itself come from the environment, set by .ci/windows.
std::string programPath(Program program) {
    return required(program == Program::kavrel ? "WINE_E2E_KAVREL" : "WINE_E2E_DETERM");
}

// A file holding `content`, opened for reading and already unlinked.
int inputFile(const std::string& content) {
    // mkstemp writes the chosen name over the X's, so this has to be a writable array.
    char path[] = "/tmp/wine-e2e-XXXXXX";
    const int writer = ::mkstemp(path);
    if (writer < 0) fail("mkstemp");
    ::unlink(path);
    // The same descriptor is written and then read by the program, which is why the offset goes
    // back to the start afterwards.
    if (::write(writer, content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
        fail("cannot write the input file");
    }
    ::lseek(writer, 0, SEEK_SET);
    return writer;
}

// Runs in the forked child and does not return. The new session comes first, because only a
// session leader can take the slave as its controlling terminal. Descriptors from 3 up are closed
// once 0 to 2 are in place. If wine cannot be started, the parent sees exit status 127.
[[noreturn]] void runChild(int slave, int input, const std::string& wine,
                           const std::string& program) noexcept {
    ::setsid();
    ::ioctl(slave, TIOCSCTTY, 0);
    ::dup2(input >= 0 ? input : slave, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    ::close_range(3, ~0U, 0);
    ::execlp(wine.c_str(), wine.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

}  // namespace

// Matches do not overlap: "aa" occurs once in "aaa". `text` must not be empty, or the search would
// not advance.
std::size_t occurrences(std::string_view in, std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = in.find(text); at != std::string_view::npos;
         at = in.find(text, at + text.size())) {
        ++count;
    }
    return count;
}

WineSession::WineSession(Program program, Setup setup) {
    int slave = -1;
    winsize size{};
    size.ws_row = kRows;
    size.ws_col = kCols;
    if (::openpty(&master_, &slave, nullptr, nullptr, &size) < 0) fail("openpty");
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Replies go the way of typed keys through type(), so lastTyped_ may hold a reply instead of a
    // test's input.
    screen_ =
        std::make_unique<Screen>(kRows, kCols, [this](std::string_view reply) { type(reply); });
    const int input = setup.inputFromFile ? inputFile(setup.inputText) : -1;
    // Both variables are read before the fork, so a missing one throws in the test process and not
    // in the child.
    const std::string wine = required("WINE_E2E_WINE");
    const std::string path = programPath(program);
    pid_ = ::fork();
    if (pid_ < 0) fail("fork");
    if (pid_ == 0) runChild(slave, input, wine, path);
    ::close(slave);
    if (input >= 0) ::close(input);
}

WineSession::~WineSession() {
    // Once reap() has collected the child, its pid may belong to another process, so it is
    // signalled only before that.
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
}

testing::AssertionResult WineSession::expect(const std::string& text) {
    // A text not waited for yet counts as 0. After one successful wait for a prompt, the next
    // needs two on the screen; if both are there already, it succeeds at once.
    const std::size_t wanted = seen_[text] + 1;
    auto result =
        waitFor([&](const std::string& shown) { return occurrences(shown, text) >= wanted; },
                "\"" + text + "\" (" + std::to_string(wanted) + " times)");
    // A failed wait leaves the count alone, so the same occurrence can be waited for again.
    if (result) seen_[text] = wanted;
    return result;
}

testing::AssertionResult WineSession::waitFor(const std::function<bool(const std::string&)>& done,
                                              std::string_view what) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        // The condition is tested before ended_, so output that arrived together with the
        // program's end still counts, and finish() can succeed on ended_ itself.
        if (done(screen())) return testing::AssertionSuccess();
        if (ended_) return failure("the program ended while waiting for " + std::string{what});
        if (std::chrono::steady_clock::now() >= deadline) {
            return failure("timed out waiting for " + std::string{what});
        }
        pump(kStepMs);
    }
}

// The settings read through the master are those the program's side has changed. A new terminal
// starts in canonical mode, so ICANON being off marks the takeover.
bool WineSession::consoleOnTerminal() const {
    termios now{};
    return ::tcgetattr(master_, &now) == 0 && (now.c_lflag & ICANON) == 0;
}

void WineSession::type(std::string_view keys) {
    // wine's console takes the terminal over (no canonical lines, its own
    // echo) only after the program has started and may have written its first
    // prompt; a key typed before that would be echoed and edited by the
    // terminal itself.
    if (!consoleTakenOver_) {
        // Waiting also pumps output to the screen. Once this is true, later calls skip the wait.
        consoleTakenOver_ =
            static_cast<bool>(waitFor([this](const std::string&) { return consoleOnTerminal(); },
                                      "wine's console to take the terminal over"));
    }
    lastTyped_ = keys;
    while (!keys.empty()) {
        // The master is non-blocking, so a write may take only part of the keys; the loop goes on
        // with the rest.
        const ssize_t put = ::write(master_, keys.data(), keys.size());
        if (put > 0) {
            keys.remove_prefix(static_cast<std::size_t>(put));
        } else if (errno == EAGAIN) {
            // The terminal's input buffer is full: wait briefly for room, then try again.
            pollfd room{master_, POLLOUT, 0};
            ::poll(&room, 1, kStepMs);
        } else if (errno != EINTR) {
            fail("cannot type at the terminal");
        }
    }
}

testing::AssertionResult WineSession::finish() {
    return waitFor([this](const std::string&) { return ended_; }, "the program to end");
}

// Waits for output at most `timeoutMs`, then reads until nothing is left, which the non-blocking
// master reports instead of stalling. The program's end is checked last.
void WineSession::pump(int timeoutMs) {
    pollfd ready{master_, POLLIN, 0};
    ::poll(&ready, 1, timeoutMs);
    std::array<char, 4096> chunk{};
    ssize_t got = 0;
    while ((got = ::read(master_, chunk.data(), chunk.size())) > 0) {
        screen_->feed(std::string_view{chunk.data(), static_cast<std::size_t>(got)});
    }
    reap();
}

void WineSession::reap() {
    int status = 0;
    // WNOHANG gives 0 while the program runs. Its status can be collected only once, hence the
    // test of ended_ first.
    if (ended_ || ::waitpid(pid_, &status, WNOHANG) != pid_) return;
    ended_ = true;
    // An end by signal becomes 128 plus its number, as in a shell: SIGKILL, 9, gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // What the program wrote last may still be on its way through the terminal.
    std::array<char, 4096> chunk{};
    ssize_t got = 0;
    // Drained before returning, because waitFor() stops pumping once ended_ is set and its next
    // look at the screen is the last.
    while ((got = ::read(master_, chunk.data(), chunk.size())) > 0) {
        screen_->feed(std::string_view{chunk.data(), static_cast<std::size_t>(got)});
    }
}

// The exit status reads -1 here as long as the program has not ended.
testing::AssertionResult WineSession::failure(std::string_view what) const {
    return testing::AssertionFailure() << what << "\nlast typed: \"" << lastTyped_
                                       << "\"\nexit status: " << status_ << "\n--- screen ---\n"
                                       << screen();
}

}  // namespace wine_e2e
