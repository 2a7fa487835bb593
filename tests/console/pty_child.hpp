// A child process on a pseudo-terminal of its own, for tests of the terminal layer.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/unique_fd.hpp"
#include "tests/support/pty.hpp"

namespace console::test {

using namespace std::chrono_literals;

// How long any wait on the child may take before the test fails; generous,
// since only a broken program should ever come near it.
inline constexpr std::chrono::milliseconds kPatience = 5s;

// Runs body in a forked child that leads a new session whose controlling
// terminal is the slave of a fresh pseudo-terminal (or that has no terminal
// at all); the terminal itself is the one of tests/support/pty.hpp. The child reports numbers back
// through a pipe and then exits 0.
class PtyChild {
public:
    using Body = std::function<void(int reportFd)>;
    enum class Tty { yes, none };

    explicit PtyChild(const Body& body, Tty tty = Tty::yes);
    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;
    ~PtyChild();

    // The settings as they were before the child started.
    [[nodiscard]] const termios& initial() const { return initial_; }
    [[nodiscard]] termios settings() const;
    // Until the terminal has left canonical mode, i.e. a key read is waiting.
    [[nodiscard]] bool waitForKeyRead() const;
    void type(std::string_view bytes) const;
    // The next number the child reported, or nothing if it gave none in time.
    [[nodiscard]] std::optional<int> nextReport() const;
    // What the child wrote to the terminal, until count bytes or the patience run out.
    [[nodiscard]] std::string output(std::size_t count) const;
    void hangUp() { master_.reset(); }
    // The wait status once the child has ended.
    [[nodiscard]] std::optional<int> wait();
    void signal(int number) const;

private:
    [[noreturn]] void runChild(const Body& body, Tty tty);

    UniqueFd master_;
    UniqueFd slave_;  // kept open so the settings can be read after the child has gone
    UniqueFd reports_;
    termios initial_{};
    pid_t pid_ = -1;
};

// In the child: sends one number to the parent.
void report(int reportFd, int value);

using testing_support::describe;
using testing_support::sameSettings;

}  // namespace console::test
