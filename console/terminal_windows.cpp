// The Windows console: the one-key read from its input buffer, the screen
// clear, prompts mirrored to its screen, and keys typed ahead thrown away
// when the program ends.
//
// Keys are read as console input records from CONIN$, the console itself,
// so standard input may be a file or a pipe. The screen is cleared through
// the console API; nothing is written to standard output for it. A prompt
// goes to CONOUT$ as well when standard output is a file or a pipe.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "console/terminal.hpp"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace console {
namespace {

// A handle to the console's input buffer or screen, closed once.
class ConsoleHandle {
public:
    explicit ConsoleHandle(const wchar_t* name) noexcept
        : handle_(CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr)) {}
    ConsoleHandle(const ConsoleHandle&) = delete;
    ConsoleHandle& operator=(const ConsoleHandle&) = delete;
    ~ConsoleHandle() {
        if (valid()) CloseHandle(handle_);
    }

    // Opened, and a console rather than a file that happens to bear the name.
    [[nodiscard]] bool valid() const noexcept {
        DWORD mode = 0;
        return handle_ != INVALID_HANDLE_VALUE && GetConsoleMode(handle_, &mode) != 0;
    }
    [[nodiscard]] HANDLE get() const noexcept { return handle_; }

private:
    HANDLE handle_;
};

// The input mode the control handler must put back while a key is awaited.
// The handler runs on a thread of its own, given no pointer to any object.
std::atomic<HANDLE> gRawInput{nullptr};
std::atomic<DWORD> gSavedMode{0};

// Ctrl+Break and closing the window end the program; its console must not
// stay without echo and line editing. FALSE lets the default action (the
// end of the process) follow.
BOOL WINAPI restoreOnEnd(DWORD /*event*/) {
    if (const HANDLE input = gRawInput.load(); input != nullptr) {
        SetConsoleMode(input, gSavedMode.load());
    }
    return FALSE;
}

// The console input as a one-key read needs it, for the lifetime of the
// object: no line input, no echo, and no processed input, so that Ctrl+C
// arrives as the key 3 instead of ending the program; no virtual-terminal
// input, so that a cursor key is one record rather than an escape sequence.
class RawMode {
public:
    explicit RawMode(HANDLE input) noexcept;
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;
    ~RawMode();

    [[nodiscard]] bool active() const noexcept { return active_; }

private:
    HANDLE input_;
    DWORD saved_ = 0;
    bool active_ = false;
};

RawMode::RawMode(HANDLE input) noexcept : input_(input) {
    if (GetConsoleMode(input, &saved_) == 0) return;
    gSavedMode = saved_;
    gRawInput = input;
    SetConsoleCtrlHandler(restoreOnEnd, TRUE);
    const DWORD raw =
        saved_ & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT |
                                     ENABLE_ECHO_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
    active_ = SetConsoleMode(input, raw) != 0;
    if (!active_) {
        gRawInput = nullptr;
        SetConsoleCtrlHandler(restoreOnEnd, FALSE);
    }
}

RawMode::~RawMode() {
    if (!active_) return;
    // The mode first: a Ctrl+Break between the two steps still finds the handler.
    SetConsoleMode(input_, saved_);
    gRawInput = nullptr;
    SetConsoleCtrlHandler(restoreOnEnd, FALSE);
}

// The PC extended code of a key that gives no character, by its virtual-key
// code; nothing for keys without one (Shift, Ctrl, Alt and other modifiers
// alone), which are not keys to answer with.
std::optional<int> extendedCode(WORD virtualKey) noexcept {
    switch (virtualKey) {
        case VK_HOME:
            return key::kHome;
        case VK_UP:
            return key::kUp;
        case VK_PRIOR:
            return key::kPageUp;
        case VK_LEFT:
            return key::kLeft;
        case VK_RIGHT:
            return key::kRight;
        case VK_END:
            return key::kEnd;
        case VK_DOWN:
            return key::kDown;
        case VK_NEXT:
            return key::kPageDown;
        case VK_INSERT:
            return key::kInsert;
        case VK_DELETE:
            return key::kDelete;
        case VK_F11:
            return key::kF11;
        case VK_F12:
            return key::kF12;
        default:
            break;
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F10) return key::kF1 + (virtualKey - VK_F1);
    return std::nullopt;
}

// A key press from the console's input buffer: its character, or 0 and the
// extended code owed; -1 when the buffer cannot be read. Key releases,
// mouse, focus and size events are skipped.
int nextKeyPress(HANDLE input, std::optional<int>& extended) {
    for (;;) {
        INPUT_RECORD record{};
        DWORD got = 0;
        if (ReadConsoleInputA(input, &record, 1, &got) == 0) return -1;
        if (got != 1 || record.EventType != KEY_EVENT) continue;
        const KEY_EVENT_RECORD& press = record.Event.KeyEvent;
        if (press.bKeyDown == 0) continue;
        if (press.uChar.AsciiChar != 0) return static_cast<unsigned char>(press.uChar.AsciiChar);
        extended = extendedCode(press.wVirtualKeyCode);
        if (extended) return 0;
    }
}

// Whether a standard handle is the console itself rather than a file, a
// pipe or nothing.
bool isConsole(DWORD standardHandle) noexcept {
    const HANDLE handle = GetStdHandle(standardHandle);
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetConsoleMode(handle, &mode) != 0;
}

void writeAll(HANDLE screen, std::string_view text) noexcept {
    while (!text.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 4096));
        DWORD put = 0;
        if (WriteConsoleA(screen, text.data(), chunk, &put, nullptr) == 0 || put == 0) return;
        text.remove_prefix(put);
    }
}

}  // namespace

bool Terminal::isStandardInput() {
    return isConsole(STD_INPUT_HANDLE);
}

void Terminal::mirrorPrompt(std::string_view prompt) {
    if (isConsole(STD_OUTPUT_HANDLE)) return;
    const ConsoleHandle screen{L"CONOUT$"};
    if (screen.valid()) writeAll(screen.get(), prompt);
}

bool Terminal::show(std::string_view text) {
    const ConsoleHandle screen{L"CONOUT$"};
    if (!screen.valid()) return false;
    writeAll(screen.get(), text);
    return true;
}

int Terminal::readKey() {
    std::fflush(stdout);
    if (state_.pending) return *std::exchange(state_.pending, std::nullopt);
    const ConsoleHandle input{L"CONIN$"};
    if (!input.valid()) return -1;
    const RawMode raw{input.get()};
    if (!raw.active()) return -1;
    return nextKeyPress(input.get(), state_.pending);
}

// A paste at the console reaches the key reads as it always has.
bool Terminal::lineTypedAhead(int /*withinMs*/) {
    return false;
}

void Terminal::discardTypedAhead() {
    const ConsoleHandle input{L"CONIN$"};
    if (input.valid()) FlushConsoleInputBuffer(input.get());
}

void Terminal::clearScreen() {
    std::fflush(stdout);
    const ConsoleHandle screen{L"CONOUT$"};
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!screen.valid() || GetConsoleScreenBufferInfo(screen.get(), &info) == 0) return;
    const SMALL_RECT window = info.srWindow;
    const auto width = static_cast<DWORD>(window.Right - window.Left + 1);
    for (SHORT row = window.Top; row <= window.Bottom; ++row) {
        const COORD start{window.Left, row};
        DWORD done = 0;
        FillConsoleOutputCharacterA(screen.get(), ' ', width, start, &done);
        FillConsoleOutputAttribute(screen.get(), info.wAttributes, width, start, &done);
    }
    SetConsoleCursorPosition(screen.get(), COORD{window.Left, window.Top});
}

}  // namespace console
