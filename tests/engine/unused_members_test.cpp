// Members that nothing in the program calls or constructs, kept working: the delayed single click,
// the tinted overlay and the callback controls no question builds.
#include "engine/CIPAddressCtrlEx.h"
#include "engine/CListBoxEx.h"
#include "engine/CProgressCtrlEx.h"
#include "engine/CRichEditCtrlEx.h"
#include "engine/CSliderCtrlEx.h"
#include "engine/CTabCtrlEx.h"
#include "engine/CTransWnd.h"
#include "engine/CTreeCtrlEx.h"
#include "engine_fixture.h"
#include "platform/base/control_codes.h"

namespace unused_members_test {

using namespace enginetest;

// Log shared by the callbacks of these tests. It sits at namespace scope so that lambdas without
// captures can reach it, and a test clears it before the actions whose calls it compares.
std::vector<std::string> g_calls;

// Looks for the window by address in the question's control list, so it tells whether this very
// object was entered, not one like it.
bool Registered(const CFrameMgr* q, const plat::Window* w)
{
    return std::find(q->m_arrControls.begin(), q->m_arrControls.end(), w) != q->m_arrControls.end();
}

TEST_F(EngineTest, DelayedClickWaitsForTheDoubleClickTime)
{
    WriteFrames(2);
    g_question_log.mouse_hooks = true;
    ASSERT_TRUE(OpenQuestion());
    q->StartQuestion();
    // With this flag set, the press no longer runs its hook at once; the hook has to wait until a
    // second click can no longer follow.
    Frame(1)->m_bDelayClick = 1;
    uint64_t t0 = plat::now_ms();
    drv.click({ 100, 100 });
    EXPECT_TRUE(g_question_log.Events("ldown").empty());
    drv.advance(plat::double_click_time() + 100);
    auto downs = g_question_log.Events("ldown");
    ASSERT_EQ(downs.size(), 1u);
    // Time is counted from before the click. With a double-click time of 500 ms, the hook must be
    // stamped at t0 + 520, well inside the advance of at least 600.
    EXPECT_EQ(downs[0].time - t0, uint64_t(plat::double_click_time() + 20));
    // A double click drops the pending single click: only the double-click hook runs.
    g_question_log.events.clear();
    // The advance outlasts the delay again, so a single click still pending would have shown up in
    // the log by the time it is checked.
    drv.double_click({ 100, 100 }).advance(plat::double_click_time() + 100);
    EXPECT_TRUE(g_question_log.Events("ldown").empty());
    EXPECT_EQ(g_question_log.Events("ldbl").size(), 1u);
}

TEST_F(EngineTest, TintedOverlayRegistersTintsAndHidesOnAPress)
{
    WriteFrames(2);
    ASSERT_TRUE(OpenQuestion());
    q->StartQuestion();
    drv.run();
    // Sampled before the overlay exists, at a point inside the rectangle it will cover, so the
    // later comparison shows the tint and not a different spot.
    plat::Pixel below = plat::screen().pixel(150, 152);
    auto* trans = new CTransWnd(Frame(1));
    // Checked before Create: constructing the overlay with its frame is enough to enter it in the
    // question's list.
    EXPECT_TRUE(Registered(q, trans));
    ASSERT_TRUE(trans->Create({ 100, 100, 300, 200 }));
    EXPECT_EQ(plat::get_window_text(trans->hwnd()), "Trans");
    trans->m_pfnCallback = [] { return g_calls.push_back("callback"), 0; };
    g_calls.clear();
    drv.move({ 150, 152 }).advance(10);
    EXPECT_NE(plat::screen().pixel(150, 152), below) << "the copy below is shown tinted";
    // The press hides it and calls back; the release then goes to the frame below.
    drv.press().release().advance(10);
    EXPECT_FALSE(plat::is_window_visible(trans->hwnd()));
    EXPECT_EQ(g_calls, (std::vector<std::string> { "callback" }));
    // The handle is copied first because the object is gone after CloseQuestion and can't be asked
    // for it.
    plat::Hwnd h = trans->hwnd();
    CloseQuestion(); // the question destroys and deletes it
    EXPECT_FALSE(plat::is_window(h));
}

TEST_F(EngineTest, UnusedCallbackControlsFollowTheCommonScheme)
{
    WriteFrames(1);
    ASSERT_TRUE(OpenQuestion());
    q->StartQuestion();
    CFrame* f = Frame(1);
    g_calls.clear();
// A macro rather than a function, because the text lands inside the lambda body and nothing has to
// be captured. The comma expression logs the name, then returns 0.
#define CALLBACK_NAMED(text) [] { return g_calls.push_back(text), 0; }
    auto* list = new CListBoxEx();
    list->m_pfnOnSelChange = CALLBACK_NAMED("list sel");
    auto* rich = new CRichEditCtrlEx();
    rich->m_pfnOnChange = CALLBACK_NAMED("rich change");
    rich->m_pfnOnKillFocus = CALLBACK_NAMED("rich kill");
    rich->m_pfnOnUpdate = CALLBACK_NAMED("rich update");
    auto* slider = new CSliderCtrlEx();
    slider->m_pfnOnReleasedCapture = CALLBACK_NAMED("slider released");
    slider->m_pfnOnScroll = CALLBACK_NAMED("slider scroll");
    auto* tab = new CTabCtrlEx();
    tab->m_pfnOnSelChange = CALLBACK_NAMED("tab sel");
    auto* tree = new CTreeCtrlEx();
    tree->m_pfnOnSelChanged = CALLBACK_NAMED("tree sel");
#undef CALLBACK_NAMED
    auto* progress = new CProgressCtrlEx();
    auto* ip = new CIPAddressCtrlEx();
    CControlWnd* all[] = { list, rich, slider, tab, tree, progress, ip };
    int id = 20;
    for (CControlWnd* c : all) {
        // The seven controls get ids 20 to 26. They must differ, since the messages sent below
        // carry the id read back from the window.
        ASSERT_TRUE(c->Create(plat::WS_VISIBLE, { 10, 10, 50, 30 }, f, id++));
        EXPECT_TRUE(Registered(q, c));
        EXPECT_EQ(plat::get_font(c->hwnd()), g_pSharedFont);
    }

    // Notifications sent to the frame come back to the control that sent them.
    auto command = [&](CControlWnd* c, uint32_t code) {
        // The id goes in the low word and the notification code in the high word, with the
        // control's handle as the last parameter.
        plat::send_message(f->hwnd(), plat::WM_COMMAND, plat::make_long(uint32_t(plat::get_dlg_ctrl_id(c->hwnd())), code),
            intptr_t(c->hwnd()));
    };
    auto notify = [&](CControlWnd* c, uint32_t code) {
        // The header can live on the stack because send_message returns only after the frame has
        // handled it.
        plat::NotifyHeader hdr { c->hwnd(), uintptr_t(plat::get_dlg_ctrl_id(c->hwnd())), code };
        return plat::send_message(f->hwnd(), plat::WM_NOTIFY, hdr.id, intptr_t(&hdr));
    };
    // One message and the exact log it must leave; an empty list means that no callback may run.
    struct Case {
        std::function<void()> send;
        std::vector<std::string> calls;
    };
    // The slider's scroll callback answers WM_HSCROLL sent to the slider itself, while the thumb
    // notification through the frame returns 0 and calls nothing.
    const Case cases[] = {
        { [&] { command(list, CListBoxEx::LBN_SELCHANGE); }, { "list sel" } },
        { [&] { command(rich, plat::EN_CHANGE); }, { "rich change" } },
        { [&] { command(rich, plat::EN_KILLFOCUS); }, { "rich kill" } },
        { [&] { command(rich, plat::EN_UPDATE); }, { "rich update" } },
        { [&] { EXPECT_EQ(notify(slider, CSliderCtrlEx::NM_RELEASEDCAPTURE), 0); }, { "slider released" } },
        { [&] { EXPECT_EQ(notify(slider, CSliderCtrlEx::TRBN_THUMBPOSCHANGING), 0); }, {} },
        { [&] { plat::send_message(slider->hwnd(), plat::WM_HSCROLL, 0, 0); }, { "slider scroll" } },
        { [&] { notify(tab, CTabCtrlEx::TCN_SELCHANGE); }, { "tab sel" } },
        { [&] { notify(tree, CTreeCtrlEx::TVN_SELCHANGED); }, { "tree sel" } },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Cleared for each case, so a stray or repeated call is blamed on the message that caused
        // it.
        g_calls.clear();
        cases[i].send();
        EXPECT_EQ(g_calls, cases[i].calls) << "case " << i;
    }
    // Handles are gathered while the controls still exist; after closing, only these plain values
    // may be used.
    std::vector<plat::Hwnd> windows;
    for (CControlWnd* c : all)
        windows.push_back(c->hwnd());
    CloseQuestion();
    for (plat::Hwnd h : windows)
        EXPECT_FALSE(plat::is_window(h));
}

} // namespace unused_members_test
