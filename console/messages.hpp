// Every message the programs write to standard error, in one place.
#pragma once

#include <string_view>

namespace console::message {

inline constexpr std::string_view kNotNumber = "Not a number: ";
inline constexpr std::string_view kOutOfRange = "Out of range: ";
inline constexpr std::string_view kNotFinite = "Not a finite number: ";
inline constexpr std::string_view kDivisionByZero = "Division by zero: ";
inline constexpr std::string_view kCommaAfterNumber =
    "Numbers are separated by blanks, not commas: ";
inline constexpr std::string_view kNotPositiveInteger = "Not a whole number of at least 1: ";
inline constexpr std::string_view kInputEnded = "input ended";             // after "PROGRAM: "
inline constexpr std::string_view kCannotRead = "cannot read input: ";     // after "PROGRAM: "
inline constexpr std::string_view kCannotWrite = "cannot write output: ";  // after "PROGRAM: "
inline constexpr std::string_view kNoMemoryMatrix = "Not enough memory for a matrix of order ";
inline constexpr std::string_view kNoMemoryCompute = "Not enough memory to compute order ";
// After it, "row 5 of a matrix of order 3": the line --along names.
inline constexpr std::string_view kAlongBeyond = "--along names a line beyond the order: ";

}  // namespace console::message
