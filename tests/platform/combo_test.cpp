// The drop-down combo box: notification orders for mouse, keys and typing, the swallowed click
// outside, silent programmatic selection, and its parts (a real edit, a popup list).
#include "control_fixture.h"

#include "platform/base/control_codes.h"
#include "platform/controls/combo.h"
#include "platform/draw/font.h"

#include <gtest/gtest.h>

namespace combo_test {

using namespace plat;
using namespace ctltest;

const char* const kModes[] = { "正常", "溶解", "背后", "正片叠底", "屏幕", "叠加" };

// A frame-like parent 400 x 150 with a combo box whose rectangle (list included) reaches below it.
struct ComboScene {
    Driver drv;
    Parent parent;
    Hwnd p { parent_window() };
    ComboBox combo;
    Hwnd c { 0 };
    std::vector<int> sel_at_note; // CB_GETCURSEL when each notification arrived

    ComboScene()
    {
        c = combo.create(p, { 100, 100, 250, 300 }, WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN, 1005);
        for (const char* m : kModes)
            send_message(c, CB_ADDSTRING, 0, intptr_t(m));
        send_message(c, CB_SETCURSEL, 0);
        drv.run();
        parent.on_note = [this](const Note&) { sel_at_note.push_back(int(send_message(c, CB_GETCURSEL))); };
    }
    ~ComboScene() { parent.on_note = nullptr; }
    Hwnd parent_window() { return make_parent(parent, { 0, 0, 400, 150 }); }
    // Notification codes other than focus changes.
    std::vector<uint32_t> codes() const
    {
        std::vector<uint32_t> out;
        for (uint32_t code : parent.codes())
            if (code != CBN_SETFOCUS && code != CBN_KILLFOCUS)
                out.push_back(code);
        return out;
    }
    Point button() const
    {
        Rect r = get_window_rect(c);
        return { r.right - 8, r.top + r.height() / 2 };
    }
};

TEST(Combo, MouseChoiceSendsEndOkCloseUpThenSelChange)
{
    ComboScene s;
    s.drv.click(s.button());
    ASSERT_TRUE(s.combo.dropped());
    EXPECT_EQ(s.codes(), (std::vector<uint32_t> { CBN_DROPDOWN }));
    // Hovering only highlights.
    s.drv.move(centre(s.combo.item_rect(2))).move(centre(s.combo.item_rect(3)));
    EXPECT_EQ(s.combo.highlighted(), 3);
    EXPECT_EQ(s.codes(), (std::vector<uint32_t> { CBN_DROPDOWN }));
    EXPECT_EQ(s.combo.cur_sel(), 0);
    s.sel_at_note.clear();
    s.drv.click(centre(s.combo.item_rect(3)));
    EXPECT_EQ(s.codes(), (std::vector<uint32_t> { CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE }));
    EXPECT_EQ(s.sel_at_note, (std::vector<int> { 3, 3, 3 }));
    EXPECT_FALSE(s.combo.dropped());
    EXPECT_EQ(get_window_text(s.c), "正片叠底");
    EXPECT_EQ(get_window_text(s.combo.edit_hwnd()), "正片叠底");
    EXPECT_EQ(get_capture(), kNoWindow);
}

TEST(Combo, KeyboardAndTypingOrders)
{
    struct Case {
        const char* name;
        std::function<void(ComboScene&)> act;
        std::vector<uint32_t> codes;
        int sel;
    };
    const Case cases[] = {
        { "down while closed", [](ComboScene& s) { s.drv.key(VK_DOWN); }, { CBN_SELENDOK, CBN_SELCHANGE }, 1 },
        { "up at the top changes nothing", [](ComboScene& s) { s.drv.key(VK_UP); }, {}, 0 },
        { "down twice while open, Enter", [](ComboScene& s) { s.drv.key(VK_F1 + 3).key(VK_DOWN).key(VK_DOWN).key(VK_RETURN); },
            { CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP }, 2 },
        { "Alt+Down opens, Esc cancels", [](ComboScene& s) { s.drv.chord({ VK_MENU, VK_DOWN }).key(VK_ESCAPE); },
            { CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP }, 0 },
        { "typing", [](ComboScene& s) { s.drv.type("屏幕"); }, { CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE }, 0 },
        { "programmatic selection", [](ComboScene& s) { send_message(s.c, CB_SETCURSEL, 4); }, {}, 4 },
        { "programmatic text", [](ComboScene& s) { set_window_text(s.c, "屏幕"); }, {}, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComboScene s;
        set_focus(s.combo.edit_hwnd());
        send_message(s.combo.edit_hwnd(), EM_SETSEL, 0, -1);
        s.parent.notes.clear();
        s.sel_at_note.clear();
        c.act(s);
        EXPECT_EQ(s.codes(), c.codes);
        EXPECT_EQ(s.combo.cur_sel(), c.sel);
        // The selection is already the new one when the last selection change arrives.
        for (size_t i = s.parent.notes.size(); i-- > 0;)
            if (s.parent.notes[i].code == CBN_SELCHANGE) {
                EXPECT_EQ(s.sel_at_note[i], c.sel);
                break;
            }
    }
}

TEST(Combo, ClickOutsideTheOpenListClosesItAndIsSwallowed)
{
    ComboScene s;
    struct Counter : Window {
        int downs { 0 };
        intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
        {
            if (msg == WM_LBUTTONDOWN)
                ++downs;
            return Window::window_proc(msg, wp, lp);
        }
    } target;
    Hwnd t = qxvtest::make_window(&target, s.p, { 10, 10, 60, 60 }, WS_CHILD | WS_VISIBLE);
    s.drv.click(s.button());
    ASSERT_TRUE(s.combo.dropped());
    s.drv.move(centre(s.combo.item_rect(4)));
    s.drv.click(centre(t));
    EXPECT_FALSE(s.combo.dropped());
    EXPECT_EQ(target.downs, 0);
    EXPECT_EQ(s.codes(), (std::vector<uint32_t> { CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP }));
    EXPECT_EQ(s.combo.cur_sel(), 0); // hovering chose nothing
    // The next click reaches the window as usual.
    s.drv.advance(1000).click(centre(t));
    EXPECT_EQ(target.downs, 1);
}

TEST(Combo, PartsAreARealEditAndAPopupListThatMayLeaveTheParent)
{
    ComboScene s;
    Hwnd edit = s.combo.edit_hwnd();
    ASSERT_TRUE(is_window(edit));
    EXPECT_EQ(get_window_class(edit)->name, "Edit");
    EXPECT_EQ(get_parent(edit), s.c);
    // The box keeps its field's height; the rest of the rectangle is the list's.
    EXPECT_LT(get_window_rect(s.c).height(), 40);
    Rect dropped {};
    send_message(s.c, CB_GETDROPPEDCONTROLRECT, 0, intptr_t(&dropped));
    EXPECT_EQ(dropped.height(), 200);

    // A click on the edit part focuses it and does not drop the list.
    s.drv.click(centre(edit));
    EXPECT_EQ(get_focus(), edit);
    EXPECT_FALSE(s.combo.dropped());

    // The shared font reaches both parts.
    FontRef f = Font::create("宋体", 12, 300);
    set_font(s.c, f, true);
    EXPECT_EQ(get_font(edit), f);
    EXPECT_EQ(get_font(s.combo.list_hwnd()), f);

    s.drv.click(s.button());
    Rect list = s.combo.list_rect();
    EXPECT_FALSE(get_style(s.combo.list_hwnd()) & WS_CHILD);
    EXPECT_GT(list.bottom, get_window_rect(s.p).bottom);
    EXPECT_TRUE(is_window_visible(s.combo.list_hwnd()));
    // Drawn above the frame: the list's first item shows on the screen below the frame's edge.
    EXPECT_EQ(window_from_point({ list.left + 5, list.bottom - 3 }), s.combo.list_hwnd());
}

TEST(Combo, DragFromTheButtonOntoAnItemChoosesIt)
{
    ComboScene s;
    s.drv.batch([&] {
        s.drv.move(s.button()).press();
        s.drv.then([&] {
            Point at = centre(s.combo.item_rect(5));
            inject_mouse_move(at);
            inject_mouse_button(MouseButton::Left, false);
        });
    });
    EXPECT_EQ(s.codes(), (std::vector<uint32_t> { CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE }));
    EXPECT_EQ(s.combo.cur_sel(), 5);
}

// The wheel over an open list turns it three entries a notch, while the list keeps the mouse.
TEST(Combo, WheelOverTheOpenListScrollsItThreeEntriesANotch)
{
    ComboScene s;
    for (int i = 0; i < 30; ++i)
        send_message(s.c, CB_ADDSTRING, 0, intptr_t("项"));
    s.drv.click(s.button());
    ASSERT_TRUE(s.combo.dropped());
    ASSERT_FALSE(s.combo.item_rect(0).empty());
    Rect first = s.combo.item_rect(0);
    s.drv.move(centre(first)).then([] { inject_mouse_wheel(-120); });
    EXPECT_TRUE(s.combo.item_rect(0).empty());
    EXPECT_EQ(s.combo.item_rect(3), first);
    s.drv.then([] { inject_mouse_wheel(120); });
    EXPECT_EQ(s.combo.item_rect(0), first);
    EXPECT_TRUE(s.combo.dropped());
}

} // namespace combo_test
