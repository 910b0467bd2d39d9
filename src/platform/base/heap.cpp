#include "platform/base/heap.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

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

} // namespace plat
