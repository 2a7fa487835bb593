// Standard output sent to a file: the terminal still shows every prompt that waits for it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// Order 1 with the entry 4, fractions taken, then n: what each program writes
// to standard output, which a file receives byte for byte as ever.
constexpr std::string_view kReadQuarter =
    "Enter size of matrix:\n"
    "Enter matrix:\n"
    "1, 1: ";
const std::string kDetermFile = join({kReadQuarter,
                                      "\n"
                                      "Source matrix:\n"
                                      "   4.00 \n"
                                      "\n"
                                      "determ=4.000\n",
                                      kAnother});
const std::string kKavrelFile =
    join({kReadQuarter, kQuarterUpToOffer, kQuarterAsFraction, kAnother});

struct Redirection {
    const char* name;
    Program program;
    Input input;
    std::string_view terminal;  // the whole transcript
    std::string_view file;
    friend void PrintTo(const Redirection& row, std::ostream* out) { *out << row.name; }
};

// The numbers typed at the terminal: it shows the dialogue as without the
// redirection, minus the results, which went to the file.
const std::string kDetermTyped = join({kClear, kQuarterTyped, kAnother});
const std::string kKavrelTyped = join({kQuarterTyped, kOffer, kAnother});
const std::string kDetermRead = join({kClear, kAnother});
const std::string kKavrelRead = join({kOffer, kAnother});

const Redirection kRedirections[] = {
    {"determ_NumbersTyped", Program::determ, Input::terminal, kDetermTyped, kDetermFile},
    {"kavrel_NumbersTyped", Program::kavrel, Input::terminal, kKavrelTyped, kKavrelFile},
    // Numbers from a file too: only the questions wait for the terminal.
    {"determ_NumbersRead", Program::determ, Input::file, kDetermRead, kDetermFile},
    {"kavrel_NumbersRead", Program::kavrel, Input::file, kKavrelRead, kKavrelFile},
};

class OutputToAFile : public testing::TestWithParam<Redirection> {};

TEST_P(OutputToAFile, TheTerminalShowsThePromptsAndTheFileIsUnchanged) {
    const Redirection& row = GetParam();
    PtySession session{row.program,
                       {.input = row.input, .inputText = "1\n4\n", .output = Output::file}};
    if (row.input == Input::terminal) {
        ASSERT_TRUE(play(session, {line(kOrderPrompt, "1\n"), line("1, 1: ", "4\n")}));
    }
    if (row.program == Program::kavrel) {
        ASSERT_TRUE(play(session, {key(kOffer, "y")}));
    }
    ASSERT_TRUE(play(session, {key(kAnother, "n")}));
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(0));
    EXPECT_EQ(session.transcript(), row.terminal);
    EXPECT_EQ(session.output(), row.file);
}

INSTANTIATE_TEST_SUITE_P(Programs, OutputToAFile, testing::ValuesIn(kRedirections),
                         [](const auto& info) { return std::string{info.param.name}; });

// Bad input typed at the terminal: its message (standard error, here the
// terminal) comes before the prompt asked again, as without the redirection.
TEST(OutputToAFile, PromptsAskedAgainFollowTheirMessage) {
    PtySession determ{Program::determ, {.output = Output::file}};
    ASSERT_TRUE(play(
        determ, {line(kOrderPrompt, "abc\n"),
                 line("Not a number: abc\nEnter size of matrix:\n", "0\n"), key(kAnother, "n")}));
    ASSERT_TRUE(determ.finish());
    EXPECT_EQ(determ.exit(), Exit::withStatus(0));
    EXPECT_EQ(determ.transcript(), join({kClear, kOrderPrompt, "abc\nNot a number: abc\n",
                                         kOrderPrompt, "0\n", "Enter matrix:\n", kAnother}));
    EXPECT_EQ(determ.output(),
              join({kOrderPrompt, kOrderPrompt, "Enter matrix:\n\nSource matrix:\n\ndeterm=0.000\n",
                    kAnother}));
}

}  // namespace
}  // namespace e2e
