// The terminal's width on POSIX systems: TIOCGWINSZ on standard output.
#include <sys/ioctl.h>
#include <unistd.h>

#include "console/output_width.hpp"

namespace console {

std::optional<std::size_t> terminalColumns() {
    if (isatty(STDOUT_FILENO) == 0) return std::nullopt;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return std::nullopt;
    return static_cast<std::size_t>(size.ws_col);
}

}  // namespace console
