// The standard streams as the dialogue needs them, whatever the platform.
#pragma once

namespace console {

// The descriptor of standard input, the same number on every platform.
inline constexpr int kStandardInput = 0;

// Makes a failed write to standard output an error the program can report
// instead of a silent death (a closed pipe raises SIGPIPE on POSIX).
// Called once, before anything is written.
void prepareStreams() noexcept;

// Whether standard output is a terminal, where a person reads it as it comes.
[[nodiscard]] bool standardOutputIsTerminal() noexcept;

}  // namespace console
