// The running sum's two rounding paths against each other and against the
// exact model, bit for bit, one step at a time.
#include "matrix/running_sum.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>

#include "tests/rounding/exact_sum.hpp"
#include "tests/rounding/steps.hpp"
#include "tests/support/bits.hpp"

namespace {

using steps::Range;
using steps::Step;

using testing_support::bits;

float software(const Step& s) {
    return mat::rounding::software(s.sum, s.minor, s.entry, s.subtract);
}
float model(const Step& s, int firstBits = 64) {
    return exact::addTerm(s.sum, s.minor, s.entry, s.subtract, firstBits);
}
#if KAVREL_HAS_X87_EXTENDED
float x87(const Step& s) {
    return mat::rounding::extended(s.sum, s.minor, s.entry, s.subtract);
}
#endif

// Two results agree when their bits do. Where an operand is NaN the x87
// chooses between NaN payloads by rules of its own, so any NaN agrees there.
::testing::AssertionResult same(const Step& step, const char* path, float got, float expected) {
    const bool nanOperand =
        std::isnan(step.sum) || std::isnan(step.minor) || std::isnan(step.entry);
    if (bits(got) == bits(expected) || (nanOperand && std::isnan(got) && std::isnan(expected))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << steps::describe(step) << ": " << path << " gives " << std::hex << bits(got)
           << ", expected " << bits(expected);
}

// Says in the test log which path this build's determinants take.
class ReportPath : public ::testing::Environment {
public:
    void SetUp() override {
        std::cout << "The running sum is rounded on the " << mat::rounding::kPath << " path\n";
    }
};
// GoogleTest owns its environments and deletes them at exit.
const auto* const kReportPath =
    ::testing::AddGlobalTestEnvironment(std::make_unique<ReportPath>().release());

struct HandStep {
    const char* name;
    std::uint32_t sum, minor, entry;
    bool subtract;
    std::uint32_t expected;
};

// Each expected result is worked out by hand in its name; the near-midpoint
// ones differ from what a single rounding gives.
constexpr HandStep kHandSteps[] = {
    // 1+2^-23 + (2^23+8)(2^23-8) 2^-70 = 1+2^-23 + 2^-24 - 2^-64: 64-bit tie, then even.
    {"midpoint less half a 64-bit place goes to even, up", 0x3f800001, 0x39800008, 0x397ffff0,
     false, 0x3f800002},
    // 1+3*2^-23 - (2^-24 - 2^-64): half a 64-bit place above the midpoint, to even.
    {"midpoint plus half a 64-bit place goes to even, down", 0x3f800003, 0x39800008, 0x397ffff0,
     true, 0x3f800002},
    // a = 9: 81 * 2^-70 below the midpoint is beyond half a 64-bit place (2^-64).
    {"just beyond the 64-bit tie rounds to its own side", 0x3f800001, 0x39800009, 0x397fffee, false,
     0x3f800001},
    // (2^22+1) 2^-149 + 2^-150 - 25 * 2^-196: within 2^-191, half a 64-bit place at 2^-127.
    {"subnormal midpoint within the 64-bit tie goes to even", 0x00400001, 0x1a000005, 0x19fffff6,
     false, 0x00400002},
    {"subnormal midpoint beyond the 64-bit tie stays", 0x00400001, 0x1a000006, 0x19fffff4, false,
     0x00400001},
    // (2^25-1) 2^103 - 2^63: the 64-bit step reaches the overflow threshold, which ties to inf.
    {"overflow threshold less half a 64-bit place overflows", 0xdf000000, 0x5b780000, 0x63842108,
     false, 0x7f800000},
    {"overflow threshold less a little more stays finite", 0xdf000001, 0x5b780000, 0x63842108,
     false, 0x7f7fffff},
    {"2^-150 exactly ties to +0", 0x00000000, 0x1a000000, 0x1a000000, false, 0x00000000},
    {"just above 2^-150 rounds to the least subnormal", 0x00000000, 0x1a000000, 0x1a000001, false,
     0x00000001},
    {"tiny negative product underflows to -0", 0x00000000, 0x8d800000, 0x21800000, false,
     0x80000000},
    {"+0 + +0 is +0", 0x00000000, 0x00000000, 0x3f800000, false, 0x00000000},
    {"-0 + +0 is +0", 0x80000000, 0x00000000, 0x3f800000, false, 0x00000000},
    {"-0 + -0 is -0", 0x80000000, 0x80000000, 0x3f800000, false, 0x80000000},
    {"-0 - +0 is -0", 0x80000000, 0x00000000, 0x3f800000, true, 0x80000000},
    {"+0 - +0 is +0", 0x00000000, 0x00000000, 0x3f800000, true, 0x00000000},
    {"1 - 1*1 is +0", 0x3f800000, 0x3f800000, 0x3f800000, true, 0x00000000},
    {"-1 - (-1)*1 is +0", 0xbf800000, 0xbf800000, 0x3f800000, true, 0x00000000},
    {"1 + max*max overflows", 0x3f800000, 0x7f7fffff, 0x7f7fffff, false, 0x7f800000},
    {"-max - max*1 overflows to -inf", 0xff7fffff, 0x7f7fffff, 0x3f800000, true, 0xff800000},
    {"inf - inf*1 is the x87's default NaN", 0x7f800000, 0x7f800000, 0x3f800000, true, 0xffc00000},
    {"1 + 0*inf is the x87's default NaN", 0x3f800000, 0x00000000, 0x7f800000, false, 0xffc00000},
    {"-inf + 2*3 is -inf", 0xff800000, 0x40000000, 0x40400000, false, 0xff800000},
    {"1 - inf*(-2) is inf", 0x3f800000, 0x7f800000, 0xc0000000, true, 0x7f800000},
    {"NaN passes through", 0x7fc00000, 0x3f800000, 0x3f800000, false, 0x7fc00000},
};

TEST(RunningSumSteps, HandBuiltStepsGiveTheWorkedResults) {
    for (const HandStep& h : kHandSteps) {
        SCOPED_TRACE(h.name);
        const Step s{testing_support::fromBits(h.sum), testing_support::fromBits(h.minor),
                     testing_support::fromBits(h.entry), h.subtract};
        const float expected = testing_support::fromBits(h.expected);
        EXPECT_TRUE(same(s, "the exact model", model(s), expected));
        EXPECT_TRUE(same(s, "software", software(s), expected));
        EXPECT_TRUE(
            same(s, "addTerm", mat::addTerm(s.sum, s.minor, s.entry, s.subtract), expected));
#if KAVREL_HAS_X87_EXTENDED
        EXPECT_TRUE(same(s, "x87", x87(s), expected));
#endif
    }
}

// Stops a loop over many steps at the first few disagreements.
class Mismatches {
public:
    bool check(const ::testing::AssertionResult& result) {
        if (!result) {
            ADD_FAILURE() << result.message();
            ++count_;
        }
        return count_ < 5;
    }

private:
    int count_ = 0;
};

#if KAVREL_HAS_X87_EXTENDED
TEST(RunningSumSteps, SoftwareMatchesX87OnRandomSteps) {
    steps::Maker maker{20260101};
    Mismatches mismatches;
    for (int i = 0; i < 4'000'000; ++i) {
        const Step s = maker.random();
        if (!mismatches.check(same(s, "software", software(s), x87(s)))) break;
    }
}
#endif

TEST(RunningSumSteps, BothPathsMatchTheExactModelOnRandomSteps) {
    steps::Maker maker{7};
    Mismatches mismatches;
    for (int i = 0; i < 100'000; ++i) {
        const Step s = maker.random();
        const float expected = model(s);
        if (!mismatches.check(same(s, "software", software(s), expected))) break;
#if KAVREL_HAS_X87_EXTENDED
        if (!mismatches.check(same(s, "x87", x87(s), expected))) break;
#endif
    }
}

struct Family {
    const char* name;
    Step (steps::Maker::*make)(Range);
    Range range;
};

constexpr Family kFamilies[] = {
    {"normal sums near a midpoint by the product", &steps::Maker::nearMidpointByProduct,
     Range::normal},
    {"subnormal sums near a midpoint by the product", &steps::Maker::nearMidpointByProduct,
     Range::subnormal},
    {"sums at the overflow edge near a midpoint by the product",
     &steps::Maker::nearMidpointByProduct, Range::overflow},
    {"normal products on a midpoint moved by the sum", &steps::Maker::nearMidpointBySum,
     Range::normal},
    {"products at the overflow edge moved by the sum", &steps::Maker::nearMidpointBySum,
     Range::overflow},
};

// Near the midpoints the paths must agree, and the double rounding must
// really decide some of the steps, or the family would not test it.
TEST(RunningSumSteps, PathsAgreeNextToTheMidpointsOfBothRoundings) {
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.name);
        steps::Maker maker{static_cast<std::uint32_t>(family.range) * 31U + 5U};
        Mismatches mismatches;
        int decided = 0;
        for (int i = 0; i < 20'000; ++i) {
            const Step s = std::invoke(family.make, maker, family.range);
            const float expected = model(s);
            if (bits(expected) != bits(model(s, 0))) ++decided;
            if (!mismatches.check(same(s, "software", software(s), expected))) break;
#if KAVREL_HAS_X87_EXTENDED
            if (!mismatches.check(same(s, "x87", x87(s), expected))) break;
#endif
        }
        EXPECT_GT(decided, 200) << "steps where two roundings differ from one";
    }
}

#if KAVREL_HAS_X87_EXTENDED
TEST(RunningSumSteps, SoftwareMatchesX87OnManyNearMidpointSteps) {
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.name);
        steps::Maker maker{static_cast<std::uint32_t>(family.range) * 17U + 3U};
        Mismatches mismatches;
        for (int i = 0; i < 500'000; ++i) {
            const Step s = std::invoke(family.make, maker, family.range);
            if (!mismatches.check(same(s, "software", software(s), x87(s)))) break;
        }
    }
}
#endif

}  // namespace
