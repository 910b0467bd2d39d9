// Ending the run from outside the program: a stop signal and the window manager's close.
#include "live_test.h"

#include <csignal>
#include <fstream>
#include <sstream>

namespace live {
namespace test_close {

class CloseTest : public LiveTest {
protected:
    // Waits for the home page, asks the program to end, and expects it to end by itself with
    // status 0 and its settings written.
    void ExpectEndsInOrder(const std::function<void(const WindowInfo& main)>& ask)
    {
        auto main = WaitMainWindow();
        ASSERT_TRUE(main) << session->report("no main window");
        // The home page is up once the main window's drawn frame is on the screen.
        ASSERT_TRUE(session->wait_pixels({ 0, 0, desk().width(), desk().height() },
            [](const Image& img) { return find_frame_band(img).has_value(); }, std::chrono::seconds(30)))
            << session->report("the main window's frame was never painted");
        ask(*main);
        auto status = session->program().wait_exit(std::chrono::seconds(30));
        ASSERT_TRUE(status) << session->report("the program did not end");
        EXPECT_EQ(*status, 0);
        std::ifstream f(session->root() + "/cfg.ini");
        std::stringstream cfg;
        cfg << f.rdbuf();
        for (const char* key : { "AutoNext", "AutoHelp", "NeedLogin", "ShowHelp" })
            EXPECT_NE(cfg.str().find(key), std::string::npos) << key << " missing from cfg.ini:\n" << cfg.str();
    }
};

TEST_F(CloseTest, StopSignalEndsTheRunInOrder)
{
    Start(1366, 768);
    ExpectEndsInOrder([&](const WindowInfo&) { kill(session->program().pid(), SIGTERM); });
}

TEST_F(CloseTest, WindowManagerCloseOutsideAnExamEndsTheRunInOrder)
{
    Start(1366, 768);
    ExpectEndsInOrder([&](const WindowInfo& main) { desk().request_close(main.client); });
}

} // namespace test_close
} // namespace live
