// What console::Terminal keeps on Windows: the key a read owes. The console is opened per use.
#pragma once

#include <optional>

namespace console {

struct TerminalState {
    std::optional<int> pending;  // the extended code owed after a 0
};

}  // namespace console
