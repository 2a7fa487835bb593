// The pseudo-terminal harness shared by the terminal layer's tests and the whole programs' tests.
#include "tests/support/pty.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace testing_support {
namespace {

// Reads errno, so it must come straight after the failing call, with nothing between that could
// overwrite it.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

int remainingMs(Deadline deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // A passed deadline gives 0, which makes poll look once and return; a negative timeout would
    // make it wait forever.
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

Pty openPty() {
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) < 0) fail("openpty");
    // The descriptors get their owners before the next step that can fail, so a throw from fail()
    // still closes both. The plain ints stay usable while pty holds them.
    Pty pty{console::UniqueFd{master}, console::UniqueFd{slave}};
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    // Adds to the flags already set. readAvailable and typeSome depend on this: on a blocking
    // master they would wait instead of returning.
    if (::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK) < 0) fail("fcntl");
    return pty;
}

termios settingsOf(int fd) {
    termios now{};
    if (::tcgetattr(fd, &now) < 0) fail("tcgetattr");
    return now;
}

// A failed query counts as "not yet", so a caller can ask repeatedly without handling errors.
bool inKeyRead(int fd) {
    termios now{};
    return ::tcgetattr(fd, &now) == 0 && (now.c_lflag & ICANON) == 0;
}

testing::AssertionResult sameSettings(const termios& before, const termios& after) {
    std::ostringstream differences;
    // Widening to unsigned long makes the control characters print as hex numbers instead of raw
    // bytes.
    const auto compare = [&](const char* field, unsigned long was, unsigned long is) {
        if (was != is)
            differences << "\n  " << field << ": 0x" << std::hex << was << " -> 0x" << is;
    };
    compare("c_iflag", before.c_iflag, after.c_iflag);
    compare("c_oflag", before.c_oflag, after.c_oflag);
    compare("c_cflag", before.c_cflag, after.c_cflag);
    compare("c_lflag", before.c_lflag, after.c_lflag);
    compare("c_line", before.c_line, after.c_line);
    for (std::size_t i = 0; i < NCCS; ++i) {
        compare(("c_cc[" + std::to_string(i) + "]").c_str(), before.c_cc[i], after.c_cc[i]);
    }
    compare("input speed", cfgetispeed(&before), cfgetispeed(&after));
    compare("output speed", cfgetospeed(&before), cfgetospeed(&after));
    // Only a differing field writes text, so an empty string means that every comparison matched.
    if (differences.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the terminal's settings changed:" << differences.str();
}

std::string describe(const termios& t) {
    std::ostringstream text;
    text << std::hex << "iflag " << t.c_iflag << " oflag " << t.c_oflag << " cflag " << t.c_cflag
         << " lflag " << t.c_lflag << std::dec << " vmin " << int{t.c_cc[VMIN]} << " vtime "
         << int{t.c_cc[VTIME]};
    return text.str();
}

bool readableBy(int fd, Deadline deadline) {
    pollfd ready{fd, POLLIN, 0};
    // A hang-up or an error also makes poll return a positive count, so true may mean that the
    // next read finds the end and no bytes.
    return ::poll(&ready, 1, remainingMs(deadline)) > 0;
}

// Reads until a call brings nothing, so fd must be non-blocking or that last call would wait.
// After a negative result errno still tells "nothing yet" from a real error.
ssize_t readAvailable(int fd, std::string& into) {
    std::array<char, 4096> chunk{};
    ssize_t got = 0;
    while ((got = ::read(fd, chunk.data(), chunk.size())) > 0) {
        into.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return got;
}

std::string readUpTo(int fd, std::size_t count, Deadline deadline) {
    std::string seen;
    std::array<char, 64> chunk{};
    while (seen.size() < count && readableBy(fd, deadline)) {
        // Never asks for more than is still missing, so later bytes stay for the next reader: with
        // count 100, the first read asks for 64 and, if filled, the second for 36.
        const ssize_t n = ::read(fd, chunk.data(), std::min(chunk.size(), count - seen.size()));
        if (n <= 0) break;
        seen.append(chunk.data(), static_cast<std::size_t>(n));
    }
    return seen;
}

// A full terminal or an interrupted call counts as 0 bytes taken. The write may also be partial,
// so the caller goes on from the returned count.
std::size_t typeSome(int master, std::string_view bytes) {
    const ssize_t put = ::write(master, bytes.data(), bytes.size());
    if (put >= 0) return static_cast<std::size_t>(put);
    if (errno != EAGAIN && errno != EINTR) fail("cannot type at the terminal");
    return 0;
}

void startClean(bool hangUpIgnored) noexcept {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    // Ignored signals stay ignored across exec, so they are reset here. The calls for SIGKILL and
    // SIGSTOP fail, which does no harm as those cannot be changed anyway.
    for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &action, nullptr);
    if (hangUpIgnored) {
        // Must follow the loop, which would otherwise put SIGHUP back to its default.
        action.sa_handler = SIG_IGN;
        ::sigaction(SIGHUP, &action, nullptr);
    }
    // The signal mask is inherited through fork and exec, so a signal blocked in the parent would
    // stay blocked in the program.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit noCore{0, 0};  // the tests that end a child by a crash signal leave no core files
    ::setrlimit(RLIMIT_CORE, &noCore);
}

std::optional<int> endedStatus(pid_t pid) {
    int status = 0;
    // 0 means still running and -1 that there is no such child; both give nullopt. A returned
    // status has also collected the child, so the pid must not be killed or waited for afterwards.
    if (::waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
    return status;
}

// SIGKILL cannot be caught or ignored, so the wait without WNOHANG comes to an end. A child that
// has ended but is not yet collected is fine too.
void killAndReap(pid_t pid) noexcept {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

}  // namespace testing_support
