// The picture windows: mouse hooks, key routing to the question's key hook, painting with the
// blink phase, fitting, and popup placement.
#include "engine/CBkDialog.h"
#include "engine/CFigure.h"
#include "engine/CHelpDlg.h"
#include "engine_fixture.h"

namespace windows_test {

using namespace enginetest;

// A child window that records the key messages it is given.
class KeyProbe : public plat::Window {
public:
    std::vector<std::pair<uint32_t, uintptr_t>> keys;
    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        if (msg >= plat::WM_KEYFIRST && msg <= plat::WM_KEYLAST)
            keys.push_back({ msg, wp });
        return plat::Window::window_proc(msg, wp, lp);
    }
    bool Got(uint32_t msg, uintptr_t vk) const
    {
        return std::find(keys.begin(), keys.end(), std::pair { msg, vk }) != keys.end();
    }
    plat::Hwnd Make(plat::Hwnd parent, plat::Rect rc)
    {
        return qxvtest::make_window(this, parent, rc, plat::WS_CHILD | plat::WS_VISIBLE);
    }
};

plat::Pixel At(int x, int y)
{
    return plat::screen().pixel(x, y);
}

TEST_F(EngineTest, KeyDownsReachTheKeyHookOncePerPressWhicheverWindowHasTheFocus)
{
    WriteFrames(2, { 1, 0 });
    ASSERT_TRUE(OpenQuestion());
    q->StartQuestion();
    KeyProbe inFrame, inPane;
    plat::Hwnd field = inFrame.Make(Frame(1)->hwnd(), { 10, 10, 50, 30 });
    // A menu pane: a picture window inside the frame, with a control of its own.
    auto* pane = new CBkDialog(Frame(1));
    ASSERT_TRUE(pane->Create(129, Frame(1)));
    plat::show_window(pane->hwnd(), plat::SW_SHOW);
    plat::Hwnd paneField = inPane.Make(pane->hwnd(), { 5, 5, 40, 20 });

    struct Case {
        const char* where;
        plat::Hwnd focus;
        KeyProbe* probe;
    };
    const Case cases[] = { { "frame's control", field, &inFrame }, { "pane's control", paneField, &inPane },
        { "frame itself", Frame(1)->hwnd(), nullptr } };
    for (const auto& c : cases) {
        plat::set_focus(c.focus);
        g_question_log.keys.clear();
        if (c.probe)
            c.probe->keys.clear();
        drv.key('A').key(plat::VK_RETURN).key(plat::VK_ESCAPE).key(plat::VK_F1);
        EXPECT_EQ(g_question_log.keys, (std::vector<int> { 'A', 13, 27, int(plat::VK_F1) })) << c.where;
        if (c.probe) {
            EXPECT_TRUE(c.probe->Got(plat::WM_KEYDOWN, 'A')) << c.where;
            EXPECT_FALSE(c.probe->Got(plat::WM_KEYDOWN, plat::VK_RETURN)) << c.where << ": Enter stops at the frame";
            EXPECT_FALSE(c.probe->Got(plat::WM_KEYDOWN, plat::VK_ESCAPE)) << c.where;
        }
        // Alt with a key: the hook once, and no further.
        g_question_log.keys.clear();
        if (c.probe)
            c.probe->keys.clear();
        drv.chord({ plat::VK_MENU, 'F' });
        EXPECT_EQ(std::count(g_question_log.keys.begin(), g_question_log.keys.end(), 'F'), 1) << c.where;
        if (c.probe) {
            EXPECT_FALSE(c.probe->Got(plat::WM_SYSKEYDOWN, 'F')) << c.where;
        }
    }
    EXPECT_TRUE(plat::is_window_visible(Frame(1)->hwnd()));
    EXPECT_TRUE(plat::is_window_visible(pane->hwnd()));

    // The hint window: Enter and Esc reach the hook once and close nothing.
    q->m_bAutoHelp = 1;
    q->GoToFrame(2);
    q->GoToFrame(1);
    CHelpDlg* help = Frame(1)->m_pHelpDlg;
    ASSERT_NE(help, nullptr);
    plat::set_focus(help->m_wndBrowser.hwnd());
    g_question_log.keys.clear();
    drv.key(plat::VK_RETURN).key(plat::VK_ESCAPE);
    EXPECT_EQ(g_question_log.keys, (std::vector<int> { 13, 27 }));
    EXPECT_TRUE(plat::is_window_visible(help->hwnd()));
}

TEST_F(EngineTest, MouseHooksRunBeforeTheDefaultAndOnlyWhenSet)
{
    WriteFrames(2);
    g_question_log.mouse_hooks = true;
    ASSERT_TRUE(OpenQuestion());
    q->StartQuestion();
    Frame(1)->m_pfnRButtonUpHook = nullptr;
    drv.click({ 30, 42 }).right_click({ 60, 82 }).double_click({ 30, 42 });
    std::vector<std::string> kinds;
    for (auto& e : g_question_log.events)
        kinds.push_back(e.what);
    EXPECT_EQ(kinds, (std::vector<std::string> { "ldown", "lup", "rdown", "ldown", "lup", "ldbl", "lup" }));
    EXPECT_EQ(g_question_log.events[0].pt, (plat::Point { 30, 40 }));
    EXPECT_EQ(g_question_log.events[2].pt, (plat::Point { 60, 80 }));
}

TEST_F(EngineTest, BlinkStepsShowAndHideEveryOutline)
{
    WriteFrames(2, { 1, 0 }, "focus_1=<(255,0,0),4,100,100,200,150><(0,0,255),6,300,300,400,300,400,400>\r\n");
    ASSERT_TRUE(OpenQuestion());
    q->StartQuestion();
    drv.run();
    CFrame* f = Frame(1);
    plat::Pixel picture = At(150, 102);
    // On: both outlines, the rectangle's pen reaching one pixel outside it; off: the picture again,
    // the polyline included.
    f->OnTimer(IDT_BLINK);
    drv.run();
    EXPECT_EQ(f->m_bBlinkOn, 1);
    EXPECT_EQ(At(150, 102), plat::argb(255, 0, 0));
    EXPECT_EQ(At(150, 101), plat::argb(255, 0, 0)) << "the pen's outer pixel";
    EXPECT_EQ(At(350, 302), plat::argb(0, 0, 255));
    EXPECT_EQ(At(400, 352), plat::argb(0, 0, 255));
    f->OnTimer(IDT_BLINK);
    drv.run();
    EXPECT_EQ(f->m_bBlinkOn, 0);
    EXPECT_EQ(At(150, 102), picture);
    EXPECT_EQ(At(150, 101), picture);
    EXPECT_EQ(At(350, 302), picture);
    EXPECT_EQ(At(400, 352), picture);
    // Any timer id other than the delayed click blinks the frame.
    f->OnTimer(7);
    EXPECT_EQ(f->m_bBlinkOn, 1);
}

TEST_F(EngineTest, PictureDialogPaintsPicturesAndFits)
{
    WriteFrames(1);
    ASSERT_TRUE(OpenQuestion());
    auto* dlg = new CBkDialog(static_cast<plat::Window*>(nullptr));
    ASSERT_TRUE(dlg->Create(129, &player));
    auto* other = new CBkDialog(static_cast<plat::Window*>(nullptr));
    ASSERT_TRUE(other->Create(129, &player));
    plat::show_window(dlg->hwnd(), plat::SW_SHOW);
    plat::show_window(other->hwnd(), plat::SW_SHOW);
    // Without a background: the default erase, outlines over it while the phase is on; fitting
    // changes nothing.
    plat::Rect before = plat::get_window_rect(dlg->hwnd());
    auto children = plat::get_children(player.hwnd());
    dlg->FitToBkBitmap();
    EXPECT_EQ(plat::get_window_rect(dlg->hwnd()), before);
    EXPECT_EQ(plat::get_children(player.hwnd()), children);
    auto* fig = new CFigure(10, 10, 50, 40, plat::rgb(0, 255, 0));
    dlg->m_arrFigures.push_back(fig);
    dlg->m_bBlinkOn = 1;
    plat::invalidate_rect(dlg->hwnd(), nullptr, true);
    drv.run();
    EXPECT_EQ(At(30, 10), plat::argb(0, 255, 0));
    EXPECT_EQ(At(100, 100), plat::to_pixel(plat::kColor3DFace));
    // Pictures: the background at (0, 0) whatever position is given, the overlay at its own.
    auto bk = std::make_shared<plat::Image>(plat::Surface(200, 100, plat::argb(10, 20, 30)));
    auto over = std::make_shared<plat::Image>(plat::Surface(20, 10, plat::argb(200, 0, 200)));
    dlg->m_bBlinkOn = 0;
    dlg->SetBkBitmap(bk, 1, 1, 50, 50);
    dlg->SetOverlayBitmap(over, 100, 60, 1);
    dlg->FitToBkBitmap();
    drv.run();
    EXPECT_EQ(plat::get_window_rect(dlg->hwnd()).size(), (plat::Size { 200, 100 }));
    EXPECT_EQ(plat::get_children(player.hwnd()).front(), dlg->hwnd()) << "fitting raises the window";
    EXPECT_EQ(At(0, 0), plat::argb(10, 20, 30));
    EXPECT_EQ(At(105, 65), plat::argb(200, 0, 200));
    EXPECT_EQ(At(99, 65), plat::argb(10, 20, 30));
    // The pictures stay valid for their other holders when the dialog goes.
    std::weak_ptr<const plat::Image> weak = bk;
    bk.reset();
    CloseQuestion();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(over->width(), 20);
}

TEST_F(EngineTest, RepositionChildrenPlacesRelativeThenAbsolute)
{
    WriteFrames(1);
    ASSERT_TRUE(OpenQuestion());
    CFrame* f = Frame(1);
    f->RepositionChildren(); // empty lists: nothing
    auto* a = new CBkDialog(static_cast<plat::Window*>(nullptr));
    a->Create(129, f);
    auto* b = new CBkDialog(static_cast<plat::Window*>(nullptr));
    b->Create(130, f); // a popup: placed on the screen
    plat::Size sizeA = plat::get_window_rect(a->hwnd()).size();
    f->AddPopupRelative(a, 5, 6);
    f->AddPopupAbsolute(a, 70, 80);
    f->AddPopupRelative(b, 15, 16);
    plat::set_window_pos(f->hwnd(), plat::HWND_TOP, 100, 50, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOZORDER);
    f->RepositionChildren();
    EXPECT_EQ(plat::get_window_rect(a->hwnd()).top_left(), (plat::Point { 100 + 70, 50 + 80 }));
    EXPECT_EQ(plat::get_window_rect(a->hwnd()).size(), sizeA);
    EXPECT_EQ(plat::get_window_rect(b->hwnd()).top_left(), (plat::Point { 115, 66 }));
}

} // namespace windows_test
