// A transient line on the Windows console: its escapes understood while it
// is shown, and erased when Ctrl+C, Ctrl+Break or closing the window ends the program.
//
// Written by the control handler: "\r ESC [ K" (back to column 0, erase to
// the end of the line) to the line's descriptor.
#include <io.h>

#include <atomic>

#include "console/ending_signals.hpp"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace console {
namespace {

// What the control handler needs: it runs on a thread of its own, given no
// pointer to any object, so this lives at file scope.
std::atomic<int> gLineFd{-1};
// The console screen whose output mode the line changed, and that mode, put
// back when the line goes. Written only by the thread that shows the line.
HANDLE gChangedScreen = nullptr;
DWORD gSavedScreenMode = 0;

// FALSE lets the next handler, and in the end the default action (the end
// of the process), follow.
BOOL WINAPI eraseOnEnd(DWORD /*event*/) {
    if (const int fd = gLineFd.load(); fd >= 0) _write(fd, "\r\x1b[K", 4);
    return FALSE;
}

}  // namespace

// A console that cannot take virtual-terminal sequences (before Windows 10)
// would show them as text: the line is not usable there.
TransientLine::TransientLine(int fd) noexcept {
    const auto screen = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (screen == INVALID_HANDLE_VALUE || GetConsoleMode(screen, &mode) == 0) return;
    if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0) {
        if (SetConsoleMode(screen, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0) return;
        gChangedScreen = screen;
        gSavedScreenMode = mode;
    }
    gLineFd = fd;
    SetConsoleCtrlHandler(eraseOnEnd, TRUE);
    usable_ = true;
}

TransientLine::~TransientLine() {
    if (!usable_) return;
    SetConsoleCtrlHandler(eraseOnEnd, FALSE);
    gLineFd = -1;
    if (gChangedScreen != nullptr) SetConsoleMode(gChangedScreen, gSavedScreenMode);
    gChangedScreen = nullptr;
}

}  // namespace console
