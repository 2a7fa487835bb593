// One core's floor: the bare running-sum step that every term of the
// expansion takes, in a loop with nothing else to do.
#pragma once

#include <array>
#include <cstdint>

#include "matrix/expansion.hpp"

namespace bench {

// `steps` steps of sum := float(sum +/- minor*entry) in eight independent
// running sums, signs alternating as in the expansion, the operands taken in
// turn from 64 floats that stay in the L1 cache. What is left of a term
// when finding its minor and its entry costs nothing.
template <mat::expansion::AddTermFn step>
[[nodiscard]] float floorSteps(std::uint64_t steps, const std::array<float, 64>& minors,
                               const std::array<float, 64>& entries) noexcept {
    constexpr int kChains = 8;
    float sum[kChains] = {};
    std::size_t at = 0;
    for (std::uint64_t done = 0; done < steps; done += 2 * kChains, at = (at + 1) & 31) {
        for (int k = 0; k < kChains; ++k) {
            sum[k] = step(sum[k], minors[at + static_cast<std::size_t>(k)], entries[at], false);
        }
        for (int k = 0; k < kChains; ++k) {
            sum[k] =
                step(sum[k], minors[at + static_cast<std::size_t>(k) + 1], entries[at + 1], true);
        }
    }
    float total = 0.0f;
    for (const float s : sum) total += s;
    return total;
}

}  // namespace bench
