// A UTF-8 byte order mark at the start of the input, as Windows' Notepad writes one, is skipped.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
constexpr std::string_view kMatrix = "2\n1 2\n3 4\n";

struct Mode {
    const char* name;
    std::vector<std::string> arguments;
    friend void PrintTo(const Mode& row, std::ostream* out) { *out << row.name; }
};

// Everything a run of kavrel without a terminal gives for an input file.
std::tuple<std::string, std::string, Exit> runOn(std::string input, const Mode& mode) {
    Setup setup = withoutTerminal(Input::file, std::move(input));
    setup.arguments = mode.arguments;
    PtySession session{Program::kavrel, setup};
    EXPECT_TRUE(session.finish());
    return {session.output(), session.errors(), session.exit()};
}

class ByteOrderMark : public testing::TestWithParam<Mode> {};

TEST_P(ByteOrderMark, TheSameMatrixIsComputedAsWithout) {
    const auto without = runOn(std::string{kMatrix}, GetParam());
    const auto with = runOn(std::string{kByteOrderMark} + std::string{kMatrix}, GetParam());
    EXPECT_EQ(with, without);
    EXPECT_EQ(std::get<1>(with), "");
    EXPECT_NE(std::get<0>(with).find("determ=-2"), std::string::npos) << escaped(std::get<0>(with));
}

INSTANTIATE_TEST_SUITE_P(Modes, ByteOrderMark,
                         testing::Values(Mode{"Default", {}}, Mode{"Exact", {"--exact"}}),
                         [](const auto& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace e2e
