// The fixed texts of both dialogues and a dialogue typed step by step.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "tests/e2e/pty_session.hpp"

namespace e2e {

inline constexpr std::string_view kClear = "\x1b[H\x1b[2J";
inline constexpr std::string_view kOrderPrompt = "Enter size of matrix:\n";
inline constexpr std::string_view kAnother = "Calculate another(Y/N)?\n";
inline constexpr std::string_view kOffer = "Convert fractions(0.5 -> 1/2)(Y/N)?\n";

// What a person types once a prompt shows: a line for a number read, or
// keys, which wait until the program sits in its one-key read.
struct Step {
    bool isKey;
    std::string_view awaited;
    std::string_view typed;
};

[[nodiscard]] constexpr Step line(std::string_view prompt, std::string_view typed) noexcept {
    return {false, prompt, typed};
}
[[nodiscard]] constexpr Step key(std::string_view prompt, std::string_view typed) noexcept {
    return {true, prompt, typed};
}

// Each step in turn; stops at the first prompt that does not show.
[[nodiscard]] testing::AssertionResult play(PtySession& session, std::initializer_list<Step> steps);

}  // namespace e2e
