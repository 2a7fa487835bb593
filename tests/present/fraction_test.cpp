// Fixed cases of the fraction renderer and of intText.
#include "present/fraction.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using present::fractionText;
using present::intText;

// With this largest denominator, offsets from the truncated value's multiple reach 5000 either
// way, which decides several of the "n/a" rows below.
constexpr std::int32_t kN = 10000;
constexpr float kInf = std::numeric_limits<float>::infinity();

// The value is kept as a float because its rounding can decide the text: 0.00005f gives "0", while
// the double 0.00005 gives "n/a".
struct Case {
    const char* shown;  // the number as written by a person
    float value;        // the float nearest to it
    const char* text;
};

std::string traceOf(const Case& c) {
    char bits[9] = {};
    // to_chars writes no terminator. A 32-bit value needs at most 8 hex digits, so the ninth,
    // zeroed char always ends the string.
    std::to_chars(bits, bits + 8, std::bit_cast<std::uint32_t>(c.value), 16);
    return std::string(c.shown) + " (float bits 0x" + bits + ")";
}

// Widening a float to double is exact, so the renderer sees precisely the traced bits. A mismatch
// does not stop the loop, and each trace lasts for one case only.
void expectTexts(const std::vector<Case>& cases, std::int32_t n) {
    for (const Case& c : cases) {
        SCOPED_TRACE(traceOf(c));
        EXPECT_EQ(fractionText(static_cast<double>(c.value), n), c.text);
    }
}

// The smallest denominator that comes within 0.00005 wins. For 3.1415927, 113 times the fraction
// part is about 15.99998, so the offset is 16 and the numerator 3*113 + 16 = 355. Floats near
// 1234.5678 are 1/8192 apart, so that denominator fits exactly. 0.5001 gets 2500/4999 only through
// float rounding: the decimal itself would miss by 0.0001.
TEST(FractionText, TextsOfFloatsAtTenThousand) {
    expectTexts({{"0", 0.0f, "0"},
                 {"-0", -0.0f, "0"},
                 {"2", 2.0f, "2"},
                 {"-2", -2.0f, "-2"},
                 {"0.5", 0.5f, "1/2"},
                 {"-0.5", -0.5f, "-1/2"},
                 {"1.5", 1.5f, "3/2"},
                 {"-1.5", -1.5f, "-3/2"},
                 {"-0.25", -0.25f, "-1/4"},
                 {"0.75", 0.75f, "3/4"},
                 {"-2.75", -2.75f, "-11/4"},
                 {"1/3", 1.0f / 3.0f, "1/3"},
                 {"-1/3", -1.0f / 3.0f, "-1/3"},
                 {"0.1", 0.1f, "1/10"},
                 {"2/7", 2.0f / 7.0f, "2/7"},
                 {"0.6", 0.6f, "3/5"},
                 {"10.1", 10.1f, "101/10"},
                 {"3.1415927", 3.1415927f, "355/113"},
                 {"3.14159", 3.14159f, "9918/3157"},
                 {"0.99999", 0.99999f, "1"},
                 {"-0.99999", -0.99999f, "-1"},
                 {"-0.00002", -0.00002f, "0"},
                 {"0.00005", 0.00005f, "0"},
                 {"0.00006", 0.00006f, "n/a"},
                 {"0.0001", 0.0001f, "1/10000"},
                 {"0.123", 0.123f, "123/1000"},
                 {"0.1234", 0.1234f, "617/5000"},
                 {"0.12345", 0.12345f, "n/a"},
                 {"0.5001", 0.5001f, "2500/4999"},
                 {"0.6667", 0.6667f, "n/a"},
                 {"0.9998", 0.9998f, "n/a"},
                 {"123.456", 123.456f, "n/a"},
                 {"1234.5678", 1234.5678f, "10113579/8192"},
                 {"100000.5", 100000.5f, "200001/2"},
                 {"-2147483648", -2147483648.0f, "-2147483648"},
                 {"2147483648", 2147483648.0f, "n/a"},
                 {"3000000000", 3000000000.0f, "n/a"},
                 {"+infinity", kInf, "n/a"},
                 {"-infinity", -kInf, "n/a"}},
                kN);
}

// Denominator 1 is already too large here, so even whole numbers get "n/a".
TEST(FractionText, LargestDenominatorBelowOneGivesNothing) {
    for (const std::int32_t n : {0, -1, -10000, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(n);
        expectTexts({{"0", 0.0f, "n/a"}, {"2", 2.0f, "n/a"}, {"0.5", 0.5f, "n/a"}}, n);
    }
}

// Half of 1 rounds down to 0, so a value can only match the integer it truncates to: 2.00002 gives
// 2, but 0.99999 truncates to 0 and would need offset 1.
TEST(FractionText, LargestDenominatorOneTriesOnlyOffsetZero) {
    expectTexts({{"0", 0.0f, "0"},
                 {"2", 2.0f, "2"},
                 {"-3", -3.0f, "-3"},
                 {"2.00002", 2.00002f, "2"},
                 {"-2.00002", -2.00002f, "-2"},
                 {"0.5", 0.5f, "n/a"},
                 {"0.99999", 0.99999f, "n/a"},
                 {"-0.99999", -0.99999f, "n/a"}},
                1);
}

// -1.5 truncates to -1 and leaves -0.5; at denominator 2 the offset is -1, so the numerator is
// -1*2 - 1 = -3.
TEST(FractionText, LargestDenominatorTwoHasOffsetsUpToOne) {
    expectTexts({{"0.5", 0.5f, "1/2"},
                 {"-0.5", -0.5f, "-1/2"},
                 {"1/3", 1.0f / 3.0f, "n/a"},
                 {"0.99999", 0.99999f, "1"},
                 {"-1.5", -1.5f, "-3/2"}},
                2);
}

TEST(FractionText, OddLargestDenominatorRoundsItsWindowDown) {
    // N = 3: offsets -1..1, so 2/3 is out of reach while -1/3 is not.
    expectTexts({{"2/3", 2.0f / 3.0f, "n/a"}, {"-1/3", -1.0f / 3.0f, "-1/3"}}, 3);
}

// The double 0.00005 lies exactly the tolerance away from 0, which is not
// close enough; no other denominator up to 10000 comes nearer.
TEST(FractionText, DistanceEqualToTheToleranceIsNotAMatch) {
    // The product with the denominator grows from 0.00005 to 0.5 at 10000, so it only moves away
    // from 0 and stays at least 0.5 from 1.
    EXPECT_EQ(fractionText(0.00005, kN), "n/a");
    EXPECT_EQ(fractionText(-0.00005, kN), "n/a");
    EXPECT_EQ(fractionText(0.00005, 1), "n/a");
}

// Comparisons with a NaN are false, so a check for "too small or too large" would let it through
// to an integer conversion, which is undefined.
TEST(FractionText, NotANumberGivesNothing) {
    EXPECT_EQ(fractionText(std::numeric_limits<double>::quiet_NaN(), kN), "n/a");
    EXPECT_EQ(fractionText(-std::numeric_limits<double>::quiet_NaN(), kN), "n/a");
}

// Doubles that no float can be: their integer part sits at the edges of the
// 32-bit range, so a fraction's numerator can leave it.
TEST(FractionText, NumeratorOutsideThirtyTwoBitsGivesNothing) {
    EXPECT_EQ(fractionText(2147483647.0, kN), "2147483647");
    // The integer part still fits, but at denominator 2 the numerator would be 2*2147483647 + 1 =
    // 4294967295.
    EXPECT_EQ(fractionText(2147483647.5, kN), "n/a");
    EXPECT_EQ(fractionText(-2147483648.5, kN), "n/a");
    EXPECT_EQ(fractionText(-2147483648.9, kN), "n/a");
    EXPECT_EQ(fractionText(-2147483649.0, kN), "n/a");
    // The largest numerator that fits: 2*1073741823 + 1 = 2147483647.
    EXPECT_EQ(fractionText(1073741823.5, kN), "2147483647/2");
    EXPECT_EQ(fractionText(-1073741824.0 + 0.5, kN), "-2147483647/2");
}

// With every offset in reach, 0.6667 finds the fraction the window of 10000
// keeps from it.
TEST(FractionText, HugeLargestDenominatorStopsAtTheFirstMatch) {
    // Denominator 1 alone has over two billion offsets here, so trying them one by one would be
    // far too slow.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(fractionText(0.5, kMax), "1/2");
    EXPECT_EQ(fractionText(-2.75, kMax), "-11/4");
    // The numerator 6665 is the offset itself, as the integer part is 0; it lies beyond the 5000
    // allowed at kN.
    EXPECT_EQ(fractionText(static_cast<double>(0.6667f), kMax), "6665/9997");
}

TEST(IntText, WritesEveryThirtyTwoBitValue) {
    EXPECT_EQ(intText(0), "0");
    EXPECT_EQ(intText(-1), "-1");
    EXPECT_EQ(intText(7), "7");
    // The minimum has no positive counterpart in 32 bits, so negating it before writing the digits
    // would overflow.
    EXPECT_EQ(intText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(intText(std::numeric_limits<std::int32_t>::max()), "2147483647");
}

}  // namespace
