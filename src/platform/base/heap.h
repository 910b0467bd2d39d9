#pragma once
// Large work on the heap (a study report of years of history builds hundreds of megabytes of
// strings and elements) pays the kernel a page fault for each 4 KiB it touches for the first
// time. On a virtual machine that keeps shadow page tables such a fault costs tens of
// microseconds, and the faults of a report's first open cost more than its database reads. The
// heap is therefore asked to grow in large steps, to keep large blocks inside itself (where a
// block freed is reused without new faults), and its pages are marked for transparent huge pages
// (one fault per 2 MiB) where the kernel offers them.
#include <cstddef>

namespace plat {

// Once the heap is prepared, blocks below this size come from it; larger ones are mapped apart
// (and given back to the system when freed).
inline constexpr size_t kHeapBlockLimit = size_t(32) << 20;

// Marks the heap for huge pages as far as it reaches now; the first call also sets the growth
// and block rules. Cheap when the heap has not grown since the last call: call it before and
// during work that allocates much. Main thread only (its allocations come from this heap).
void prepare_heap_for_large_work();

// Prepares the heap, makes sure its free top holds `bytes`, and has a thread of its own fault
// those pages in meanwhile (without writing them): memory fresh from the system costs the most
// on its first touch, and large work that follows soon (the learner opened the report menu)
// then finds it ready. At most about 50 MB; nothing while an earlier warm-up still runs. Main
// thread only.
void warm_heap_for_large_work(size_t bytes);
// True while a warm-up's thread runs (the benchmarks wait for it as a learner's pause would).
bool heap_warm_up_running();

} // namespace plat
