// The memory guard of both modes: the work's value, or nothing after its report.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "apps/common/dialogue.hpp"

namespace {

// Pins down three outcomes of guarded work: its value without a report, nothing after one report
// when bad_alloc is thrown, and a runtime_error passed on unreported.
TEST(Guarded, GivesTheValueOfWorkThatFits) {
    int reports = 0;
    const auto value = dialogue::guarded([] { return 42; }, [&] { ++reports; });
    EXPECT_EQ(value, 42);
    EXPECT_EQ(reports, 0);
}

TEST(Guarded, ReportsOnceAndGivesNothingWhenMemoryCannotBeHad) {
    int reports = 0;
    // The lambda names its return type because a body that only throws would deduce void, leaving
    // no value to test for.
    const auto value =
        dialogue::guarded([]() -> int { throw std::bad_alloc{}; }, [&] { ++reports; });
    EXPECT_FALSE(value);
    EXPECT_EQ(reports, 1);
}

TEST(Guarded, LeavesEveryOtherFailureToTheCaller) {
    int reports = 0;
    EXPECT_THROW((void)dialogue::guarded([]() -> int { throw std::runtime_error{"other"}; },
                                         [&] { ++reports; }),
                 std::runtime_error);
    EXPECT_EQ(reports, 0);
}

}  // namespace
