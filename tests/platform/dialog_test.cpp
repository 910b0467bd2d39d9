// Dialogs from templates: creation in dialog units, modal and modeless runs, keyboard navigation
// and where the focus goes.
#include "control_fixture.h"

#include "platform/base/control_codes.h"
#include "platform/controls/button.h"
#include "platform/controls/dialog.h"
#include "platform/controls/dialog_templates.h"
#include "platform/controls/edit.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/font.h"
#include "platform/runtime/backend.h"

#include <gtest/gtest.h>

#include <functional>

namespace dialog_test {

using namespace plat;
using namespace ctltest;

// A dialog that records the commands it receives before the default handling.
class Recorder : public Dialog {
public:
    using Dialog::Dialog;
    // Ids of the clicked controls in order of arrival, so a test can check the order and the count
    // as well as the last one.
    std::vector<int> commands;
    int inits { 0 };
    size_t controls_at_init { 0 };
    bool on_init_dialog() override
    {
        ++inits;
        controls_at_init = get_children(hwnd()).size();
        return true;
    }
    // The id is noted before the base class sees the message, because the default handling of IDOK
    // or IDCANCEL may end the dialog. Other notification codes, such as those an edit sends, are
    // passed on without being recorded.
    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        if (msg == WM_COMMAND && hi_word(wp) == BN_CLICKED)
            commands.push_back(int(lo_word(wp)));
        return Dialog::window_proc(msg, wp, lp);
    }
};

// The ids start at 10 to stay clear of IDOK and IDCANCEL, which the same form uses for its last
// two buttons.
enum : int { kEdit = 10, kPush = 11, kRadio1 = 12, kRadio2 = 13, kRadio3 = 14, kCheck = 15, kDisabled = 16, kHidden = 17 };

// Builds the template shared by the navigation, focus and modal tests. The default style makes a
// popup for do_modal; ChildForm passes a WS_CHILD style instead.
DialogTemplate form(uint32_t style = WS_POPUP | DS_SETFONT)
{
    DialogTemplate t(WindowKind::child());
    t.style = style;
    t.cx = 200;
    t.cy = 150;
    t.font_face = "宋体";
    t.font_points = 9;
    const uint32_t v = WS_CHILD | WS_VISIBLE;
    // The order of the items is the tab order, and each WS_GROUP starts a group that runs to the
    // next one. The radio group is therefore kRadio1 to kRadio3, closed by the WS_GROUP on kCheck,
    // and only its first button is a tab stop. kDisabled and kHidden carry WS_TABSTOP on purpose,
    // so that skipping them depends on their state and not on a missing style.
    t.items = {
        { "Edit", "abc", kEdit, 10, 10, 80, 12, v | WS_TABSTOP | WS_GROUP, 0 },
        { "Button", "Push", kPush, 100, 10, 50, 14, v | WS_TABSTOP | BS_PUSHBUTTON, 0 },
        { "Button", "R1", kRadio1, 10, 30, 40, 10, v | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0 },
        { "Button", "R2", kRadio2, 10, 42, 40, 10, v | BS_AUTORADIOBUTTON, 0 },
        { "Button", "R3", kRadio3, 10, 54, 40, 10, v | BS_AUTORADIOBUTTON, 0 },
        { "Button", "Check", kCheck, 10, 70, 40, 10, v | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0 },
        { "Button", "Off", kDisabled, 60, 70, 40, 14, v | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 0 },
        { "Button", "Hidden", kHidden, 60, 90, 40, 14, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0 },
        { "Button", "确定", IDOK, 100, 120, 40, 14, v | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0 },
        { "Button", "取消", IDCANCEL, 150, 120, 40, 14, v | WS_TABSTOP | BS_PUSHBUTTON, 0 },
    };
    return t;
}

// The form made as a child dialog of an 800 x 600 parent window, on the synthetic input.
struct ChildForm {
    // The order of these members matters: p is made from parent, and destruction runs backwards,
    // so the dialog goes before its parent and the driver goes last.
    Driver drv;
    Parent parent;
    Hwnd p { make_parent(parent, { 0, 0, 800, 600 }) };
    Recorder dlg;
    // Holds the result of create for the test to assert on, since a gtest ASSERT cannot be used in
    // a constructor.
    bool created { false };

    explicit ChildForm(uint32_t style = WS_CHILD | WS_VISIBLE)
        : dlg(form(style))
    {
        created = dlg.create(p);
    }
};

TEST(Dialog, CreationFromTemplateInDialogUnits)
{
    Driver drv;
    Parent parent;
    Hwnd p = make_parent(parent, { 0, 0, 800, 600 });
    Recorder page(IDD_TASKBAR_PAGE);
    ASSERT_TRUE(page.create(p));
    Hwnd d = page.hwnd();
    EXPECT_EQ(page.inits, 1);
    EXPECT_EQ(page.controls_at_init, 9u); // OnInitDialog runs with the controls made
    EXPECT_TRUE(get_style(d) & WS_CHILD);
    EXPECT_FALSE(is_window_visible(d)); // not visible at creation
    // The expected sizes are worked out from the dialog's own font, so the checks compare unit
    // conversion and do not depend on fixed pixel numbers.
    Size base = dialog_base_units(get_font(d));
    EXPECT_EQ(base, page.base_units());
    EXPECT_EQ(get_client_rect(d), dialog_units_to_pixels(base, 0, 0, 235, 278));
    Hwnd ok = get_dlg_item(d, 1013);
    ASSERT_TRUE(ok);
    EXPECT_EQ(get_window_text(ok), "确定");
    Rect want = dialog_units_to_pixels(base, 90, 259, 43, 13);
    // The template gives the button's place relative to the dialog, while get_window_rect is in
    // screen coordinates, so the wanted rectangle is shifted by the dialog's top left corner. That
    // corner is also the client origin only because this page has no frame.
    EXPECT_EQ(get_window_rect(ok), want.offset(get_window_rect(d).top_left()));
    EXPECT_EQ(get_font(ok), get_font(d));
    EXPECT_EQ(get_font(d)->face(), "宋体");
    // 8-point MS Sans Serif frames: 316 x 181 units.
    Recorder frame(IDD_PICTURE_CHILD);
    ASSERT_TRUE(frame.create(p));
    EXPECT_EQ(get_client_rect(frame.hwnd()), dialog_units_to_pixels(frame.base_units(), 0, 0, 316, 181));
    // An unknown template makes nothing.
    Recorder none(4242);
    EXPECT_FALSE(none.create(p));
}

// Song-face dialogs take the half-em letter width rounded up, as the system does: a 10-point
// layout is 7 pixels a horizontal unit, so a 171-unit window holds a button placed at 235..295.
TEST(Dialog, SongFaceBaseUnitsRoundTheHalfEmUp)
{
    Driver drv;
    // At 96 dots an inch 10 points come to 13 pixels, whose half, 6.5, goes up to 7. 9 and 12
    // points give 12 and 16 pixels, which halve evenly to 6 and 8. Both names of the face must
    // give the same units.
    const struct {
        const char* face;
        int points;
        Size base;
    } cases[] = {
        { "宋体", 9, { 6, 12 } },
        { "宋体", 10, { 7, 13 } },
        { "SimSun", 10, { 7, 13 } },
        { "宋体", 12, { 8, 16 } },
    };
    for (const auto& c : cases) {
        DialogTemplate t(WindowKind::child());
        t.font_face = c.face;
        t.font_points = c.points;
        EXPECT_EQ(dialog_base_units(dialog_font(t)), c.base) << c.face << " " << c.points;
    }
    DialogTemplate t(WindowKind::child());
    t.font_face = "宋体";
    t.font_points = 10;
    // A horizontal unit is a quarter of the base width: 171 * 7 / 4 is about 299, enough for a
    // right edge at 295, while a base of 6 would give only about 256.
    EXPECT_GE(dialog_units_to_pixels(dialog_base_units(dialog_font(t)), 0, 0, 171, 123).width(), 295);
}

TEST(Dialog, ControlsAreBoundOrMadeByFactories)
{
    Driver drv;
    Parent parent;
    Hwnd p = make_parent(parent, { 0, 0, 800, 600 });
    // A button that handles its own click. Returning true from on_child_notify stops the
    // notification there, so the dialog's window_proc does not record it.
    struct OwnButton : Button {
        int clicks { 0 };
        bool on_child_notify(uint32_t msg, uintptr_t wp, intptr_t, intptr_t& r) override
        {
            if (msg == WM_COMMAND && hi_word(wp) == BN_CLICKED) {
                ++clicks;
                r = 0;
                return true;
            }
            return false;
        }
    } ok_button;
    // Declared after ok_button so that the page is destroyed first, while the button bound to it
    // still exists.
    Recorder page(IDD_TASKBAR_PAGE);
    // The binding has to be in place before create, which is when the controls are made; the
    // button object then takes the template's item 1013 as its window.
    page.bind_control(1013, ok_button);
    ASSERT_TRUE(page.create(p));
    // The page is created hidden, and the click is aimed at a place on the screen, so the page
    // must be shown first.
    show_window(page.hwnd(), SW_SHOW);
    EXPECT_EQ(page.control(1013), &ok_button);
    EXPECT_EQ(get_dlg_item(page.hwnd(), 1013), ok_button.hwnd());
    drv.click(centre(ok_button.hwnd()));
    EXPECT_EQ(ok_button.clicks, 1);
    EXPECT_TRUE(page.commands.empty()); // the button kept its own notification

    // The hint template's page view comes from the factory its layer registers.
    int made = 0;
    // The factory receives the item's rectangle already in pixels and creates the window itself.
    // The handler is a raw pointer to the object, which stays valid because returning the
    // unique_ptr moves the ownership and not the object.
    register_control_factory(kWebBrowserClass, [&](Hwnd dlg, const DialogItem& item, Rect px) -> std::unique_ptr<Window> {
        ++made;
        auto w = std::make_unique<Window>();
        CreateParams cp(WindowKind::child());
        cp.handler = w.get();
        cp.parent = dlg;
        cp.style = item.style;
        cp.rect = px;
        cp.id = item.id;
        create_window(cp);
        return w;
    });
    Recorder hint(IDD_HINT);
    ASSERT_TRUE(hint.create(p));
    EXPECT_EQ(made, 1);
    Hwnd view = get_dlg_item(hint.hwnd(), IDC_HINT_BROWSER);
    ASSERT_TRUE(view);
    EXPECT_EQ(get_window_rect(view), get_window_rect(hint.hwnd()));
    EXPECT_FALSE(get_style(hint.hwnd()) & WS_CHILD);
    // The registry outlives this test, and the lambda refers to the local counter, so the factory
    // is taken out again.
    register_control_factory(kWebBrowserClass, nullptr);
}

// do_modal does not return until the dialog ends, so the later steps of the batch run inside its
// nested loop. The ticker is a window unrelated to the dialog; its timer and posted message show
// that the nested loop serves other windows too.
TEST(Dialog, ModalRunDisablesTheOwnerAndReturnsTheResult)
{
    Driver drv;
    Parent owner;
    Hwnd o = make_parent(owner, { 0, 0, 800, 600 });
    Recorder dlg(form());
    int result = 0;
    bool owner_enabled_inside = true;
    int ticks = 0, posted = 0;
    owner.on_note = nullptr;
    struct Ticker : Window {
        int* ticks;
        int* posted;
        intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
        {
            if (msg == WM_TIMER)
                ++*ticks;
            if (msg == WM_USER)
                ++*posted;
            return Window::window_proc(msg, wp, lp);
        }
    } ticker;
    ticker.ticks = &ticks;
    ticker.posted = &posted;
    Hwnd t = qxvtest::make_window(&ticker, kNoWindow, {}, WS_POPUP);
    drv.batch([&] {
        drv.then([&] { result = dlg.do_modal(o); });
        drv.then([&] {
            owner_enabled_inside = is_window_enabled(o);
            // One loop is the driver's and the second is the one do_modal runs.
            EXPECT_EQ(loop_depth(), 2);
            EXPECT_EQ(get_focus(), get_dlg_item(dlg.hwnd(), kEdit)); // the first tab stop
            set_timer(t, 1, 100);
            post_message(t, WM_USER);
        });
        // With a period of 100, an advance of 350 passes 100, 200 and 300, hence the three ticks
        // expected below.
        drv.advance(350);
        // The button is looked up inside a step because the dialog has no window until do_modal
        // has started.
        drv.then([&] { inject_mouse_move(centre(get_dlg_item(dlg.hwnd(), IDOK))); });
        drv.press().release();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(owner_enabled_inside);
    EXPECT_TRUE(is_window_enabled(o));
    EXPECT_FALSE(is_window(dlg.hwnd()));
    EXPECT_EQ(get_active_window(), o);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(loop_depth(), 0);
}

// A modal dialog of the main window opened while an always-on-top window the main window owns is
// up (the exam's tool window, which stays enabled): it opens above that window and takes the keys;
// after the learner has been to the tool window, a press on the disabled main window or the window
// manager activating it brings the dialog back, not the tool window, and Esc then ends it.
TEST(Dialog, AModalDialogOpensAboveAnAlwaysOnTopWindowAndComesBackForItsDisabledOwner)
{
    // Presses 5 pixels in from the window's corner. For the main window that is (5, 5), well
    // outside the tool window that starts at (500, 300), so each press reaches the window it is
    // meant for.
    auto press_on = [](Hwnd h) {
        inject_mouse_move({ get_window_rect(h).left + 5, get_window_rect(h).top + 5 });
        inject_mouse_button(MouseButton::Left, true);
        inject_mouse_button(MouseButton::Left, false);
    };
    struct Case {
        const char* name;
        std::function<void(Hwnd main, Hwnd tool)> away_and_back; // none: Esc at once
    };
    const Case cases[] = {
        { "as it opens", nullptr },
        { "a press on the tool window, then on the disabled main window",
            [&](Hwnd m, Hwnd t) { press_on(t); press_on(m); } },
        { "a press on the tool window, then the window manager activates the main window",
            [&](Hwnd m, Hwnd t) { press_on(t); native_activated(m); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Driver drv;
        Parent main_window, tool_window;
        Hwnd m = make_parent(main_window, { 0, 0, 800, 600 });
        Hwnd t = qxvtest::make_window(&tool_window, m, { 500, 300, 780, 560 }, WS_POPUP | WS_VISIBLE);
        // The two flags make the zero position and size ignored, so only the stacking order
        // changes.
        set_window_pos(t, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        set_active_window(m);
        Recorder dlg(form());
        int result = 0;
        Hwnd d = kNoWindow, front = kNoWindow, active = kNoWindow, back = kNoWindow;
        bool tool_enabled = false;
        drv.batch([&] {
            drv.then([&] { result = dlg.do_modal(m); });
            drv.then([&] {
                // The handle and the states are copied while the dialog is up, since its window is
                // gone by the time the expectations run.
                d = dlg.hwnd();
                front = top_level_windows().front();
                active = get_active_window();
                tool_enabled = is_window_enabled(t);
                if (c.away_and_back)
                    c.away_and_back(m, t);
            });
            // A step of its own, so that the activation caused by the previous step is settled
            // before it is read. Esc goes to whichever window has the keys, so the IDCANCEL result
            // also confirms that the dialog got them back.
            drv.then([&] {
                back = get_active_window();
                inject_key(VK_ESCAPE, true);
                inject_key(VK_ESCAPE, false);
            });
        });
        EXPECT_EQ(front, d);
        EXPECT_EQ(active, d);
        EXPECT_EQ(back, d);
        EXPECT_TRUE(tool_enabled);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(is_window_enabled(m));
    }
}

// Each case gets a fresh form, sets the focus, plays its chords, then compares the focus, the
// recorded commands and the radio buttons.
TEST(Dialog, KeyboardNavigation)
{
    struct Case {
        const char* name;
        int start;                        // the control with the focus first
        std::vector<std::vector<uint32_t>> chords;
        // 0 stands for a dialog that has ended, when the focus is on none of the form's controls.
        int focus;                        // then the focus is here
        std::vector<int> commands;
        std::vector<int> checked;         // radio buttons checked afterwards
    };
    const Case cases[] = {
        { "tab", kEdit, { { VK_TAB } }, kPush, {}, { kRadio1 } },
        { "tab twice reaches the group's tab stop", kEdit, { { VK_TAB }, { VK_TAB } }, kRadio1, {}, { kRadio1 } },
        { "tab skips disabled and hidden controls", kCheck, { { VK_TAB } }, IDOK, {}, { kRadio1 } },
        { "shift+tab wraps", kEdit, { { VK_SHIFT, VK_TAB } }, IDCANCEL, {}, { kRadio1 } },
        { "down in a radio group checks the next", kRadio1, { { VK_DOWN } }, kRadio2, { kRadio2 }, { kRadio2 } },
        { "up wraps within the group", kRadio1, { { VK_UP } }, kRadio3, { kRadio3 }, { kRadio3 } },
        { "enter in the edit is the default button (which ends the dialog)", kEdit, { { VK_RETURN } }, 0, { IDOK }, { kRadio1 } },
        { "enter on a push button clicks it", kPush, { { VK_RETURN } }, kPush, { kPush }, { kRadio1 } },
        { "space on a push button clicks it", kPush, { { VK_SPACE } }, kPush, { kPush }, { kRadio1 } },
        { "escape is cancel", kCheck, { { VK_ESCAPE } }, 0, { IDCANCEL }, { kRadio1 } },
        { "the edit keeps its arrows", kEdit, { { VK_DOWN } }, kEdit, {}, { kRadio1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildForm f(WS_CHILD | WS_VISIBLE | DS_SETFONT);
        ASSERT_TRUE(f.created);
        Hwnd d = f.dlg.hwnd();
        // Checking by message sends no click, so commands is still empty when the keys start.
        // Cases that leave the radio group alone must find kRadio1 still checked.
        send_message(get_dlg_item(d, kRadio1), BM_SETCHECK, 1);
        set_focus(get_dlg_item(d, c.start));
        for (const auto& chord : c.chords) {
            if (chord.size() == 1)
                f.drv.key(chord[0]);
            else
                f.drv.chord({ chord[0], chord[1] });
        }
        EXPECT_EQ(get_dlg_ctrl_id(get_focus()), c.focus);
        EXPECT_EQ(f.dlg.commands, c.commands);
        std::vector<int> checked;
        // All three buttons are read, so a button that stayed checked after its neighbour was
        // chosen would show up as an extra id.
        for (int id : { kRadio1, kRadio2, kRadio3 })
            if (send_message(get_dlg_item(d, id), BM_GETCHECK))
                checked.push_back(id);
        EXPECT_EQ(checked, c.checked);
    }
}

TEST(Dialog, TabIntoAnEditSelectsItsText)
{
    ChildForm f;
    ASSERT_TRUE(f.created);
    // The edit has the focus from the start, so it is moved to the last tab stop first; one Tab
    // then wraps round to the edit.
    set_focus(get_dlg_item(f.dlg.hwnd(), IDCANCEL));
    f.drv.key(VK_TAB);
    Hwnd e = get_dlg_item(f.dlg.hwnd(), kEdit);
    EXPECT_EQ(get_focus(), e);
    // The low word is the start of the selection and the high word its end: 0 to 3 covers the
    // whole of "abc".
    EXPECT_EQ(send_message(e, EM_GETSEL), intptr_t(make_long(0, 3)));
}

TEST(Dialog, TakingTheFocusPassesItToTheLastControlOrTheFirstTabStop)
{
    ChildForm f;
    ASSERT_TRUE(f.created);
    Hwnd d = f.dlg.hwnd();
    EXPECT_EQ(get_dlg_ctrl_id(get_focus()), kEdit); // a visible dialog focuses its first tab stop at once
    set_focus(f.p);
    set_focus(d);
    EXPECT_EQ(get_dlg_ctrl_id(get_focus()), kEdit);
    // The check box is not the first tab stop, so getting the focus back there shows that the
    // dialog remembers its last control.
    set_focus(get_dlg_item(d, kCheck));
    set_focus(f.p);
    set_focus(d);
    EXPECT_EQ(get_dlg_ctrl_id(get_focus()), kCheck);
    // A focused control that goes away hands the focus to the next tab stop, not back to itself.
    show_window(get_dlg_item(d, kCheck), SW_HIDE);
    // The items after kCheck are the disabled and the hidden button, both passed over, which
    // leaves IDOK.
    EXPECT_EQ(get_dlg_ctrl_id(get_focus()), IDOK);
}

TEST(Dialog, EndingAModelessDialogHidesIt)
{
    ChildForm f;
    ASSERT_TRUE(f.created);
    Hwnd d = f.dlg.hwnd();
    EXPECT_TRUE(is_window_visible(d));
    f.drv.click(centre(get_dlg_item(d, IDCANCEL)));
    EXPECT_TRUE(f.dlg.ended());
    EXPECT_EQ(f.dlg.result(), IDCANCEL);
    // Unlike a modal run, which destroys its window, a modeless end keeps the window and the
    // result can still be read from the object.
    EXPECT_TRUE(is_window(d));
    EXPECT_FALSE(is_window_visible(d));
}

} // namespace dialog_test
