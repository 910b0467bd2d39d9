#pragma once
// Runs independent jobs on a few threads. Each job writes only its own output, so the result does
// not depend on which thread ran what or in which order.
#include <functional>
#include <vector>

namespace tool {

// Runs every job once; returns when all are done. threads <= 0 means one per core. The first
// exception a job throws is rethrown here after the others have finished.
void run_jobs(std::vector<std::function<void()>> jobs, int threads = 0);

} // namespace tool
