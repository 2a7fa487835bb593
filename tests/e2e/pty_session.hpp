// Runs one built program under a pseudo-terminal and talks to it as a person would.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/unique_fd.hpp"
#include "tests/support/pty.hpp"

namespace e2e {

using console::UniqueFd;

enum class Program { kavrel, determ };

[[nodiscard]] std::string_view nameOf(Program program) noexcept;

// Where standard input comes from.
enum class Input { terminal, file, devNull, closed, directory };
// Where standard output or standard error goes. A closed pipe is one whose
// reader has gone before the program starts; a file is read back as it grows.
enum class Output { terminal, pipe, closedPipe, file };

struct Setup {
    Input input = Input::terminal;
    std::string inputText{};  // the file's content for Input::file
    Output output = Output::terminal;
    Output errors = Output::terminal;
    // false: a session of its own without any terminal, as under a daemon
    // or a CI runner; input and output must then not be the terminal.
    bool controllingTerminal = true;
    bool hangUpIgnored = false;  // start the program with SIGHUP ignored
    // Start the program as a job-control shell starts a job: in a process
    // group of its own, in the foreground of the terminal, which becomes the
    // controlling terminal of this process. This process must lead a session
    // of its own without a terminal. Otherwise the program leads a session
    // of its own, where the kernel discards the stop signals.
    bool asJob = false;
    std::vector<std::string> arguments{};  // after the program's name
    // The program's limit on its address space (RLIMIT_AS) in bytes, as
    // `ulimit -v` sets it; 0 leaves the limit this process has.
    std::size_t addressSpaceLimit = 0;
};

// How the program ended: an exit status or the signal that killed it.
struct Exit {
    int status = -1;
    int signal = 0;
    [[nodiscard]] static Exit withStatus(int status) noexcept { return {status, 0}; }
    [[nodiscard]] static Exit bySignal(int signal) noexcept { return {-1, signal}; }
    friend bool operator==(const Exit&, const Exit&) = default;
};
std::ostream& operator<<(std::ostream& out, const Exit& exit);
void PrintTo(const Exit& exit, std::ostream* out);

// The streams a test can wait on.
enum class Stream { terminal, output, errors };

// Bytes for failure messages, control characters escaped; with keepLines
// each "\n" also breaks the line, for transcripts.
[[nodiscard]] std::string escaped(std::string_view bytes, bool keepLines = false);

void PrintTo(Program program, std::ostream* out);

using testing_support::sameSettings;

// One run of a program. Every wait ends after a generous timeout with the
// escaped transcript and the last exchange, so a hanging program fails the
// test instead of blocking it. A program still running at the end is killed.
class PtySession {
public:
    explicit PtySession(Program program, Setup setup = {});
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;
    ~PtySession();

    // Waits until `text` shows on the stream after everything matched before.
    [[nodiscard]] testing::AssertionResult expect(std::string_view text,
                                                  Stream stream = Stream::terminal);
    // Waits for the prompt and then until the program sits in its one-key
    // read (canonical mode off), so that a key typed now is not held as a line.
    [[nodiscard]] testing::AssertionResult expectKeyRead(std::string_view prompt,
                                                         Stream stream = Stream::terminal);
    // Waits until the standard output pipe has received `count` bytes.
    [[nodiscard]] testing::AssertionResult expectOutputBytes(std::size_t count);
    // Waits until the program has stopped (a job started asJob). Not by
    // which signal: an emulator such as qemu-user stops itself by SIGSTOP.
    [[nodiscard]] testing::AssertionResult expectStopped();

    // Types bytes at the terminal, as one burst.
    void type(std::string_view keys);
    // The reader of the output pipe goes away, like `| head -c 10`.
    void closeOutputReader();
    // Closes the terminal's master side: the terminal hangs up.
    void hangUp();
    void sendSignal(int signal);

    // Waits for the program to end and collects the rest of its output.
    [[nodiscard]] testing::AssertionResult finish();

    [[nodiscard]] Exit exit() const noexcept { return exit_; }
    // The terminal's transcript with the terminal's "\r\n" as "\n".
    [[nodiscard]] std::string transcript() const;
    [[nodiscard]] const std::string& output() const noexcept { return output_.bytes; }
    [[nodiscard]] const std::string& errors() const noexcept { return errors_.bytes; }

    // What was typed at the terminal and never read, taken out of its input
    // queue: after the program has ended (finish()), what a shell would read
    // next.
    [[nodiscard]] std::string unreadInput();

    // The terminal's settings now, and as they were before the program started.
    [[nodiscard]] termios settings() const;
    [[nodiscard]] const termios& initialSettings() const noexcept { return initial_; }
    // Changes the terminal's settings, as a shell does while the program is stopped.
    void setSettings(const termios& settings);

private:
    struct Pipe {
        UniqueFd fd;
        std::string bytes;
        std::size_t mark = 0;
        bool isFile = false;  // read from where it was left, never at an end
    };

    void start(Program program, const Setup& setup);
    void openTerminal();
    [[nodiscard]] testing::AssertionResult waitUntil(const std::function<bool()>& done,
                                                     std::string_view what, int stepMs);
    [[nodiscard]] testing::AssertionResult failure(std::string_view what) const;
    void pump(int timeoutMs);
    // Bytes the program has written so far, on the terminal and both pipes.
    [[nodiscard]] std::size_t writtenSoFar() const;
    void readTerminal();
    static void readPipe(Pipe& pipe);
    void reap();
    void drain();
    [[nodiscard]] bool inKeyRead() const;
    [[nodiscard]] std::string text(Stream stream) const;
    [[nodiscard]] std::size_t& mark(Stream stream) noexcept;

    pid_t pid_ = -1;
    UniqueFd pidFd_;  // readable once the program has ended
    UniqueFd master_;
    UniqueFd slave_;  // held open so the terminal and its settings outlive the program
    termios initial_{};
    std::string terminal_;
    std::size_t terminalMark_ = 0;
    Pipe output_;
    Pipe errors_;
    Exit exit_;
    bool ended_ = false;
    std::string lastTyped_;
};

}  // namespace e2e
