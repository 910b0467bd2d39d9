// The callback controls: each callback after the control's own change, the shared font, the
// colours, registration with the question, and the scroll bar's steps.
#include "engine/CButtonEx.h"
#include "engine/CComboBox_Ex.h"
#include "engine/CEditEx.h"
#include "engine/CListBoxEx.h"
#include "engine/CScrollBarEx.h"
#include "engine/CSpinButtonCtrlEx.h"
#include "engine/CStaticTrans.h"
#include "engine_fixture.h"
#include "platform/base/control_codes.h"
#include "platform/draw/dc.h"

namespace controls_test {

using namespace enginetest;

// What the callbacks saw, read from the control at the moment they ran.
std::vector<std::string> g_seen;

// Gives each test a started question of two frames, with the controls placed on frame 1. Most
// controls are made with new and left to the question, which takes their windows down when it
// closes.
class ControlsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The list is global, so entries of an earlier test would otherwise be compared too.
        g_seen.clear();
        WriteFrames(2);
        ASSERT_TRUE(OpenQuestion());
        q->StartQuestion();
        frame = Frame(1);
    }
    // Client point of the frame to screen.
    plat::Point At(int x, int y) const { return plat::client_to_screen(frame->hwnd(), { x, y }); }
    // Compares addresses only and reads nothing through w.
    bool Registered(plat::Window* w) const
    {
        return std::find(q->m_arrControls.begin(), q->m_arrControls.end(), w) != q->m_arrControls.end();
    }

    CFrame* frame { nullptr };
};

TEST_F(ControlsTest, CheckBoxesAndRadioButtonsCallBackAfterTheirStateChanged)
{
    // Static because the callbacks are lambdas without captures, which cannot reach ordinary
    // locals. The other tests with callbacks do the same.
    static CButtonEx *s_check, *s_radio1, *s_radio2;
    s_check = new CButtonEx();
    s_radio1 = new CButtonEx();
    s_radio2 = new CButtonEx();
    ASSERT_TRUE(s_check->Create("复选框", 0x50000003, { 10, 10, 20, 21 }, frame, 1001));
    ASSERT_TRUE(s_radio1->Create("单选按钮", 0x50000009, { 10, 40, 20, 51 }, frame, 1001));
    ASSERT_TRUE(s_radio2->Create("单选按钮", 0x50000009, { 10, 70, 20, 81 }, frame, 1001));
    s_check->m_pfnOnClick = [] {
        g_seen.push_back("check " + std::to_string(s_check->GetCheck()));
        return 0;
    };
    s_radio2->m_pfnOnClick = [] {
        g_seen.push_back("radio " + std::to_string(s_radio1->GetCheck()) + std::to_string(s_radio2->GetCheck()));
        return 0;
    };
    // Gives the click on the second button something to clear; otherwise the 0 in "radio 01" would
    // prove nothing.
    s_radio1->SetCheck(1); // no callback
    EXPECT_TRUE(g_seen.empty());
    drv.click(At(15, 15)).click(At(15, 75)).click(At(15, 15));
    // "radio 01" means that the first button had already lost its check when the second one's
    // callback ran.
    EXPECT_EQ(g_seen, (std::vector<std::string> { "check 1", "radio 01", "check 0" }));
    EXPECT_TRUE(Registered(s_check) && Registered(s_radio2));
    EXPECT_EQ(plat::get_font(s_check->hwnd()), g_pSharedFont);
}

TEST_F(ControlsTest, EditBoxCallsBackAfterEveryChange)
{
    static CEditEx* s_edit;
    s_edit = new CEditEx();
    ASSERT_TRUE(s_edit->Create(0x50010000, { 100, 100, 120, 118 }, frame, 1));
    s_edit->SetWindowText("5"); // before the callback exists: nothing
    s_edit->m_pfnOnChange = [] {
        g_seen.push_back(s_edit->GetWindowText());
        return 0;
    };
    plat::set_focus(s_edit->hwnd());
    drv.type("2");
    drv.key(plat::VK_BACK);
    // Unlike SetCheck on a button or SetCurSel on a combo box, setting the text from code does
    // call back.
    s_edit->SetWindowText("20");
    // Typing "2" before the "5" gives "25", and Backspace takes the "2" away again.
    EXPECT_EQ(g_seen, (std::vector<std::string> { "25", "5", "20" })); // the caret starts in front
    // Enter never reaches the box inside a frame; as a character it goes to the Enter callback.
    static int s_enter;
    // Set here and not only at the definition, so that a repeated run in the same process starts
    // from 0 too.
    s_enter = 0;
    s_edit->m_pfnOnEnter = [] { return ++s_enter; };
    drv.key(plat::VK_RETURN);
    EXPECT_EQ(s_enter, 0);
    plat::send_message(s_edit->hwnd(), plat::WM_CHAR, 13, 0);
    EXPECT_EQ(s_enter, 1);
    EXPECT_EQ(s_edit->GetWindowText(), "20");
    // Black on white, and the shared font.
    plat::DC dc = plat::DC::memory(4, 4);
    // Colours are asked of the parent, so the message goes to the frame, with the DC and the box's
    // handle. The answer is the address of the background brush, while the text colour is left in
    // the DC.
    intptr_t brush = plat::send_message(frame->hwnd(), plat::WM_CTLCOLOREDIT, uintptr_t(&dc), intptr_t(s_edit->hwnd()));
    ASSERT_NE(brush, 0);
    EXPECT_EQ(reinterpret_cast<const plat::Brush*>(brush)->color, plat::rgb(255, 255, 255));
    EXPECT_EQ(dc.text_color(), 0u);
    EXPECT_EQ(plat::get_font(s_edit->hwnd()), g_pSharedFont);
}

TEST_F(ControlsTest, ComboBoxSelectionIsMadeWhenItsCallbackRuns)
{
    static CComboBox_Ex* s_combo;
    s_combo = new CComboBox_Ex();
    ASSERT_TRUE(s_combo->Create(0x50210002, { 200, 50, 300, 200 }, frame, 1005));
    for (const char* item : { "像素", "厘米", "英寸" })
        s_combo->AddString(item);
    s_combo->SetCurSel(0); // no notification
    s_combo->m_pfnOnSelChange = [] {
        g_seen.push_back("sel " + s_combo->GetLBText(s_combo->GetCurSel()));
        return 0;
    };
    s_combo->m_pfnOnSelEndOk = [] {
        g_seen.push_back("ok");
        return 0;
    };
    EXPECT_TRUE(g_seen.empty());
    // Open the list and choose the third entry.
    plat::Rect box = plat::get_window_rect(s_combo->hwnd());
    // A point just inside the right edge hits the arrow that opens the list.
    drv.click({ box.right - 5, box.top + 5 });
    ASSERT_TRUE(s_combo->dropped());
    // Valid as a click target only with the list open, hence the assertion before it. The
    // rectangle is already in screen coordinates.
    plat::Rect item = s_combo->item_rect(2);
    drv.click({ item.left + 5, item.top + 3 });
    // The confirmation comes before the selection change, and by the second callback GetCurSel
    // already gives index 2.
    EXPECT_EQ(g_seen, (std::vector<std::string> { "ok", "sel 英寸" }));
    // A combo box is three windows, and each one needs the font set.
    for (plat::Hwnd h : { s_combo->hwnd(), s_combo->edit_hwnd(), s_combo->list_hwnd() })
        EXPECT_EQ(plat::get_font(h), g_pSharedFont);
}

TEST_F(ControlsTest, ScrollBarMovesTheThumbThenCallsBack)
{
    static CScrollBarEx* s_bar;
    s_bar = new CScrollBarEx();
    ASSERT_TRUE(s_bar->Create(0x50000003, { 500, 100, 517, 300 }, frame, 1));
    s_bar->SetScrollRange(0, 6, 1);
    s_bar->m_pfnOnVScroll = [] {
        g_seen.push_back(std::to_string(s_bar->GetScrollPos()));
        return 0;
    };
    struct Case {
        int from;
        uint32_t code;
        // Matters only for the two thumb codes, which carry the wanted position; the others work
        // from the current one.
        int thumb;
        int to;
    };
    // Positions stay within 0 to 6: a line down at 6 stays at 6. A page up from 4 reaches 0 and a
    // page down from 1 reaches 6.
    const Case cases[] = {
        { 6, plat::SB_LINEDOWN, 0, 6 }, { 0, plat::SB_LINEUP, 0, 0 }, { 3, plat::SB_LINEDOWN, 0, 4 },
        { 4, plat::SB_PAGEUP, 0, 0 }, { 1, plat::SB_PAGEDOWN, 0, 6 }, { 2, plat::SB_THUMBTRACK, 5, 5 },
        { 2, plat::SB_THUMBPOSITION, 3, 3 }, { 4, plat::SB_TOP, 0, 0 }, { 1, plat::SB_BOTTOM, 0, 6 },
        { 3, plat::SB_ENDSCROLL, 0, 3 },
    };
    for (const auto& c : cases) {
        s_bar->SetScrollPos(c.from, 1);
        // Cleared after the position is set, so that only the request's own callback is counted.
        g_seen.clear();
        // The request reaches the frame first, as the bar sends it.
        plat::send_message(frame->hwnd(), plat::WM_VSCROLL, plat::make_long(c.code, uint32_t(c.thumb)), intptr_t(s_bar->hwnd()));
        // Exactly one callback per request, even where the thumb does not move, as with a line up
        // at 0.
        EXPECT_EQ(g_seen, (std::vector<std::string> { std::to_string(c.to) })) << c.code << " from " << c.from;
    }
    // A click on the lower arrow: one step, then end-of-scroll calls back again.
    s_bar->SetScrollPos(2, 1);
    g_seen.clear();
    // In the bar's client coordinates, so the click point has to be converted to the screen.
    plat::Rect arrow = s_bar->second_arrow();
    drv.click(plat::client_to_screen(s_bar->hwnd(), { arrow.left + 3, arrow.top + 3 }));
    EXPECT_EQ(g_seen, (std::vector<std::string> { "3", "3" }));
    EXPECT_EQ(plat::get_font(s_bar->hwnd()), g_pSharedFont);
}

TEST_F(ControlsTest, TransparentCaptionShowsTheParentAndNeverRegisters)
{
    CStaticTrans caption;
    ASSERT_TRUE(caption.Create("图层", plat::WS_CHILD | plat::WS_VISIBLE, { 300, 300, 400, 320 }, frame, 5));
    EXPECT_FALSE(Registered(&caption));
    drv.run();
    // (398, 318) lies in the caption's lower right corner, away from the text; (405, 318) is five
    // pixels past its right edge, on the bare frame. A caption that filled its own background
    // would make the two differ.
    plat::Pixel behind = plat::screen().pixel(At(398, 318).x, At(398, 318).y);
    EXPECT_EQ(plat::to_colorref(behind), plat::to_colorref(plat::screen().pixel(At(405, 318).x, At(405, 318).y)));
    caption.SetBkColor(plat::rgb(0, 0, 255));
    drv.run();
    // The same point turns blue, which also shows that it belongs to the caption and that the
    // earlier match was not a missed window.
    EXPECT_EQ(plat::screen().pixel(At(398, 318).x, At(398, 318).y), plat::argb(0, 0, 255));
}

TEST_F(ControlsTest, SpinButtonStepsItsBuddyAndControlsGoWithTheQuestion)
{
    auto* spin = new CSpinButtonCtrlEx();
    ASSERT_TRUE(spin->Create(plat::WS_VISIBLE, { 0, 0, 10, 20 }, frame, 9));
    auto* buddy = new CEditEx();
    ASSERT_TRUE(buddy->Create(0x50010000, { 20, 0, 60, 20 }, frame, 10));
    spin->SetBuddy(buddy->hwnd());
    buddy->SetWindowText("7");
    // The handler is called directly with the step, so no click on the arrows is involved.
    spin->OnDeltaPos(1);
    EXPECT_EQ(buddy->GetWindowText(), "8");
    spin->OnDeltaPos(-1);
    spin->OnDeltaPos(-1);
    EXPECT_EQ(buddy->GetWindowText(), "6");
    // A step of 5 is ignored, neither added to give 11 nor cut down to 1.
    spin->OnDeltaPos(5);
    EXPECT_EQ(buddy->GetWindowText(), "6");
    buddy->SetWindowText("");
    // An empty buddy is not read as 0, which would have given "1".
    spin->OnDeltaPos(1);
    EXPECT_EQ(buddy->GetWindowText(), "");
    EXPECT_TRUE(Registered(spin) && Registered(buddy));
    // A control its owner deletes early leaves the question's list.
    auto* list = new CListBoxEx();
    list->Create(0, { 0, 0, 5, 5 }, frame, 11);
    delete list;
    EXPECT_FALSE(Registered(list));
    // Kept because spin itself must not be used once the question has closed; the handle is a
    // plain value that can still be asked about.
    plat::Hwnd h = spin->hwnd();
    CloseQuestion();
    EXPECT_FALSE(plat::is_window(h));
}

} // namespace controls_test
