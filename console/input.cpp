#include "console/input.hpp"

#include <unistd.h>
namespace console {
Input Input::fromText(std::string text) {
    Input in{-1};
    in.buffer_ = std::move(text);
    return in;
}
bool Input::fill() {
    if (ended_ || fd_ < 0) return false;
    char chunk[4096];
    const ssize_t got = ::read(fd_, chunk, sizeof chunk);
    if (got <= 0) {
        ended_ = true;
        return false;
    }
    buffer_.append(chunk, static_cast<std::size_t>(got));
    return true;
}
int Input::peek(std::size_t k) {
    while (pos_ + k >= buffer_.size())
        if (!fill()) return kEnd;
    return static_cast<unsigned char>(buffer_[pos_ + k]);
}
void Input::consume(std::size_t n) noexcept {
    pos_ += n;
}
}  // namespace console
