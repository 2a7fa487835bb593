// What the program undoes before a signal ends it: a line rewritten in place on the screen.
//
// The terminal's settings during a key read are the other thing undone; that
// side is internal to console/ (ending_signals_posix.hpp), used by the key read.
#pragma once

namespace console {

// A line that is rewritten in place at a terminal, such as a progress line,
// for the lifetime of the object: the terminal is made to understand the
// sequences that rewrite it (carriage return, ESC [ K), and a signal that
// ends the program (Ctrl+C, SIGTERM, a hang-up, a crash) first erases it,
// so that it does not stay on the screen after the program. One at a time.
class TransientLine {
public:
    // fd: the terminal the line is written to.
    explicit TransientLine(int fd) noexcept;
    TransientLine(const TransientLine&) = delete;
    TransientLine& operator=(const TransientLine&) = delete;
    ~TransientLine();

    // Whether the line can be shown: false where the terminal cannot be
    // made to understand the sequences (an old Windows console).
    [[nodiscard]] bool usable() const noexcept { return usable_; }

private:
    bool usable_ = false;
};

}  // namespace console
