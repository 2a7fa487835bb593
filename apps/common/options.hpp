// The command line of both programs: --help, --version, --exact, --steps, --check and
// --format, parsed with getopt_long.
#pragma once

#include <optional>
#include <string_view>

namespace options {

// How --steps works a matrix out: the expansion by cofactors along the
// first row (the programs' own method), or row operations.
enum class StepsMethod { cofactors, rows };

// What standard output carries: the dialogue's own text, or a write-up of
// each matrix calculated in LaTeX or Markdown, with the prompts kept apart.
enum class Format { text, latex, markdown };

struct Options {
    bool exact = false;  // exact rational arithmetic instead of 32-bit floats
    // Show the working of every result by this method; implies exact.
    std::optional<StepsMethod> steps;
    // Ask the person's own answers and check them; implies exact.
    bool check = false;
    Format format = Format::text;  // latex and markdown imply exact
};

// What the command line asks for: a dialogue with these options, or an
// exit with this status once the help, the version or an error is written.
struct Parsed {
    Options options;
    std::optional<int> exitStatus;
};

// The text of --help for a program; `summary` is its one line of purpose.
struct Usage {
    std::string_view program;
    std::string_view summary;
};

// Parses the arguments. --help and --version are written to standard
// output, status 0, or 1 after a message when it cannot be written; an
// unknown option, an unknown method of --steps or any operand is named on
// standard error with a pointer to --help, and gives status 2.
[[nodiscard]] Parsed parse(const Usage& usage, int argc, char** argv);

}  // namespace options
