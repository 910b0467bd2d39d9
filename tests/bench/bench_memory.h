#pragma once
// The memory run (memory_bench.cpp): the benchmark program started again with this flag, the
// program folder and a file descriptor to write its figures to.
#include <string>

namespace bench {

inline constexpr const char* kMemoryRunFlag = "--qxv-memory-run";
int MemoryRun(const std::string& folder, int fd);

} // namespace bench
