// Push buttons, owner-drawn buttons, check boxes and radio buttons: the click and check rules the
// picture buttons and the question controls rely on.
#include "control_fixture.h"

#include "platform/base/control_codes.h"
#include "platform/controls/button.h"

#include <gtest/gtest.h>

namespace button_test {

using namespace plat;
using namespace ctltest;

// Each case builds a fresh button, plays one gesture through the driver and compares the codes the
// parent got, so a leftover press or capture from one case cannot affect the next.
TEST(Button, ClickNeedsPressAndReleaseInsideWithCapture)
{
    struct Case {
        const char* name;
        std::function<void(Driver&, Hwnd)> gesture;
        size_t clicks;
    };
    // The point { 300, 250 } lies outside the button. What decides a click is where the press and
    // the release fall: leaving and coming back in between still gives one, while a press that
    // began elsewhere gives none even if it is released over the button.
    const Case cases[] = {
        { "click inside", [](Driver& d, Hwnd b) { d.click(centre(b)); }, 1 },
        { "release outside", [](Driver& d, Hwnd b) { d.drag(centre(b), { 300, 250 }); }, 0 },
        { "out and back in", [](Driver& d, Hwnd b) { d.batch([&] { d.move(centre(b)).press().move({ 300, 250 }).move(centre(b)).release(); }); }, 1 },
        { "pressed elsewhere", [](Driver& d, Hwnd b) { d.drag({ 300, 250 }, centre(b)); }, 0 },
        { "space", [](Driver& d, Hwnd b) { set_focus(b); d.key(VK_SPACE); }, 1 },
        { "BM_CLICK", [](Driver&, Hwnd b) { send_message(b, BM_CLICK); }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hosted<Button> s({ 20, 20, 100, 50 }, BS_PUSHBUTTON, 7, "OK");
        c.gesture(s.drv, s.hwnd);
        // The parentheses pick the count-and-value constructor: 1 gives { BN_CLICKED }, and 0
        // gives an empty list, so a gesture that must not click may not send any other code
        // either.
        EXPECT_EQ(s.parent.codes(), std::vector<uint32_t>(c.clicks, BN_CLICKED));
        for (const Note& n : s.parent.notes) {
            EXPECT_EQ(n.id, 7);
            EXPECT_EQ(n.from, s.hwnd);
        }
        // These hold for the gestures without a click too: a release outside must still end the
        // pushed look and give the capture back.
        EXPECT_FALSE(s.control.pushed());
        EXPECT_EQ(get_capture(), kNoWindow);
    }
}

TEST(Button, PressCapturesAndShowsPushedUntilRelease)
{
    Hosted<Button> s({ 20, 20, 100, 50 }, BS_PUSHBUTTON, 1, "OK");
    // The mouse button stays down from here until the release below, so the checks in between see
    // the state in mid-press.
    s.drv.move(centre(s.hwnd)).press();
    EXPECT_EQ(get_capture(), s.hwnd);
    EXPECT_EQ(get_focus(), s.hwnd);
    EXPECT_TRUE(s.control.pushed());
    // The state word carries other bits as well, such as focus, so only the pushed bit is
    // compared.
    EXPECT_EQ(send_message(s.hwnd, BM_GETSTATE) & BST_PUSHED, BST_PUSHED);
    s.drv.move({ 300, 250 });
    // Sliding off clears the pushed look while the mouse button is still held; the release out
    // there then ends the press without a notification.
    EXPECT_FALSE(s.control.pushed());
    s.drv.release();
    EXPECT_TRUE(s.parent.notes.empty());
}

TEST(Button, OwnerDrawRequestOnEveryStateChange)
{
    Hosted<Button> s({ 20, 20, 100, 50 }, BS_OWNERDRAW, 3);
    Hwnd b = s.hwnd;
    // The first paint must have run before there is a draw request to look at. For WM_DRAWITEM the
    // note holds the draw action in `pos` and the item state in `code`.
    s.drv.run();
    ASSERT_FALSE(s.parent.notes.empty());
    EXPECT_EQ(s.parent.notes.back().msg, WM_DRAWITEM);
    EXPECT_EQ(uint32_t(s.parent.notes.back().pos), ODA_DRAWENTIRE);

    struct Step {
        const char* name;
        std::function<void()> act;
        uint32_t state; // the last request's state
    };
    // The steps share one button and build on each other, so their order matters: "release" comes
    // after sliding back inside and therefore clicks, and the focus taken by the press lasts until
    // "lose focus".
    const Step steps[] = {
        { "press", [&] { s.drv.move(centre(b)).press(); }, ODS_SELECTED | ODS_FOCUS },
        { "slide off", [&] { s.drv.move({ 300, 250 }); }, ODS_FOCUS },
        { "slide back", [&] { s.drv.move(centre(b)); }, ODS_SELECTED | ODS_FOCUS },
        { "release", [&] { s.drv.release(); }, ODS_FOCUS },
        { "lose focus", [&] { set_focus(s.p); }, 0 },
        { "disable", [&] { enable_window(b, false); }, ODS_DISABLED },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Only notes added after this index belong to the step. It may cause several draw
        // requests, and the last one must show the final state.
        size_t before = s.parent.notes.size();
        step.act();
        s.drv.run();
        std::vector<Note> draws;
        for (size_t i = before; i < s.parent.notes.size(); ++i)
            if (s.parent.notes[i].msg == WM_DRAWITEM)
                draws.push_back(s.parent.notes[i]);
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws.back().code, step.state);
        EXPECT_EQ(draws.back().from, b);
    }
    // The whole sequence makes one click, from "release". codes() leaves the draw requests out,
    // though they are in the same notes.
    EXPECT_EQ(s.parent.codes(), (std::vector<uint32_t> { BN_CLICKED }));
}

TEST(Button, AutoCheckAndRadioChangeStateBeforeTheNotification)
{
    Driver drv;
    Parent parent;
    Hwnd p = make_parent(parent);
    // A check box, then a group of three auto radio buttons, then a second group.
    Button check, r1, r2, r3, other;
    Hwnd c = check.create(p, { 10, 10, 20, 21 }, WS_VISIBLE | BS_AUTOCHECKBOX, 1001, "复选框");
    // WS_GROUP opens a group that runs on to the next control with WS_GROUP: r1, r2 and r3 belong
    // together, and `other` starts its own. All five controls share the id 1001, so only their
    // handles tell them apart.
    Hwnd h1 = r1.create(p, { 10, 40, 20, 51 }, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 1001, "单选按钮");
    Hwnd h2 = r2.create(p, { 30, 40, 40, 51 }, WS_VISIBLE | BS_AUTORADIOBUTTON, 1001, "单选按钮");
    Hwnd h3 = r3.create(p, { 50, 40, 60, 51 }, WS_VISIBLE | BS_AUTORADIOBUTTON, 1001, "单选按钮");
    Hwnd ho = other.create(p, { 70, 40, 80, 51 }, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 1001, "单选按钮");
    send_message(h1, BM_SETCHECK, BST_CHECKED);
    send_message(ho, BM_SETCHECK, BST_CHECKED);
    EXPECT_TRUE(parent.notes.empty()); // setting a state notifies nothing

    auto states = [&] {
        return std::vector<intptr_t> { send_message(c, BM_GETCHECK), send_message(h1, BM_GETCHECK), send_message(h2, BM_GETCHECK),
            send_message(h3, BM_GETCHECK), send_message(ho, BM_GETCHECK) };
    };
    std::vector<std::vector<intptr_t>> seen; // the states each notification found
    // The states are read inside the notification, so a button that notified first and changed its
    // check afterwards would record the old values here.
    parent.on_note = [&](const Note&) { seen.push_back(states()); };

    struct Step {
        const char* name;
        Hwnd target;
        std::vector<intptr_t> after;
    };
    // The columns are the check box, r1, r2, r3 and `other`. Each row continues from the one
    // before: the start is 0,1,0,0,1, and the first click makes it 1,1,0,0,1.
    const Step steps[] = {
        { "check the box", c, { 1, 1, 0, 0, 1 } },
        { "uncheck the box", c, { 0, 1, 0, 0, 1 } },
        { "radio 2 clears radio 1, not the other group", h2, { 0, 0, 1, 0, 1 } },
        { "radio 3", h3, { 0, 0, 0, 1, 1 } },
        { "radio 3 again stays checked", h3, { 0, 0, 0, 1, 1 } },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        seen.clear();
        // The second of clock time between clicks keeps two clicks on the same target, as with the
        // box and radio 3, from counting as a double click.
        drv.advance(1000).click(centre(s.target));
        // One notification is due even when radio 3 is clicked while already checked and no state
        // changes.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], s.after);
        EXPECT_EQ(states(), s.after);
    }
    // A programmatic check of a radio button leaves its group alone.
    parent.notes.clear();
    send_message(h1, BM_SETCHECK, BST_CHECKED);
    // r1 and r3 are now both checked in one group: clearing the others is part of a click, not of
    // BM_SETCHECK.
    EXPECT_EQ(states(), (std::vector<intptr_t> { 0, 1, 0, 1, 1 }));
    EXPECT_TRUE(parent.notes.empty());
}

TEST(Button, DoubleClickDependsOnTheKindOfButton)
{
    struct Case {
        const char* name;
        uint32_t style;
        std::vector<uint32_t> codes;
    };
    // The second press is reported either as another click or as BN_DOUBLECLICKED. BS_NOTIFY
    // switches a push button to the latter and also reports the focus gained by the first press,
    // which comes before the click.
    const Case cases[] = {
        { "owner-drawn", BS_OWNERDRAW, { BN_CLICKED, BN_DOUBLECLICKED } },
        { "push", BS_PUSHBUTTON, { BN_CLICKED, BN_CLICKED } },
        { "auto radio", BS_AUTORADIOBUTTON, { BN_CLICKED, BN_CLICKED } },
        { "plain radio", BS_RADIOBUTTON, { BN_CLICKED, BN_DOUBLECLICKED } },
        { "push with BS_NOTIFY", BS_PUSHBUTTON | BS_NOTIFY, { BN_SETFOCUS, BN_CLICKED, BN_DOUBLECLICKED } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hosted<Button> s({ 20, 20, 100, 50 }, c.style, 5);
        s.drv.double_click(centre(s.hwnd));
        EXPECT_EQ(s.parent.codes(), c.codes);
    }
}

TEST(Button, DialogCodesAndStyleChanges)
{
    Driver drv;
    Parent parent;
    Hwnd p = make_parent(parent);
    Button push, def, radio, check;
    // The four buttons can share one rectangle because they are only sent messages, never clicked.
    EXPECT_EQ(send_message(push.create(p, { 0, 0, 10, 10 }, BS_PUSHBUTTON, 1), WM_GETDLGCODE), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(send_message(def.create(p, { 0, 0, 10, 10 }, BS_DEFPUSHBUTTON, 2), WM_GETDLGCODE), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(send_message(radio.create(p, { 0, 0, 10, 10 }, BS_AUTORADIOBUTTON, 3), WM_GETDLGCODE), DLGC_BUTTON | DLGC_RADIOBUTTON);
    Hwnd hc = check.create(p, { 0, 0, 10, 10 }, BS_AUTOCHECKBOX, 4);
    EXPECT_EQ(send_message(hc, WM_GETDLGCODE), DLGC_BUTTON);
    // A class that turns its button owner-drawn is followed at once.
    send_message(push.hwnd(), BM_SETSTYLE, BS_OWNERDRAW, 1);
    EXPECT_EQ(push.type(), BS_OWNERDRAW);
    // BM_SETCHECK on a push button is ignored.
    send_message(push.hwnd(), BM_SETCHECK, BST_CHECKED);
    // The button has been owner-drawn since BM_SETSTYLE above, so this reads the check state of
    // that type.
    EXPECT_EQ(send_message(push.hwnd(), BM_GETCHECK), 0);
}

} // namespace button_test
