// The controlling terminal: opening it, the one-key read in raw mode, the screen clear.
//
// Written to the terminal, by clearScreen only: "ESC [ H" (cursor home) and
// "ESC [ 2 J" (erase the display), in one write.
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

// The settings a signal handler must put back while a key is awaited. A
// handler is given no pointer to any object, so what it needs has to live at
// file scope; it is written only before the handlers are installed.
int gRawFd = -1;
termios gSavedSettings{};

// Signals whose default action ends the program; each would leave the
// terminal without echo if it struck during a key read.
constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// Calls a system function again while it is interrupted by a signal.
template <class Call>
auto retryOnInterrupt(Call call) {
    auto result = call();
    while (result == -1 && errno == EINTR) result = call();
    return result;
}

// Puts the settings back, then lets the signal do what it would have done, so
// the parent sees death by that signal. Only async-signal-safe calls here.
void restoreAndReraise(int signal) {
    while (::tcsetattr(gRawFd, TCSANOW, &gSavedSettings) == -1 && errno == EINTR) {
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    // Blocked while the handler runs; delivered, with its default action, on return.
    ::raise(signal);
}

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
    std::array<struct sigaction, kEndingSignals.size()> previous_{};
    std::array<bool, kEndingSignals.size()> installed_{};
};

RawMode::RawMode(int fd) : fd_(fd) {
    termios saved{};
    if (::tcgetattr(fd, &saved) != 0) return;
    gRawFd = fd;
    gSavedSettings = saved;
    installHandlers();
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    active_ = retryOnInterrupt([&] { return ::tcsetattr(fd, TCSANOW, &raw); }) == 0;
    if (!active_) restoreHandlers();
}

RawMode::~RawMode() {
    if (!active_) return;
    // Settings first: a signal between the two steps still finds our handler.
    retryOnInterrupt([&] { return ::tcsetattr(fd_, TCSANOW, &gSavedSettings); });
    restoreHandlers();
}

void RawMode::installHandlers() {
    struct sigaction handler {};
    handler.sa_handler = restoreAndReraise;
    sigemptyset(&handler.sa_mask);
    for (const int signal : kEndingSignals) sigaddset(&handler.sa_mask, signal);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (::sigaction(kEndingSignals[i], nullptr, &previous_[i]) != 0) continue;
        // A signal that whoever started us ignores (nohup, say) stays ignored.
        if (previous_[i].sa_handler == SIG_IGN) continue;
        installed_[i] = ::sigaction(kEndingSignals[i], &handler, nullptr) == 0;
    }
}

void RawMode::restoreHandlers() noexcept {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (installed_[i]) ::sigaction(kEndingSignals[i], &previous_[i], nullptr);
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

}  // namespace

int Terminal::descriptor() {
    if (!opened_) {
        opened_ = true;
        fd_ = openTerminal();
    }
    return fd_.get();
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
