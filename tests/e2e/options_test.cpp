// The command line of both programs: help, version and refused options, all before any prompt.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// The programs run at a terminal that is never typed at, with both outputs
// in pipes: a program that started its dialogue would wait for the order
// and show a prompt, and the test would see both.
Setup withArguments(std::vector<std::string> arguments) {
    return {.input = Input::terminal,
            .output = Output::pipe,
            .errors = Output::pipe,
            .arguments = std::move(arguments)};
}

class CommandLine : public testing::TestWithParam<Program> {
protected:
    std::string name() const { return std::string{nameOf(GetParam())}; }

    // Runs the program to its end; everything it wrote must be in the pipes.
    testing::AssertionResult run(std::vector<std::string> arguments) {
        session_.emplace(GetParam(), withArguments(std::move(arguments)));
        if (auto ended = session_->finish(); !ended) return ended;
        if (!session_->transcript().empty())
            return testing::AssertionFailure()
                   << "the terminal shows \"" << escaped(session_->transcript()) << '"';
        return testing::AssertionSuccess();
    }
    PtySession& session() { return *session_; }

private:
    std::optional<PtySession> session_;
};

TEST_P(CommandLine, HelpListsEveryOptionOnStandardOutput) {
    for (const char* help : {"--help", "-h"}) {
        ASSERT_TRUE(run({help}));
        EXPECT_EQ(session().exit(), Exit::withStatus(0)) << help;
        const std::string& out = session().output();
        EXPECT_TRUE(out.starts_with("Usage: " + name() + " [OPTION]...\n")) << escaped(out, true);
        for (const char* option : {"-e, --exact", "-h, --help", "-V, --version", "man "})
            EXPECT_NE(out.find(option), std::string::npos) << option;
        EXPECT_EQ(out.find("Enter size"), std::string::npos);
        EXPECT_EQ(session().errors(), "");
    }
}

TEST_P(CommandLine, VersionNamesTheProgramItsVersionAndLicence) {
    for (const char* version : {"--version", "-V"}) {
        ASSERT_TRUE(run({version}));
        EXPECT_EQ(session().exit(), Exit::withStatus(0)) << version;
        const std::string& out = session().output();
        EXPECT_TRUE(out.starts_with(name() + " " PROJECT_VERSION "\n")) << escaped(out, true);
        EXPECT_NE(out.find("MIT licence"), std::string::npos) << escaped(out, true);
        EXPECT_EQ(session().errors(), "");
    }
}

// A command line that cannot be obeyed: the reason and a pointer to --help,
// status 2, nothing on standard output.
struct Refused {
    std::vector<std::string> arguments;
    std::string reason;  // after "PROGRAM: "
};

TEST_P(CommandLine, RefusesUnknownOptionsAndOperandsBeforeAnyPrompt) {
    const std::vector<Refused> rows = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"-ex"}, "invalid option -- 'x'"},
        {{"--help=yes"}, "option '--help' doesn't allow an argument"},
        {{"--format"}, "option '--format' requires an argument"},
        {{"--format=pdf"},
         "invalid argument 'pdf' for '--format'\n"
         "Valid arguments are 'text', 'latex' and 'markdown'."},
        {{"matrix.txt"}, "unexpected operand 'matrix.txt'"},
        {{"-e", "3"}, "unexpected operand '3'"},
        // An operand ends the options, so a later --help is an operand too.
        {{"x", "--help"}, "unexpected operand 'x'"},
        {{"--", "-h"}, "unexpected operand '-h'"},
    };
    for (const Refused& row : rows) {
        ASSERT_TRUE(run(row.arguments));
        EXPECT_EQ(session().exit(), Exit::withStatus(2)) << row.reason;
        EXPECT_EQ(session().output(), "") << row.reason;
        EXPECT_EQ(session().errors(), name() + ": " + row.reason + "\nTry '" + name() +
                                          " --help' for more information.\n");
    }
}

// An argument echoed in a refusal is quoted as typed words are: a byte
// outside printable ASCII as \xHH, so that an escape sequence given as an
// option (a screen clear, a window title, C1's one-byte CSI) cannot act on
// the terminal; the minus sign U+2212 stays as typed.
TEST_P(CommandLine, QuotesTheArgumentsItEchoes) {
    const std::vector<Refused> rows = {
        {{"--width=\x1b[2J"},
         "invalid argument '\\x1b[2J' for '--width'\n"
         "Write the number of columns, or 0 never to break a line: --width=80."},
        {{"--along=row\x1b]0;x\x07"},
         "invalid argument 'row\\x1b]0;x\\x07' for '--along'\n"
         "Write rowK or columnK, K a row or column of the matrix: --along=row2."},
        {{"--steps=\r\n"},
         "invalid argument '\\x0d\\x0a' for '--steps'\n"
         "Valid arguments are 'cofactors', 'rows' and 'sarrus'."},
        {{"--format=\xc2\x9b"
          "2J"},
         "invalid argument '\\xc2\\x9b2J' for '--format'\n"
         "Valid arguments are 'text', 'latex' and 'markdown'."},
        {{"--\x1b[H"}, "unrecognized option '--\\x1b[H'"},
        {{"-\x1b"}, "invalid option -- '\\x1b'"},
        {{"-e\x7f"}, "invalid option -- '\\x7f'"},
        {{"\x1b[31mred"}, "unexpected operand '\\x1b[31mred'"},
        {{"\xe2\x88\x92"
          "1\xff"},
         "unexpected operand '\xe2\x88\x92"
         "1\\xff'"},
    };
    for (const Refused& row : rows) {
        ASSERT_TRUE(run(row.arguments));
        EXPECT_EQ(session().exit(), Exit::withStatus(2)) << row.reason;
        EXPECT_EQ(session().errors(), name() + ": " + row.reason + "\nTry '" + name() +
                                          " --help' for more information.\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, testing::Values(Program::kavrel, Program::determ),
                         [](const auto& info) { return std::string{nameOf(info.param)}; });

}  // namespace
}  // namespace e2e
