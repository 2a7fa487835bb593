// The standard streams on Windows: standard output buffered like a file's.
#include <io.h>

#include <cstdio>

#include "console/streams.hpp"

namespace console {

// The C library leaves standard output unbuffered on a console, so every
// character would become a console write of its own, which a console drawn
// through a terminal (wine's) shows a character at a time. Buffered fully
// instead: every read of a number or a key flushes it first, so each prompt
// is still on the screen before the program waits.
//
// Windows has no SIGPIPE: a write to a pipe whose reader has gone already
// fails with an error, which the prompter reports. Standard input and output
// stay in text mode, so a line typed at the console or read from a file ends
// in "\n" as the number reads expect, and output lines end as Windows' own
// programs end them.
void prepareStreams() noexcept {
    constexpr std::size_t kBuffer = 1 << 16;
    std::setvbuf(stdout, nullptr, _IOFBF, kBuffer);
}

bool standardOutputIsTerminal() noexcept {
    return _isatty(_fileno(stdout)) != 0;
}

}  // namespace console
