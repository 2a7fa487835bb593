// Reading a polynomial in one letter typed on one line as people type it ("-λ^3 + 6λ^2 - 11λ + 6",
// "6 - 11t + 6t^2 - t^3", "(2-x)(3-x)"), or saying why not.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exact/polynomial.hpp"

namespace console {

// A polynomial and its letter ("" when it has none), or the refusal: a
// first line that quotes what was typed and a second that says why.
struct PolynomialLine {
    std::optional<exact::Polynomial> polynomial;
    std::string letter;
    std::string refusal;
};

// Sums of products of numbers, one letter and brackets, blanks anywhere
// between: a number is decimal ("6", "0.5", ".5"); a product is written
// with "*", "·" or "×" or side by side ("6x^2", "2(x-1)", "(x-1)(x-2)"); a
// power is "^k" or a superscript ("λ²"); "/" divides by a number ("x/2");
// "−" is a minus. The letter is one of a-z, A-Z or a Greek letter, one per
// polynomial. Refused: "1/2x" (a half of x, or one over 2x), a number right
// after a letter or bracket ("2x3", "x2"), a division by a polynomial, a
// second letter, and beyond the limits (degree or exponent 1000, 1000
// digits, brackets 16 deep).
[[nodiscard]] PolynomialLine readPolynomialLine(std::string_view line);

inline constexpr int kPolynomialDegreeLimit = 1000;
inline constexpr int kBracketDepthLimit = 16;

// Text quoted in a message about a polynomial: as printable() writes it,
// but for the letters and superscripts a polynomial may hold, kept as typed.
[[nodiscard]] std::string quotedPolynomial(std::string_view text);

}  // namespace console
