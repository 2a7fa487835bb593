// The number reads against the C library's strtof and strtol on many random and near-boundary
// inputs.
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "console/number_read.hpp"
#include "read_support.hpp"

namespace console {
namespace {

using test::restOf;

bool onlyBlanks(const std::string& text) {
    return text.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

// What the reads must give, worked out with strtof on the whole text: it
// parses the same grammar, never cuts digits and rounds correctly.
void expectLikeStrtof(const std::string& text) {
    SCOPED_TRACE("input \"" + text.substr(0, 80) + "\"");
    Input in = Input::fromText(text);
    const NumberRead<float> read = scanFloat(in);
    char* end = nullptr;
    const float reference = std::strtof(text.c_str(), &end);
    const std::size_t taken = static_cast<std::size_t>(end - text.c_str());
    if (onlyBlanks(text)) {
        EXPECT_EQ(read.status, ReadStatus::ended);
    } else if (taken == 0) {
        EXPECT_EQ(read.status, ReadStatus::notNumber);
        EXPECT_EQ(restOf(in), text.substr(text.find_first_not_of(" \t\n\v\f\r")));
    } else if (!std::isfinite(reference)) {
        EXPECT_EQ(read.status, ReadStatus::notFinite);
        EXPECT_EQ(restOf(in), text.substr(taken));
    } else {
        ASSERT_EQ(read.status, ReadStatus::ok);
        EXPECT_EQ(testing_support::bits(read.value), testing_support::bits(reference));
        EXPECT_EQ(restOf(in), text.substr(taken));
    }
}

void expectLikeStrtol(const std::string& text) {
    SCOPED_TRACE("input \"" + text + "\"");
    Input in = Input::fromText(text);
    const NumberRead<int> read = scanInt(in);
    char* end = nullptr;
    errno = 0;
    const long reference = std::strtol(text.c_str(), &end, 10);
    const std::size_t taken = static_cast<std::size_t>(end - text.c_str());
    if (onlyBlanks(text)) {
        EXPECT_EQ(read.status, ReadStatus::ended);
    } else if (taken == 0) {
        EXPECT_EQ(read.status, ReadStatus::notNumber);
    } else if (errno == ERANGE || reference < INT_MIN || reference > INT_MAX) {
        EXPECT_EQ(read.status, ReadStatus::outOfRange);
        EXPECT_EQ(restOf(in), text.substr(taken));
    } else {
        ASSERT_EQ(read.status, ReadStatus::ok);
        EXPECT_EQ(read.value, reference);
        EXPECT_EQ(restOf(in), text.substr(taken));
    }
}

// Short texts over an alphabet rich in the characters that make or break a number.
std::string randomText(std::mt19937& random, std::string_view alphabet, std::size_t maxLength) {
    std::uniform_int_distribution<std::size_t> length(1, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(length(random), ' ');
    for (char& c : text) c = alphabet[pick(random)];
    return text;
}

TEST(ReferenceTest, FloatsOfShortRandomTexts) {
    std::mt19937 random{20240601};
    for (int i = 0; i < 200000; ++i) {
        expectLikeStrtof(randomText(random, "0123456789.eE+- xXpPaAfFinINtyY(_)", 12));
        if (HasFailure()) return;
    }
}

TEST(ReferenceTest, IntsOfShortRandomTexts) {
    std::mt19937 random{7};
    for (int i = 0; i < 200000; ++i) {
        expectLikeStrtol(randomText(random, "0123456789+- x.e", 14));
        if (HasFailure()) return;
    }
}

// Long digit strings with a point somewhere and an exponent that brings them
// into the float range: the digits beyond those kept decide nothing wrongly.
TEST(ReferenceTest, FloatsOfLongRandomDigits) {
    std::mt19937 random{99};
    std::uniform_int_distribution<int> point(0, 400), exponent(-450, 60);
    for (int i = 0; i < 5000; ++i) {
        std::string digits = randomText(random, "0123456789", 400);
        digits.insert(std::min<std::size_t>(static_cast<std::size_t>(point(random)), digits.size()),
                      1, '.');
        expectLikeStrtof(digits + "e" + std::to_string(exponent(random)));
        if (HasFailure()) return;
    }
}

// The exact decimal text of a value that the double format holds.
std::string exactDecimal(double value) {
    char text[1200];
    std::snprintf(text, sizeof text, "%.900e", value);
    std::string s = text;
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    return mantissa + s.substr(e);
}

// Midpoints between neighbouring floats, exactly and a hair above and below
// far beyond the 200th digit: the hardest cases for a reader that cuts digits.
TEST(ReferenceTest, FloatMidpointsAndTheirNeighbours) {
    std::mt19937 random{5};
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x7f7ffffe);
    for (int i = 0; i < 3000; ++i) {
        const float low = std::bit_cast<float>(bits(random));
        const double midpoint = (double{low} + double{std::nextafter(low, 1.0f)}) / 2;
        const std::string exact = exactDecimal(midpoint);
        const std::size_t e = exact.find('e');
        const std::string mantissa = exact.substr(0, e), power = exact.substr(e);
        expectLikeStrtof(exact);
        expectLikeStrtof(mantissa + std::string(250, '0') + "1" + power);
        // The last digit is not 0 (trailing zeros are gone), so one less is a digit.
        std::string below = mantissa;
        if (below.back() == '.') below.pop_back();
        below.back() = static_cast<char>(below.back() - 1);
        expectLikeStrtof(below + std::string(250, '9') + power);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace console
