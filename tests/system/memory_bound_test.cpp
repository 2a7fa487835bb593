// The memory bound: the least of physical memory, MemAvailable, the cgroup's
// room and the process's limits, from the kernel's texts; and a program run
// under a small address-space limit, which refuses the order with its message.
#include "system/memory_bound.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "system/system.hpp"

namespace {

using sys::cgroupFiles;
using sys::leastBound;
using sys::MemorySources;

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::size_t kGiB = std::size_t{1} << 30;

// MemFree is smaller than MemAvailable here, so a bound taken from the wrong line would miss the
// expected 2 GiB.
constexpr std::string_view kMeminfo =
    "MemTotal:       24576000 kB\n"
    "MemFree:         1000000 kB\n"
    "MemAvailable:    2097152 kB\n"  // 2 GiB
    "Buffers:           12345 kB\n";

// VmPeak stands before VmSize with another value, so the field has to be found by name and not by
// position.
constexpr std::string_view kStatus =
    "Name:\tdeterm\n"
    "VmPeak:\t  300000 kB\n"
    "VmSize:\t  102400 kB\n"   // 100 MiB
    "VmData:\t   51200 kB\n";  // 50 MiB

// The name becomes part of the test's name, so it must be unique in the suite and hold only
// letters, digits and underscores. Sources a case leaves out keep their defaults and must not
// limit anything.
struct BoundCase {
    const char* name;
    MemorySources sources;
    std::size_t expected;
};

class LeastBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(LeastBound, IsTheLeastOfEverySourceThatLimits) {
    EXPECT_EQ(leastBound(GetParam().sources), GetParam().expected);
}

// Limits count less what is already used: 1073741824 - 268435456 bytes leaves 768 MiB, and a 512
// MiB data limit less 50 MiB leaves 462, below the 924 left of the address space. Usage above the
// limit gives 0, not a wrapped-around huge number. "MemAvailableSoon" checks that a field's whole
// name must match. In the last case the cgroup's 3 GiB - 2 GiB = 1 GiB beats the 2 GiB available.
INSTANTIATE_TEST_SUITE_P(
    Sources, LeastBound,
    ::testing::Values(
        BoundCase{"NothingKnown", {}, SIZE_MAX},
        BoundCase{"PhysicalOnly", {.physical = 8 * kGiB}, 8 * kGiB},
        BoundCase{"MemAvailable", {.physical = 8 * kGiB, .meminfo = kMeminfo}, 2 * kGiB},
        BoundCase{"MeminfoWithoutAvailable",
                  {.physical = 8 * kGiB, .meminfo = "MemTotal: 100 kB\nMemAvailableSoon: 1 kB\n"},
                  8 * kGiB},
        BoundCase{"CgroupV2Max",
                  {.physical = 8 * kGiB, .cgroupLimit = "max\n", .cgroupUsage = "4096\n"},
                  8 * kGiB},
        BoundCase{
            "CgroupV2Limit",
            {.physical = 8 * kGiB, .cgroupLimit = "1073741824\n", .cgroupUsage = "268435456\n"},
            768 * kMiB},
        BoundCase{
            "CgroupWithoutUsage", {.physical = 8 * kGiB, .cgroupLimit = "1073741824\n"}, kGiB},
        BoundCase{"CgroupV1Unlimited",
                  {.physical = 8 * kGiB,
                   .cgroupLimit = "9223372036854771712\n",
                   .cgroupUsage = "1000000\n"},
                  8 * kGiB},
        BoundCase{"CgroupFull", {.cgroupLimit = "1000000\n", .cgroupUsage = "1200000\n"}, 0},
        BoundCase{
            "AddressLimitLessVmSize", {.status = kStatus, .addressLimit = kGiB}, kGiB - 100 * kMiB},
        BoundCase{"DataLimitLessVmData",
                  {.status = kStatus, .addressLimit = kGiB, .dataLimit = 512 * kMiB},
                  462 * kMiB},
        BoundCase{"LimitWithoutStatus", {.dataLimit = 512 * kMiB}, 512 * kMiB},
        BoundCase{"AllTogether",
                  {.physical = 8 * kGiB,
                   .meminfo = kMeminfo,
                   .cgroupLimit = "3221225472",
                   .cgroupUsage = "2147483648",
                   .status = kStatus,
                   .addressLimit = 4 * kGiB},
                  kGiB}),
    [](const auto& info) { return std::string{info.param.name}; });

// limit and usage are both null or both set; the test looks only at limit to decide which.
struct CgroupCase {
    const char* name;
    std::string_view procSelfCgroup;
    const char* limit;  // nullptr: no memory cgroup
    const char* usage;
};

class CgroupFiles : public ::testing::TestWithParam<CgroupCase> {};

TEST_P(CgroupFiles, AreThoseOfTheProcessOwnMemoryCgroup) {
    const CgroupCase& c = GetParam();
    // The root directory is passed in, so the expected paths all start with "/cg".
    const auto files = cgroupFiles(c.procSelfCgroup, "/cg");
    if (c.limit == nullptr) {
        EXPECT_FALSE(files.has_value());
        return;
    }
    // Stops the test here when there is no value, as the lines below dereference it.
    ASSERT_TRUE(files.has_value());
    EXPECT_EQ(files->limit, c.limit);
    EXPECT_EQ(files->usage, c.usage);
}

// An "0::" line leads to the memory.max names, a line listing the memory controller to the
// memory.limit_in_bytes ones, even when memory shares its line with another controller. When both
// kinds are present the memory line wins, whatever the order. The root path "/" must not leave a
// double slash.
INSTANTIATE_TEST_SUITE_P(
    ProcSelfCgroup, CgroupFiles,
    ::testing::Values(
        CgroupCase{"V2", "0::/user.slice/session-2.scope\n",
                   "/cg/user.slice/session-2.scope/memory.max",
                   "/cg/user.slice/session-2.scope/memory.current"},
        CgroupCase{"V2Root", "0::/\n", "/cg/memory.max", "/cg/memory.current"},
        CgroupCase{"V1", "12:pids:/docker/ab\n11:memory:/docker/ab\n1:cpu,cpuacct:/docker/ab\n",
                   "/cg/memory/docker/ab/memory.limit_in_bytes",
                   "/cg/memory/docker/ab/memory.usage_in_bytes"},
        CgroupCase{"V1SharedHierarchy", "4:cpuacct,memory:/x", "/cg/memory/x/memory.limit_in_bytes",
                   "/cg/memory/x/memory.usage_in_bytes"},
        CgroupCase{"HybridTakesV1Memory", "0::/a\n7:memory:/b\n",
                   "/cg/memory/b/memory.limit_in_bytes", "/cg/memory/b/memory.usage_in_bytes"},
        CgroupCase{"V1WithoutMemory", "3:cpu:/x\n2:pids:/x\n", nullptr, nullptr},
        CgroupCase{"Missing", "", nullptr, nullptr}),
    [](const auto& info) { return std::string{info.param.name}; });

// Runs `child` in a forked process and returns its exit status (-1 when it
// did not exit normally).
template <class Child>
int inChild(Child child) {
    const pid_t pid = fork();
    // _exit skips the exit handlers and the flushing of stdio buffers copied from the parent, so
    // the child neither repeats the parent's output nor runs on into the other tests.
    if (pid == 0) _exit(child());
    int status = 0;
    // A failed fork, a failed wait and a death by signal all give -1, which no exit status can
    // equal.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// VmSize of this process in bytes, from the texts the bound reads itself.
std::size_t addressSpaceInUse() {
    const auto field = sys::kibibyteField(
        [] {
            std::string text;
            if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
                // Read to the end character by character, since files under /proc do not report
                // their size beforehand. If the file cannot be opened the text stays empty and the
                // result is 0.
                for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
                    text += static_cast<char>(c);
                std::fclose(f);
            }
            return text;
        }(),
        "VmSize");
    return field.value_or(0);
}

TEST(MemoryBound, FollowsTheAddressSpaceLimitOfTheProcess) {
    // The limit is set in a child because it would otherwise stay on the test process and starve
    // the tests after it.
    const int status = inChild([] {
        const std::size_t room = 64 * kMiB;
        // Only the soft limit is lowered. Naming an infinite hard limit fails for an ordinary user
        // whose hard limit is already finite, and the child then exits with 2.
        const rlimit limit{addressSpaceInUse() + room, RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0) return 2;
        const std::size_t bound = sys::memoryBound();
        // The process may grow a little between measuring and asking, so the bound may fall short
        // of 64 MiB, but it must stay above 32 MiB. Exit status 1 means it was outside that range.
        return bound <= room && bound > room / 2 ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}

TEST(MemoryBound, SeesAtLeastOneCpu) {
    EXPECT_GE(sys::usableCpus(), 1u);
}

// The determinant program with its input from a pipe, no terminal, and the
// address space limited to 96 MiB more than it starts with: an order-26
// determinant (256 MiB of tables) is refused with the message, and the
// program ends normally.
TEST(MemoryBound, ProgramUnderAnAddressLimitRefusesTheOrder) {
    std::string input = "26\n";
    // Entries go row by row, so the diagonal ones are 27 apart (0, 27, ... 675) and the input is
    // the identity matrix.
    for (int k = 0; k < 26 * 26; ++k) input += k % 27 == 0 ? "1 " : "0 ";
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setsid();  // no controlling terminal: the closing question ends the program
        dup2(toChild[0], 0);
        // Output and errors share one pipe, so the message is found whichever stream it is written
        // to.
        dup2(fromChild[1], 1);
        dup2(fromChild[1], 2);
        // Without this the child would itself hold the writing end of its own input and never see
        // that input end.
        close(toChild[1]);
        close(fromChild[0]);
        // Measured in the forked copy of the test process, before exec; the limit then carries
        // over to the program.
        const rlimit limit{addressSpaceInUse() + 96 * kMiB, RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        execl(DETERM_PATH, DETERM_PATH, static_cast<char*>(nullptr));
        // Reached only if exec fails; the 127 then shows up in the exit status check below.
        _exit(127);
    }
    close(toChild[0]);
    // The parent's copy of the writing end must go, or the read loop would never see the end of
    // the output.
    close(fromChild[1]);
    // The input is about 1.4 kB, which fits in a pipe's buffer, so this write completes even
    // before the child starts reading.
    ASSERT_EQ(write(toChild[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(toChild[1]);
    std::string output;
    char buffer[4096];
    // Drains the output before waiting for the child, since a child blocked on a full pipe would
    // never end.
    for (ssize_t n = read(fromChild[0], buffer, sizeof buffer); n > 0;
         n = read(fromChild[0], buffer, sizeof buffer)) {
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(fromChild[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A crash or a kill for lack of memory fails here; the refusal has to be an ordinary exit.
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("Not enough memory to compute order 26\n"), std::string::npos) << output;
    // No result may be printed along with the refusal.
    EXPECT_EQ(output.find("determ="), std::string::npos) << output;
}

}  // namespace
