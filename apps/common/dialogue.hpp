// The parts of a calculation that both programs share: reading the matrix,
// computing under a memory guard and the closing question.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/prompter.hpp"
#include "console/terminal.hpp"
#include "matrix/matrix.hpp"

namespace dialogue {

struct Source {
    mat::Matrix matrix;
    int order;
};

// The prompt of entry (i, j): "1, 2: ".
[[nodiscard]] std::string entryPrompt(int i, int j);

// Asks the order until a matrix of it can be allocated, then every entry row
// by row. Nothing when the input ended or the output failed.
[[nodiscard]] std::optional<Source> readSource(console::Prompter& prompter);

// The determinant, or nothing after a message when its working memory cannot be had.
[[nodiscard]] std::optional<float> guardedDeterminant(console::Prompter& prompter,
                                                      const Source& source);

// Reports that the computation for this order does not fit in memory.
void reportNoMemory(console::Prompter& prompter, int order);

// failed: the input ended or the output could not be written, already reported.
enum class Next { another, end, failed };

// "Calculate another(Y/N)?" until Y, y, N or n is pressed. Without a
// terminal the program ends rather than asking forever.
[[nodiscard]] Next askAnother(console::Terminal& terminal, console::Prompter& prompter);

// A function, or a lambda that carries the options the calculation needs.
using Calculation = std::function<Next(console::Prompter&, console::Terminal&)>;

// A program's whole run: calculations on standard input and the terminal
// until one does not ask for another. Returns the exit status: 0 when the
// user declined another calculation, 1 when the input ended or the output failed.
[[nodiscard]] int run(std::string_view program, const Calculation& calculate);

}  // namespace dialogue
