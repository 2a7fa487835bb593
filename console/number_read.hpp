// Reads of one integer or one float, with scanf's "%d" and "%f" semantics.
#pragma once

#include <string>

#include "console/input.hpp"

namespace console {

// What a read gave. The float reads consume a number's bytes, and nothing
// of a word that does not start one; the exact read consumes the whole word.
enum class ReadStatus {
    ok,
    notNumber,           // the next word does not start a number, or in exact mode is no number
    outOfRange,          // an integer outside the 32-bit range, or an exact number
                         // beyond the exact read's limits
    notFinite,           // inf, nan or a value beyond the float range
    divisionByZero,      // an exact fraction with a zero denominator
    commaAfterNumber,    // in exact mode, a number with a comma after it: "1," or "1,5"
    notPositiveInteger,  // in exact mode, an order that is no whole number of at least 1
    // In exact mode, a word with a variable that is no polynomial in it:
    readTwoWays,        // "1/2x": (1/2)x or 1/(2x)
    numberAfterLetter,  // "2x3"
    notPower,           // "x^", "x^-1": no whole number after the ^
    twoLetters,         // "xy"
    secondVariable,     // a letter other than the matrix's, or two in one word
    ended,              // end of input before any number
};

template <class T>
struct NumberRead {
    ReadStatus status;
    T value{};         // defined only when status is ok
    std::string text;  // the number as typed, or the offending word; at most 40 bytes
};

// Skips blanks and line breaks, then takes the longest prefix that forms a
// number and leaves the rest in the input for the next read: "1.5abc" gives
// 1.5 and leaves "abc", "1e" gives 1 and leaves "e". A float may be decimal
// or hexadecimal ("0x1p3"); an int is decimal only, so "0x1p3" gives 0.
// A number of any length is read in bounded memory and still gives the
// correctly rounded float; one too small for a float gives the nearest one
// (a subnormal or a zero, with its sign).
[[nodiscard]] NumberRead<int> scanInt(Input& in);
[[nodiscard]] NumberRead<float> scanFloat(Input& in);

// Drops the input up to and including the next line break.
void dropLine(Input& in);

}  // namespace console
