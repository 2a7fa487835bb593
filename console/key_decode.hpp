// Decoding of the bytes a terminal sends for one key press into PC key codes.
#pragma once

#include <functional>
#include <optional>

namespace console {

// The next byte of the same key press if one arrives within timeoutMs, else kNoByte.
using NextByte = std::function<int(int timeoutMs)>;
inline constexpr int kNoByte = -1;

// How long the rest of an escape sequence or of a UTF-8 character may take.
// Only silence tells a lone Esc from the start of a sequence. A terminal
// writes all bytes of one key press at once, so they arrive together (in one
// packet over a network); the wait only covers a slow link or a busy machine,
// and is short enough that a lone Esc is answered without a noticeable delay.
// The next key can come sooner (auto-repeat sends one about every 30 ms, a
// paste at once): it is then taken as the same key held with Alt, one 0.
inline constexpr int kSequenceTimeoutMs = 50;

struct DecodedKey {
    int code = 0;                 // the key's byte, or 0 for a key that gives no character
    std::optional<int> extended;  // the PC code that follows a 0, on the next read
    std::optional<int> unread;    // a byte read past the key: the start of the next one
    friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

// One key from its first byte and the bytes that follow within the timeout.
// Escape sequences (CSI "ESC [", the linux console's "ESC [ [", SS3 "ESC O")
// of cursor, editing and function keys give 0 and their extended code; any
// other sequence, and Esc with another key (Alt+key), is taken whole and
// gives a single 0. A lone Esc is 27. A non-ASCII UTF-8 character is one key
// that gives its lead byte (0x80 or above). So no sequence and no non-ASCII
// character can give a code whose low byte is a letter. A run of any length
// (Esc after Esc, endless parameters) is read in a loop in constant memory.
[[nodiscard]] DecodedKey decodeKey(int first, const NextByte& next);

}  // namespace console
