// The least of the memory bounds that the kernel's texts and the limits give.
#include "system/memory_bound.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace sys {
namespace {

// Reduces kernel texts and process limits to one byte count, with SIZE_MAX meaning no limit, so a
// missing source drops out of every std::min. The work comes in two stages: cgroupFiles first
// names the files to read, and leastBound then takes their contents along with the other sources.
// Inside leastBound, each limit is paired with its usage and passed through remaining, so what
// gets compared is the room left, not the raw limit. Nothing here opens a file or keeps state
// between calls.
constexpr std::size_t kNoBound = SIZE_MAX;

// The leading decimal number of a text after blanks, or nothing ("max", empty).
std::optional<std::size_t> leadingNumber(std::string_view text) noexcept {
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return std::nullopt;
    std::uint64_t value = 0;
    const char* first = text.data() + start;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // A number too big for 64 bits is an error too, so it counts as unknown. Text after the
    // digits, such as a newline or " kB", is ignored.
    if (error != std::errc{} || end == first) return std::nullopt;
    if (value > kNoBound) return kNoBound;
    return static_cast<std::size_t>(value);
}

// limit - used, or no bound when the limit is unknown; 0 when all is used.
std::size_t remaining(std::optional<std::size_t> limit, std::optional<std::size_t> used) noexcept {
    // Tested before subtracting, or "no bound" less the usage would pass for a real limit.
    if (!limit || *limit == kNoBound) return kNoBound;
    const std::size_t taken = used.value_or(0);
    // Usage can exceed the limit, and the unsigned difference would wrap: limit 100 with 120 used
    // gives 0.
    return taken >= *limit ? 0 : *limit - taken;
}

// A cgroup's directory: the mount point and the path, without a trailing slash.
std::string directoryOf(std::string_view mount, std::string_view path) {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return std::string{mount} + std::string{path};
}

std::optional<std::size_t> limitOf(std::size_t rlimit) noexcept {
    if (rlimit == kNoBound) return std::nullopt;
    return rlimit;
}

}  // namespace

std::optional<std::size_t> kibibyteField(std::string_view text, std::string_view key) noexcept {
    for (std::size_t at = 0; at < text.size();) {
        const auto end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // The length test comes first so that line[key.size()] exists; the colon rejects longer
        // names that merely begin with the key.
        if (line.size() <= key.size() || line.substr(0, key.size()) != key ||
            line[key.size()] != ':') {
            continue;
        }
        const auto kib = leadingNumber(line.substr(key.size() + 1));
        // Checked before multiplying, which could overflow: a huge value saturates to no bound,
        // while 123 kB gives 125952.
        if (!kib || *kib > kNoBound / 1024) return kib ? std::optional{kNoBound} : std::nullopt;
        return *kib * 1024;
    }
    return std::nullopt;
}

std::size_t leastBound(const MemorySources& s) noexcept {
    std::size_t bound = s.physical;
    if (const auto available = kibibyteField(s.meminfo, "MemAvailable")) {
        bound = std::min(bound, *available);
    }
    bound = std::min(bound, remaining(leadingNumber(s.cgroupLimit), leadingNumber(s.cgroupUsage)));
    bound = std::min(bound, remaining(limitOf(s.addressLimit), kibibyteField(s.status, "VmSize")));
    bound = std::min(bound, remaining(limitOf(s.dataLimit), kibibyteField(s.status, "VmData")));
    return bound;
}

std::optional<CgroupFiles> cgroupFiles(std::string_view procSelfCgroup,
                                       std::string_view mountRoot) {
    std::optional<std::string_view> unified;
    for (std::size_t at = 0; at < procSelfCgroup.size();) {
        const auto end = std::min(procSelfCgroup.find('\n', at), procSelfCgroup.size());
        const std::string_view line = procSelfCgroup.substr(at, end - at);
        at = end + 1;
        // hierarchy-ID:controller,controller:path
        const auto first = line.find(':');
        const auto second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) continue;
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string_view path = line.substr(second + 1);
        // Only remembered, because a later line may still name the memory controller.
        if (line.substr(0, first) == "0" && controllers.empty()) unified = path;
        // Names are compared whole: "4:cpu,memory:/a" matches on its second pass and gives /a
        // under the memory mount.
        for (std::size_t c = 0; c <= controllers.size();) {
            const auto comma = std::min(controllers.find(',', c), controllers.size());
            if (controllers.substr(c, comma - c) == "memory") {
                // The memory controller on a v1 hierarchy rules, also beside a v2 one.
                const std::string dir = directoryOf(std::string{mountRoot} + "/memory", path);
                return CgroupFiles{dir + "/memory.limit_in_bytes", dir + "/memory.usage_in_bytes"};
            }
            c = comma + 1;
        }
    }
    if (!unified) return std::nullopt;
    // For "0::/" the path shrinks to nothing, leaving the limit file directly under the mount
    // root.
    const std::string dir = directoryOf(mountRoot, *unified);
    return CgroupFiles{dir + "/memory.max", dir + "/memory.current"};
}

}  // namespace sys
