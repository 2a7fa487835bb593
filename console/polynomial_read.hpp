// The exact read of an entry that may hold a variable: a number as the exact read takes it, or a
// polynomial in one letter with rational coefficients typed as one word ("2-x", "(1/2)x", "x^2-1").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/input.hpp"
#include "console/number_read.hpp"
#include "exact/polynomial.hpp"

namespace console {

// Beyond these a word with a variable is refused as out of range, as a
// number beyond the exact read's limits is: its determinant at any order
// would take unbounded time and memory.
inline constexpr int kDegreeLimit = 100;              // the power of the letter in an entry
inline constexpr std::size_t kEntryWordLimit = 4096;  // bytes of a word with a variable

// The letters a variable may be: any ASCII letter but e and E (an exponent
// to the number read, "2e3") and i and I (the imaginary unit of the complex
// roots the programs print), and λ (U+03BB), which the eigenvalue chapter
// writes. The bytes of such a letter at the start of `text`, or 0.
[[nodiscard]] std::size_t variableLetterLength(std::string_view text) noexcept;

// An entry: its value, a polynomial (a constant for a number), and the
// letter it is written in, empty for a number.
struct Entry {
    exact::Polynomial value;
    std::string letter;
};

// One word, as its terms are typed: a sign between terms, and each term a
// number ("3", "0.5", "1/2"), a letter with an optional power ("x",
// "x^2"), or a coefficient before a letter ("3x", "3*x", "(1/2)x", "0.5x^2"),
// which may be followed by a divisor ("x/2", "3x^2/4"). Numbers in a
// polynomial are decimal, without an exponent. Refusals, each quoting the
// word: readTwoWays ("1/2x": (1/2)x or 1/(2x)), numberAfterLetter
// ("2x3"), notPower ("x^", "x^-1"), twoLetters ("xy"), secondVariable
// (two letters in one word, or a letter other than `matrixLetter` when
// that is not empty), outOfRange (a power beyond kDegreeLimit, a number
// beyond the exact read's digits), divisionByZero ("x/0"); notNumber for
// any other word. A word without a letter is never read here.
[[nodiscard]] NumberRead<Entry> readPolynomialWord(std::string_view word,
                                                   std::string_view matrixLetter);

// Skips blanks and takes one word whole, as scanRational does: a word that
// is a number is read by it, with its value, status and text; any other
// word with a letter of the list above is read by readPolynomialWord; the
// rest are refused as scanRational refuses them. A word longer than
// kEntryWordLimit with such a letter that is no number is out of range.
[[nodiscard]] NumberRead<Entry> scanEntry(Input& in, std::string_view matrixLetter);

}  // namespace console
