// Buffered bytes of standard input with a bounded lookahead, for the number reads.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace console {

// Bytes from a descriptor (or from a fixed text, for tests) with as much
// lookahead as a read needs. A UTF-8 byte order mark at the very start (Windows'
// Notepad writes one) is skipped: it is no part of the text. Reads from the descriptor only when a
// byte beyond what is buffered is asked for, so typing ahead works line by line. Consumed bytes are
// dropped before the next read from the descriptor, so the memory held stays at the lookahead asked
// for plus one chunk, however long the input.
class Input {
public:
    static constexpr int kEnd = -1;

    explicit Input(int fd) noexcept : fd_(fd) {}
    [[nodiscard]] static Input fromText(std::string text);

    // The byte k places ahead (0..255), or kEnd at end of input or on a read error.
    [[nodiscard]] int peek(std::size_t k = 0);
    // Why the input ended: the errno of a read that failed (EISDIR, EIO, ...),
    // or 0 at a plain end of file.
    [[nodiscard]] int error() const noexcept { return error_; }
    // Drops n bytes that peek has seen.
    void consume(std::size_t n = 1) noexcept;

    // Called before every read from the descriptor, the only place where
    // the program may wait for its input; when it gives false the read is
    // not made and the input ends there.
    void beforeWaiting(std::function<bool()> hook) { beforeWaiting_ = std::move(hook); }

    // Reads once from the descriptor, appending to what is buffered: false at
    // the end of the input. Waits as a read of it does, so it is for bytes
    // known to be there (lines typed ahead at the terminal).
    bool readMore() { return fill(); }

    // Bytes of memory the buffer holds, consumed or not; lets tests check the bound.
    [[nodiscard]] std::size_t held() const noexcept { return buffer_.capacity(); }

private:
    bool fill();
    void compact();
    void skipByteOrderMark();

    int fd_;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool ended_ = false;
    bool atStart_ = true;
    int error_ = 0;
    std::function<bool()> beforeWaiting_;
};

}  // namespace console
