#pragma once
// The memory run (memory_bench.cpp): the benchmark program started again with this flag, the
// program folder and a file descriptor to write its figures to.
#include <string>

namespace bench {

inline constexpr const char* kMemoryRunFlag = "--qxv-memory-run";
int MemoryRun(const std::string& folder, int fd);

// The report run (report_bench.cpp): the main window on a history's program folder with the
// activity report open; it writes its peak memory and the page's size to the file descriptor.
inline constexpr const char* kReportRunFlag = "--qxv-report-run";
int ReportRun(const std::string& folder, int fd);

} // namespace bench
