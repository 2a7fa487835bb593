// The exact read against its literal reference, on random words built to be nearly numbers.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "tests/support/exact_read_reference.hpp"

namespace exact {
namespace {

using console::ReadStatus;

// The pieces numbers are made of, and the ones that spoil them, so that a
// random word is often a number, often one byte away from one.
constexpr std::array<std::string_view, 40> kPieces = {
    "0",  "1", "2",   "3",   "7",  "9",        "00",           "12", "0", "5", "1",
    "4",  ".", ".",   "e",   "E",  "p",        "0x",           "0X", "a", "f", "/",
    "/",  "-", "+",   "-",   "e-", "e+3",      "\xe2\x88\x92", ",",  "x", " ", " ",
    "\n", " ", "inf", "nan", "(",  "\xc2\xa0", "e1001"};

std::string randomText(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> length(1, 12), piece(0, kPieces.size() - 1);
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) text += kPieces[piece(random)];
    return text;
}

TEST(ExactReadReference, AgreesOnRandomNearNumbers) {
    std::mt19937 random{20261217};
    int numbers = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = randomText(random);
        ASSERT_EQ(reference::disagreement(text), std::nullopt) << '"' << text << '"';
        for (const std::string& word : reference::words(text))
            numbers += reference::readWord(word).status == ReadStatus::ok ? 1 : 0;
    }
    // The pieces must make numbers often enough for values to be compared at all.
    EXPECT_GT(numbers, 3000) << numbers;
}

// The reference's own rules, on the cases that shape them.
TEST(ExactReadReference, ReadsWordsByTheRules) {
    struct Row {
        std::string_view word;
        ReadStatus status;
        std::string_view value;
    };
    for (const Row& row :
         {Row{"-1/-2", ReadStatus::ok, "1/2"}, Row{"0x.8p1", ReadStatus::ok, "1"},
          Row{"2/4E1", ReadStatus::ok, "1/20"}, Row{"1.e1", ReadStatus::ok, "10"},
          Row{"1/2/3", ReadStatus::notNumber, ""}, Row{"1,5", ReadStatus::commaAfterNumber, ""},
          Row{"1/,", ReadStatus::notNumber, ""}, Row{"NaN(_1)/2", ReadStatus::notFinite, ""},
          Row{"1e1001/0", ReadStatus::outOfRange, ""},
          Row{"1/0x0", ReadStatus::divisionByZero, ""}}) {
        const reference::WordRead read = reference::readWord(row.word);
        EXPECT_EQ(read.status, row.status) << row.word;
        if (row.status == ReadStatus::ok) {
            EXPECT_EQ(text(read.value), row.value) << row.word;
        }
    }
    EXPECT_EQ(reference::words(" a\xc2\xa0"
                               "b\xc2\n\xe2\x80\xaf"),
              (std::vector<std::string>{"a", "b\xc2"}));
}

}  // namespace
}  // namespace exact
