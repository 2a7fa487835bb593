// Reads of one integer or one float, with scanf's "%d" and "%f" semantics.
#pragma once

#include <string>

#include "console/input.hpp"

namespace console {

enum class ReadStatus {
    ok,
    notNumber,   // the next word does not start a number; nothing consumed
    outOfRange,  // an integer outside the 32-bit range; consumed
    notFinite,   // inf, nan or a value beyond the float range; consumed
    ended,       // end of input before any number
};

template <class T>
struct NumberRead {
    ReadStatus status;
    T value{};         // defined only when status is ok
    std::string text;  // the number as typed, or the offending word; at most 40 bytes
};

// Skips blanks and line breaks, then takes the longest prefix that forms a
// number and leaves the rest in the input for the next read.
[[nodiscard]] NumberRead<int> scanInt(Input& in);
[[nodiscard]] NumberRead<float> scanFloat(Input& in);

// Drops the input up to and including the next line break.
void dropLine(Input& in);

}  // namespace console
