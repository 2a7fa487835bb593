// Internal to system/ (not for use outside it; system_posix.cpp asks it).
// The memory a computation may still claim, worked out from the texts the
// kernel gives (/proc/meminfo, the memory cgroup's files, /proc/self/status)
// and the process's limits. Pure, so that every combination can be tested.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// What the sources say. A text that could not be read is empty, a limit that
// does not apply is SIZE_MAX; neither limits anything.
struct MemorySources {
    std::size_t physical = SIZE_MAX;
    std::string_view meminfo{};           // /proc/meminfo: MemAvailable
    std::string_view cgroupLimit{};       // memory.max (v2) or memory.limit_in_bytes (v1)
    std::string_view cgroupUsage{};       // memory.current (v2) or memory.usage_in_bytes (v1)
    std::string_view status{};            // /proc/self/status: VmSize and VmData
    std::size_t addressLimit = SIZE_MAX;  // RLIMIT_AS
    std::size_t dataLimit = SIZE_MAX;     // RLIMIT_DATA
};

// The least of: physical memory, MemAvailable, the cgroup's limit less its
// usage, RLIMIT_AS less VmSize and RLIMIT_DATA less VmData. SIZE_MAX when
// nothing limits.
[[nodiscard]] std::size_t leastBound(const MemorySources& sources) noexcept;

// The value of a "Key:   123 kB" line of /proc/meminfo or /proc/self/status, in bytes.
[[nodiscard]] std::optional<std::size_t> kibibyteField(std::string_view text,
                                                       std::string_view key) noexcept;

// Where the memory cgroup of this process keeps its limit and usage, given the
// text of /proc/self/cgroup and where the hierarchies are mounted: the v2
// files when the process has a v2 entry ("0::/path"), else the v1 files of
// the "memory" controller; nothing when neither is there.
struct CgroupFiles {
    std::string limit;
    std::string usage;
};
[[nodiscard]] std::optional<CgroupFiles> cgroupFiles(std::string_view procSelfCgroup,
                                                     std::string_view mountRoot = "/sys/fs/cgroup");

}  // namespace sys
