// What the matrix code asks of the operating system, in one place: the memory
// a computation may still claim, the CPUs it may run on, and paging hints.
// system_posix.cpp answers on Linux and other POSIX systems; another system
// gets its own system_<name>.cpp with these three functions.
#pragma once

#include <cstddef>

namespace mat::sys {

// Bytes a computation may still claim now (the least of every source), or SIZE_MAX.
[[nodiscard]] std::size_t memoryBound() noexcept;

// CPUs this process may run on, at least 1.
[[nodiscard]] unsigned usableCpus() noexcept;

// A hint that a large block is read at scattered places; no effect on results.
void preferHugePages(void* block, std::size_t bytes) noexcept;

// Makes the next `bytes` of small allocations land in memory that is
// already mapped in: many small blocks about to be allocated then cost no
// page fault each. A hint only; nothing where the system has no such call.
void prepareHeap(std::size_t bytes) noexcept;

}  // namespace mat::sys
