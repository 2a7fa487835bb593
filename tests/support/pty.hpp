// One pseudo-terminal harness for the terminal layer's tests and the whole
// programs' tests: opening a terminal, its settings, reading what was written
// to it, typing at it, and the child process on it.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/unique_fd.hpp"

namespace testing_support {

using Deadline = std::chrono::steady_clock::time_point;

// Both sides of a fresh pseudo-terminal of 24 rows and 80 columns, closed on
// exec. The master never blocks: a read or a write returns at once.
struct Pty {
    console::UniqueFd master;
    console::UniqueFd slave;
};
[[nodiscard]] Pty openPty();

// The terminal's settings now, through either side.
[[nodiscard]] termios settingsOf(int fd);
// Whether the terminal has left canonical mode, as a one-key read does.
[[nodiscard]] bool inKeyRead(int fd);
// Whether two settings are the same in every field the driver keeps; the
// fields that differ when not.
[[nodiscard]] testing::AssertionResult sameSettings(const termios& before, const termios& after);
// The flags and the one-key read's characters, for a failure message.
[[nodiscard]] std::string describe(const termios& t);

// Whether fd has something to read (or its end) before the deadline.
[[nodiscard]] bool readableBy(int fd, Deadline deadline);
// Appends everything fd holds now, without waiting; the last read's result
// (0 at the end, negative when nothing more is there yet or on an error).
ssize_t readAvailable(int fd, std::string& into);
// What arrives on fd until count bytes or the deadline, whichever is first.
[[nodiscard]] std::string readUpTo(int fd, std::size_t count, Deadline deadline);
// Types as much of bytes at the master as the terminal takes now; how much.
[[nodiscard]] std::size_t typeSome(int master, std::string_view bytes);

// In a new child, before it runs anything: every signal at its default
// (SIGHUP ignored if asked), none blocked, and no core files. Only
// async-signal-safe calls.
void startClean(bool hangUpIgnored) noexcept;
// The wait status if the child has ended, without waiting.
[[nodiscard]] std::optional<int> endedStatus(pid_t pid);
// Kills a child that may still run and collects it.
void killAndReap(pid_t pid) noexcept;

}  // namespace testing_support
