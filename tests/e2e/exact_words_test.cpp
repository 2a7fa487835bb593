// Exact mode reads whole words: each typed word is stored as typed or refused as typed, at a
// terminal and from a file, and a retyped entry never shifts the ones after it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/e2e/dialogue.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// One line typed at a prompt.
struct Typed {
    std::string_view prompt;
    std::string_view line;
};

// A 1x1 matrix given to determ --exact: the lines typed, the messages they
// bring, and what is stored, shown as the source's one cell and the determinant.
struct WordCase {
    std::string_view name;
    std::vector<Typed> typed;
    std::string_view errors;
    std::string_view cell;
};

void PrintTo(const WordCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr std::string_view kEntry = "1, 1: ";

// A word typed as the only entry, then "7" if it is refused.
WordCase entry(std::string_view name, std::string_view word, std::string_view errors,
               std::string_view cell) {
    std::vector<Typed> typed{{kOrderPrompt, "1\n"}, {kEntry, word}};
    if (!errors.empty()) typed.push_back({kEntry, "7\n"});
    return {name, std::move(typed), errors, errors.empty() ? cell : "      7"};
}

// An order typed, then "1" if it is refused, and the entry "7".
WordCase order(std::string_view name, std::string_view word, std::string_view errors) {
    std::vector<Typed> typed{{kOrderPrompt, word}};
    if (!errors.empty()) typed.push_back({kOrderPrompt, "1\n"});
    typed.push_back({kEntry, "7\n"});
    return {name, std::move(typed), errors, "      7"};
}

std::vector<WordCase> wordCases() {
    return {
        entry("MinusOverMinus", "-1/-2\n", "", "    1/2"),
        entry("DecimalDenominator", "1/3.0\n", "", "    1/3"),
        entry("ExponentDenominator", "2/4e1\n", "", "   1/20"),
        entry("DecimalOverDecimal", "0.5/1.5\n", "", "    1/3"),
        entry("TwoPoints", "1.2.3\n", "Not a number: 1.2.3\n", ""),
        entry("DoubleSlash", "1//2\n", "Not a number: 1//2\n", ""),
        entry("TwoSlashes", "1/2/3 4\n", "Not a number: 1/2/3\n", ""),
        entry("NoDenominator", "1/ 2\n", "Not a number: 1/\n", ""),
        entry("NoNumerator", "/2\n", "Not a number: /2\n", ""),
        entry("TwoSigns", "--1\n", "Not a number: --1\n", ""),
        entry("TrailingLetters", "1.5abc\n", "Not a number: 1.5abc\n", ""),
        // The message quotes the word's first 40 bytes, a control byte as \xHH.
        entry("LongWordWithAControlByte",
              "1/2\x01"
              "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij\n",
              "Not a number: 1/2\\x01abcdefghijabcdefghijabcdefghijabcdef\n", ""),
        entry("CommaList", "1, 2, 3\n", "Numbers are separated by blanks, not commas: 1,\n", ""),
        entry("DecimalComma", "1,5\n", "Numbers are separated by blanks, not commas: 1,5\n", ""),
        entry("ZeroDenominator", "1/0.0\n", "Division by zero: 1/0.0\n", ""),
        entry("LimitInTheDenominator", "1/1e1001\n", "Out of range: 1/1e1001\n", ""),
        order("OrderTwoAndAHalf", "2.5\n", "Not a whole number of at least 1: 2.5\n"),
        order("OrderZero", "0\n", "Not a whole number of at least 1: 0\n"),
        order("OrderMinusOne", "-1\n", "Not a whole number of at least 1: -1\n"),
        order("OrderAsAFraction", "1/2\n", "Not a whole number of at least 1: 1/2\n"),
        order("OrderWithLetters", "1x\n", "Not a number: 1x\n"),
        order("OrderBeyond32Bits", "99999999999\n", "Out of range: 99999999999\n"),
        order("OrderOnePointZero", "1.0\n", ""),
        order("OrderTwoOverTwo", "2/2\n", ""),
    };
}

enum class From { terminal, file };

void PrintTo(From from, std::ostream* os) {
    *os << (from == From::file ? "from a file" : "at a terminal");
}

class ExactWords : public testing::TestWithParam<std::tuple<From, WordCase>> {};

// The source's echo and the determinant, once the matrix is read.
std::string result(std::string_view cell) {
    return join({"Source matrix:\n", cell, " \n\ndeterm=", cell.substr(cell.rfind(' ') + 1), "\n"});
}

TEST_P(ExactWords, StoresTheWordAsTypedOrRefusesItWhole) {
    const auto& [from, row] = GetParam();
    std::string lines;
    for (const Typed& typed : row.typed) lines += typed.line;
    PtySession determ{Program::determ,
                      {.input = from == From::file ? Input::file : Input::terminal,
                       .inputText = from == From::file ? lines : "",
                       .errors = Output::pipe,
                       .arguments = {"--exact"}}};
    if (from == From::terminal) {
        for (const Typed& typed : row.typed) {
            ASSERT_TRUE(determ.expect(typed.prompt));
            determ.type(typed.line);
        }
    }
    ASSERT_TRUE(determ.expectKeyRead(kAnother));
    determ.type("n");
    ASSERT_TRUE(determ.finish());
    EXPECT_EQ(determ.exit(), Exit::withStatus(0));
    EXPECT_EQ(determ.errors(), row.errors);
    EXPECT_NE(determ.transcript().find(result(row.cell)), std::string::npos)
        << escaped(determ.transcript(), true);
}

INSTANTIATE_TEST_SUITE_P(
    Words, ExactWords,
    testing::Combine(testing::Values(From::terminal, From::file), testing::ValuesIn(wordCases())),
    [](const auto& info) {
        return std::string{std::get<0>(info.param) == From::file ? "File_" : "Terminal_"} +
               std::string{std::get<1>(info.param).name};
    });

// A typo in the middle of a row: the word is refused as typed, the rest of
// its line is dropped, the same entry is asked again, and the retyped line
// fills exactly the entries that were meant.
TEST(KavrelExactWords, RefusedWordIsAskedAgainAndShiftsNothing) {
    PtySession kavrel{Program::kavrel, {.arguments = {"--exact"}}};
    ASSERT_TRUE(
        play(kavrel, {line(kOrderPrompt, "2\n"), line("1, 1: ", "-1/-2 1/3.0\n"),
                      line("2, 1: ", "2/4e1 1.2.3 9\n"),
                      line("Not a number: 1.2.3\n2, 2: ", "0.5/1.5\n"), key(kAnother, "n")}));
    ASSERT_TRUE(kavrel.finish());
    EXPECT_EQ(kavrel.exit(), Exit::withStatus(0));
    EXPECT_EQ(kavrel.transcript(),
              "Enter size of matrix:\n"
              "2\n"
              "Enter matrix:\n"
              "1, 1: -1/-2 1/3.0\n"
              "1, 2: 2, 1: 2/4e1 1.2.3 9\n"
              "2, 2: Not a number: 1.2.3\n"
              "2, 2: 0.5/1.5\n"
              "\n"
              "Source matrix:\n"
              "    1/2     1/3 \n"
              "   1/20     1/3 \n"
              "\n"
              "\n"
              "determ=3/20\n"
              "\n"
              "Determ*(Matrix ^ -1):\n"
              "    1/3    -1/3 \n"
              "  -1/20     1/2 \n"
              "\n"
              "\n"
              "Matrix ^ -1:\n"
              "   20/9   -20/9 \n"
              "   -1/3    10/3 \n"
              "\n"
              "Calculate another(Y/N)?\n");
}

// The same from a file: a pasted comma list and a typo are each refused with
// their line, and the lines after them fill the entries in order.
TEST(DetermExactWords, RefusedWordsFromAFileShiftNothing) {
    PtySession determ{Program::determ,
                      {.input = Input::file,
                       .inputText = "2.0\n1, 2\n1 2\n1//2 3\n3 4\n",
                       .arguments = {"--exact"}}};
    ASSERT_TRUE(play(determ, {key(kAnother, "n")}));
    ASSERT_TRUE(determ.finish());
    EXPECT_EQ(determ.exit(), Exit::withStatus(0));
    EXPECT_EQ(determ.transcript(), join({kClear,
                                         "Enter size of matrix:\n"
                                         "Enter matrix:\n"
                                         "1, 1: Numbers are separated by blanks, not commas: 1,\n"
                                         "1, 1: 1, 2: 2, 1: Not a number: 1//2\n"
                                         "2, 1: 2, 2: \n"
                                         "Source matrix:\n"
                                         "      1       2 \n"
                                         "      3       4 \n"
                                         "\n"
                                         "determ=-2\n"
                                         "Calculate another(Y/N)?\n"}));
}

}  // namespace
}  // namespace e2e
