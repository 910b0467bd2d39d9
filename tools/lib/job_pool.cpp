/*
 * Workers, the calling thread among them, draw job indexes from one atomic counter until it passes
 * the end of the list. A failing job does not stop the rest.
 */
#include "lib/job_pool.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace tool {

void run_jobs(std::vector<std::function<void()>> jobs, int threads)
{
    if (jobs.empty())
        return;
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min<int>(threads, int(jobs.size()));

    std::atomic<size_t> next { 0 };
    std::exception_ptr failure;
    std::mutex failure_lock;
    auto work = [&] {
        for (;;) {
            size_t i = next.fetch_add(1);
            if (i >= jobs.size())
                return;
            try {
                jobs[i]();
            } catch (...) {
                std::lock_guard lock(failure_lock);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: threads = 4 starts three.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto& t : pool)
        t.join();
    // Read without the lock, since the joins have ended the other writers.
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tool
