// Fuzz target: the number reads on arbitrary bytes, as the programs use them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/number_read.hpp"

namespace {

// The first byte picks which reads come in which order; the rest is the input.
void readAll(std::uint8_t pattern, std::string text) {
    const std::size_t limit = text.size() + 2;
    console::Input in = console::Input::fromText(std::move(text));
    for (std::size_t round = 0;; ++round) {
        // Every round consumes input or ends, so the reads always finish.
        if (round > limit) std::abort();
        const bool wantFloat = (pattern >> (round % 8) & 1) != 0;
        console::ReadStatus status;
        if (wantFloat) {
            const auto read = console::scanFloat(in);
            status = read.status;
            if (status == console::ReadStatus::ok && !std::isfinite(read.value)) std::abort();
            if (read.text.size() > 40) std::abort();
        } else {
            const auto read = console::scanInt(in);
            status = read.status;
            if (read.text.size() > 40) std::abort();
        }
        if (status == console::ReadStatus::ended) return;
        if (status != console::ReadStatus::ok) console::dropLine(in);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    readAll(data[0], std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
}
