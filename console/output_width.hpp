// How wide a line standard output takes before it wraps: the terminal's, COLUMNS, or 80.
#pragma once

#include <cstddef>
#include <optional>

namespace console {

// The width lines are laid out to when no --width is given: the terminal's
// when standard output is one, else COLUMNS when it holds a positive whole
// number, else 80, the width terminals open with.
[[nodiscard]] std::size_t outputWidth();

// The columns of the terminal standard output is, or nothing when it is not
// a terminal or does not say (a pseudo-terminal left at 0 columns). One
// file per platform.
[[nodiscard]] std::optional<std::size_t> terminalColumns();

}  // namespace console
