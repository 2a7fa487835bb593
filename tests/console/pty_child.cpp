// A child process on a pseudo-terminal of its own, for tests of the terminal layer.
#include "pty_child.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace console::test {
namespace {

int remainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

bool readableWithin(int fd, std::chrono::steady_clock::time_point deadline) {
    pollfd ready{fd, POLLIN, 0};
    return ::poll(&ready, 1, remainingMs(deadline)) > 0;
}

// A clean start for the child: the ending signals at their defaults whatever
// the test runner set, and no core files from SIGQUIT.
void resetChildState() {
    for (const int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) std::signal(s, SIG_DFL);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
}

}  // namespace

PtyChild::PtyChild(const Body& body, Tty tty) {
    master_ = UniqueFd{::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)};
    if (!master_.valid() || ::grantpt(master_.get()) != 0 || ::unlockpt(master_.get()) != 0)
        throw std::runtime_error("no pseudo-terminal");
    slave_ = UniqueFd{::open(::ptsname(master_.get()), O_RDWR | O_NOCTTY | O_CLOEXEC)};
    if (!slave_.valid() || ::tcgetattr(slave_.get(), &initial_) != 0)
        throw std::runtime_error("no pseudo-terminal slave");
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    reports_ = UniqueFd{pipeFds[0]};
    UniqueFd writeEnd{pipeFds[1]};
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("no fork");
    if (pid_ == 0) {
        reports_.reset();
        ::dup2(writeEnd.get(), 100);
        runChild(body, tty);
    }
}

void PtyChild::runChild(const Body& body, Tty tty) {
    resetChildState();
    ::setsid();
    if (tty == Tty::yes) {
        const int fd = ::open(::ptsname(master_.get()), O_RDWR);
        ::ioctl(fd, TIOCSCTTY, 0);
        ::close(fd);
    }
    master_.reset();
    slave_.reset();
    body(100);
    std::fflush(nullptr);
    ::_exit(0);
}

PtyChild::~PtyChild() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

termios PtyChild::settings() const {
    termios now{};
    ::tcgetattr(slave_.get(), &now);
    return now;
}

// Polls the settings: the mode change itself is the signal that the child
// sits in its key read, so nothing is typed before the read can see it.
bool PtyChild::waitForKeyRead() const {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while ((settings().c_lflag & ICANON) != 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

void PtyChild::type(std::string_view bytes) const {
    if (::write(master_.get(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot type");
}

std::optional<int> PtyChild::nextReport() const {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    int value = 0;
    std::size_t got = 0;
    while (got < sizeof value && readableWithin(reports_.get(), deadline)) {
        const ssize_t n =
            ::read(reports_.get(), reinterpret_cast<char*>(&value) + got, sizeof value - got);
        if (n <= 0) return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    if (got < sizeof value) return std::nullopt;
    return value;
}

std::string PtyChild::output(std::size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    std::string seen;
    char chunk[64];
    while (seen.size() < count && readableWithin(master_.get(), deadline)) {
        const ssize_t n = ::read(master_.get(), chunk, std::min(sizeof chunk, count - seen.size()));
        if (n <= 0) break;
        seen.append(chunk, static_cast<std::size_t>(n));
    }
    return seen;
}

std::optional<int> PtyChild::wait() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        if (done < 0 || std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(1ms);
    }
    pid_ = -1;
    return status;
}

void PtyChild::signal(int number) const {
    ::kill(pid_, number);
}

void report(int reportFd, int value) {
    if (::write(reportFd, &value, sizeof value) != sizeof value) ::_exit(3);
}

bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

std::string describe(const termios& t) {
    std::ostringstream text;
    text << std::hex << "iflag " << t.c_iflag << " oflag " << t.c_oflag << " cflag " << t.c_cflag
         << " lflag " << t.c_lflag << std::dec << " vmin " << int{t.c_cc[VMIN]} << " vtime "
         << int{t.c_cc[VTIME]};
    return text.str();
}

}  // namespace console::test
