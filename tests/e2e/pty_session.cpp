// Starting a program under a pseudo-terminal, waiting on its output and its exit.
#include "tests/e2e/pty_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace e2e {
namespace {

// Long enough for a slow machine or an emulated program, short enough that a
// hanging program fails the test instead of the test run. Silence is what
// marks a hang: the patience starts again whenever the program has written
// something, up to a cap, so that a long flood of output on a slow or
// emulated machine is waited for while output without end still fails.
constexpr auto kPatience = std::chrono::seconds{10};
constexpr auto kPatienceWhileWriting = std::chrono::seconds{60};
constexpr int kOutputStepMs = 100;
// The terminal's mode has no event to wait on; it is looked at this often.
constexpr int kModeStepMs = 2;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// The program's path: built by this tree unless the environment names
// another build of it, such as a cross-built one.
std::string programPath(Program program) {
    const char* variable = program == Program::kavrel ? "E2E_KAVREL" : "E2E_DETERM";
    if (const char* path = std::getenv(variable); path != nullptr && *path != '\0') return path;
    return program == Program::kavrel ? KAVREL_PATH : DETERM_PATH;
}

// An optional launcher such as "qemu-aarch64 -L /usr/aarch64-linux-gnu"
// goes before the program.
std::vector<std::string> commandLine(Program program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words;
    if (const char* launcher = std::getenv("E2E_LAUNCHER"); launcher != nullptr) {
        std::istringstream in{launcher};
        for (std::string word; in >> word;) words.push_back(word);
    }
    words.push_back(programPath(program));
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

// A new temporary file, already unlinked: a descriptor that reads it from the
// start and one that writes it.
std::array<UniqueFd, 2> newFile() {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string{dir != nullptr && *dir != '\0' ? dir : "/tmp"} + "/e2e-XXXXXX";
    UniqueFd writer{::mkostemp(path.data(), O_CLOEXEC)};
    if (!writer.valid()) fail("cannot make a temporary file");
    UniqueFd reader{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    ::unlink(path.c_str());
    if (!reader.valid()) fail("cannot open " + path);
    return {std::move(reader), std::move(writer)};
}

UniqueFd inputFile(std::string_view content) {
    auto [reader, writer] = newFile();
    for (std::size_t done = 0; done < content.size();) {
        const ssize_t put = ::write(writer.get(), content.data() + done, content.size() - done);
        if (put < 0 && errno != EINTR) fail("cannot write the input file");
        if (put > 0) done += static_cast<std::size_t>(put);
    }
    return std::move(reader);
}

void makeNonBlocking(int fd) {
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) < 0) fail("fcntl");
}

// Both ends of a new pipe: the reader, for this process, and the writer.
std::array<UniqueFd, 2> newPipe() {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) < 0) fail("pipe2");
    makeNonBlocking(ends[0]);
    return {UniqueFd{ends[0]}, UniqueFd{ends[1]}};
}

// What the child becomes, prepared before the fork so that the child only
// makes async-signal-safe calls.
struct ChildPlan {
    std::array<int, 3> stdio{-1, -1, -1};  // descriptors for 0, 1, 2; -1 leaves it closed
    int terminal = -1;                     // becomes the controlling terminal
    bool hangUpIgnored = false;
    bool asJob = false;
    rlim_t addressSpaceLimit = 0;  // 0: as inherited
    std::vector<char*> argv;
    int errorPipe = -1;  // receives errno when the exec fails
};

// A job of its own, as a shell starts one: its own process group, put in the
// terminal's foreground by the job itself, so that it never runs a moment in
// the background. A background group may make that change only with SIGTTOU
// blocked.
void becomeForegroundJob(int terminal) noexcept {
    ::setpgid(0, 0);
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::sigprocmask(SIG_BLOCK, &ttou, nullptr);
    ::tcsetpgrp(terminal, ::getpid());
    ::sigprocmask(SIG_UNBLOCK, &ttou, nullptr);
}

[[noreturn]] void runChild(const ChildPlan& plan) noexcept {
    testing_support::startClean(plan.hangUpIgnored);
    if (plan.asJob) {
        becomeForegroundJob(plan.terminal);
    } else {
        ::setsid();
        if (plan.terminal >= 0) ::ioctl(plan.terminal, TIOCSCTTY, 0);
    }
    for (int target = 0; target < 3; ++target) {
        const int source = plan.stdio[static_cast<std::size_t>(target)];
        if (source < 0) {
            ::close(target);
        } else {
            ::dup2(source, target);
        }
    }
    if (plan.addressSpaceLimit != 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = plan.addressSpaceLimit;
        ::setrlimit(RLIMIT_AS, &limit);
    }
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execvp(plan.argv[0], plan.argv.data());
    const int error = errno;
    (void)!::write(plan.errorPipe, &error, sizeof error);
    ::_exit(127);
}

// The descriptor to become standard input; one opened for it is kept in childsOnly.
int standardInput(const Setup& setup, int terminal, std::vector<UniqueFd>& childsOnly) {
    switch (setup.input) {
        case Input::terminal:
            return terminal;
        case Input::file:
            childsOnly.push_back(inputFile(setup.inputText));
            break;
        case Input::devNull:
            childsOnly.emplace_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
            break;
        case Input::closed:
            return -1;
        case Input::directory:
            childsOnly.emplace_back(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            break;
    }
    return childsOnly.back().get();
}

// The descriptor to become standard output or error. For a pipe the reading
// end goes to `reader`; for a closed pipe it is closed before the start.
int standardOutput(Output where, int terminal, UniqueFd& reader,
                   std::vector<UniqueFd>& childsOnly) {
    if (where == Output::terminal) return terminal;
    auto [readEnd, writeEnd] = where == Output::file ? newFile() : newPipe();
    if (where != Output::closedPipe) reader = std::move(readEnd);
    childsOnly.push_back(std::move(writeEnd));
    return childsOnly.back().get();
}

// The errno of a failed exec, or 0 once the exec has closed the pipe.
int execError(int errorPipe) {
    int error = 0;
    pollfd closed{errorPipe, POLLIN, 0};
    while (::poll(&closed, 1, -1) < 0 && errno == EINTR) {
    }
    return ::read(errorPipe, &error, sizeof error) == sizeof error ? error : 0;
}

// Forks and runs the program as the plan says; its process id.
pid_t launch(const std::vector<std::string>& words, ChildPlan& plan) {
    for (const std::string& word : words) plan.argv.push_back(const_cast<char*>(word.c_str()));
    plan.argv.push_back(nullptr);
    auto [execReader, execWriter] = newPipe();
    plan.errorPipe = execWriter.get();
    const pid_t pid = ::fork();
    if (pid < 0) fail("fork");
    if (pid == 0) runChild(plan);
    execWriter.reset();
    if (const int error = execError(execReader.get()); error != 0) {
        ::waitpid(pid, nullptr, 0);
        errno = error;
        fail("cannot start " + words.front());
    }
    return pid;
}

std::string normalised(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text += raw[i];
    }
    return text;
}

std::string_view streamName(Stream stream) noexcept {
    switch (stream) {
        case Stream::terminal:
            return "terminal";
        case Stream::output:
            return "standard output pipe";
        case Stream::errors:
            return "standard error pipe";
    }
    return "?";
}

}  // namespace

std::string_view nameOf(Program program) noexcept {
    return program == Program::kavrel ? "kavrel" : "determ";
}

std::ostream& operator<<(std::ostream& out, const Exit& exit) {
    if (exit.signal != 0) {
        const char* abbrev = ::sigabbrev_np(exit.signal);
        return out << "killed by SIG" << (abbrev != nullptr ? abbrev : "?") << " (" << exit.signal
                   << ")";
    }
    if (exit.status < 0) return out << "still running";
    return out << "exit status " << exit.status;
}

void PrintTo(Program program, std::ostream* out) {
    *out << nameOf(program);
}

void PrintTo(const Exit& exit, std::ostream* out) {
    *out << exit;
}

std::string escaped(std::string_view bytes, bool keepLines) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            text += keepLines ? "\\n\n" : "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if (c == '\\') {
            text += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            std::array<char, 5> hex{};
            std::snprintf(hex.data(), hex.size(), "\\x%02X", byte);
            text += hex.data();
        }
    }
    return text;
}

PtySession::PtySession(Program program, Setup setup) {
    start(program, setup);
}

PtySession::~PtySession() {
    if (pid_ > 0 && !ended_) testing_support::killAndReap(pid_);
}

void PtySession::start(Program program, const Setup& setup) {
    const bool onTerminal = setup.input == Input::terminal || setup.output == Output::terminal ||
                            setup.errors == Output::terminal;
    if ((onTerminal || setup.asJob) && !setup.controllingTerminal) {
        throw std::invalid_argument("a stream on the terminal, or a job, needs the terminal");
    }
    if (setup.controllingTerminal) openTerminal();
    if (setup.asJob && ::ioctl(slave_.get(), TIOCSCTTY, 0) < 0) {
        fail("cannot take the terminal; a job needs a session of its own without one");
    }
    output_.isFile = setup.output == Output::file;
    errors_.isFile = setup.errors == Output::file;
    ChildPlan plan;
    plan.terminal = slave_.get();
    plan.hangUpIgnored = setup.hangUpIgnored;
    plan.asJob = setup.asJob;
    plan.addressSpaceLimit = setup.addressSpaceLimit;
    std::vector<UniqueFd> childsOnly;  // closed here once the child has them
    plan.stdio[0] = standardInput(setup, slave_.get(), childsOnly);
    plan.stdio[1] = standardOutput(setup.output, slave_.get(), output_.fd, childsOnly);
    plan.stdio[2] = standardOutput(setup.errors, slave_.get(), errors_.fd, childsOnly);
    pid_ = launch(commandLine(program, setup.arguments), plan);
    pidFd_ = UniqueFd{static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0))};
}

void PtySession::openTerminal() {
    testing_support::Pty pty = testing_support::openPty();
    master_ = std::move(pty.master);
    slave_ = std::move(pty.slave);
    initial_ = testing_support::settingsOf(master_.get());
}

testing::AssertionResult PtySession::expect(std::string_view wanted, Stream stream) {
    std::string what{"\""};
    what.append(escaped(wanted)).append("\" on the ").append(streamName(stream));
    std::size_t found = std::string::npos;
    auto result = waitUntil(
        [&] {
            found = text(stream).find(wanted, mark(stream));
            return found != std::string::npos;
        },
        what, kOutputStepMs);
    if (result) mark(stream) = found + wanted.size();
    return result;
}

testing::AssertionResult PtySession::expectKeyRead(std::string_view prompt, Stream stream) {
    if (auto seen = expect(prompt, stream); !seen) return seen;
    return waitUntil([this] { return inKeyRead(); },
                     "the one-key read after \"" + escaped(prompt) + "\"", kModeStepMs);
}

testing::AssertionResult PtySession::expectOutputBytes(std::size_t count) {
    return waitUntil([&] { return output_.bytes.size() >= count; },
                     std::to_string(count) + " bytes on the standard output pipe", kOutputStepMs);
}

testing::AssertionResult PtySession::expectStopped() {
    return waitUntil(
        [&] {
            int status = 0;
            return ::waitpid(pid_, &status, WNOHANG | WUNTRACED) == pid_ && WIFSTOPPED(status);
        },
        "the program to stop", kModeStepMs);
}

void PtySession::type(std::string_view keys) {
    lastTyped_ = keys.substr(0, 200);
    while (!keys.empty()) {
        const std::size_t put = testing_support::typeSome(master_.get(), keys);
        keys.remove_prefix(put);
        if (put == 0) {
            // The program may be waiting for room to write what it answers;
            // one that has ended reads no more, and the next wait says so.
            readTerminal();
            reap();
            if (ended_) return;
            pollfd room{master_.get(), POLLOUT, 0};
            ::poll(&room, 1, kOutputStepMs);
        }
    }
}

void PtySession::closeOutputReader() {
    output_.fd.reset();
}

void PtySession::hangUp() {
    readTerminal();
    master_.reset();
}

void PtySession::sendSignal(int signal) {
    if (!ended_) ::kill(pid_, signal);
}

testing::AssertionResult PtySession::finish() {
    return waitUntil([this] { return ended_; }, "the program to end", kOutputStepMs);
}

std::string PtySession::transcript() const {
    return normalised(terminal_);
}

std::string PtySession::unreadInput() {
    std::string bytes;
    pollfd ready{slave_.get(), POLLIN, 0};
    std::array<char, 256> buffer{};
    while (::poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN) != 0) {
        const ssize_t got = ::read(slave_.get(), buffer.data(), buffer.size());
        if (got <= 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return bytes;
}

termios PtySession::settings() const {
    return testing_support::settingsOf(master_.get());
}

testing::AssertionResult PtySession::waitUntil(const std::function<bool()>& done,
                                               std::string_view what, int stepMs) {
    const auto start = std::chrono::steady_clock::now();
    const auto cap = start + kPatienceWhileWriting;
    auto deadline = start + kPatience;
    std::size_t written = writtenSoFar();
    for (;;) {
        if (ended_) {
            drain();
            if (done()) return testing::AssertionSuccess();
            return failure("the program ended while waiting for " + std::string{what});
        }
        if (done()) return testing::AssertionSuccess();
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return failure(std::string{now >= cap ? "timed out after 60 s" : "10 s of silence"} +
                           " waiting for " + std::string{what});
        }
        pump(stepMs);
        if (const std::size_t more = writtenSoFar(); more != written) {
            written = more;
            deadline = std::min(cap, std::chrono::steady_clock::now() + kPatience);
        }
    }
}

std::size_t PtySession::writtenSoFar() const {
    return terminal_.size() + output_.bytes.size() + errors_.bytes.size();
}

testing::AssertionResult PtySession::failure(std::string_view what) const {
    auto result = testing::AssertionFailure();
    result << what << "\nlast typed: \"" << escaped(lastTyped_) << "\"\nthe program: " << exit_;
    if (master_.valid() || !terminal_.empty()) {
        result << "\n--- terminal ---\n" << escaped(terminal_, true);
    }
    if (!output_.bytes.empty())
        result << "\n--- standard output pipe ---\n" << escaped(output(), true);
    if (!errors_.bytes.empty())
        result << "\n--- standard error pipe ---\n" << escaped(errors(), true);
    return result;
}

void PtySession::pump(int timeoutMs) {
    std::array<pollfd, 4> watched{};
    nfds_t count = 0;
    // A file is always readable: it is read at every step instead.
    const auto unlessFile = [](const Pipe& pipe) { return pipe.isFile ? -1 : pipe.fd.get(); };
    for (const int fd : {master_.get(), unlessFile(output_), unlessFile(errors_), pidFd_.get()}) {
        if (fd >= 0) watched[count++] = pollfd{fd, POLLIN, 0};
    }
    ::poll(watched.data(), count, timeoutMs);
    readTerminal();
    readPipe(output_);
    readPipe(errors_);
    reap();
}

void PtySession::readTerminal() {
    if (!master_.valid()) return;
    // A read of the master waits for what the program wrote to reach it, so
    // once the program has ended an empty read means all has arrived.
    testing_support::readAvailable(master_.get(), terminal_);
}

void PtySession::readPipe(Pipe& pipe) {
    if (!pipe.fd.valid()) return;
    const ssize_t got = testing_support::readAvailable(pipe.fd.get(), pipe.bytes);
    if (got == 0 && !pipe.isFile) pipe.fd.reset();
}

void PtySession::reap() {
    if (ended_) return;
    const std::optional<int> ended = testing_support::endedStatus(pid_);
    if (!ended) return;
    const int status = *ended;
    ended_ = true;
    pidFd_.reset();
    if (WIFSIGNALED(status)) {
        exit_ = Exit::bySignal(WTERMSIG(status));
    } else {
        exit_ = Exit::withStatus(WEXITSTATUS(status));
    }
}

// After the end: the terminal's last output, and the pipes up to their end.
void PtySession::drain() {
    readTerminal();
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    const auto open = [](const Pipe& pipe) { return pipe.fd.valid() && !pipe.isFile; };
    while ((open(output_) || open(errors_)) && std::chrono::steady_clock::now() < deadline) {
        pump(kOutputStepMs);
    }
    readPipe(output_);
    readPipe(errors_);
}

void PtySession::setSettings(const termios& settings) {
    if (::tcsetattr(master_.get(), TCSANOW, &settings) < 0) fail("tcsetattr");
}

bool PtySession::inKeyRead() const {
    return master_.valid() && testing_support::inKeyRead(master_.get());
}

std::string PtySession::text(Stream stream) const {
    switch (stream) {
        case Stream::terminal:
            return transcript();
        case Stream::output:
            return output_.bytes;
        case Stream::errors:
            return errors_.bytes;
    }
    return {};
}

std::size_t& PtySession::mark(Stream stream) noexcept {
    switch (stream) {
        case Stream::output:
            return output_.mark;
        case Stream::errors:
            return errors_.mark;
        case Stream::terminal:
            break;
    }
    return terminalMark_;
}

}  // namespace e2e
