#pragma once
// The memory runs: the benchmark program started again in a fresh process with a run's flag, a
// program folder and a file descriptor to write its figures to, so that nothing of the
// benchmark process's own heap counts.
#include <string>
#include <vector>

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

// The history run (report_bench.cpp), for the live benchmark: writes `days` days of history into a
// copy of the template database of the generated folder `shared`, copies it to `db`, then times
// the study-time, activity and progress reports in this process on that history. It writes the
// median of five opens of each and the activity report's first open to the file descriptor, each
// as two figures: the time and the processor time of the UI thread (ms).
inline constexpr const char* kHistoryRunFlag = "--qxv-history-run";
int HistoryRun(const std::string& shared, int days, const std::string& db, int fd);
// Starts the main window on a program folder (in this process), opens the report menu, then each
// report of `ids` (1 study time, 2 activity, 3 progress) in turn; the time of each open (ms) goes
// to `ms`, the processor time of this thread to `cpu`, its page faults to `faults`. False when a
// report said something in a message box or its pane refused it.
bool OpenReports(const std::string& folder, const std::vector<int>& ids, std::vector<double>& ms,
    std::vector<double>* cpu = nullptr, std::vector<long>* faults = nullptr);
// The same from the command line, to profile one report: --qxv-report-opens FOLDER ID COUNT
// (prints the time, processor time and page faults of each open, then the peak RSS).
inline constexpr const char* kReportOpensFlag = "--qxv-report-opens";

} // namespace bench
