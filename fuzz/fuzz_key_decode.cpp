// Fuzz target: the key decoder on a byte stream that arrives in chunks, with a timeout between
// them.
//
// The input is a run of chunks, each a length byte and that many bytes. The
// bytes of a chunk arrive together; at its end a wait for the rest of a key
// times out, as when a person stops typing, except after a chunk of 255
// bytes, which the next one continues at once (so one key can be a long
// run). Keys are read as the terminal reads them: a byte handed back as the
// start of the next key comes first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "console/key_decode.hpp"

namespace {

constexpr std::uint8_t kGlued = 255;

class Chunks {
public:
    Chunks(const std::uint8_t* data, std::size_t size) noexcept : data_(data), size_(size) {}

    // The next byte, however long it takes: the first byte of a key.
    int waitForByte() noexcept {
        while (left_ == 0) {
            if (!nextChunk()) return -1;
        }
        return take();
    }
    // The next byte if it arrives with the one before; else the wait times
    // out, and the next chunk comes after the pause.
    int byteWithin() noexcept {
        while (left_ == 0 && glued_) {
            if (!nextChunk()) return console::kNoByte;
        }
        if (left_ == 0) return console::kNoByte;
        return take();
    }
    [[nodiscard]] std::size_t taken() const noexcept { return at_; }

private:
    bool nextChunk() noexcept {
        if (at_ >= size_) return false;
        left_ = data_[at_++];
        glued_ = left_ == kGlued;
        return true;
    }
    int take() noexcept {
        --left_;
        return at_ < size_ ? data_[at_++] : console::kNoByte;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::size_t left_ = 0;
    bool glued_ = false;
};

bool isByte(int value) noexcept {
    return value >= 0 && value <= 0xff;
}

bool isAnswerLetter(int code) noexcept {
    const int low = code & 0xff;
    return low == 'Y' || low == 'y' || low == 'N' || low == 'n';
}

// What every decoded key must satisfy: codes are bytes, an extended code only
// after a 0, and a sequence or a non-ASCII character never gives an answer.
void check(int first, const console::DecodedKey& key) {
    if (!isByte(key.code)) std::abort();
    if (key.extended && (key.code != 0 || !isByte(*key.extended))) std::abort();
    if (key.unread && !isByte(*key.unread)) std::abort();
    if (first == 0x1b || first >= 0x80) {
        if (isAnswerLetter(key.code)) std::abort();
        if (key.extended && isAnswerLetter(*key.extended)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Chunks stream{data, size};
    std::optional<int> unread;
    for (;;) {
        const int first = unread ? *unread : stream.waitForByte();
        if (first < 0) break;
        const std::size_t before = stream.taken();
        const console::DecodedKey key = console::decodeKey(first, [&](int timeoutMs) {
            if (timeoutMs != console::kSequenceTimeoutMs) std::abort();
            return stream.byteWithin();
        });
        check(first, key);
        // A byte handed back was read past the key, so the stream moved on.
        if (key.unread && stream.taken() == before) std::abort();
        unread = key.unread;
    }
    return 0;
}
