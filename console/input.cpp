// Buffered reading of a descriptor with a lookahead that never grows past what is asked for.
#include "console/input.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace console {
namespace {

// One read(2) asks for this much; a terminal returns a line at a time anyway.
constexpr std::size_t kChunk = 4096;

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

}  // namespace

Input Input::fromText(std::string text) {
    Input in{-1};
    in.buffer_ = std::move(text);
    return in;
}

// Drops what has been consumed, so only the unread lookahead is kept.
void Input::compact() {
    buffer_.erase(0, pos_);
    pos_ = 0;
}

// Appends the next chunk of the descriptor. End of file and every error but
// an interruption (EIO after a hang-up, EISDIR) end the input for good, so a
// failing descriptor is never asked again. A closed standard input (EBADF)
// is no input at all, not a failing one.
bool Input::fill() {
    if (ended_ || fd_ < 0) return false;
    if (beforeWaiting_ && !beforeWaiting_()) {
        ended_ = true;
        return false;
    }
    compact();
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kChunk);
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer_.data() + old, kChunk);
    } while (got < 0 && errno == EINTR);
    const int error = got < 0 ? errno : 0;
    buffer_.resize(old + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got <= 0) ended_ = true;
    if (error != EBADF) error_ = error;
    return got > 0;
}

// Looks only as far as the bytes so far could still be the mark, so input
// that does not start with its first byte is not waited for.
void Input::skipByteOrderMark() {
    atStart_ = false;
    for (std::size_t i = 0; i < kByteOrderMark.size(); ++i) {
        if (peek(i) != static_cast<unsigned char>(kByteOrderMark[i])) return;
    }
    consume(kByteOrderMark.size());
}

int Input::peek(std::size_t k) {
    if (atStart_) skipByteOrderMark();
    while (pos_ + k >= buffer_.size())
        if (!fill()) return kEnd;
    return static_cast<unsigned char>(buffer_[pos_ + k]);
}

void Input::consume(std::size_t n) noexcept {
    pos_ = std::min(pos_ + n, buffer_.size());
}

}  // namespace console
