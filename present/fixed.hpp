// Fixed-point texts of numbers as "%W.Pf" gives them under glibc, whatever the C library.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>

namespace present {

// The text of `value` with `precision` decimals, right-aligned in `width`
// characters, exactly as glibc's printf("%*.*f") writes it. mingw-w64's
// printf writes every NaN as "nan", where glibc writes "-nan" for one with
// the sign bit set, such as the x87 default NaN; a NaN is spelt out here so
// that both platforms print the same bytes.
[[nodiscard]] inline std::string fixed(double value, int width, int precision) {
    if (std::isnan(value)) {
        std::string text = std::signbit(value) ? "-nan" : "nan";
        if (std::cmp_less(text.size(), width))
            text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
        return text;
    }
    const int length = std::snprintf(nullptr, 0, "%*.*f", width, precision, value);
    if (length < 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%*.*f", width, precision, value);
    text.pop_back();
    return text;
}

}  // namespace present
