// The demonstration replay on the virtual clock: the ring and its timing, clicks at the corrected
// point, double clicks, keys, Goto and SetText, a nested loop inside a step, the ending, and the
// replay's liveness when the question or the player goes.
#include "engine/CDemoReplay.h"
#include "engine/CRecEvent.h"
#include "engine_fixture.h"
#include "platform/popups/menu.h"

namespace demo_test {

using namespace enginetest;

std::vector<uintptr_t> Radii(const TestPlayer& player)
{
    std::vector<uintptr_t> out;
    for (auto& p : player.Of(WM_DEMO_CIRCLE))
        out.push_back(p.wp);
    return out;
}

TEST_F(EngineTest, DemoClickShowsTheRingThenPressesAtTheCorrectedPoint)
{
    WriteFrames(2, {}, {}, "MoveTo 100,200\r\nLeftClick 7\r\n");
    player.handle_demo = true;
    g_question_log.mouse_hooks = true;
    // While the largest circle shows, the ring window holds only that circle.
    plat::Rect ringRect;
    bool onlyLargest = false;
    player.on_message = [&](uint32_t msg, uintptr_t wp, intptr_t) {
        if (msg != WM_DEMO_CIRCLE || wp != 19)
            return;
        plat::Hwnd ring = player.ring.GetRingWnd();
        ringRect = plat::get_window_rect(ring);
        const plat::Surface* s = plat::window_surface(ring);
        onlyLargest = s && s->pixel(20 - 19, 20) == plat::argb(255, 0, 0) && s->pixel(20 - 15, 20) != plat::argb(255, 0, 0)
            && s->pixel(20 - 5, 20) != plat::argb(255, 0, 0);
    };
    ASSERT_TRUE(StartDemo());
    EXPECT_EQ(g_nModuleCode, 14);
    EXPECT_EQ(CDemoReplay::Current()->GetOrigin(), (plat::Point { -1, 2 - 6 }));
    drv.advance(3000);

    auto circles = player.Of(WM_DEMO_CIRCLE);
    ASSERT_EQ(Radii(player), (std::vector<uintptr_t> { 5, 15, 19 }));
    EXPECT_EQ(circles[1].time - circles[0].time, 100u);
    EXPECT_EQ(circles[2].time - circles[1].time, 100u);
    ASSERT_EQ(player.Of(WM_DEMO_CIRCLE_END).size(), 1u);
    EXPECT_EQ(player.Of(WM_DEMO_CIRCLE_END)[0].time - circles[2].time, 100u);
    EXPECT_TRUE(onlyLargest);
    // The ring is centred on the cursor: frame client (99, 194), half size 20.
    EXPECT_EQ(ringRect, (plat::Rect { 79, 174 + 2, 119, 214 + 2 }));
    EXPECT_EQ(player.ring.GetRingWnd(), plat::kNoWindow);

    auto downs = g_question_log.Events("ldown");
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].pt, (plat::Point { 99, 194 }));
    EXPECT_EQ(downs[0].time - circles[0].time, 300u);
    ASSERT_EQ(g_question_log.Events("lup").size(), 1u);
    // The end message, 1000 ms after the last step.
    auto ends = player.Of(WM_EXER_LOADTM);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].lp, 1);
    EXPECT_EQ(ends[0].time - downs[0].time, 1000u);
    EXPECT_EQ(player.Of(WM_DEMO_GOTOFRAME).front().wp, 1u);
    EXPECT_EQ(CDemoReplay::Current(), nullptr);
}

TEST_F(EngineTest, DemoMouseStepsRingsAndDoubleClicks)
{
    WriteFrames(2, {}, {},
        "MoveTo 10,10\r\nLeftClick 0\r\nLeftClick 0\r\nDelay 600\r\nLeftDoubleClick 0\r\nDelay 600\r\n"
        "RightClick 0\r\nDelay 600\r\nRightDown 0\r\nRightUp 0\r\nLeftDown 0\r\nLeftUp 0\r\n");
    player.handle_demo = true;
    g_question_log.mouse_hooks = true;
    ASSERT_TRUE(StartDemo());
    drv.advance(10000);
    std::vector<std::string> kinds;
    for (auto& e : g_question_log.events)
        kinds.push_back(e.what);
    // Two clicks on one spot within the double-click time make a double click; so does the
    // double-click step; a right click has no ring, a right-button press does.
    EXPECT_EQ(kinds, (std::vector<std::string> { "ldown", "lup", "ldbl", "lup", "ldown", "lup", "ldbl", "lup", "rdown",
                         "rup", "rdown", "rup", "ldown", "lup" }));
    EXPECT_EQ(Radii(player).size(), 3u * 5u);
    EXPECT_EQ(player.Of(WM_DEMO_CIRCLE_END).size(), 5u);
    // The ring comes 300 ms before the right-button press and never before the right click.
    auto rdowns = g_question_log.Events("rdown");
    auto circles = player.Of(WM_DEMO_CIRCLE);
    EXPECT_EQ(rdowns[1].time - circles[9].time, 300u);
    EXPECT_LT(circles[8].time, rdowns[0].time);
    EXPECT_GT(circles[9].time, rdowns[0].time);
    // The second half of the double-click step comes 10 ms after the first.
    auto dbl = g_question_log.Events("ldbl");
    auto ldowns = g_question_log.Events("ldown");
    EXPECT_EQ(dbl[1].time - ldowns[1].time, 10u);
    EXPECT_EQ(player.Of(WM_EXER_LOADTM).size(), 1u);
}

TEST_F(EngineTest, DemoKeysGotoAndTextGoThroughThePlayer)
{
    WriteFrames(3, {}, {},
        "KeyDown \"Ctrl\",29\r\nKeyDown \"a\",30\r\nGoto 2\r\nInputFocus \"图层 1\"\r\nGoto 0\r\nGoto 99\r\n");
    player.handle_demo = true;
    static plat::Window s_field;
    g_question_log.on_setup = [](CFrameMgr*, int n, CFrame* f) {
        if (n == 2) {
            qxvtest::make_window(&s_field, f->hwnd(), { 10, 10, 60, 30 }, plat::WS_CHILD | plat::WS_VISIBLE);
            plat::set_focus(s_field.hwnd());
        }
    };
    ASSERT_TRUE(StartDemo());
    plat::set_focus(Frame(1)->hwnd());
    drv.advance(5000);
    // The key hook saw both keys once; neither stays down after the end.
    EXPECT_EQ(g_question_log.keys, (std::vector<int> { 17, 97 }));
    EXPECT_FALSE(plat::get_key_state(17) & 0x8000);
    EXPECT_FALSE(plat::get_key_state(97) & 0x8000);
    // Goto 2, the text into the focused window, Goto 0 (the next frame), Goto 99 ignored. The
    // demonstration reached the last frame: the mode is off and nothing was recorded.
    EXPECT_EQ(plat::get_window_text(s_field.hwnd()), "图层 1");
    EXPECT_EQ(q->m_nCurFrame, 3);
    EXPECT_EQ(q->m_bDemo, 0);
    EXPECT_EQ(player.Of(WM_EXER_LOADTM).size(), 1u);
    EXPECT_EQ(player.Of(WM_EXER_LOADTM)[0].lp, 1);
    // Each text can be taken once.
    auto texts = player.Of(WM_DEMO_SETTEXT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FALSE(CDemoReplay::TakeText(texts[0].wp));
    s_field.destroy_window();
}

TEST_F(EngineTest, DemoEndsSafelyWhenTheQuestionIsReloadedMidReplay)
{
    WriteFrames(2, {}, {}, "Delay 200\r\nMoveTo 50,50\r\nLeftClick 0\r\nLeftClick 0\r\n");
    player.handle_demo = true;
    g_question_log.mouse_hooks = true;
    ASSERT_TRUE(StartDemo());
    CTM* tm = AddRecord();
    tm->m_nStatus = 5;
    // Reload during the first ring: the ring window goes with the old frame.
    player.on_message = [&](uint32_t msg, uintptr_t wp, intptr_t) {
        if (msg == WM_DEMO_CIRCLE && wp == 15) {
            OpenQuestion();
            q->m_bExam = 1;
            q->StartQuestion();
        }
    };
    drv.advance(5000);
    EXPECT_TRUE(g_question_log.Events("ldown").empty());
    EXPECT_EQ(Radii(player), (std::vector<uintptr_t> { 5, 15 }));
    // The ending still comes, chosen by the question live now.
    EXPECT_EQ(player.Of(WM_TEST_LOADTM).size(), 1u);
    EXPECT_TRUE(player.Of(WM_EXER_LOADTM).empty());
    EXPECT_EQ(CDemoReplay::Current(), nullptr);
}

TEST_F(EngineTest, DemoChoosesFromAPopupMenuThatAStepOpened)
{
    // The right-button hook opens a popup menu at (300, 300) of the frame, as the questions do; the
    // replay goes on inside the menu's loop, moves onto the first item and clicks it.
    WriteFrames(2, {}, {}, "MoveTo 11,16\r\nRightDown 0\r\nMoveTo 321,316\r\nLeftClick 0\r\nRightUp 0\r\n");
    player.handle_demo = true;
    static uint32_t s_chosen;
    static int s_depthInside;
    s_chosen = 0;
    s_depthInside = 0;
    g_question_log.on_setup = [](CFrameMgr*, int n, CFrame* f) {
        if (n != 1)
            return;
        f->m_pfnRButtonDownHook = [] {
            plat::Menu menu { plat::Menu::item(32771, "复制"), plat::Menu::item(32772, "粘贴") };
            plat::Point at = plat::client_to_screen(g_pCurrentFrame->hwnd(), { 300, 300 });
            s_depthInside = plat::loop_depth();
            s_chosen = plat::track_popup_menu(menu, plat::TPM_RIGHTBUTTON | plat::TPM_NONOTIFY | plat::TPM_RETURNCMD, at.x,
                at.y + 1, g_pCurrentFrame->hwnd());
            if (s_chosen == 32771)
                CFrameMgr::AdvanceCurrentQuestion();
            return 0;
        };
    };
    ASSERT_TRUE(StartDemo());
    drv.advance(5000);
    EXPECT_EQ(s_chosen, 32771u);
    EXPECT_GT(s_depthInside, 0);
    EXPECT_TRUE(plat::open_popup_menus().empty());
    EXPECT_EQ(q->m_nCurFrame, 2);
    EXPECT_EQ(player.Of(WM_EXER_LOADTM).size(), 1u);
    EXPECT_EQ(Radii(player).size(), 6u);
}

TEST_F(EngineTest, DemoWithoutFramesOrScriptEndsAtOnce)
{
    // A question without frames: the go-to, then the end 1000 ms later.
    ASSERT_TRUE(StartDemo());
    EXPECT_EQ(q->m_nFrameCount, 0);
    uint64_t t0 = plat::now_ms();
    drv.advance(3000);
    ASSERT_EQ(player.Of(WM_DEMO_GOTOFRAME).size(), 1u);
    ASSERT_EQ(player.Of(WM_EXER_LOADTM).size(), 1u);
    EXPECT_EQ(player.Of(WM_EXER_LOADTM)[0].time - t0, 1000u);

    // Frames but no script; a negative delay waits nothing.
    player.posted.clear();
    WriteFrames(1);
    ASSERT_TRUE(StartDemo());
    EXPECT_TRUE(q->m_arrDemoEvents.empty());
    drv.advance(3000);
    EXPECT_EQ(player.Of(WM_EXER_LOADTM).size(), 1u);
    player.posted.clear();
    // (The pack reader writes the script in text mode: LF in the pack, CR LF on disk.)
    WriteFrames(2, {}, {}, "Delay -5\nRemark: step two\n");
    plat::clear_message_box_log();
    ASSERT_TRUE(StartDemo());
    EXPECT_EQ(Boxes(), (std::vector<std::string> { "step two\r\n" }));
    t0 = plat::now_ms();
    drv.advance(3000);
    ASSERT_EQ(player.Of(WM_EXER_LOADTM).size(), 1u);
    EXPECT_LE(player.Of(WM_EXER_LOADTM)[0].time - t0, 1000u + 20u);
}

TEST_F(EngineTest, OneReplayAtATimeAndThePlayerTakesItsReplayAlong)
{
    WriteFrames(2, {}, {}, "Delay 500\r\nGoto 2\r\n");
    player.handle_demo = true;
    CDemoReplay* first = StartDemo();
    ASSERT_TRUE(first);
    drv.advance(100);
    CDemoReplay* second = StartDemo();
    ASSERT_TRUE(second);
    EXPECT_EQ(CDemoReplay::Current(), second);
    drv.advance(5000);
    EXPECT_EQ(player.Of(WM_EXER_LOADTM).size(), 1u) << "the cancelled replay sends no end message";

    StartDemo();
    drv.advance(100);
    player.destroy_window();
    EXPECT_EQ(CDemoReplay::Current(), nullptr);
    drv.advance(5000);
}

TEST_F(EngineTest, DemoTextOutlivesTheQuestionItWasReadFrom)
{
    // The player handles the text only after the question (and its steps) went: the message
    // carries its own copy, never a pointer into the steps.
    WriteFrames(2, {}, {}, "InputFocus \"第一层\"\r\nDelay 50\r\n");
    std::optional<std::string> taken;
    player.on_message = [&](uint32_t msg, uintptr_t wp, intptr_t) {
        if (msg == WM_DEMO_SETTEXT) {
            CloseQuestion();
            taken = CDemoReplay::TakeText(wp);
        }
    };
    ASSERT_TRUE(StartDemo());
    drv.advance(3000);
    EXPECT_EQ(taken, std::optional<std::string>("第一层"));
    EXPECT_EQ(g_pCurrentQuestion, nullptr);
    // The replay noticed at its next step and ended with the exercise player's end message.
    EXPECT_EQ(player.Count(WM_EXER_LOADTM), 1u);
    EXPECT_EQ(CDemoReplay::Current(), nullptr);
}

} // namespace demo_test
