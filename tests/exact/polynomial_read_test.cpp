// The read of an entry with a variable: the words people type for polynomials, each valued
// exactly, and the words that look like one but are not, each refused with its own reason.
#include "console/polynomial_read.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "console/exact_read.hpp"
#include "present/polynomial_text.hpp"
#include "tests/console/read_support.hpp"

namespace exact {
namespace {

using enum console::ReadStatus;

struct EntryCase {
    std::string input;
    std::string matrixLetter;  // the letter of the entries before; empty for none
    console::ReadStatus status;
    std::string value;   // the polynomial's text in its letter; checked only when status is ok
    std::string letter;  // checked only when status is ok
    std::string text;    // the word as typed, at most 40 bytes
    std::string rest;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << '"' << c.input.substr(0, 50) << (c.input.size() > 50 ? "...\"" : "\"") << " after \""
        << c.matrixLetter << '"';
}

class ScanEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(ScanEntry, TakesTheWordWholeAsAPolynomialOrSaysWhyNot) {
    const EntryCase& c = GetParam();
    console::Input in = console::Input::fromText(c.input);
    const auto read = console::scanEntry(in, c.matrixLetter);
    EXPECT_EQ(read.status, c.status);
    if (c.status == ok) {
        EXPECT_EQ(present::polynomialText(read.value.value, read.value.letter), c.value);
        EXPECT_EQ(read.value.letter, c.letter);
    }
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(console::test::restOf(in), c.rest);
}

const std::string kLambda = "\xce\xbb";
const std::string kMinus = "\xe2\x88\x92";

std::string repeated(const std::string& s, std::size_t n) {
    std::string out;
    for (std::size_t k = 0; k < n; ++k) out += s;
    return out;
}

// A case without a letter before it.
EntryCase fresh(std::string input, console::ReadStatus status, std::string value,
                std::string letter, std::string text, std::string rest = "") {
    return {std::move(input), "", status, std::move(value), std::move(letter), std::move(text),
            std::move(rest)};
}

// A refusal: the whole word is taken and quoted.
EntryCase refused(const std::string& word, console::ReadStatus status, std::string after = "") {
    return {word, std::move(after), status, "", "", word.substr(0, 40), ""};
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, ScanEntry,
    testing::Values(
        fresh("2-x 5", ok, "-x + 2", "x", "2-x", " 5"), fresh("-x", ok, "-x", "x", "-x"),
        fresh("3x", ok, "3x", "x", "3x"), fresh("3*x", ok, "3x", "x", "3*x"),
        fresh("x/2", ok, "(1/2)x", "x", "x/2"), fresh("(1/2)x", ok, "(1/2)x", "x", "(1/2)x"),
        fresh("(1/2)*x", ok, "(1/2)x", "x", "(1/2)*x"), fresh("x^2-1", ok, "x^2 - 1", "x", "x^2-1"),
        fresh(kLambda, ok, kLambda, kLambda, kLambda),
        fresh("2-" + kLambda, ok, "-" + kLambda + " + 2", kLambda, "2-" + kLambda),
        fresh("t", ok, "t", "t", "t"), fresh("+T", ok, "T", "T", "+T"),
        fresh(kMinus + "x", ok, "-x", "x", kMinus + "x"),
        fresh("0.5t+1/3", ok, "(1/2)t + 1/3", "t", "0.5t+1/3"),
        fresh("3x^2/4-x/2+.5", ok, "(3/4)x^2 - (1/2)x + 1/2", "x", "3x^2/4-x/2+.5"),
        fresh("1+x^2+x^2", ok, "2x^2 + 1", "x", "1+x^2+x^2"), fresh("x-x", ok, "0", "x", "x-x"),
        fresh("x^0", ok, "1", "x", "x^0"), fresh("x^100", ok, "x^100", "x", "x^100"),
        EntryCase{"x+1", "x", ok, "x + 1", "x", "x+1", ""},
        // Numbers are the exact read's, with its value: "0x1p-2" is hexadecimal, never 0·x.
        fresh("0x1p-2", ok, "1/4", "", "0x1p-2"), fresh("-6/4\n", ok, "-3/2", "", "-6/4", "\n"),
        fresh(repeated("1", 1000) + "x", ok, repeated("1", 1000) + "x", "x", repeated("1", 40))));

INSTANTIATE_TEST_SUITE_P(
    Refused, ScanEntry,
    testing::Values(refused("1/2x", readTwoWays), refused("1/2*x", readTwoWays),
                    refused("3-1/2x", readTwoWays), refused("2x3", numberAfterLetter),
                    refused("x2", numberAfterLetter), refused("x^", notPower),
                    refused("x^-1", notPower), refused("x^2.5", notPower),
                    refused("xy", twoLetters), refused("2xy+1", twoLetters),
                    refused("x+t", secondVariable), refused("t", secondVariable, "x"),
                    refused("2-" + kLambda, secondVariable, "x"), refused("X", secondVariable, "x"),
                    refused("x^101", outOfRange), refused("x^99999999999999", outOfRange),
                    refused(repeated("1", 1001) + "x", outOfRange),
                    refused("x/" + repeated("3", 1001), outOfRange), refused("x/0", divisionByZero),
                    refused("(1/0)x", divisionByZero), refused("3x/0.0", divisionByZero),
                    // A word out of shape is refused as such before a limit it breaks.
                    refused("x^101+", notNumber), refused("x^101/0", outOfRange)));

// Words that are neither a number nor a polynomial keep the exact read's
// own refusal: "Not a number" for any word out of shape, even with a
// letter, and a comma after a number as before.
INSTANTIATE_TEST_SUITE_P(AsTheExactRead, ScanEntry,
                         testing::Values(refused("1/x", notNumber), refused("1.5abc", notNumber),
                                         refused("abc", notNumber), refused("2e", notNumber),
                                         refused("e", notNumber), refused("i", notNumber),
                                         refused("2i+1", notNumber), refused("infx", notNumber),
                                         refused("*x", notNumber), refused("x+", notNumber),
                                         refused("3**x", notNumber), refused("(1/2x", notNumber),
                                         refused("()x", notNumber), refused("x,", notNumber),
                                         refused("2x^2x", notNumber), refused("x/y", notNumber),
                                         refused("--x", notNumber),
                                         refused("1,x", commaAfterNumber),
                                         refused("nan", notFinite), refused("1e1001x", notNumber)));

// A word with a variable is read whole up to kEntryWordLimit bytes; a longer one is out of range.
INSTANTIATE_TEST_SUITE_P(Length, ScanEntry,
                         testing::Values(fresh("x" + repeated("+x", 2047), ok, "2048x", "x",
                                               "x" + repeated("+x", 19) + "+"),
                                         refused("x" + repeated("+x", 2048), outOfRange)));

// Random words of the characters a polynomial is typed with: each is taken
// whole, as the exact read takes it, and any word that read does not refuse
// as no number keeps its status and value.
TEST(ScanEntryWords, TakeEachWordWholeAndLeaveNumbersToTheExactRead) {
    const std::string alphabet = "0123456789./+-*^()xtyeiE,";
    std::mt19937 random(53);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size());  // the last: λ
    std::uniform_int_distribution<int> length(1, 10);
    for (int round = 0; round < 20000; ++round) {
        std::string word;
        for (int k = length(random); k > 0; --k) {
            const std::size_t c = pick(random);
            word += c == alphabet.size() ? kLambda : std::string(1, alphabet[c]);
        }
        console::Input in = console::Input::fromText(word + " 7");
        console::Input again = console::Input::fromText(word + " 7");
        const auto entry = console::scanEntry(in, "");
        const auto number = console::scanRational(again);
        ASSERT_EQ(console::test::restOf(in), " 7") << word;
        ASSERT_EQ(console::test::restOf(again), " 7") << word;
        if (number.status == notNumber) {
            if (entry.status == ok) {
                EXPECT_FALSE(entry.value.letter.empty()) << word;
            }
            continue;
        }
        EXPECT_EQ(entry.status, number.status) << word;
        if (number.status == ok) {
            EXPECT_EQ(entry.value.value, Polynomial{number.value}) << word;
        }
        EXPECT_EQ(entry.text, number.text) << word;
    }
}

}  // namespace
}  // namespace exact
