// What console::Terminal keeps on POSIX: /dev/tty, opened once, and the bytes a key read owes.
#pragma once

#include <optional>

#include "console/unique_fd.hpp"

namespace console {

struct TerminalState {
    UniqueFd fd;
    bool opened = false;
    bool isStandardInput = false;
    bool isStandardOutput = false;
    std::optional<int> pending;  // the extended code owed after a 0
    std::optional<int> unread;   // a byte read past the last key
};

}  // namespace console
