// The terminal itself (/dev/tty): one-key reads and the screen clear.
#pragma once

#include <string_view>

// The platform's own part of the terminal: console/posix/ or console/windows/,
// whichever the build puts on the include path.
#include "terminal_state.hpp"

namespace console {

// Extended codes that follow a 0 for keys that give no character.
namespace key {
inline constexpr int kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                     kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83, kF1 = 59, kF10 = 68,
                     kF11 = 133, kF12 = 134;
}  // namespace key

// The controlling terminal, opened once on first use and independent of
// where standard input and output point. The one owner of the terminal's
// settings: a key read changes them only for its own duration and puts them
// back afterwards, also when a termination signal arrives meanwhile.
class Terminal {
public:
    Terminal() = default;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    ~Terminal() = default;

    // The next key, without echo and without waiting for Enter: its byte, or
    // 0 followed on the next call by the extended code of a key that gives no
    // character; -1 without a terminal, or when the terminal hung up or ended.
    // Ctrl+C is the key 3. Standard output is flushed first.
    [[nodiscard]] int readKey();

    // Blanks the screen and homes the cursor; nothing without a terminal.
    void clearScreen();

    // A prompt just written to standard output, written here as well when
    // standard output goes elsewhere (a file, a pipe), so that the person at
    // the terminal sees what is awaited. Nothing when standard output is the
    // terminal, or without a terminal.
    void mirrorPrompt(std::string_view prompt);

    // Text written to the terminal itself, wherever standard output goes:
    // the prompts of a program whose standard output is a document. False,
    // with nothing written, without a terminal.
    [[nodiscard]] bool show(std::string_view text);

    // Whether standard input is this terminal, i.e. a number read waits for
    // what is typed here.
    [[nodiscard]] bool isStandardInput();

    // Whether standard input is this terminal and holds a whole line typed
    // ahead, not read yet, or gets one within withinMs: the lines of a paste
    // longer than what was asked. Between two reads the terminal is in its
    // own (canonical) mode, which gives a read whole lines only, so what
    // waits is whole lines; a key typed ahead without Enter is not one.
    // False on Windows, whose console is not asked.
    [[nodiscard]] bool lineTypedAhead(int withinMs);

    // Throws away what was typed here and not yet read, for the program's
    // end: the rest of "no" after the "n" that answered a question would
    // otherwise reach the shell as a command. Only this terminal: standard
    // input from a file or a pipe is left as it is. Nothing without a
    // terminal, or while the program runs in the background.
    void discardTypedAhead();

private:
    TerminalState state_;
};

}  // namespace console
