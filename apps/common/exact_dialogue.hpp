// The exact mode's pieces of a calculation: reading the matrix as exact
// rationals, the determinant under a memory guard and its line.
#pragma once

#include <optional>

#include "console/prompter.hpp"
#include "exact/matrix.hpp"

namespace dialogue {

// Asks the order until it is a whole number of at least 1 and a matrix of
// it can be held, then every entry row by row with the exact read, each
// entry one word taken whole. Nothing when the input ended or the output failed.
[[nodiscard]] std::optional<exact::Matrix> readExactSource(console::Prompter& prompter);

// The determinant, or nothing after a message when its working memory cannot
// be had or standard output cannot be written (flushed first, as for floats).
[[nodiscard]] std::optional<exact::Rational> guardedExactDeterminant(console::Prompter& prompter,
                                                                     const exact::Matrix& m);

// "\ndeterm=" and the exact value, such as "determ=-1/3".
void printExactDeterminant(const exact::Rational& d);

}  // namespace dialogue
