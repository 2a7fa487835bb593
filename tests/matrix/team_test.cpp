// The team of threads: every member runs each phase once, the caller leads,
// and helpers that cannot start leave a smaller team instead of a failure.
#include "matrix/team.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace {

struct TeamCase {
    unsigned wanted;
    unsigned startable;
    unsigned size;
};

class TeamTest : public ::testing::TestWithParam<TeamCase> {};

TEST_P(TeamTest, EveryMemberRunsEveryPhaseOnItsOwnThread) {
    const TeamCase c = GetParam();
    mat::Team team{c.wanted, c.startable};
    ASSERT_EQ(team.size(), c.size);
    const std::thread::id caller = std::this_thread::get_id();
    for (int phase = 0; phase < 3; ++phase) {
        std::atomic<unsigned> runs{0}, leaders{0};
        std::mutex guard;
        std::set<std::thread::id> threads;
        team.run([&](bool leader) {
            runs.fetch_add(1);
            if (leader) {
                leaders.fetch_add(1);
                EXPECT_EQ(std::this_thread::get_id(), caller);
            }
            const std::lock_guard lock{guard};
            threads.insert(std::this_thread::get_id());
        });
        EXPECT_EQ(runs.load(), c.size) << "phase " << phase;
        EXPECT_EQ(leaders.load(), 1u) << "phase " << phase;
        EXPECT_EQ(threads.size(), c.size) << "phase " << phase;
        EXPECT_EQ(threads.count(std::this_thread::get_id()), 1u) << "the caller leads";
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, TeamTest,
                         ::testing::Values(TeamCase{0, 8, 1}, TeamCase{1, 8, 1}, TeamCase{3, 8, 3},
                                           // helpers after the first (or the none) fail to start
                                           TeamCase{4, 1, 2}, TeamCase{4, 0, 1}));

}  // namespace
