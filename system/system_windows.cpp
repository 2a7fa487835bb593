// The programs' questions to Windows: available memory, the affinity mask, no page hint.
#include "system/system.hpp"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace sys {

std::size_t memoryBound() noexcept {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status) == 0) return std::numeric_limits<std::size_t>::max();
    return static_cast<std::size_t>(status.ullAvailPhys);
}

unsigned usableCpus() noexcept {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) == 0) return 1;
    const int count = std::popcount(static_cast<std::uintptr_t>(process));
    return count > 0 ? static_cast<unsigned>(count) : 1U;
}

// Large pages on Windows need a privilege that ordinary accounts lack and an
// allocation made for them up front; a hint after the fact has no counterpart.
void preferHugePages(void* block, std::size_t bytes) noexcept {
    (void)block;
    (void)bytes;
}

}  // namespace sys
