// Hostile input through both programs: a message, an exit status, never a crash or a hang.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// One hostile run: standard input from a file (or closed), output to pipes,
// no terminal, so that the program must come to an end of its own.
struct Hostile {
    std::string name;
    std::string input;
    std::string errors;  // all of standard error; {program} stands for the program's name
    int status;
    std::string shows;  // a piece of standard output that proves what was read
    Input from = Input::file;
    Output to = Output::pipe;
    friend void PrintTo(const Hostile& row, std::ostream* out) { *out << row.name; }
};

std::string forProgram(std::string text, Program program) {
    const std::string placeholder = "{program}";
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder)) {
        text.replace(at, placeholder.size(), nameOf(program));
    }
    return text;
}

// A bad entry at (1, 1) of an order-2 matrix, then the rows 1 2 and 3 4.
Hostile badFirstEntry(std::string name, std::string_view typed, std::string_view word) {
    return {std::move(name), "2\n" + std::string{typed} + "\n1\n2\n3\n4\n",
            "Not a number: " + std::string{word} + "\n", 0, "determ=-2.000"};
}

// A bad single entry, then 5.
Hostile nonFiniteEntry(std::string name, std::string_view typed) {
    return {std::move(name), "1\n" + std::string{typed} + "\n5\n",
            "Not a finite number: " + std::string{typed} + "\n", 0, "determ=5.000"};
}

std::vector<Hostile> hostileCases() {
    const std::string nines(40, '9');
    return {
        {"LongLineWithoutBreak", std::string(1 << 20, 'x'),
         "Not a number: " + std::string(40, 'x') + "\n{program}: input ended\n", 1, ""},
        {"NulAndBinaryGarbage",
         std::string(1, '\0') + "\x07\x10\x80\x99\x90zz 5\n\x01\x02\n2\n1 2 3 4\n",
         "Not a number: \\x00\\x07\\x10\\x80\\x99\\x90zz\nNot a number: \\x01\\x02\n", 0,
         "determ=-2.000"},
        {"TenThousandDigitOrder", std::string(10000, '9') + "\n1\n5\n",
         "Out of range: " + nines + "\n", 0, "determ=5.000"},
        {"TenThousandDigitEntry", "1\n" + std::string(10000, '9') + "\n5\n",
         "Not a finite number: " + nines + "\n", 0, "determ=5.000"},
        {"TenThousandDigitTinyEntry", "1\n0." + std::string(9998, '0') + "1\n", "", 0,
         "determ=0.000"},
        {"LoneMinusAsOrder", "-\n1\n5\n", "Not a number: -\n", 0, "determ=5.000"},
        badFirstEntry("LoneMinus", "-", "-"),
        badFirstEntry("LoneDot", ".", "."),
        badFirstEntry("LonePlus", "+", "+"),
        badFirstEntry("ExponentAlone", "e5", "e5"),
        // The longest prefix that is a number is 1, and "e" is left over.
        {"ExponentWithoutDigits", "2\n1e\n2\n3\n4\n", "Not a number: e\n", 0, "determ=-2.000"},
        // Likewise 0, and "x" is left over.
        {"HexPrefixWithoutDigits", "2\n0x\n2\n3\n4\n", "Not a number: x\n", 0, "determ=-6.000"},
        {"OrderBeyond32Bits", "99999999999\n1\n5\n", "Out of range: 99999999999\n", 0,
         "determ=5.000"},
        {"NegativeOrderBeyond32Bits", "-99999999999\n1\n5\n", "Out of range: -99999999999\n", 0,
         "determ=5.000"},
        nonFiniteEntry("EntryBeyondFloat", "1e39"),
        nonFiniteEntry("NegativeEntryBeyondFloat", "-1e39"),
        nonFiniteEntry("Infinity", "inf"),
        nonFiniteEntry("NotANumber", "nan"),
        {"EntryBelowFloatIsZero", "1\n1e-50\n", "", 0, "determ=0.000"},
        {"EndInTheMiddleOfARow", "2\n1 2\n3", "{program}: input ended\n", 1, ""},
        {"InputClosed", "", "{program}: input ended\n", 1, "", Input::closed},
        // As `PROGRAM < /`: the read fails, and the message says why.
        {"InputIsADirectory", "", "{program}: cannot read input: Is a directory\n", 1, "",
         Input::directory},
        {"OutputAClosedPipe", "2\n1 2 3 4\n", "{program}: cannot write output: Broken pipe\n", 1,
         "", Input::file, Output::closedPipe},
    };
}

class HostileInput : public testing::TestWithParam<std::tuple<Program, Hostile>> {};

TEST_P(HostileInput, EndsWithItsMessageAndStatus) {
    const auto& [program, row] = GetParam();
    PtySession session{program,
                       {.input = row.from,
                        .inputText = row.input,
                        .output = row.to,
                        .errors = Output::pipe,
                        .controllingTerminal = false}};
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit().signal, 0) << "died by a signal: " << session.exit();
    EXPECT_EQ(session.exit(), Exit::withStatus(row.status));
    EXPECT_EQ(session.errors(), forProgram(row.errors, program));
    if (!row.shows.empty()) {
        EXPECT_NE(session.output().find(row.shows), std::string::npos)
            << "standard output:\n"
            << escaped(session.output(), true);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInput,
                         testing::Combine(testing::Values(Program::kavrel, Program::determ),
                                          testing::ValuesIn(hostileCases())),
                         [](const auto& info) {
                             return std::string{nameOf(std::get<0>(info.param))} + "_" +
                                    std::get<1>(info.param).name;
                         });

class OutputReaderLeaves : public testing::TestWithParam<Program> {};

// Like `PROGRAM | head -c 10` at a terminal: the next prompt cannot be
// written, and the program says so and ends at once. The terminal shows the
// prompts up to the one that could not be written.
TEST_P(OutputReaderLeaves, ProgramReportsTheBrokenPipeAndEnds) {
    const Program program = GetParam();
    PtySession session{program, {.output = Output::pipe}};
    ASSERT_TRUE(session.expectOutputBytes(10));
    session.closeOutputReader();
    session.type("2\n");
    ASSERT_TRUE(session.finish());
    EXPECT_EQ(session.exit(), Exit::withStatus(1));
    const std::string cleared = program == Program::determ ? std::string{kClear} : "";
    EXPECT_EQ(session.transcript(), cleared + join({kOrderPrompt, "2\nEnter matrix:\n1, 1: "}) +
                                        std::string{nameOf(program)} +
                                        ": cannot write output: Broken pipe\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, OutputReaderLeaves,
                         testing::Values(Program::kavrel, Program::determ),
                         [](const auto& info) { return std::string{nameOf(info.param)}; });

// Output of more than stdio's buffer (4 KB for a pipe) into a pipe whose
// reader has gone: a write-up, whose prompts go elsewhere, fails inside an
// fwrite, long before the flush that says so, and the message must still
// name the broken pipe, as it does for a short output; the text's working
// alike.
struct LongOutput {
    const char* name;
    std::vector<std::string> arguments;
    friend void PrintTo(const LongOutput& row, std::ostream* out) { *out << row.name; }
};

class ClosedPipeLongOutput : public testing::TestWithParam<std::tuple<Program, LongOutput>> {};

TEST_P(ClosedPipeLongOutput, SaysBrokenPipeWhateverTheSize) {
    const auto& [program, row] = GetParam();
    const std::string order8 =
        "8\n1 2 -3 4/5 5 -6 7 8\n"
        "2 1 0 3 -1 4 1 5\n3 -2 1 0 4 1 -5 2\n1 1 1 1 2 -3 0 4\n"
        "0 5 2 -1 1 3 2 -2\n4 0 -1 2 3 1 1 1\n2 3 5 7 11 13 17 19\n"
        "-1 2 -3 4 -5 6 -7 9\n";
    e2e::Setup setup = withoutTerminal(Input::file, order8);
    setup.arguments = row.arguments;
    PtySession read{program, setup};  // the same run with a reader, for the output's size
    ASSERT_TRUE(read.finish());
    ASSERT_GT(read.output().size(), std::size_t{4096}) << "too short to fill stdio's buffer";
    setup.output = Output::closedPipe;
    PtySession closed{program, setup};
    ASSERT_TRUE(closed.finish());
    EXPECT_EQ(closed.exit(), Exit::withStatus(1));
    const std::string message = std::string{nameOf(program)} + ": cannot write output: ";
    EXPECT_TRUE(closed.errors().ends_with(message + "Broken pipe\n")) << closed.errors();
    EXPECT_EQ(closed.errors().find(message), closed.errors().rfind(message)) << "said twice";
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ClosedPipeLongOutput,
    testing::Combine(testing::Values(Program::kavrel, Program::determ),
                     testing::Values(LongOutput{"Latex", {"--format=latex", "--steps=rows"}},
                                     LongOutput{"Markdown", {"--format=markdown", "--steps=rows"}},
                                     LongOutput{"Text", {"--steps=rows"}})),
    [](const auto& info) {
        return std::string{nameOf(std::get<0>(info.param))} + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace e2e
