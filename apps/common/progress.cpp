// The progress line of a long computation on standard error, and the watch on its output.
#include "apps/common/progress.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace dialogue {
namespace {

// Back to column 0 and erase to the end of the line.
constexpr char kErase[] = "\r\x1b[K";

}  // namespace

ProgressLine::ProgressLine(int fd, Now now)
    : fd_(fd), now_(std::move(now)), terminal_(isatty(fd) != 0), next_(now_() + kQuiet) {}

ProgressLine::ProgressLine(console::Prompter& watched) : ProgressLine() {
    watched_ = &watched;
    nextWatch_ = now_() + kEvery;
}

void ProgressLine::advance(double share) noexcept {
    if (!terminal_ && watched_ == nullptr) return;
    const Clock::time_point now = now_();
    watchOutput(now);
    if (!terminal_ || now < next_) return;
    next_ = now + kEvery;
    if (!shown_ && !show()) return;
    const int percent = share <= 0.0 ? 0 : share >= 1.0 ? 100 : static_cast<int>(share * 100.0);
    try {
        write(kErase + std::string{"computing: "} + std::to_string(percent) + "%");
    } catch (...) {
        // No memory for a few bytes of text: the line is only a courtesy.
    }
}

// The program ends here, not after the computation: its answer can no
// longer be written. The prompter has given the message.
void ProgressLine::watchOutput(Clock::time_point now) noexcept {
    if (watched_ == nullptr || now < nextWatch_) return;
    nextWatch_ = now + kEvery;
    bool open = true;
    try {
        open = watched_->outputOpen();
    } catch (...) {
        // No memory for the message: looked at again next time.
    }
    if (open) return;
    finish();
    std::_Exit(1);
}

// From here on a signal that ends the program erases the line as well.
bool ProgressLine::show() noexcept {
    std::fflush(stdout);  // what the dialogue wrote comes first
    shown_.emplace(fd_);
    if (shown_->usable()) return true;
    shown_.reset();
    terminal_ = false;
    return false;
}

void ProgressLine::finish() noexcept {
    if (!shown_) return;
    terminal_ = false;  // one computation, one line
    try {
        write(kErase);
    } catch (...) {
    }
    shown_.reset();  // only now: a signal meanwhile still finds the line to erase
}

void ProgressLine::write(const std::string& text) noexcept {
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // In pieces that any C library's write takes (Windows' counts in an unsigned int).
        const auto n = ::write(fd_, at, static_cast<unsigned>(std::min<std::size_t>(left, 4096)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a terminal that went away: nothing to show
        at += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace dialogue
