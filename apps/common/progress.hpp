// The progress line of a long computation: "computing: 37%" on standard
// error, shown only on a terminal and erased when the computation ends.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "console/ending_signals.hpp"
#include "matrix/options.hpp"

namespace dialogue {

// Shows nothing for the first second, so that quick computations leave no
// trace, then rewrites one line a few times a second. The line is written
// from the cursor's column 0 (every computation starts after a line break)
// and erased to nothing, so the dialogue reads exactly as without it; also
// when a signal (Ctrl+C) ends the program while the line is shown.
class ProgressLine final : public mat::Progress {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    // fd: where the line goes, if it is a terminal; now: the clock (for tests).
    explicit ProgressLine(int fd = 2, Now now = &Clock::now);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine() { finish(); }

    void advance(double share) noexcept override;
    void finish() noexcept override;

    // How long before the line appears, and how often it changes after that.
    static constexpr std::chrono::milliseconds kQuiet{1000};
    static constexpr std::chrono::milliseconds kEvery{250};

private:
    [[nodiscard]] bool show() noexcept;
    void write(const std::string& text) noexcept;

    int fd_;
    Now now_;
    bool terminal_;
    std::optional<console::TransientLine> shown_;  // while the line is on the screen
    Clock::time_point next_;
};

}  // namespace dialogue
