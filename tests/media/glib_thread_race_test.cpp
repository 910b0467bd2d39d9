// ThreadSanitizer's suppressions for GLib and GStreamer (tests/tsan.supp) cover only what happens
// inside those libraries: a race in the program's own code on one of their threads (the bus
// handler, the byte feed) is the program's, and `make tsan` must fail on it. This test plants one
// on a thread GLib starts; it runs only when asked, `QXV_PLANT_GLIB_RACE=1 make tsan`, and that run
// must fail with a data race report naming PlantedRaceWriter.
#include <gtest/gtest.h>

#include <glib.h>

#include <cstdlib>

namespace glib_thread_race_test {

int g_planted = 0;

gpointer PlantedRaceWriter(gpointer)
{
    g_planted += 1;
    return nullptr;
}

TEST(ThreadSanitizerSuppressions, APlantedRaceOnAGLibThreadIsReported)
{
    if (!std::getenv("QXV_PLANT_GLIB_RACE"))
        GTEST_SKIP() << "plants a data race for `make tsan` to find; QXV_PLANT_GLIB_RACE=1 runs it";
    GThread* thread = g_thread_new("planted-race", PlantedRaceWriter, nullptr);
    g_planted += 1; // not ordered with the thread's write
    g_thread_join(thread);
    EXPECT_GE(g_planted, 1);
}

} // namespace glib_thread_race_test
