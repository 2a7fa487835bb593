// Small helpers for tests that build matrices and compare floats by their bits.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "matrix/matrix.hpp"

namespace testing_support {

[[nodiscard]] inline std::uint32_t bits(float x) {
    return std::bit_cast<std::uint32_t>(x);
}
[[nodiscard]] inline float fromBits(std::uint32_t b) {
    return std::bit_cast<float>(b);
}

// The matrix whose rows 1..n are the given rows.
[[nodiscard]] inline mat::Matrix matrixOf(const std::vector<std::vector<float>>& rows) {
    const int n = static_cast<int>(rows.size());
    mat::Matrix m = mat::allocMatrix(n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            m(i, j) = rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
    }
    return m;
}

// The bit patterns of rows 1..n, for whole-matrix comparisons with readable failures.
[[nodiscard]] inline std::vector<std::vector<std::uint32_t>> bitRows(const mat::Matrix& m, int n) {
    std::vector<std::vector<std::uint32_t>> out(static_cast<std::size_t>(n < 0 ? 0 : n));
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) out[static_cast<std::size_t>(i - 1)].push_back(bits(m(i, j)));
    }
    return out;
}

// Everything written to a stream while `write` runs, as one string. A
// temporary file rather than a memory stream, which Windows' C library lacks.
template <class Write>
[[nodiscard]] std::string captured(Write write) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::tmpfile(), &std::fclose);
    if (!stream) throw std::runtime_error("no temporary file for the captured output");
    write(stream.get());
    std::fflush(stream.get());
    std::rewind(stream.get());
    std::string text;
    for (int c = 0; (c = std::fgetc(stream.get())) != EOF;) text += static_cast<char>(c);
    return text;
}

}  // namespace testing_support
