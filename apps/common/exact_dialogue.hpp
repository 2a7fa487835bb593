// The exact mode's pieces of a calculation: reading the matrix as exact
// rationals, the determinant under a memory guard and its line.
#pragma once

#include <cstddef>
#include <optional>

#include "console/prompter.hpp"
#include "exact/matrix.hpp"

namespace dialogue {

// Asks the order until a matrix of it can be held within `memoryBound`
// bytes (the calculation's sys::memoryBound()), then every entry row by row
// with the exact read. A negative order gives a matrix without entries, as
// the float dialogue has. Nothing when the input ended or the output failed.
[[nodiscard]] std::optional<exact::Matrix> readExactSource(console::Prompter& prompter,
                                                           std::size_t memoryBound);

// The determinant, or nothing after a message when its working memory cannot be had.
[[nodiscard]] std::optional<exact::Rational> guardedExactDeterminant(console::Prompter& prompter,
                                                                     const exact::Matrix& m);

// "\ndeterm=" and the exact value, such as "determ=-1/3".
void printExactDeterminant(const exact::Rational& d);

}  // namespace dialogue
