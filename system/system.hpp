// What the programs ask of the operating system, in one place: the memory a
// calculation may still claim, the CPUs it may run on, and a paging hint.
// system_posix.cpp answers on Linux and other POSIX systems, and
// system_windows.cpp on Windows; CMake builds the one of the platform.
#pragma once

#include <cstddef>

namespace sys {

// Bytes a calculation may still claim now (the least of every source), or
// SIZE_MAX. It reads several of the kernel's files: a caller asks once per
// calculation and hands the answer down.
[[nodiscard]] std::size_t memoryBound() noexcept;

// CPUs this process may run on, at least 1.
[[nodiscard]] unsigned usableCpus() noexcept;

// A hint that a large block is read at scattered places; no effect on results.
void preferHugePages(void* block, std::size_t bytes) noexcept;

}  // namespace sys
