// The standard streams on POSIX: a closed output pipe is an error, not SIGPIPE.
#include <unistd.h>

#include <csignal>

#include "console/streams.hpp"

namespace console {

void prepareStreams() noexcept {
    // A closed output pipe is reported as a write error instead of killing us.
    std::signal(SIGPIPE, SIG_IGN);
}

bool standardOutputIsTerminal() noexcept {
    return ::isatty(STDOUT_FILENO) == 1;
}

}  // namespace console
