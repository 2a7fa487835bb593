// Whether the reader of an output pipe has gone, asked without writing to it.
#pragma once

namespace console {

// True when fd is a pipe or a socket whose reading end has been closed, so
// that any write to it would fail (EPIPE). False for anything else, and on
// Windows, where only a write can tell.
[[nodiscard]] bool readerGone(int fd) noexcept;

}  // namespace console
