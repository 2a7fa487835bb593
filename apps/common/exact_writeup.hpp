// The write-ups of --format=latex and --format=markdown: each matrix calculated becomes a
// section of the document on standard output, with the prompts kept apart.
#pragma once

#include <optional>

#include "apps/common/dialogue.hpp"
#include "apps/common/options.hpp"
#include "console/prompter.hpp"
#include "console/terminal.hpp"
#include "exact/steps.hpp"
#include "present/writeup.hpp"

namespace dialogue {

// The document of a whole run: its sections numbered in order, the note of
// what it needs at the top of the first.
class WriteupRun {
public:
    WriteupRun(options::Format format, std::optional<options::StepsMethod> steps,
               exact::Wanted wanted);

    // One calculation: the matrix read exactly, its results computed once,
    // or its working when steps were asked for, laid out as the next
    // section and written to standard output; then the closing question.
    [[nodiscard]] Next calculate(console::Prompter& prompter, console::Terminal& terminal);

private:
    void lay(const exact::Matrix& m, std::size_t memoryBound, console::Prompter& prompter);

    present::WriteupFormat format_;
    present::Writeup doc_;
    std::optional<options::StepsMethod> steps_;
    exact::Wanted wanted_;
    int sections_ = 0;
};

// A program's whole run as a write-up: dialogue::run with the prompts kept apart.
[[nodiscard]] int runWriteup(std::string_view program, options::Format format,
                             std::optional<options::StepsMethod> steps, exact::Wanted wanted);

}  // namespace dialogue
