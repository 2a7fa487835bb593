// The exact read: whole words in every form the float read takes, valued exactly, fractions, the
// errors, and the order.
#include <gtest/gtest.h>

#include <string>

#include "console/exact_read.hpp"
#include "tests/console/read_support.hpp"
#include "tests/support/exact_read_reference.hpp"

namespace exact {
namespace {

using enum console::ReadStatus;
using console::scanOrder;
using console::scanRational;

// Each row is one typed input with everything a read of it must yield: a status, a value when
// there is one, the word quoted back, and the bytes left behind. The parameterized tests build a
// fresh Input from the row, scan it once, and then look at what remains in that same Input, so
// rows don't affect each other. Rational rows go through a second test as well, which hands the
// same input to the literal reference. Rows for the order have a type, fixture and table of their
// own further down.
struct ReadCase {
    std::string input;
    console::ReadStatus status;
    // Written in lowest terms with the sign in front, so "-6/4" expects "-3/2"; rows that are
    // refused leave it empty.
    std::string value;  // the exact value's text; checked only when status is ok
    // Holds at most the first 40 bytes of the word, exactly as typed: fifty ones and an "x" expect
    // forty ones. It is empty when the input ended before any word.
    std::string text;   // the number as typed, or the offending word
    // Includes the separator that ended the word, since the read doesn't consume it: "4/0006 5"
    // leaves " 5", with its blank.
    std::string rest;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. The cut at 50 bytes keeps the rows with a thousand digits readable in a failure
// message.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '"' << c.input.substr(0, 50) << (c.input.size() > 50 ? "...\"" : "\"");
}

// Both tests below hang on this fixture, so a row added to any of its tables runs against the
// expected fields and against the reference.
class ScanRational : public testing::TestWithParam<ReadCase> {};

TEST_P(ScanRational, TakesOneWordWholeAndExactly) {
    const ReadCase& c = GetParam();
    console::Input in = console::Input::fromText(c.input);
    const auto read = scanRational(in);
    EXPECT_EQ(read.status, c.status);
    if (c.status == ok) {
        // Comparing the text rather than the number also pins the reduced form. A refused row has
        // no value to compare, hence the guard.
        EXPECT_EQ(text(read.value), c.value);
    }
    EXPECT_EQ(read.text, c.text);
    // Must come after the scan, because it shows where the scan stopped. For a refused word it
    // proves that nothing of the word stays behind: "1/2/3 4" leaves " 4", not "/3 4".
    EXPECT_EQ(console::test::restOf(in), c.rest);
}

// Every row read again against the literal reference, which must agree with it word by word.
TEST_P(ScanRational, AgreesWithTheLiteralReference) {
    // An empty optional means that no difference was found. The whole input is passed, including
    // the words that the test above leaves in rest.
    EXPECT_EQ(reference::disagreement(GetParam().input), std::nullopt);
}

// The minus sign U+2212 in UTF-8, three bytes long. The rows use it before a number, in an
// exponent and after the slash.
const std::string kMinus = "\xe2\x88\x92";
// U+00A0 in UTF-8. Both bytes are needed to end a word: the row "1\xc2" has the first one alone,
// and it counts as part of a refused word.
const std::string kNoBreak = "\xc2\xa0";

std::string repeated(char c, std::size_t n) {
    return std::string(n, c);
}

// An exponent belongs to its own side of the slash: "2/4e1" is 2/40 = 1/20, while "1e2/3" is
// 100/3. In hexadecimal the exponent is a power of two, so "0x1p-2" is 1/4, and "-0X1.8" is -(1 +
// 8/16) = -3/2.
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
        ReadCase{"-1/-2", ok, "1/2", "-1/-2", ""}, ReadCase{"1/3.0", ok, "1/3", "1/3.0", ""},
        ReadCase{"2/4e1", ok, "1/20", "2/4e1", ""}, ReadCase{"0.5/1.5", ok, "1/3", "0.5/1.5", ""},
        ReadCase{"1/-3", ok, "-1/3", "1/-3", ""}, ReadCase{"1/3.5", ok, "2/7", "1/3.5", ""},
        ReadCase{"1/3e2", ok, "1/300", "1/3e2", ""}, ReadCase{"1/0x10", ok, "1/16", "1/0x10", ""},
        ReadCase{"+3/" + kMinus + ".5\n", ok, "-6", "+3/" + kMinus + ".5", "\n"},
        ReadCase{"0x1p-1000/0x1p-1000", ok, "1", "0x1p-1000/0x1p-1000", ""}));

// A word ends at a blank, a line end, a no-break space or the end; whatever
// else it holds, it is a number as a whole or it is refused as a whole, and
// none of it is left for the next read.
INSTANTIATE_TEST_SUITE_P(
    WholeWords, ScanRational,
    testing::Values(
        ReadCase{"1/2" + kNoBreak + "3", ok, "1/2", "1/2", kNoBreak + "3"},
        ReadCase{"5\xe2\x80\xaf"
                 "6",
                 ok, "5", "5",
                 "\xe2\x80\xaf"
                 "6"},
        ReadCase{"1.5abc 2", notNumber, "", "1.5abc", " 2"},
        ReadCase{"1//2", notNumber, "", "1//2", ""},
        ReadCase{"1/2/3 4", notNumber, "", "1/2/3", " 4"},
        ReadCase{"1.2.3", notNumber, "", "1.2.3", ""}, ReadCase{"1/", notNumber, "", "1/", ""},
        ReadCase{"1/ 3", notNumber, "", "1/", " 3"}, ReadCase{"/2", notNumber, "", "/2", ""},
        ReadCase{"--1", notNumber, "", "--1", ""}, ReadCase{"1/x", notNumber, "", "1/x", ""},
        ReadCase{"1e", notNumber, "", "1e", ""}, ReadCase{"1e+\n2", notNumber, "", "1e+", "\n2"},
        ReadCase{"1e/2", notNumber, "", "1e/2", ""}, ReadCase{"0x", notNumber, "", "0x", ""},
        ReadCase{"0x/2", notNumber, "", "0x/2", ""}, ReadCase{"0x1p", notNumber, "", "0x1p", ""},
        ReadCase{"infx", notNumber, "", "infx", ""}, ReadCase{"nan(", notNumber, "", "nan(", ""},
        ReadCase{"1\xc2", notNumber, "", "1\xc2", ""},
        ReadCase{std::string("1\0"
                             "2 3",
                             5),
                 notNumber, "",
                 std::string("1\0"
                             "2",
                             3),
                 " 3"},
        ReadCase{repeated('1', 50) + "x 2", notNumber, "", repeated('1', 40), " 2"}));

// A comma straight after a number gets a message of its own: a list pasted
// from elsewhere, or a decimal comma, is refused with the reason.
INSTANTIATE_TEST_SUITE_P(Commas, ScanRational,
                         testing::Values(ReadCase{"1, 2, 3", commaAfterNumber, "", "1,", " 2, 3"},
                                         ReadCase{"1,5", commaAfterNumber, "", "1,5", ""},
                                         ReadCase{"1,2,3\n", commaAfterNumber, "", "1,2,3", "\n"},
                                         ReadCase{"-1/2,", commaAfterNumber, "", "-1/2,", ""},
                                         ReadCase{"1,/2", commaAfterNumber, "", "1,/2", ""},
                                         ReadCase{",5", notNumber, "", ",5", ""},
                                         ReadCase{"1/,", notNumber, "", "1/,", ""},
                                         ReadCase{"abc,", notNumber, "", "abc,", ""}));

// Rows stand on both sides of each limit: 1000 digits or an exponent of 1000 pass, 1001 is out of
// range. The limit holds for each side of the slash, so "1/" with 1000 sevens passes. Zeros count
// as digits: "0.", 999 zeros and a "1" make 1001 and are refused. In "1e1001/0" the limit is
// reported, not the division by zero.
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
        ReadCase{"1/" + repeated('7', 1001), outOfRange, "", "1/" + repeated('7', 38), ""},
        ReadCase{"1/1e-1000", ok, "1" + repeated('0', 1000), "1/1e-1000", ""},
        ReadCase{"2/1e1001", outOfRange, "", "2/1e1001", ""},
        ReadCase{"1e1001/0", outOfRange, "", "1e1001/0", ""},
        // Words too long for a machine word, with leading zeros: a zero in
        // front is a digit like any other, never an octal prefix.
        ReadCase{"0.1234567890123456789", ok, "1234567890123456789/10000000000000000000",
                 "0.1234567890123456789", ""},
        ReadCase{"0.0000000000000000050", ok, "1/200000000000000000", "0.0000000000000000050", ""},
        ReadCase{"000000000000000012.5", ok, "25/2", "000000000000000012.5", ""},
        ReadCase{"0x0000000000000000fF", ok, "255", "0x0000000000000000fF", ""}));

// A zero denominator is recognized by its value, however it is spelled: "000", "0.0" and "-0x0p5"
// all give divisionByZero, and so does "0/0". An infinity on either side of the slash gives
// notFinite. Input made only of separators, the no-break space among them, is used up and reported
// as ended.
INSTANTIATE_TEST_SUITE_P(
    Errors, ScanRational,
    testing::Values(ReadCase{"1/0", divisionByZero, "", "1/0", ""},
                    ReadCase{"0/0\n", divisionByZero, "", "0/0", "\n"},
                    ReadCase{"-2.5/000 7", divisionByZero, "", "-2.5/000", " 7"},
                    ReadCase{"1/0.0", divisionByZero, "", "1/0.0", ""},
                    ReadCase{"1/-0x0p5", divisionByZero, "", "1/-0x0p5", ""},
                    ReadCase{"inf", notFinite, "", "inf", ""},
                    ReadCase{"-NaN(1)", notFinite, "", "-NaN(1)", ""},
                    ReadCase{"inf/2", notFinite, "", "inf/2", ""},
                    ReadCase{"1/infinity", notFinite, "", "1/infinity", ""},
                    ReadCase{"abc 1", notNumber, "", "abc", " 1"},
                    ReadCase{"-", notNumber, "", "-", ""},
                    ReadCase{kMinus, notNumber, "", kMinus, ""}, ReadCase{"", ended, "", "", ""},
                    ReadCase{" \n" + kNoBreak, ended, "", "", ""}));

// There is no field for the quoted word, because the test derives it from input and rest.
struct OrderCase {
    std::string input;
    console::ReadStatus status;
    int value;  // checked only when status is ok
    std::string rest;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

// A fixture is bound to one parameter type, so OrderCase rows can't share ScanRational.
class ExactOrder : public testing::TestWithParam<OrderCase> {};

// The order: any form whose value is a whole number of at least 1.
TEST_P(ExactOrder, TakesAWholeNumberOfAtLeastOne) {
    const OrderCase& c = GetParam();
    console::Input in = console::Input::fromText(c.input);
    const auto read = scanOrder(in);
    EXPECT_EQ(read.status, c.status);
    if (c.status == ok) {
        EXPECT_EQ(read.value, c.value);
    }
    // The input without its tail is the word: "2e1 7" has 5 bytes, rest has 2, and "2e1" remains.
    // This works only for rows that start with the word, have rest as their exact ending, and keep
    // the word within the 40 bytes that are quoted.
    EXPECT_EQ(read.text, c.input.substr(0, c.input.size() - c.rest.size()));
    EXPECT_EQ(console::test::restOf(in), c.rest);
}

// The value decides, not the spelling: "6/2" and "0x3p0" are both 3. 2147483647 is the largest
// order taken and one more is outOfRange, but "-99999999999" is notPositiveInteger, so a negative
// number is refused for its sign whatever its size. "1e1000" is a valid rational too large for an
// order, while "1e1001" already breaks the limit of the rational read; both end as outOfRange.
INSTANTIATE_TEST_SUITE_P(
    Orders, ExactOrder,
    testing::Values(
        OrderCase{"3", ok, 3, ""}, OrderCase{"1", ok, 1, ""}, OrderCase{"3.0", ok, 3, ""},
        OrderCase{"6/2", ok, 3, ""}, OrderCase{"0x3p0", ok, 3, ""},
        OrderCase{"2e1 7", ok, 20, " 7"}, OrderCase{"2147483647", ok, 2147483647, ""},
        OrderCase{"2.5", notPositiveInteger, 0, ""}, OrderCase{"1/2", notPositiveInteger, 0, ""},
        OrderCase{"0", notPositiveInteger, 0, ""}, OrderCase{"-0", notPositiveInteger, 0, ""},
        OrderCase{"-1", notPositiveInteger, 0, ""},
        OrderCase{"-99999999999", notPositiveInteger, 0, ""},
        OrderCase{"2147483648", outOfRange, 0, ""}, OrderCase{"99999999999\n", outOfRange, 0, "\n"},
        OrderCase{"1e1000", outOfRange, 0, ""}, OrderCase{"1e1001", outOfRange, 0, ""},
        OrderCase{"2x", notNumber, 0, ""}, OrderCase{"2, 2", commaAfterNumber, 0, " 2"},
        OrderCase{"inf", notFinite, 0, ""}, OrderCase{"3/0", divisionByZero, 0, ""},
        OrderCase{"", ended, 0, ""}));

}  // namespace
}  // namespace exact
