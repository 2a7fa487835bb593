// The controlling terminal on POSIX: opening it, the one-key read in raw mode, the screen clear.
//
// Written to the terminal: by clearScreen, "ESC [ H" (cursor home) and
// "ESC [ 2 J" (erase the display), in one write; by mirrorPrompt, the
// prompts as they stand in standard output, when that goes elsewhere.
#include "console/terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "console/ending_signals_posix.hpp"
#include "console/key_decode.hpp"

namespace console {
namespace {

// Calls a system function again while it is interrupted by a signal.
template <class Call>
auto retryOnInterrupt(Call call) {
    auto result = call();
    while (result == -1 && errno == EINTR) result = call();
    return result;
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
    int fd_;
    termios saved_{};
    std::optional<RawSettingsGuard> guard_;  // what a signal must put back meanwhile
    bool active_ = false;
};

termios rawFrom(const termios& saved) noexcept {
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

// The signal handlers are in place before the settings change.
RawMode::RawMode(int fd) : fd_(fd) {
    if (::tcgetattr(fd, &saved_) != 0) return;
    const termios raw = rawFrom(saved_);
    guard_.emplace(fd, saved_, raw);
    active_ = retryOnInterrupt([&] { return ::tcsetattr(fd, TCSANOW, &raw); }) == 0;
    if (!active_) guard_.reset();
}

// Settings first, handlers after (when guard_ goes): a signal between the two
// steps still finds a handler.
RawMode::~RawMode() {
    if (!active_) return;
    guard_->readEnded();
    retryOnInterrupt([&] { return ::tcsetattr(fd_, TCSANOW, &saved_); });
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

// The terminal's descriptor, opened on first use; -1 without one.
int descriptor(TerminalState& state) {
    if (!state.opened) {
        state.opened = true;
        state.fd = openTerminal();
        state.isStandardInput = state.fd.valid() && isControllingTerminal(STDIN_FILENO);
        state.isStandardOutput = state.fd.valid() && isControllingTerminal(STDOUT_FILENO);
    }
    return state.fd.get();
}

int readRawKey(TerminalState& state, int fd) {
    const int first = state.unread ? *std::exchange(state.unread, std::nullopt) : readByte(fd);
    if (first < 0) return -1;
    const DecodedKey key = decodeKey(first, [fd](int ms) { return readByteWithin(fd, ms); });
    state.pending = key.extended;
    state.unread = key.unread;
    return key.code;
}

}  // namespace

bool Terminal::isStandardInput() {
    return descriptor(state_) >= 0 && state_.isStandardInput;
}

void Terminal::mirrorPrompt(std::string_view prompt) {
    const int fd = descriptor(state_);
    if (fd >= 0 && !state_.isStandardOutput) writeAll(fd, prompt);
}

bool Terminal::show(std::string_view text) {
    const int fd = descriptor(state_);
    if (fd < 0) return false;
    writeAll(fd, text);
    return true;
}

int Terminal::readKey() {
    std::fflush(stdout);
    if (state_.pending) return *std::exchange(state_.pending, std::nullopt);
    const int fd = descriptor(state_);
    if (fd < 0) return -1;
    const RawMode raw{fd};
    if (!raw.active()) return -1;
    return readRawKey(state_, fd);
}

// poll(2) on a terminal in canonical mode reports POLLIN only once a whole
// line (or an end of file, Ctrl+D) is there to read.
bool Terminal::lineTypedAhead(int withinMs) {
    if (!isStandardInput()) return false;
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    return retryOnInterrupt([&] { return ::poll(&ready, 1, withinMs); }) == 1 &&
           (ready.revents & POLLIN) != 0;
}

// Only in the foreground: a background job that touched the terminal's
// queue would be stopped by SIGTTOU instead of ending.
void Terminal::discardTypedAhead() {
    const int fd = descriptor(state_);
    if (fd < 0 || ::tcgetpgrp(fd) != ::getpgrp()) return;
    retryOnInterrupt([&] { return ::tcflush(fd, TCIFLUSH); });
    state_.unread.reset();
}

void Terminal::clearScreen() {
    std::fflush(stdout);
    const int fd = descriptor(state_);
    if (fd < 0) return;
    constexpr std::string_view kClear = "\x1b[H\x1b[2J";
    retryOnInterrupt([&] { return ::write(fd, kClear.data(), kClear.size()); });
}

}  // namespace console
