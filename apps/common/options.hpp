// The command line of both programs: --help, --version, --exact, --steps, --along, --width,
// --check, --format and --eigen, parsed with getopt_long.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace options {

// How --steps works a matrix out: the expansion by cofactors along the
// first row (the programs' own method), or row operations.
enum class StepsMethod { cofactors, rows, sarrus };

// The line of --along: the row or the column the cofactor working expands
// the determinant along. Whether it lies within the order is known only
// once the order is read.
struct Along {
    bool column = false;  // a column; else a row
    int index = 1;
};

// What standard output carries: the dialogue's own text, or a write-up of
// each matrix calculated in LaTeX or Markdown, with the prompts kept apart.
enum class Format { text, latex, markdown };

struct Options {
    bool exact = false;  // exact rational arithmetic instead of 32-bit floats
    // Show the working of every result by this method; implies exact.
    std::optional<StepsMethod> steps;
    // --along: expand along this line; implies --steps (by cofactors).
    std::optional<Along> along;
    // --width: the widest line of the working and the exact results; 0 never
    // breaks a line. Nothing: the terminal's width, or COLUMNS, or 80.
    std::optional<std::size_t> width;
    // Ask the person's own answers and check them; implies exact.
    bool check = false;
    // --check=rows: before the answers, ask the person's row operations and
    // the matrices after them, and replay them; implies check.
    bool checkRows = false;
    Format format = Format::text;  // latex and markdown imply exact
    // det(A - λI), the eigenvalues and the eigenvectors; implies exact.
    bool eigen = false;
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
    // The input of the help's replay example after the order and the matrix:
    // its operations, the matrix written after one (of [A | I] for kavrel)
    // and an empty line for each answer skipped, as printf writes it.
    std::string_view replayInput;
};

// Parses the arguments. --help and --version are written to standard
// output, status 0, or 1 after a message when it cannot be written; an
// unknown option, an unknown method of --steps, a malformed --along or
// --width, a combination that cannot be honoured (--along with a method
// other than cofactors, --width with a write-up or without the exact mode)
// or any operand is named on standard error with a pointer to --help, and
// gives status 2. An
// operand that names a method after --steps or -s is told the spelling
// --steps=METHOD.
[[nodiscard]] Parsed parse(const Usage& usage, int argc, char** argv);

}  // namespace options
