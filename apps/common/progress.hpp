// The watch over a long computation: the progress line, "computing: 37%" on
// standard error, shown only on a terminal and erased when the computation
// ends; and, when asked, the end of the program once its output is closed.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "console/ending_signals.hpp"
#include "console/prompter.hpp"
#include "progress/progress.hpp"

namespace dialogue {

// Shows nothing for the first second, so that quick computations leave no
// trace, then rewrites one line a few times a second. The line is written
// from the cursor's column 0 (every computation starts after a line break)
// and erased to nothing, so the dialogue reads exactly as without it; also
// when a signal (Ctrl+C) ends the program while the line is shown.
class ProgressLine final : public progress::Progress {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    // fd: where the line goes, if it is a terminal; now: the clock (for tests).
    explicit ProgressLine(int fd = 2, Now now = &Clock::now);
    // The line on standard error, and a few times a second a look at the
    // prompter's standard output: once a pipe's reader has gone, nobody
    // reads the answer, and the program ends at once, as after any failed
    // write (the prompter's message, status 1), rather than computing on
    // for nothing; the computation itself cannot be stopped midway.
    explicit ProgressLine(console::Prompter& watched);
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
    void watchOutput(Clock::time_point now) noexcept;

    int fd_;
    Now now_;
    bool terminal_;
    std::optional<console::TransientLine> shown_;  // while the line is on the screen
    Clock::time_point next_;
    console::Prompter* watched_ = nullptr;
    Clock::time_point nextWatch_;
};

}  // namespace dialogue
