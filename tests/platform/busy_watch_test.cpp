// The busy pointer falls due once the UI thread has been at work (away from its wait for input)
// for longer than a moment, is shown once, and goes when the thread waits again.
#include "platform/backend/busy_watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace busy_watch_test {

using plat::BusyWatch;
using Ms = std::chrono::milliseconds;

TEST(BusyWatch, DueAfterAMomentOfWorkAndTakenBackAtTheNextWait)
{
    const BusyWatch::Clock::time_point t0 {};
    BusyWatch w(t0);
    // Idle: never due, however long.
    EXPECT_FALSE(w.entering_wait());
    EXPECT_FALSE(w.due(t0 + Ms(5000)));
    // A click's short work: not due, and nothing to put back.
    w.leaving_wait(t0 + Ms(1000));
    EXPECT_FALSE(w.due(t0 + Ms(1000) + BusyWatch::kAfter - Ms(1)));
    EXPECT_FALSE(w.entering_wait());
    // Long work: due from the moment on, shown once.
    w.leaving_wait(t0 + Ms(2000));
    EXPECT_TRUE(w.due(t0 + Ms(2000) + BusyWatch::kAfter));
    w.shown();
    EXPECT_FALSE(w.due(t0 + Ms(4000)));
    // The wait after it puts the program's pointer back, once.
    EXPECT_TRUE(w.entering_wait());
    EXPECT_FALSE(w.entering_wait());
    // Work that starts again counts from its own start.
    w.leaving_wait(t0 + Ms(9000));
    EXPECT_FALSE(w.due(t0 + Ms(9100)));
}

// The watcher thread shows the busy pointer during long work and sleeps while the program waits;
// it ends when stopped, whether it sleeps for a due time or for the next work.
TEST(BusyWatch, TheWatcherShowsItDuringLongWorkOnly)
{
    BusyWatch w(BusyWatch::Clock::now());
    std::atomic<int> shown { 0 };
    w.entering_wait();
    std::thread watcher([&] { w.watch([&] { ++shown; }); });
    w.leaving_wait(BusyWatch::Clock::now());
    // The work goes on until the watcher has shown the pointer (it must, after the moment).
    while (shown.load() == 0)
        std::this_thread::yield();
    EXPECT_TRUE(w.entering_wait());
    EXPECT_EQ(shown.load(), 1);
    w.stop();
    watcher.join();
    EXPECT_EQ(shown.load(), 1);
}

} // namespace busy_watch_test
