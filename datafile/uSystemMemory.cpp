/*
 * Hands out large blocks that, on Linux, are anonymous private mappings rounded up to whole pages,
 * grown or shrunk with mremap and unmapped when freed; elsewhere malloc, realloc and free stand in
 * with the exact size. Callers pass the byte counts they asked for, and the page-rounded size is
 * worked out again from them on each resize and free. Blocks of 4 MiB or more are advised to use
 * huge pages, and on glibc ReturnFreedMemory trims the heap.
 */
#include "uSystemMemory.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#define ARDEVO_MMAP 1
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace
{

#ifdef ARDEVO_MMAP
size_t PageSize()
{
    static const size_t iPage = [] {
        const long n = sysconf(_SC_PAGESIZE);
        // A failed sysconf result falls back to 4096 bytes, so the rounding below never divides by
        // zero.
        return n > 0 ? size_t(n) : size_t(4096);
    }();
    return iPage;
}

// Huge pages only pay off where a block spans several of them.
constexpr size_t HUGE_PAGE_WORTH = 4u << 20;

void PreferHugePages(void *p, size_t iBytes)
{
#ifdef MADV_HUGEPAGE
    if (iBytes >= HUGE_PAGE_WORTH)
        madvise(p, iBytes, MADV_HUGEPAGE); // only advice: nothing to do when refused
#else
    (void)p;
    (void)iBytes;
#endif
}
#endif

} // namespace

size_t LargeBlockSize(size_t iBytes)
{
#ifdef ARDEVO_MMAP
    const size_t iPage = PageSize();
    // Rounding up would wrap past the largest size_t; 0 means no block can be that large, and
    // allocate and resize both treat it as a refusal.
    if (iBytes > size_t(-1) - iPage)
        return 0;
    // Example with 4096-byte pages: 5000 bytes gives (5000 + 4095) / 4096 * 4096 = 8192.
    return (iBytes + iPage - 1) / iPage * iPage;
#else
    return iBytes;
#endif
}

void *AllocateLargeBlock(size_t iBytes)
{
    const size_t n = LargeBlockSize(iBytes);
    if (n == 0)
        return nullptr;
#ifdef ARDEVO_MMAP
    void *p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    PreferHugePages(p, n);
    return p;
#else
    return std::malloc(n);
#endif
}

void *ResizeLargeBlock(void *pBlock, size_t iOldBytes, size_t iNewBytes)
{
    const size_t n = LargeBlockSize(iNewBytes);
    if (n == 0)
        return nullptr;
#ifdef ARDEVO_MMAP
    const size_t o = LargeBlockSize(iOldBytes);
    // Both sizes round to the same pages, so the mapping already fits and stays where it is.
    if (n == o)
        return pBlock;
    // MREMAP_MAYMOVE lets the kernel move the pages when they cannot grow in place; the contents
    // come along without a copy.
    void *p = mremap(pBlock, o, n, MREMAP_MAYMOVE);
    if (p == MAP_FAILED)
        return nullptr;
    if (n > o)
        PreferHugePages(p, n);
    return p;
#else
    (void)iOldBytes;
    return std::realloc(pBlock, n);
#endif
}

void FreeLargeBlock(void *pBlock, size_t iBytes)
{
    if (!pBlock)
        return;
#ifdef ARDEVO_MMAP
    munmap(pBlock, LargeBlockSize(iBytes));
#else
    (void)iBytes;
    std::free(pBlock);
#endif
}

void AdviseHugePages(void *pBlock, size_t iBytes)
{
#if defined(ARDEVO_MMAP) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t HugePage = 2u << 20;
    if (!pBlock || iBytes < HUGE_PAGE_WORTH)
        return;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(pBlock);
    // Example: an 8 MiB block at 3 MiB ends at 11 MiB; first rounds up to 4 MiB, end down to 10
    // MiB, so 6 MiB get the advice.
    const uintptr_t first = (begin + HugePage - 1) / HugePage * HugePage;
    const uintptr_t end = (begin + iBytes) / HugePage * HugePage;
    if (end > first)
        madvise(reinterpret_cast<void *>(first), size_t(end - first), MADV_HUGEPAGE);
#else
    (void)pBlock;
    (void)iBytes;
#endif
}

void ReturnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
