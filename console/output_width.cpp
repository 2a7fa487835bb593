// The width lines are laid out to: the terminal's, else COLUMNS, else 80.
#include "console/output_width.hpp"

#include <cstdlib>
#include <cstring>

namespace console {
namespace {

constexpr std::size_t kDefaultColumns = 80;

// COLUMNS as shells set it: a positive whole number, digits alone.
std::optional<std::size_t> columnsVariable() {
    const char* text = std::getenv("COLUMNS");
    if (text == nullptr || *text == '\0' || std::strlen(text) > 7) return std::nullopt;
    std::size_t value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(*c - '0');
    }
    if (value == 0) return std::nullopt;
    return value;
}

}  // namespace

std::size_t outputWidth() {
    if (const auto columns = terminalColumns()) return *columns;
    return columnsVariable().value_or(kDefaultColumns);
}

}  // namespace console
