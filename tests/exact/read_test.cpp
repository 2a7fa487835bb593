// The exact read: every form the float read takes, valued exactly, fractions, and the errors.
#include "exact/read.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/console/read_support.hpp"

namespace exact {
namespace {

using enum console::ReadStatus;

struct ReadCase {
    std::string input;
    console::ReadStatus status;
    std::string value;  // the exact value's text; checked only when status is ok
    std::string text;   // the number as typed, or the offending word
    std::string rest;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '"' << c.input.substr(0, 50) << (c.input.size() > 50 ? "...\"" : "\"");
}

class ScanRational : public testing::TestWithParam<ReadCase> {};

TEST_P(ScanRational, TakesTheLongestPrefixExactly) {
    const ReadCase& c = GetParam();
    console::Input in = console::Input::fromText(c.input);
    const auto read = scanRational(in);
    EXPECT_EQ(read.status, c.status);
    if (c.status == ok) {
        EXPECT_EQ(text(read.value), c.value);
    }
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(console::test::restOf(in), c.rest);
}

const std::string kMinus = "\xe2\x88\x92";
const std::string kNoBreak = "\xc2\xa0";

std::string repeated(char c, std::size_t n) {
    return std::string(n, c);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ScanRational,
    testing::Values(
        ReadCase{"42", ok, "42", "42", ""}, ReadCase{"-0", ok, "0", "-0", ""},
        ReadCase{"0.1", ok, "1/10", "0.1", ""}, ReadCase{"2.5e-3", ok, "1/400", "2.5e-3", ""},
        ReadCase{"-.25E+1", ok, "-5/2", "-.25E+1", ""}, ReadCase{"5.", ok, "5", "5.", ""},
        ReadCase{"1e-50", ok, "1/1" + repeated('0', 50), "1e-50", ""},
        ReadCase{"0x1p-2", ok, "1/4", "0x1p-2", ""}, ReadCase{"-0X1.8", ok, "-3/2", "-0X1.8", ""},
        ReadCase{"0x.8p1", ok, "1", "0x.8p1", ""}, ReadCase{"1/3", ok, "1/3", "1/3", ""},
        ReadCase{"-6/4", ok, "-3/2", "-6/4", ""}, ReadCase{"2.5/3", ok, "5/6", "2.5/3", ""},
        ReadCase{"1e2/3", ok, "100/3", "1e2/3", ""}, ReadCase{"0x10/3", ok, "16/3", "0x10/3", ""},
        ReadCase{"4/0006 5", ok, "2/3", "4/0006", " 5"},
        ReadCase{kMinus + "3/4", ok, "-3/4", kMinus + "3/4", ""},
        ReadCase{"1e" + kMinus + "2" + kNoBreak, ok, "1/100", "1e" + kMinus + "2", kNoBreak},
        ReadCase{"1.5abc", ok, "3/2", "1.5", "abc"}));

// The longest prefix: what cannot continue the number stays for the next read.
INSTANTIATE_TEST_SUITE_P(Prefixes, ScanRational,
                         testing::Values(ReadCase{"1/x", ok, "1", "1", "/x"},
                                         ReadCase{"1/ 3", ok, "1", "1", "/ 3"},
                                         ReadCase{"1/-3", ok, "1", "1", "/-3"},
                                         ReadCase{"1/3/4", ok, "1/3", "1/3", "/4"},
                                         ReadCase{"1/3.5", ok, "1/3", "1/3", ".5"},
                                         ReadCase{"1/3e2", ok, "1/3", "1/3", "e2"},
                                         ReadCase{"1e/2", ok, "1", "1", "e/2"},
                                         ReadCase{"0x/2", ok, "0", "0", "x/2"}));

INSTANTIATE_TEST_SUITE_P(
    Limits, ScanRational,
    testing::Values(
        ReadCase{"1e1000", ok, "1" + repeated('0', 1000), "1e1000", ""},
        ReadCase{"-1e-1000", ok, "-1/1" + repeated('0', 1000), "-1e-1000", ""},
        ReadCase{repeated('9', 1000), ok, repeated('9', 1000), repeated('9', 40), ""},
        ReadCase{"1/" + repeated('7', 1000), ok, "1/" + repeated('7', 1000),
                 "1/" + repeated('7', 38), ""},
        ReadCase{"1e1001", outOfRange, "", "1e1001", ""},
        ReadCase{"1e-1001 2", outOfRange, "", "1e-1001", " 2"},
        ReadCase{"0x1p1001", outOfRange, "", "0x1p1001", ""},
        ReadCase{"1e" + repeated('9', 30), outOfRange, "", "1e" + repeated('9', 30), ""},
        ReadCase{repeated('9', 1001), outOfRange, "", repeated('9', 40), ""},
        ReadCase{"0." + repeated('0', 999) + "1", outOfRange, "", "0." + repeated('0', 38), ""},
        ReadCase{"1/" + repeated('7', 1001), outOfRange, "", "1/" + repeated('7', 38), ""}));

INSTANTIATE_TEST_SUITE_P(Errors, ScanRational,
                         testing::Values(ReadCase{"1/0", divisionByZero, "", "1/0", ""},
                                         ReadCase{"0/0\n", divisionByZero, "", "0/0", "\n"},
                                         ReadCase{"-2.5/000 7", divisionByZero, "", "-2.5/000",
                                                  " 7"},
                                         ReadCase{"inf", notFinite, "", "inf", ""},
                                         ReadCase{"-NaN(1)", notFinite, "", "-NaN(1)", ""},
                                         ReadCase{"inf/2", notFinite, "", "inf", "/2"},
                                         ReadCase{"abc 1", notNumber, "", "abc", "abc 1"},
                                         ReadCase{"/3", notNumber, "", "/3", "/3"},
                                         ReadCase{"-", notNumber, "", "-", "-"},
                                         ReadCase{kMinus, notNumber, "", kMinus, kMinus},
                                         ReadCase{"", ended, "", "", ""},
                                         ReadCase{" \n" + kNoBreak, ended, "", "", ""}));

}  // namespace
}  // namespace exact
