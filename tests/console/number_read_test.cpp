// The "%d" and "%f" reads: longest prefix, what stays in the input, bad input, long numbers.
#include "console/number_read.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "read_support.hpp"

namespace console {
namespace {

using test::restOf;
using enum ReadStatus;

// One read with all it leaves behind: the outcome, the text quoted for a message, and the input
// that the next read will meet.
struct IntCase {
    std::string input;
    ReadStatus status;
    int value;  // checked only when status is ok
    // Leading blanks are left out, and the text is cut at 40 bytes even when the read takes more:
    // fifty nines are quoted as forty, yet only the "z" after them remains in the input.
    std::string text;
    // A number is taken from the input even when it is out of range, but a word that is no number
    // stays there whole. A caller that wants to go on after notNumber has to drop it first, or the
    // next read meets the same word.
    std::string rest;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of IntCase.
// It makes a failing case show its input in place of the raw bytes of the struct.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

class ScanIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(ScanIntTest, TakesTheLongestPrefix) {
    // The order matters: restOf comes after the read, since it shows what scanInt left in the
    // input.
    const IntCase& c = GetParam();
    Input in = Input::fromText(c.input);
    const NumberRead<int> read = scanInt(in);
    EXPECT_EQ(read.status, c.status);
    // The cases give 0 as a filler value for the other outcomes, so comparing it there would tie
    // the reader to a value nobody relies on.
    if (c.status == ok) {
        EXPECT_EQ(read.value, c.value);
    }
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(restOf(in), c.rest);
}

// The edges of int are tried on both sides. The least int is written -2147483647 - 1 because C++
// has no negative literals and 2147483648 alone does not fit an int. As with "%d", "0x1p3" gives 0
// and leaves "x1p3". The strings with NUL bytes pass their length, since the constructor without
// it would stop at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanIntTest,
    testing::Values(IntCase{"42", ok, 42, "42", ""},
                    IntCase{" \t\n\r\v\f 42\n", ok, 42, "42", "\n"}, IntCase{"+3", ok, 3, "+3", ""},
                    IntCase{"-0", ok, 0, "-0", ""}, IntCase{"-17x", ok, -17, "-17", "x"},
                    IntCase{"1.5", ok, 1, "1", ".5"}, IntCase{"1e5", ok, 1, "1", "e5"},
                    IntCase{"0x1p3", ok, 0, "0", "x1p3"}, IntCase{"0x", ok, 0, "0", "x"},
                    IntCase{"0000000000002147483647", ok, 2147483647, "0000000000002147483647", ""},
                    IntCase{"2147483647", ok, 2147483647, "2147483647", ""},
                    IntCase{"-2147483648", ok, -2147483647 - 1, "-2147483648", ""},
                    IntCase{"2147483648", outOfRange, 0, "2147483648", ""},
                    IntCase{"-2147483649", outOfRange, 0, "-2147483649", ""},
                    IntCase{"99999999999 5", outOfRange, 0, "99999999999", " 5"},
                    IntCase{"-99999999999\n", outOfRange, 0, "-99999999999", "\n"},
                    IntCase{std::string(50, '9') + "z", outOfRange, 0, std::string(40, '9'), "z"},
                    IntCase{"abc 5", notNumber, 0, "abc", "abc 5"},
                    IntCase{"-", notNumber, 0, "-", "-"}, IntCase{"+ 5", notNumber, 0, "+", "+ 5"},
                    IntCase{"--5", notNumber, 0, "--5", "--5"},
                    IntCase{".5", notNumber, 0, ".5", ".5"},
                    IntCase{std::string("\0\0 7", 4), notNumber, 0, std::string("\0\0", 2),
                            std::string("\0\0 7", 4)},
                    IntCase{std::string(60, 'w'), notNumber, 0, std::string(40, 'w'),
                            std::string(60, 'w')},
                    IntCase{"", ended, 0, "", ""}, IntCase{" \n\t\n", ended, 0, "", ""}));

// Text pasted from documents: U+2212 is a minus sign, U+00A0 and U+202F are
// blanks; the text of a read is the bytes as typed.
const std::string kMinus = "\xe2\x88\x92";
// These strings are joined to digits with + and not written inside one literal, because a hex
// escape takes in every hex digit that follows: \xa0 with a 2 right after it would be read as the
// single escape \xa02.
const std::string kNoBreak = "\xc2\xa0";
const std::string kNarrowNoBreak = "\xe2\x80\xaf";

// The minus sign is three bytes but one sign, so a read of it with "3" quotes four bytes. With no
// digit after it, all three bytes must still be in the input. A no-break space ends a number or a
// word just as an ordinary blank does, and after a number it stays for the next read to skip.
INSTANTIATE_TEST_SUITE_P(
    Pasted, ScanIntTest,
    testing::Values(IntCase{kMinus + "3 ", ok, -3, kMinus + "3", " "},
                    IntCase{kMinus + "2147483648", ok, -2147483647 - 1, kMinus + "2147483648", ""},
                    IntCase{kMinus + "2147483649", outOfRange, 0, kMinus + "2147483649", ""},
                    IntCase{kNoBreak + kNarrowNoBreak + "7", ok, 7, "7", ""},
                    IntCase{"1" + kNoBreak + "2", ok, 1, "1", kNoBreak + "2"},
                    IntCase{kNoBreak + kNarrowNoBreak, ended, 0, "", ""},
                    IntCase{kMinus, notNumber, 0, kMinus, kMinus},
                    IntCase{kMinus + kMinus + "5", notNumber, 0, kMinus + kMinus + "5",
                            kMinus + kMinus + "5"},
                    // A cut sequence is no sign, and another character no blank.
                    IntCase{"\xe2\x88"
                            "3",
                            notNumber, 0,
                            "\xe2\x88"
                            "3",
                            "\xe2\x88"
                            "3"},
                    IntCase{"\xc2\xa1"
                            "3",
                            notNumber, 0,
                            "\xc2\xa1"
                            "3",
                            "\xc2\xa1"
                            "3"},
                    IntCase{"x" + kNoBreak + "3", notNumber, 0, "x", "x" + kNoBreak + "3"}));

// Results are compared as bit patterns, not as floats, because 0 and -0 compare equal as floats
// and a wrong last bit is easy to miss in decimal.
struct FloatCase {
    std::string input;
    ReadStatus status;
    // In IEEE 754 single format the top bit is the sign, then come 8 exponent bits biased by 127
    // and 23 fraction bits. 0x3fc00000 has exponent 127, so 2^0, and the top fraction bit set,
    // which makes 1.5.
    std::uint32_t bits;  // checked only when status is ok
    std::string text;
    std::string rest;
};

// The input is cut at 60 bytes because some cases run to ten thousand digits and would swamp a
// failure report.
void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << '"' << c.input.substr(0, 60) << (c.input.size() > 60 ? "...\"" : "\"");
}

class ScanFloatTest : public testing::TestWithParam<FloatCase> {};

TEST_P(ScanFloatTest, TakesTheLongestPrefix) {
    const FloatCase& c = GetParam();
    Input in = Input::fromText(c.input);
    const NumberRead<float> read = scanFloat(in);
    EXPECT_EQ(read.status, c.status);
    // On a mismatch the float itself is printed too, as the two patterns alone are hard to read.
    if (c.status == ok) {
        EXPECT_EQ(testing_support::bits(read.value), c.bits) << read.value;
    }
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(restOf(in), c.rest);
}

// An exponent without digits is not taken: "1e+" gives 1 and leaves "e+". Likewise "0x.p1" has no
// hex digit, so only the "0" counts. Underflow is ok, not an error, and keeps the sign: -1e-50
// gives -0. The least positive float is 2^-149; 0x1p-150 is half of it and rounds to even, to 0,
// while 0x1.000002p-150 lies just above the half and rounds up to pattern 1.
INSTANTIATE_TEST_SUITE_P(
    Plain, ScanFloatTest,
    testing::Values(
        FloatCase{"1.5abc", ok, 0x3fc00000, "1.5", "abc"},
        FloatCase{"+3", ok, 0x40400000, "+3", ""}, FloatCase{"-0", ok, 0x80000000, "-0", ""},
        FloatCase{"0", ok, 0x00000000, "0", ""}, FloatCase{"  0.1\n", ok, 0x3dcccccd, "0.1", "\n"},
        FloatCase{".5", ok, 0x3f000000, ".5", ""}, FloatCase{"5.", ok, 0x40a00000, "5.", ""},
        FloatCase{"-.25e+1", ok, 0xc0200000, "-.25e+1", ""},
        FloatCase{"1E2", ok, 0x42c80000, "1E2", ""}, FloatCase{"1e", ok, 0x3f800000, "1", "e"},
        FloatCase{"1e+", ok, 0x3f800000, "1", "e+"}, FloatCase{"1e-x", ok, 0x3f800000, "1", "e-x"},
        FloatCase{"2.e", ok, 0x40000000, "2.", "e"}, FloatCase{"1..2", ok, 0x3f800000, "1.", ".2"},
        FloatCase{"0x1p3", ok, 0x41000000, "0x1p3", ""},
        FloatCase{"-0X1.8P1", ok, 0xc0400000, "-0X1.8P1", ""},
        FloatCase{"0x.8", ok, 0x3f000000, "0x.8", ""},
        FloatCase{"0xAp", ok, 0x41200000, "0xA", "p"}, FloatCase{"0x", ok, 0x00000000, "0", "x"},
        FloatCase{"-0x", ok, 0x80000000, "-0", "x"},
        FloatCase{"0x.p1", ok, 0x00000000, "0", "x.p1"},
        FloatCase{"0xg", ok, 0x00000000, "0", "xg"},
        FloatCase{"3.4028235e38", ok, 0x7f7fffff, "3.4028235e38", ""},
        FloatCase{"1e-50", ok, 0x00000000, "1e-50", ""},
        FloatCase{"-1e-50", ok, 0x80000000, "-1e-50", ""},
        FloatCase{"1e-45", ok, 0x00000001, "1e-45", ""},
        FloatCase{"0x1p-149", ok, 0x00000001, "0x1p-149", ""},
        FloatCase{"1.1754942e-38", ok, 0x007fffff, "1.1754942e-38", ""},
        FloatCase{"0x1p-150", ok, 0x00000000, "0x1p-150", ""},
        FloatCase{"0x1.000002p-150", ok, 0x00000001, "0x1.000002p-150", ""}));

// One status covers both overflow and a typed infinity or NaN, and the text is taken from the
// input in each case. Where a longer form breaks off, the read falls back to the short one:
// "infinit" gives "inf" and leaves "init", and "nan(1 2)" gives "nan" because a blank cannot stand
// in the brackets.
INSTANTIATE_TEST_SUITE_P(
    NotFinite, ScanFloatTest,
    testing::Values(
        FloatCase{"1e39", notFinite, 0, "1e39", ""},
        FloatCase{"-1e39 2", notFinite, 0, "-1e39", " 2"},
        // The midpoint between the largest float and 2^128 rounds to even, away from the range.
        FloatCase{"340282356779733661637539395458142568448", notFinite, 0,
                  "340282356779733661637539395458142568448", ""},
        FloatCase{"0x1p128", notFinite, 0, "0x1p128", ""},
        FloatCase{"inf", notFinite, 0, "inf", ""}, FloatCase{"-INF,", notFinite, 0, "-INF", ","},
        FloatCase{"Infinity", notFinite, 0, "Infinity", ""},
        FloatCase{"infinit", notFinite, 0, "inf", "init"},
        FloatCase{"nan", notFinite, 0, "nan", ""},
        FloatCase{"+NaN(1a_Z)x", notFinite, 0, "+NaN(1a_Z)", "x"},
        FloatCase{"nan()", notFinite, 0, "nan()", ""},
        FloatCase{"nan(1 2)", notFinite, 0, "nan", "(1 2)"},
        FloatCase{"nan(", notFinite, 0, "nan", "("}));

// The pasted minus works in the exponent as well as in front. In the last case "1.", 36 zeros and
// "e" make 39 bytes, so the three-byte sign would end at 42, past the limit of 40. The quote stops
// there, without the final "1" either, but the value still uses the whole exponent and is 0.1.
INSTANTIATE_TEST_SUITE_P(
    Pasted, ScanFloatTest,
    testing::Values(
        FloatCase{kMinus + "1.5", ok, 0xbfc00000, kMinus + "1.5", ""},
        FloatCase{"1e" + kMinus + "2", ok, 0x3c23d70a, "1e" + kMinus + "2", ""},
        FloatCase{kMinus + "2.5E" + kMinus + "1" + kNoBreak, ok, 0xbe800000,
                  kMinus + "2.5E" + kMinus + "1", kNoBreak},
        FloatCase{kMinus + "0x1p" + kMinus + "1", ok, 0xbf000000, kMinus + "0x1p" + kMinus + "1",
                  ""},
        FloatCase{kMinus + "0", ok, 0x80000000, kMinus + "0", ""},
        FloatCase{kNarrowNoBreak + kMinus + ".5", ok, 0xbf000000, kMinus + ".5", ""},
        FloatCase{"1e" + kMinus, ok, 0x3f800000, "1", "e" + kMinus},
        FloatCase{"1e" + kMinus + kMinus + "2", ok, 0x3f800000, "1", "e" + kMinus + kMinus + "2"},
        FloatCase{kMinus + "1e39", notFinite, 0, kMinus + "1e39", ""},
        FloatCase{kMinus + "inf", notFinite, 0, kMinus + "inf", ""},
        FloatCase{kMinus + "nan(1)", notFinite, 0, kMinus + "nan(1)", ""},
        FloatCase{kMinus, notNumber, 0, kMinus, kMinus},
        FloatCase{"+" + kMinus + "1", notNumber, 0, "+" + kMinus + "1", "+" + kMinus + "1"},
        FloatCase{kMinus + "e5", notNumber, 0, kMinus + "e5", kMinus + "e5"},
        FloatCase{"ab" + kNarrowNoBreak + "1", notNumber, 0, "ab", "ab" + kNarrowNoBreak + "1"},
        // A sign that would not fit whole in the quoted text stays out of it.
        FloatCase{"1." + std::string(36, '0') + "e" + kMinus + "1", ok, 0x3dcccccd,
                  "1." + std::string(36, '0') + "e", ""}));

// The beginnings "in" and "na" are refused without loss: the input keeps them, line break
// included. Control bytes stay raw in the text, so escaping them is left to whoever shows it.
// Input of blanks alone is ended, not notNumber, and the blanks are used up.
INSTANTIATE_TEST_SUITE_P(
    NotNumber, ScanFloatTest,
    testing::Values(
        FloatCase{"abc", notNumber, 0, "abc", "abc"}, FloatCase{"-", notNumber, 0, "-", "-"},
        FloatCase{".", notNumber, 0, ".", "."}, FloatCase{"+", notNumber, 0, "+", "+"},
        FloatCase{"-.", notNumber, 0, "-.", "-."}, FloatCase{"e5", notNumber, 0, "e5", "e5"},
        FloatCase{"+-1", notNumber, 0, "+-1", "+-1"}, FloatCase{"in", notNumber, 0, "in", "in"},
        FloatCase{"na\n1", notNumber, 0, "na", "na\n1"},
        FloatCase{"x1 2", notNumber, 0, "x1", "x1 2"},
        FloatCase{std::string("\0\x01\xff\x1b[2J 3", 9), notNumber, 0,
                  std::string("\0\x01\xff\x1b[2J", 7), std::string("\0\x01\xff\x1b[2J 3", 9)},
        FloatCase{"", ended, 0, "", ""}, FloatCase{"\n\n  ", ended, 0, "", ""}));

// The character comes first here, the reverse of std::string's constructor, where swapped
// arguments still compile because char and size_t convert to each other. The runs it builds make
// digits and exponent work against each other: a 1 with 9999 zeros is not finite, yet with
// "e-9999" after it the value is exactly 1, so the range can be judged only once the exponent is
// known.
std::string repeated(char c, std::size_t n) {
    return std::string(n, c);
}

// Numbers far longer than the digits kept: the result must still be the
// correctly rounded float, and the text at most 40 bytes.
INSTANTIATE_TEST_SUITE_P(
    Long, ScanFloatTest,
    testing::Values(
        FloatCase{"1" + repeated('0', 9999), notFinite, 0, "1" + repeated('0', 39), ""},
        FloatCase{"1" + repeated('0', 9999) + "e-9999", ok, 0x3f800000, "1" + repeated('0', 39),
                  ""},
        FloatCase{"0." + repeated('3', 10000), ok, 0x3eaaaaab, "0." + repeated('3', 38), ""},
        FloatCase{"-0." + repeated('0', 9999) + "1e10000", ok, 0xbf800000,
                  "-0." + repeated('0', 37), ""},
        FloatCase{"0." + repeated('0', 10000), ok, 0x00000000, "0." + repeated('0', 38), ""},
        // 1 + 2^-24 lies halfway between 1 and the next float and rounds to even...
        FloatCase{"1.000000059604644775390625", ok, 0x3f800000, "1.000000059604644775390625", ""},
        FloatCase{"1.000000059604644775390625" + repeated('0', 300), ok, 0x3f800000,
                  "1.000000059604644775390625" + repeated('0', 14), ""},
        // ...but anything above it, however far out, rounds up.
        FloatCase{"1.000000059604644775390625" + repeated('0', 300) + "1", ok, 0x3f800001,
                  "1.000000059604644775390625" + repeated('0', 14), ""},
        FloatCase{"1.000000059604644775390624" + repeated('9', 300), ok, 0x3f800000,
                  "1.000000059604644775390624" + repeated('9', 14), ""},
        // The same in the integer part: 2^24 + 1 is a midpoint.
        FloatCase{"16777217" + repeated('0', 300) + "e-300", ok, 0x4b800000,
                  "16777217" + repeated('0', 32), ""},
        FloatCase{"16777217" + repeated('0', 300) + "1e-301", ok, 0x4b800001,
                  "16777217" + repeated('0', 32), ""},
        FloatCase{"0x1.000001" + repeated('0', 300) + "1p0", ok, 0x3f800001,
                  "0x1.000001" + repeated('0', 30), ""},
        FloatCase{"0x1.000001" + repeated('0', 300) + "p0", ok, 0x3f800000,
                  "0x1.000001" + repeated('0', 30), ""},
        FloatCase{"1e" + repeated('9', 30), notFinite, 0, "1e" + repeated('9', 30), ""},
        FloatCase{"1e-" + repeated('9', 30), ok, 0x00000000, "1e-" + repeated('9', 30), ""},
        FloatCase{"0e" + repeated('9', 30), ok, 0x00000000, "0e" + repeated('9', 30), ""},
        FloatCase{"-0x1p-" + repeated('9', 30), ok, 0x80000000, "-0x1p-" + repeated('9', 30), ""},
        FloatCase{repeated('9', 5000) + "e-" + repeated('9', 30), ok, 0x00000000, repeated('9', 40),
                  ""}));

TEST(ScanSequence, TakesSeveralNumbersFromOneLine) {
    Input in = Input::fromText("1.5 -2\t3e2\n 4 x");
    std::vector<std::uint32_t> bits;
    // Blanks, tabs and line breaks are all skipped before a number, so the fourth read crosses the
    // line break to reach the 4.
    for (int i = 0; i < 4; ++i) {
        const NumberRead<float> read = scanFloat(in);
        // A failed read stops the test, and the index tells which of the four it was.
        ASSERT_EQ(read.status, ok) << i;
        bits.push_back(testing_support::bits(read.value));
    }
    EXPECT_EQ(bits, (std::vector<std::uint32_t>{0x3fc00000, 0xc0000000, 0x43960000, 0x40800000}));
    EXPECT_EQ(scanFloat(in).status, notNumber);
    // The blank before the "x" is gone although the read failed: leading blanks are skipped for
    // good, and only the word itself stays.
    EXPECT_EQ(restOf(in), "x");
}

TEST(ScanSequence, NoBreakSpacesSeparateNumbers) {
    Input in =
        Input::fromText("1" + kNoBreak + "2" + kNarrowNoBreak + kMinus + "3" + kNoBreak + "\n");
    std::vector<std::uint32_t> bits;
    // The status is not checked here; a read that failed would show as a wrong pattern in the
    // comparison below.
    for (int i = 0; i < 3; ++i) bits.push_back(testing_support::bits(scanFloat(in).value));
    EXPECT_EQ(bits, (std::vector<std::uint32_t>{0x3f800000, 0x40000000, 0xc0400000}));
    // What follows the 3 is a no-break space and a line break, both blanks, so the input counts as
    // ended.
    EXPECT_EQ(scanFloat(in).status, ended);
}

// The same word reads differently by type: scanFloat would take "0x1p3" whole as 8, but scanInt
// takes just the "0". The float read then starts in the middle of the word, at "x1p3", and finds
// no number.
TEST(ScanSequence, IntThenFloatShareTheInput) {
    Input in = Input::fromText("3 0x1p3\n");
    EXPECT_EQ(scanInt(in).value, 3);
    EXPECT_EQ(scanInt(in).value, 0);
    const NumberRead<float> read = scanFloat(in);
    EXPECT_EQ(read.status, notNumber);
    EXPECT_EQ(read.text, "x1p3");
}

// This is the way past a word that a read refused. The line break goes too, so the next read
// starts on the following line.
TEST(DropLine, DropsUpToAndWithTheLineBreak) {
    Input in = Input::fromText("abc def\n7\n");
    dropLine(in);
    EXPECT_EQ(restOf(in), "7\n");
    // Without a line break the drop must stop at the end of input and not wait for one.
    Input last = Input::fromText("no break");
    dropLine(last);
    EXPECT_EQ(last.peek(), Input::kEnd);
}

}  // namespace
}  // namespace console
