// What a quick learner does while the program starts: a toolbar click the moment the main window
// shows (the splash may still be up) and digits typed into the list's start box right after the
// page shows reach their targets; a box raised at start-up stays until it is answered, and a stop
// signal while it is open ends the run in order.
#include "live_test.h"

#include <csignal>
#include <random>

namespace live {
namespace test_early_input {

class EarlyInputTest : public LiveTest {
protected:
    // The editor's picture below its title bar, where a question's marked places are drawn.
    bool HasMark(const Rect& main) { return find_step_mark(desk().grab({ main.x, main.y + 80, 800, 560 })).has_value(); }
};

// Question 1149's first step is a menu item: no marked place. The digits typed are read back by
// the question that starts: a lost digit starts another question (1049, 1014, ...), which shows a
// marked place.
TEST_F(EarlyInputTest, ToolbarClickAndStartBoxDigitsTheMomentTheyShowArrive)
{
    Start(1366, 768);
    auto main = WaitMainWindow();
    ASSERT_TRUE(main) << session->report("no main window");
    ASSERT_NO_FATAL_FAILURE(StartQuestion(*main, 1149, [&] { return !HasMark(main->rect); }));
}

TEST_F(EarlyInputTest, StartUpBoxStaysUntilAnsweredAndAStopEndsTheRunInOrder)
{
    Start(1366, 768, {}, [](const std::string& root) {
        std::mt19937 random(24);
        std::string junk(40000, '\0');
        for (char& c : junk)
            c = char(random());
        std::ofstream(root + "/oprecord.mdb", std::ios::binary) << junk;
    });
    auto isBox = [&](const WindowInfo& w) { return w.viewable && w.rect.w < 1017 && !IsSplash(w); };
    auto box = WaitDecorated(isBox, std::chrono::seconds(60));
    ASSERT_TRUE(box) << session->report("no box about the damaged database");
    // The splash goes at its tick; the box stays with nobody answering it, and the main window waits.
    EXPECT_TRUE(session->wait_windows([&](const std::vector<WindowInfo>& ws) {
        return std::none_of(ws.begin(), ws.end(), [&](const WindowInfo& w) { return w.viewable && IsSplash(w); });
    })) << session->report("the splash stayed");
    EXPECT_FALSE(WaitGone(*box, std::chrono::seconds(2))) << session->report("the box went by itself");
    EXPECT_FALSE(session->wait_window([](const WindowInfo& w) { return w.viewable && w.rect.w >= 1017; }, Ms(100)))
        << session->report("the main window showed under the box");

    // A stop (a logout) does not wait for the learner: the run ends in order, settings written.
    ASSERT_EQ(::kill(session->program().pid(), SIGTERM), 0);
    EXPECT_EQ(session->program().wait_exit(std::chrono::seconds(30)), std::optional<int>(0))
        << session->report("the program did not end in order on SIGTERM");
    std::ifstream cfg(session->root() + "/cfg.ini");
    std::string text((std::istreambuf_iterator<char>(cfg)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("NeedLogin"), std::string::npos) << "the settings were not written at the end";
}

} // namespace test_early_input
} // namespace live
