// The fixed texts of both dialogues, their setup without a terminal, and a dialogue typed
// step by step.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "tests/e2e/pty_session.hpp"

namespace e2e {

inline constexpr std::string_view kClear = "\x1b[H\x1b[2J";
inline constexpr std::string_view kOrderPrompt = "Enter size of matrix:\n";
inline constexpr std::string_view kAnother = "Calculate another(Y/N)?\n";
inline constexpr std::string_view kOffer = "Convert fractions(0.5 -> 1/2)(Y/N)?\n";

// The matrix 1 2 / 3 4 up to its echo: typed a number per prompt, then read
// from a file, where nothing typed shows after the prompts.
inline constexpr std::string_view kTypedOneToFour =
    "Enter size of matrix:\n"
    "2\n"
    "Enter matrix:\n"
    "1, 1: 1\n"
    "1, 2: 2\n"
    "2, 1: 3\n"
    "2, 2: 4\n";
inline constexpr std::string_view kReadOneToFour =
    "Enter size of matrix:\n"
    "Enter matrix:\n"
    "1, 1: 1, 2: 2, 1: 2, 2: ";

// Order 1 with the entry 4: typed, then kavrel's answers from the echo up to
// the fraction offer, and the inverse as a fraction once it is taken.
inline constexpr std::string_view kQuarterTyped =
    "Enter size of matrix:\n"
    "1\n"
    "Enter matrix:\n"
    "1, 1: 4\n";
inline constexpr std::string_view kQuarterUpToOffer =
    "\n"
    "Source matrix:\n"
    "   4.00 \n"
    "\n"
    "\n"
    "determ=4.000\n"
    "\n"
    "Determ*(Matrix ^ -1):\n"
    "   1.00 \n"
    "\n"
    "\n"
    "Matrix ^ -1:\n"
    "   0.25 \n"
    "\n"
    "Convert fractions(0.5 -> 1/2)(Y/N)?\n";
inline constexpr std::string_view kQuarterAsFraction =
    "\n"
    "Matrix ^ -1:\n"
    "1/4   \n"
    "\n";

// No terminal at all, as under a daemon: input as given, both outputs into pipes.
[[nodiscard]] inline Setup withoutTerminal(Input input, std::string inputText = {}) {
    return {.input = input,
            .inputText = std::move(inputText),
            .output = Output::pipe,
            .errors = Output::pipe,
            .controllingTerminal = false};
}

// text, times times over.
[[nodiscard]] inline std::string repeated(std::string_view text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// A transcript put together from its pieces, in order.
[[nodiscard]] std::string join(std::initializer_list<std::string_view> pieces);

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

// A whole session: whether every prompt showed and the program ended, how
// it ended and everything the terminal showed.
struct Session {
    testing::AssertionResult played = testing::AssertionSuccess();
    Exit exit;
    std::string transcript;
};

// Starts the program, plays the steps and waits for its end.
[[nodiscard]] Session runSession(Program program, std::initializer_list<Step> steps,
                                 Setup setup = {});

}  // namespace e2e
