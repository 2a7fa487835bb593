// What the matrix code asks of the operating system: memory, processors, page hints.
#pragma once

#include <cstddef>

// One source file per platform answers these (system_posix.cpp,
// system_windows.cpp); CMake picks the one for the target.
namespace mat::sys {

// Bytes a computation may still claim now, or SIZE_MAX when that is unknown.
[[nodiscard]] std::size_t memoryBound() noexcept;

// CPUs this process may run on, at least 1.
[[nodiscard]] unsigned usableCpus() noexcept;

// Asks for large pages under a big block; a hint that never changes results.
void preferHugePages(void* block, std::size_t bytes) noexcept;

}  // namespace mat::sys
