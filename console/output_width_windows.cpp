// The console's width on Windows: the width of the screen buffer standard output writes to.
#include <windows.h>

#include "console/output_width.hpp"

namespace console {

std::optional<std::size_t> terminalColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == INVALID_HANDLE_VALUE || out == nullptr ||
        GetConsoleScreenBufferInfo(out, &info) == 0 || info.dwSize.X <= 0)
        return std::nullopt;
    return static_cast<std::size_t>(info.dwSize.X);
}

}  // namespace console
