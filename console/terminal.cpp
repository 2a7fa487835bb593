// The controlling terminal: opening it, the one-key read in raw mode, the screen clear.
//
// Written to the terminal: by clearScreen, "ESC [ H" (cursor home) and
// "ESC [ 2 J" (erase the display), in one write; by mirrorPrompt, the
// prompts as they stand in standard output, when that goes elsewhere.
#include "console/terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <string_view>
#include <utility>

#include "console/key_decode.hpp"

namespace console {
namespace {

// What a signal handler needs while a key is awaited. A handler is given no
// pointer to any object, so this has to live at file scope; the descriptor
// and both settings are written only before the handlers are installed.
int gRawFd = -1;
termios gSavedSettings{};
termios gRawSettings{};
// Whether the key read still wants raw mode: cleared before the settings are
// put back for good, so that a stop and continue at that moment does not
// bring raw mode back after the read has ended.
volatile std::sig_atomic_t gRawWanted = 0;

// Signals whose default action ends the program (the crash signals too);
// each would leave the terminal without echo if it struck during a key read.
constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                       SIGBUS,  SIGFPE, SIGILL, SIGABRT};
// Signals whose default action stops the program, as job control does.
constexpr std::array kStopSignals = {SIGTSTP, SIGTTIN, SIGTTOU};
constexpr std::size_t kHandledCount = kEndingSignals.size() + kStopSignals.size() + 1;

// Calls a system function again while it is interrupted by a signal.
template <class Call>
auto retryOnInterrupt(Call call) {
    auto result = call();
    while (result == -1 && errno == EINTR) result = call();
    return result;
}

// Async-signal-safe from here to the handlers' end.
void applySettings(const termios& settings) noexcept {
    while (::tcsetattr(gRawFd, TCSANOW, &settings) == -1 && errno == EINTR) {
    }
}

// False only when the terminal is known to belong to another process group:
// a job in the background must leave the settings to the foreground job.
bool ownsTerminal() noexcept {
    const pid_t foreground = ::tcgetpgrp(gRawFd);
    return foreground == -1 || foreground == ::getpgrp();
}

void setDefaultAction(int signal, struct sigaction* previous) noexcept {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, previous);
}

// Puts the settings back, then lets the signal do what it would have done, so
// the parent sees death by that signal. A crash signal raised by a fault
// strikes again at the faulting instruction, now with its default action.
void restoreAndReraise(int signal) {
    if (ownsTerminal()) applySettings(gSavedSettings);
    setDefaultAction(signal, nullptr);
    // Blocked while the handler runs; delivered, with its default action, on return.
    ::raise(signal);
}

// Puts the settings back and stops as the default action would; once
// continued, takes this handler back and raw mode again. In a process group
// that no shell controls (an orphaned one) the kernel discards the stop, and
// the read simply goes on.
void restoreAndStop(int signal) {
    const int savedErrno = errno;
    if (ownsTerminal()) applySettings(gSavedSettings);
    struct sigaction ours {};
    setDefaultAction(signal, &ours);
    ::raise(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);  // the stop happens here
    ::sigprocmask(SIG_BLOCK, &only, nullptr);
    ::sigaction(signal, &ours, nullptr);
    if (gRawWanted != 0 && ownsTerminal()) applySettings(gRawSettings);
    errno = savedErrno;
}

// Continued after a stop that was not ours (SIGSTOP), possibly after a shell
// changed the settings meanwhile: raw mode again, if the terminal is ours.
void reapplyRaw(int) {
    const int savedErrno = errno;
    if (gRawWanted != 0 && ownsTerminal()) applySettings(gRawSettings);
    errno = savedErrno;
}

struct Handled {
    int signal;
    void (*handler)(int);
};

constexpr std::array<Handled, kHandledCount> handledSignals() {
    std::array<Handled, kHandledCount> all{};
    std::size_t i = 0;
    for (const int signal : kEndingSignals) all[i++] = {signal, restoreAndReraise};
    for (const int signal : kStopSignals) all[i++] = {signal, restoreAndStop};
    all[i] = {SIGCONT, reapplyRaw};
    return all;
}
constexpr std::array kHandled = handledSignals();

// The terminal as a one-key read needs it, for the lifetime of the object:
// no canonical lines, no echo, no signal keys (Ctrl+C arrives as 3), no
// extended input processing, no flow control. Output processing is kept so
// that "\n" still starts a new line. Applied with TCSANOW, which keeps the
// keys typed ahead; TCSAFLUSH would throw them away.
class RawMode {
public:
    explicit RawMode(int fd);
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;
    ~RawMode();

    [[nodiscard]] bool active() const noexcept { return active_; }

private:
    void installHandlers();
    void restoreHandlers() noexcept;

    int fd_;
    bool active_ = false;
    std::array<struct sigaction, kHandledCount> previous_{};
    std::array<bool, kHandledCount> installed_{};
};

termios rawFrom(const termios& saved) noexcept {
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

RawMode::RawMode(int fd) : fd_(fd) {
    termios saved{};
    if (::tcgetattr(fd, &saved) != 0) return;
    gRawFd = fd;
    gSavedSettings = saved;
    gRawSettings = rawFrom(saved);
    gRawWanted = 1;
    installHandlers();
    active_ = retryOnInterrupt([&] { return ::tcsetattr(fd, TCSANOW, &gRawSettings); }) == 0;
    if (active_) return;
    gRawWanted = 0;
    restoreHandlers();
}

RawMode::~RawMode() {
    if (!active_) return;
    gRawWanted = 0;
    // Settings first: a signal between the two steps still finds our handler.
    retryOnInterrupt([&] { return ::tcsetattr(fd_, TCSANOW, &gSavedSettings); });
    restoreHandlers();
}

// Every handler blocks all the others while it runs, so that one of them
// never sees the settings half put back by another. A stop handler leaves
// SIGCONT blocked too and takes raw mode back itself.
void RawMode::installHandlers() {
    struct sigaction handler {};
    sigemptyset(&handler.sa_mask);
    for (const Handled& h : kHandled) sigaddset(&handler.sa_mask, h.signal);
    for (std::size_t i = 0; i < kHandled.size(); ++i) {
        if (::sigaction(kHandled[i].signal, nullptr, &previous_[i]) != 0) continue;
        // A signal that whoever started us ignores (nohup, say) stays ignored.
        if (previous_[i].sa_handler == SIG_IGN) continue;
        handler.sa_handler = kHandled[i].handler;
        installed_[i] = ::sigaction(kHandled[i].signal, &handler, nullptr) == 0;
    }
}

void RawMode::restoreHandlers() noexcept {
    for (std::size_t i = 0; i < kHandled.size(); ++i) {
        if (installed_[i]) ::sigaction(kHandled[i].signal, &previous_[i], nullptr);
        installed_[i] = false;
    }
}

// One byte: -1 at end of file or on an error, such as EIO after a hang-up.
int readByte(int fd) {
    unsigned char byte = 0;
    const ssize_t got = retryOnInterrupt([&] { return ::read(fd, &byte, 1); });
    return got == 1 ? byte : -1;
}

int readByteWithin(int fd, int timeoutMs) {
    pollfd ready{fd, POLLIN, 0};
    if (retryOnInterrupt([&] { return ::poll(&ready, 1, timeoutMs); }) <= 0) return kNoByte;
    return readByte(fd);
}

// /dev/tty, only if it is a terminal, at descriptor 3 or above: a lower one
// would stand in for a closed standard stream, and what the program later
// wrote there would land on the terminal.
UniqueFd openTerminal() {
    UniqueFd tty{
        retryOnInterrupt([] { return ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY); })};
    if (tty.valid() && tty.get() < 3) tty = UniqueFd{::fcntl(tty.get(), F_DUPFD_CLOEXEC, 3)};
    if (tty.valid() && ::isatty(tty.get()) == 0) tty.reset();
    return tty;
}

// Whether fd is our controlling terminal: a terminal tells its session only
// to a process whose controlling terminal it is.
bool isControllingTerminal(int fd) {
    return ::isatty(fd) == 1 && ::tcgetsid(fd) != -1;
}

void writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = retryOnInterrupt([&] { return ::write(fd, text.data(), text.size()); });
        if (put <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
}

}  // namespace

int Terminal::descriptor() {
    if (!opened_) {
        opened_ = true;
        fd_ = openTerminal();
        isStandardInput_ = fd_.valid() && isControllingTerminal(STDIN_FILENO);
        isStandardOutput_ = fd_.valid() && isControllingTerminal(STDOUT_FILENO);
    }
    return fd_.get();
}

bool Terminal::isStandardInput() {
    return descriptor() >= 0 && isStandardInput_;
}

void Terminal::mirrorPrompt(std::string_view prompt) {
    const int fd = descriptor();
    if (fd >= 0 && !isStandardOutput_) writeAll(fd, prompt);
}

int Terminal::readKey() {
    std::fflush(stdout);
    if (pending_) return *std::exchange(pending_, std::nullopt);
    const int fd = descriptor();
    if (fd < 0) return -1;
    const RawMode raw{fd};
    if (!raw.active()) return -1;
    return readRawKey(fd);
}

int Terminal::readRawKey(int fd) {
    const int first = unread_ ? *std::exchange(unread_, std::nullopt) : readByte(fd);
    if (first < 0) return -1;
    const DecodedKey key = decodeKey(first, [fd](int ms) { return readByteWithin(fd, ms); });
    pending_ = key.extended;
    unread_ = key.unread;
    return key.code;
}

void Terminal::clearScreen() {
    std::fflush(stdout);
    const int fd = descriptor();
    if (fd < 0) return;
    constexpr std::string_view kClear = "\x1b[H\x1b[2J";
    retryOnInterrupt([&] { return ::write(fd, kClear.data(), kClear.size()); });
}

}  // namespace console
