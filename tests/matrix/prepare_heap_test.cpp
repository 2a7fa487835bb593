// Preparing the heap: small blocks allocated afterwards land on pages that are already mapped in.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "system/system.hpp"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;  // the sanitizer's heap ignores the C library's settings
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

bool kernelPopulates() {
#ifdef MADV_POPULATE_WRITE
    constexpr std::size_t kPage = 4096;
    void* page = mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return false;
    const bool populated = madvise(page, kPage, MADV_POPULATE_WRITE) == 0;
    munmap(page, kPage);
    return populated;
#else
    return false;
#endif
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The page faults taken while `bytes` of 256-byte blocks are allocated and
// written; the blocks are freed again afterwards.
long faultsWhileFilling(std::size_t bytes) {
    constexpr std::size_t kBlock = 256;
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(bytes / kBlock);
    const long before = minorFaults();
    for (std::size_t i = 0; i < bytes / kBlock; ++i) {
        blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
        std::memset(blocks.back().get(), 1, kBlock);
    }
    return minorFaults() - before;
}

TEST(PrepareHeap, SmallBlocksAfterwardsTakeAlmostNoPageFault) {
    if (kOwnAllocator) GTEST_SKIP() << "the heap is the sanitizer's";
    if (!kernelPopulates()) GTEST_SKIP() << "this kernel cannot map in a range at once";
    constexpr std::size_t kBytes = std::size_t{4} << 20;
    const long unprepared = faultsWhileFilling(kBytes);
    sys::prepareHeap(2 * kBytes);
    const long prepared = faultsWhileFilling(kBytes);
    // A thousand new pages, each faulted in when first written...
    EXPECT_GT(unprepared, 500);
    // ...and the same allocations on a prepared heap.
    EXPECT_LT(prepared, unprepared / 8);
}

}  // namespace
