// The clock service: virtual time for tests, calendar time of a time value, and the events and
// waits of worker threads measured in clock time.
#include "platform/base/clock.h"
#include "platform/runtime/driver.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <vector>

namespace clock_test {

using namespace plat;

TEST(Clock, VirtualTimeStartsAtTheChosenEpochAndMovesOnlyWhenTold)
{
    Driver drv(Size { 1280, 800 }, 1767225600); // 2026-01-01 00:00:00 UTC
    EXPECT_TRUE(clock_is_virtual());
    EXPECT_EQ(now_ms(), 0u);
    EXPECT_EQ(unix_time(), 1767225600);
    drv.advance(61500);
    EXPECT_EQ(tick_count(), 61500u);
    EXPECT_EQ(unix_time(), 1767225661);
    sleep_ms(500); // the UI thread sleeping lets the virtual time move on
    EXPECT_EQ(now_ms(), 62000u);

    // Local calendar time follows the zone.
    const char* old_tz = std::getenv("TZ");
    std::string saved = old_tz ? old_tz : "";
    struct Case {
        const char* tz;
        int64_t t;
        int year, mon, mday, hour, min, sec;
    };
    const Case cases[] = {
        { "UTC0", 1767225661, 2026, 0, 1, 0, 1, 1 },
        { "CST-8", 1767225661, 2026, 0, 1, 8, 1, 1 },
        { "CST-8", 1767196800 - 1, 2025, 11, 31, 23, 59, 59 }, // last second of 2025 in Beijing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz);
        setenv("TZ", c.tz, 1);
        tzset();
        std::tm tm = local_time(c.t);
        EXPECT_EQ((std::array<int, 6> { tm.tm_year + 1900, tm.tm_mon, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec }),
            (std::array<int, 6> { c.year, c.mon, c.mday, c.hour, c.min, c.sec }));
    }
    if (old_tz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(Clock, ManualAndAutoResetEvents)
{
    struct Case {
        const char* name;
        bool manual;
        bool initially;
        std::vector<bool> waits; // wait(0) results in a row
    };
    const Case cases[] = {
        { "manual, set", true, true, { true, true, true } },
        { "auto, set", false, true, { true, false, false } },
        { "manual, clear", true, false, { false, false } },
        { "auto, clear", false, false, { false } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Event e(c.manual, c.initially);
        std::vector<bool> got;
        for (size_t i = 0; i < c.waits.size(); ++i)
            got.push_back(e.wait(0));
        EXPECT_EQ(got, c.waits);
        e.set();
        EXPECT_TRUE(e.is_set());
        e.reset();
        EXPECT_FALSE(e.wait(0));
    }
    // wait_any names the first set event and consumes only that one.
    Event a(false), b(false), m(true);
    b.set();
    m.set();
    std::array<Event*, 3> all { &a, &b, &m };
    EXPECT_EQ(wait_any(all, 0), 1);
    EXPECT_EQ(wait_any(all, 0), 2);
    EXPECT_EQ(wait_any(all, 0), 2); // manual: still set
    EXPECT_EQ(wait_any({}, 0), -1);
}

TEST(Clock, WorkerWaitsOnEventsInClockTime)
{
    Driver drv;
    Event stop(true), work(false), done(false);
    std::vector<std::pair<int, uint64_t>> seen; // what the worker's waits gave, and when
    std::atomic<int> served { 0 };
    Worker worker([&] {
        std::array<Event*, 2> both { &stop, &work };
        for (;;) {
            int i = wait_any(both, 1000); // a time-out ticks once a second of clock time
            seen.push_back({ i, now_ms() });
            if (i == 0)
                break;
            if (i == 1) {
                ++served;
                done.set();
            }
        }
    });
    drv.advance(2500); // two time-outs
    work.set();
    EXPECT_TRUE(done.wait(kWaitForever)); // the UI thread waits for the worker's answer
    EXPECT_EQ(served.load(), 1);
    // Waiting on the UI thread lets the clock reach the worker's next time-out.
    EXPECT_FALSE(done.wait(1500));
    stop.set();
    worker.join();
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], (std::pair<int, uint64_t> { -1, 1000 }));
    EXPECT_EQ(seen[1], (std::pair<int, uint64_t> { -1, 2000 }));
    EXPECT_EQ(seen[2], (std::pair<int, uint64_t> { 1, 2500 }));
    EXPECT_EQ(seen[3], (std::pair<int, uint64_t> { -1, 3500 }));
    EXPECT_EQ(seen.back().first, 0);
}

} // namespace clock_test
