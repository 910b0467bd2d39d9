#include "platform/base/heap.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace plat {

namespace {

constexpr uintptr_t kPage = 4096;
// The heap grows by this much beyond a request, so that it seldom grows unmarked between calls.
constexpr int kGrowthBytes = 64 << 20;

bool g_bRulesSet = false;
uintptr_t g_heapStart = 0;
uintptr_t g_markedEnd = 0;

// Where the heap begins (start_brk, field 47 of /proc/self/stat), or 0.
uintptr_t HeapStart()
{
    std::FILE* f = std::fopen("/proc/self/stat", "re");
    if (!f)
        return 0;
    char buf[1024];
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = '\0';
    // The fields after the command name, which may hold blanks and parentheses itself.
    const char* p = std::strrchr(buf, ')');
    if (!p)
        return 0;
    unsigned long long value = 0;
    for (int field = 2; field < 47 && p; ++field)
        p = std::strchr(p + 1, ' ');
    if (!p || std::sscanf(p + 1, "%llu", &value) != 1)
        return 0;
    return uintptr_t(value);
}

} // namespace

void prepare_heap_for_large_work()
{
    if (!g_bRulesSet) {
        g_bRulesSet = true;
        mallopt(M_MMAP_THRESHOLD, int(kHeapBlockLimit)); // the largest the allocator takes
        mallopt(M_TOP_PAD, kGrowthBytes);
        g_heapStart = (HeapStart() + kPage - 1) & ~(kPage - 1);
    }
    const uintptr_t end = uintptr_t(sbrk(0));
    if (end == uintptr_t(-1) || end <= g_markedEnd)
        return;
    const uintptr_t from = g_heapStart && g_heapStart < end ? g_heapStart : g_markedEnd;
    if (from && end > from)
        ::madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
    g_markedEnd = end;
}

namespace {
std::atomic<bool> s_bWarming { false };
}

bool heap_warm_up_running()
{
    return s_bWarming;
}

void warm_heap_for_large_work(size_t bytes)
{
    // Below the growth step, so that freeing the room does not hand it back to the system, and no
    // more than the largest work takes from the heap: a report of many years of history has its
    // text mapped apart, and its tree and layout take about 50 MB at 10,000 days (room readied and
    // never used is memory held for nothing).
    constexpr size_t kMostBytes = size_t(52) << 20;
    constexpr size_t kPiece = kHeapBlockLimit - (size_t(2) << 20);
    prepare_heap_for_large_work();
    bytes = std::min(bytes, kMostBytes);
    if (bytes < kPage || s_bWarming.exchange(true))
        return;
    // The room is taken from the heap in pieces it keeps (the first piece comes from its free top
    // unless a free block is as large) and given back at once: the pieces' pages are where the
    // allocations of the work will go.
    std::vector<std::pair<uintptr_t, size_t>> ranges;
    std::vector<void*> pieces;
    for (size_t left = bytes; left > 0;) {
        size_t n = std::min(left, kPiece);
        void* p = std::malloc(n);
        if (!p)
            break;
        pieces.push_back(p);
        uintptr_t from = (uintptr_t(p) + kPage - 1) & ~(kPage - 1);
        uintptr_t to = (uintptr_t(p) + n) & ~(kPage - 1);
        if (to > from)
            ranges.emplace_back(from, to - from);
        left -= n;
    }
    prepare_heap_for_large_work();
    for (void* p : pieces)
        std::free(p);
    // MADV_POPULATE_WRITE faults pages in as a write would, without changing what they hold, so
    // the heap may hand them out meanwhile. Kernels before 5.14 refuse it: nothing is done then.
    std::thread([ranges = std::move(ranges)] {
        for (const auto& [from, size] : ranges)
            ::madvise(reinterpret_cast<void*>(from), size, MADV_POPULATE_WRITE);
        s_bWarming = false;
    }).detach();
}

} // namespace plat
