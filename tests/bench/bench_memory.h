#pragma once
// The memory runs: the benchmark program started again in a fresh process with a run's flag, a
// program folder and a file descriptor to write its figures to, so that nothing of the
// benchmark process's own heap counts.
#include <string>

namespace bench {

// A field of /proc/self/status in kB (VmHWM: the peak resident size), or -1.
long StatusKb(const char* field);
// Starts this program again with `flag` and `folder`, and answers what the run wrote, once it has
// ended (empty when it could not be started).
std::string RunFreshProcess(const char* flag, const std::string& folder);

// The memory run (memory_bench.cpp).

inline constexpr const char* kMemoryRunFlag = "--qxv-memory-run";
int MemoryRun(const std::string& folder, int fd);

// The report run (report_bench.cpp): the main window on a history's program folder with the
// activity report open; it writes its peak memory and the page's size to the file descriptor.
inline constexpr const char* kReportRunFlag = "--qxv-report-run";
int ReportRun(const std::string& folder, int fd);

} // namespace bench
