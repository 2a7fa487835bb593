// A child process on a pseudo-terminal of its own, for tests of the terminal layer.
#include "pty_child.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <utility>

namespace console::test {

using testing_support::Deadline;

namespace {

// Forks a test body onto a pseudo-terminal and lets the parent drive it: keys go in through the
// master, the child's numbers come back through a pipe, and the slave kept open shows the
// terminal's settings. Each waiting method takes one deadline on entry, so partial progress does
// not extend it. Collecting the exit status clears the pid, which the destructor checks.
Deadline patienceFromNow() {
    return std::chrono::steady_clock::now() + kPatience;
}

}  // namespace

PtyChild::PtyChild(const Body& body, Tty tty) {
    testing_support::Pty pty = testing_support::openPty();
    master_ = std::move(pty.master);
    slave_ = std::move(pty.slave);
    initial_ = testing_support::settingsOf(slave_.get());
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    reports_ = UniqueFd{pipeFds[0]};
    UniqueFd writeEnd{pipeFds[1]};
    // Buffered stdio text would otherwise be copied into the child and written a second time by
    // its flush.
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
    testing_support::startClean(false);
    ::setsid();
    // Taking the terminal needs a session leader without one, hence after setsid, and the slave
    // still open.
    if (tty == Tty::yes) ::ioctl(slave_.get(), TIOCSCTTY, 0);
    // The child must not hold a master of its own, or hangUp() in the parent would not hang up the
    // terminal.
    master_.reset();
    slave_.reset();
    body(100);
    std::fflush(nullptr);
    ::_exit(0);
}

PtyChild::~PtyChild() {
    if (pid_ > 0) testing_support::killAndReap(pid_);
}

termios PtyChild::settings() const {
    return testing_support::settingsOf(slave_.get());
}

// Polls the settings: the mode change itself is the signal that the child
// sits in its key read, so nothing is typed before the read can see it.
bool PtyChild::waitForKeyRead() const {
    const Deadline deadline = patienceFromNow();
    while (!testing_support::inKeyRead(slave_.get())) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

void PtyChild::type(std::string_view bytes) const {
    const Deadline deadline = patienceFromNow();
    while (!bytes.empty()) {
        bytes.remove_prefix(testing_support::typeSome(master_.get(), bytes));
        if (bytes.empty()) break;
        pollfd room{master_.get(), POLLOUT, 0};
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("cannot type");
        ::poll(&room, 1, 1);
    }
}

std::optional<int> PtyChild::nextReport() const {
    const Deadline deadline = patienceFromNow();
    int value = 0;
    std::size_t got = 0;
    // A read may bring only part of an int: after 1 of 4 bytes, the next asks for 3 at offset 1.
    while (got < sizeof value && testing_support::readableBy(reports_.get(), deadline)) {
        const ssize_t n =
            ::read(reports_.get(), reinterpret_cast<char*>(&value) + got, sizeof value - got);
        // Zero means end of pipe: the parent's write end closed with the constructor, the child's
        // on exit.
        if (n <= 0) return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    if (got < sizeof value) return std::nullopt;
    return value;
}

std::string PtyChild::output(std::size_t count) const {
    return testing_support::readUpTo(master_.get(), count, patienceFromNow());
}

std::optional<int> PtyChild::wait() {
    const Deadline deadline = patienceFromNow();
    std::optional<int> status;
    while (!(status = testing_support::endedStatus(pid_))) {
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(1ms);
    }
    // The process is reaped and its number may be reused, so the destructor must not kill it.
    pid_ = -1;
    return status;
}

void PtyChild::signal(int number) const {
    ::kill(pid_, number);
}

void report(int reportFd, int value) {
    // Status 3 sets a failed report apart from the normal exit 0.
    if (::write(reportFd, &value, sizeof value) != sizeof value) ::_exit(3);
}

}  // namespace console::test
