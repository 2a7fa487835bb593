// The progress line: nothing in the first second or off a terminal; then
// "computing: N%" a few times a second, erased to nothing at the end; and
// driven by the exact engine's shares under a clock of the test's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "apps/common/progress.hpp"
#include "exact/matrix.hpp"
#include "tests/support/exact_generators.hpp"

namespace {

using Clock = dialogue::ProgressLine::Clock;
using std::chrono::milliseconds;

// A clock advanced by hand.
struct FakeClock {
    Clock::time_point now = Clock::time_point{} + milliseconds{5000};
    [[nodiscard]] dialogue::ProgressLine::Now reader() {
        return [this] { return now; };
    }
};

// A pseudo-terminal: the line writes to its terminal side, the test reads
// the other side.
class Pty {
public:
    Pty() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
        fcntl(master_, F_SETFL, O_NONBLOCK);
    }
    ~Pty() {
        if (terminal_ >= 0) close(terminal_);
        if (master_ >= 0) close(master_);
    }
    [[nodiscard]] int terminal() const { return terminal_; }
    // Everything written so far (output processing turns nothing here into more bytes).
    std::string drain() {
        std::string text;
        char buffer[256];
        for (ssize_t n = read(master_, buffer, sizeof buffer); n > 0;
             n = read(master_, buffer, sizeof buffer)) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

private:
    int master_ = -1;
    int terminal_ = -1;
};

TEST(ProgressLine, AppearsAfterASecondAndIsErasedAtTheEnd) {
    Pty pty;
    ASSERT_GE(pty.terminal(), 0);
    FakeClock clock;
    dialogue::ProgressLine line{pty.terminal(), clock.reader()};
    clock.now += milliseconds{999};
    line.advance(0.10);
    EXPECT_EQ(pty.drain(), "") << "quick computations leave no trace";
    clock.now += milliseconds{1};
    line.advance(0.37);
    EXPECT_EQ(pty.drain(), "\r\x1b[Kcomputing: 37%");
    clock.now += milliseconds{100};
    line.advance(0.40);
    EXPECT_EQ(pty.drain(), "") << "at most four times a second";
    clock.now += milliseconds{150};
    line.advance(0.999);
    EXPECT_EQ(pty.drain(), "\r\x1b[Kcomputing: 99%");
    line.finish();
    EXPECT_EQ(pty.drain(), "\r\x1b[K");
    clock.now += milliseconds{1000};
    line.advance(0.5);
    line.finish();
    EXPECT_EQ(pty.drain(), "") << "one computation, one line";
}

TEST(ProgressLine, LeavesNothingWhenItNeverShowed) {
    Pty pty;
    ASSERT_GE(pty.terminal(), 0);
    FakeClock clock;
    {
        dialogue::ProgressLine line{pty.terminal(), clock.reader()};
        clock.now += milliseconds{500};
        line.advance(0.9);
    }
    EXPECT_EQ(pty.drain(), "");
}

TEST(ProgressLine, ShowsNothingOffATerminal) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    FakeClock clock;
    {
        dialogue::ProgressLine line{ends[1], clock.reader()};
        clock.now += milliseconds{3000};
        line.advance(0.5);
    }
    close(ends[1]);
    char c = 0;
    EXPECT_EQ(read(ends[0], &c, 1), 0) << "nothing was written to the pipe";
    close(ends[0]);
}

// The percentages of every "computing: N%" in text, in order.
std::vector<int> percentsIn(const std::string& text) {
    std::vector<int> percents;
    const std::string start = "computing: ";
    for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at)) {
        at += start.size();
        percents.push_back(std::stoi(text.substr(at)));
    }
    return percents;
}

// The multimodular determinant at an order where it lifts a divisor first
// (half the work) and then takes the primes that the rest needs, told to
// the line under a clock that moves a second at every reading: the line
// shows every share it is told, however fast the machine, and each is at
// least the one before.
TEST(ProgressLine, FollowsTheExactEngineOnlyForward) {
    Pty pty;
    ASSERT_GE(pty.terminal(), 0);
    Clock::time_point now = Clock::time_point{} + milliseconds{5000};
    std::mt19937 random(48);
    const exact::test::Generated g = exact::test::withSmithForm(
        {.order = 45, .invariants = std::vector<exact::Integer>(30, exact::Integer{9})}, random);
    std::string shown;
    {
        dialogue::ProgressLine line{pty.terminal(), [&] { return now += milliseconds{1000}; }};
        EXPECT_EQ(exact::text(exact::determinant(g.matrix, {.progress = &line, .threads = 1})),
                  exact::text(g.determinant));
        shown = pty.drain();
    }
    const std::vector<int> percents = percentsIn(shown);
    ASSERT_GE(percents.size(), 3u) << shown;
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << shown;
    EXPECT_EQ(percents.front(), 50) << "the lifting is half the work: " << shown;
    EXPECT_EQ(percents.back(), 100) << shown;
    EXPECT_TRUE(shown.ends_with("\r\x1b[K")) << "erased at the end";
}

}  // namespace
