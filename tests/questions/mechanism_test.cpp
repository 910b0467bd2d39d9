// The interpreter on small tables of its own: hot spots, modifiers and keys, conditions, control
// callbacks, popup menus, drags, drawings, revisits and jumps.
#include "question_fixture.h"

#include "engine/CButtonST.h"
#include "engine/CScrollBarEx.h"
#include "engine/CTwoDraw.h"
#include "platform/popups/drag_image.h"
#include "questions/common/ScriptMenuAccess.h"
#include "questions/common/ScriptedClass.h"

namespace mechanism_test {

using namespace qtest;

// --- Hot spots, double clicks, modifiers, keys ------------------------------------------------------

#define CTM9101_CALLBACKS(X)
class CTM9101 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM9101, CTM9101_CALLBACKS)
};
using namespace script;
constexpr CScriptRow k9101Rows[] = {
    Row(1, 1, LDown(Hot(100, 200, 100, 150), Hot(300, 310, 400, 450))),
    Row(1, 2, DblClk(Hot(500, 600, 500, 550)).Go(3)),
    Row(1, 3, LDown(Hot(600, 700, 100, 150)).With(kCtrl).Go(4)),
    Row(1, 4, Key('K', kCtrl)),
    Row(1, 5, Key('L', kCtrl).Without(kShift).Go(3)),
    Row(1, 6, Key('L', kCtrl | kShift).Go(4)),
    Row(1, 7, Key(plat::VK_F1).Held(plat::VK_F1).Go(5)),
    Row(2, 1, Key('M', kCtrl)),
};
constexpr CQuestionScript k9101 { 9101, 6, {}, k9101Rows };
CTM_SCRIPTED_DEFINE(CTM9101, CTM9101_CALLBACKS, k9101)
#undef CTM9101_CALLBACKS

// --- Conditions on controls --------------------------------------------------------------------------

#define CTM9102_CALLBACKS(X)
class CTM9102 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM9102, CTM9102_CALLBACKS)
};
constexpr const char* k9102Items[] = { "a", "b", "c" };
constexpr CScriptSetup k9102Setup[] = {
    Edit(1, "m_pEdit1", Box(10, 10, 60, 30), "x"),
    Edit(1, "m_pEdit2", Box(10, 40, 60, 60), "y"),
    Combo(1, "m_pCombo", Box(10, 70, 100, 200), k9102Items, 0),
    Check(1, "m_pCheck", Box(10, 210, 21, 221), 0),
    Radio(1, "m_pRadio1", Box(10, 230, 21, 241), 1),
    Radio(1, "m_pRadio2", Box(10, 250, 21, 261), 0),
};
constexpr CScriptRow k9102Rows[] = {
    Row(1, 1, LDown(Hot(700, 780, 500, 580))
                  .If(AnyOf(Text("m_pEdit1") == "20", TextLower("m_pEdit2") == "abc"), Sel("m_pCombo") == 2,
                      State("m_pCheck") == 1, State("m_pRadio2") == 1)),
    // Overlaps the row above: never reached, since the row above owns every click in its hot spot.
    Row(1, 2, LDown(Hot(700, 780, 500, 580))),
};
constexpr CQuestionScript k9102 { 9102, 2, k9102Setup, k9102Rows };
CTM_SCRIPTED_DEFINE(CTM9102, CTM9102_CALLBACKS, k9102)
#undef CTM9102_CALLBACKS

// --- Control callbacks --------------------------------------------------------------------------------

#define CTM9103_CALLBACKS(X) \
    X(Hook, OnEditChange_F1) X(Hook, OnEditChange_F1_2) X(Hook, OnComboSelChange_F2) X(Hook, OnCheckClick_F3) X(Hook, OnCheckClick_F4) X(Hook, OnScroll_F5)
class CTM9103 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM9103, CTM9103_CALLBACKS)
};
constexpr const char* k9103Items[] = { "a", "b", "c", "d" };
constexpr CScriptSetup k9103Setup[] = {
    Edit(1, "m_pEdit1", Box(100, 100, 200, 120), "0"),
    // Its initial text is its accepted text: setting it must not count.
    Edit(1, "m_pEdit2", Box(100, 130, 200, 150), "ok").Callback("OnEditChange_F1_2"),
    Combo(2, "m_pCombo", Box(100, 100, 200, 300), k9103Items, 0),
    Check(3, "m_pCheck", Box(100, 100, 111, 111), 0),
    Radio(4, "m_pRadio1", Box(100, 100, 111, 111), 1),
    Radio(4, "m_pRadio2", Box(100, 130, 111, 141), 0),
    Scroll(5, "m_pScroll", Box(100, 100, 117, 300), 0x50000001, 0, 6, 0),
};
constexpr CScriptRow k9103Rows[] = {
    Row(1, 1, EditBecomes("m_pEdit1", "100")),
    Row(1, 2, EditBecomes("m_pEdit2", "ok")),
    Row(2, 1, ComboSelects("m_pCombo", 2)),
    Row(3, 1, Clicked("m_pCheck", 1)),
    Row(4, 1, ClickedAny("m_pRadio2")),
    Row(5, 1, ScrolledTo("m_pScroll", 3)),
};
constexpr CQuestionScript k9103 { 9103, 7, k9103Setup, k9103Rows };
CTM_SCRIPTED_DEFINE(CTM9103, CTM9103_CALLBACKS, k9103)
#undef CTM9103_CALLBACKS

// --- Popup menus -------------------------------------------------------------------------------------

constexpr int kTestMenu = 9901;
#define CTM9104_CALLBACKS(X) X(Hook, OnRButtonDown_F1)
class CTM9104 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM9104, CTM9104_CALLBACKS)
};
constexpr CScriptSetup k9104Setup[] = {
    Hook(1, ScriptEvent::RButtonDown),
};
constexpr CScriptRow k9104Rows[] = {
    Row(1, 1, RDown(Hot(100, 200, 100, 200)).Popup(kTestMenu, 102)),
    // Shares the hot spot: a dismissed popup must not fall through to it.
    Row(1, 2, RDown(Hot(100, 200, 100, 200))),
    Row(2, 1, LDown(Hot(300, 400, 300, 400)).Popup(kTestMenu, 103).At(350, 250).PopupFlags(kPopupFlags | kPopupRight | kPopupBottom).Go(4)),
};
constexpr CQuestionScript k9104 { 9104, 4, k9104Setup, k9104Rows };
CTM_SCRIPTED_DEFINE(CTM9104, CTM9104_CALLBACKS, k9104)
#undef CTM9104_CALLBACKS

// --- Drags and drawings ------------------------------------------------------------------------------

#define CTM9105_CALLBACKS(X)                                                                                          \
    X(Hook, OnLButtonDown_F1) X(Hook, OnMouseMove_F1) X(Hook, OnLButtonUp_F1) X(Hook, OnLButtonDown_F2)                \
        X(Paint, OnDrawPaint_F2) X(Hook, OnDrawRelease_F2) X(Hook, OnLButtonDown_F3) X(Paint, OnDrawPaint_F3)          \
            X(Hook, OnDrawRelease_F3) X(Hook, OnLButtonDown_F4) X(Paint, OnDrawPaint_F4) X(Hook, OnDrawRelease_F4)
class CTM9105 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM9105, CTM9105_CALLBACKS)
};
constexpr CScriptSetup k9105Setup[] = {
    DragImage(1),
    Hook(2, ScriptEvent::LButtonDown),
    Hook(3, ScriptEvent::LButtonDown),
    Hook(4, ScriptEvent::LButtonDown),
};
constexpr CScriptRow k9105Rows[] = {
    Row(1, 1, Drag(Hot(10, 60, 10, 60), Hot(500, 600, 500, 550))),
    Row(2, 1, Draw(ScriptDrawShape::Line, 10, { 100, 100 }, { 300, 300 })),
    Row(3, 1, Draw(ScriptDrawShape::Rect, 20, { 200, 150 }, { 400, 350 }).With(kShift)),
    Row(4, 1, Draw(ScriptDrawShape::Arc, 20, { 200, 150 }, { 400, 350 })),
};
constexpr CQuestionScript k9105 { 9105, 5, k9105Setup, k9105Rows };
CTM_SCRIPTED_DEFINE(CTM9105, CTM9105_CALLBACKS, k9105)
#undef CTM9105_CALLBACKS

// --- Revisits, jumps, rows without a record, rows that stay ------------------------------------------

#define CTM9106_CALLBACKS(X)
class CTM9106 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM9106, CTM9106_CALLBACKS)
};
constexpr CScriptSetup k9106Setup[] = {
    Edit(1, "m_pEdit", Box(10, 10, 100, 30), "first"),
};
constexpr CScriptRow k9106Rows[] = {
    Row(1, 1, LDown(Hot(200, 300, 200, 300))),
    Row(2, 1, LDown(Hot(200, 300, 200, 300)).Go(1)),
    Row(2, 0, LDown(Hot(400, 500, 400, 500))),
    Row(3, 1, LDown(Hot(200, 300, 200, 300)).Stay()),
    Row(3, 2, LDown(Hot(400, 500, 400, 500))),
};
constexpr CQuestionScript k9106 { 9106, 4, k9106Setup, k9106Rows };
CTM_SCRIPTED_DEFINE(CTM9106, CTM9106_CALLBACKS, k9106)
#undef CTM9106_CALLBACKS

// --- Picture menus: what a left press does to them, and the menu of each frame ----------------------

#define CTM9107_CALLBACKS(X) X(Hook, OnLButtonDown_F1) X(Hook, OnLButtonDown_F2) X(Hook, OnLButtonDown_F4)
class CTM9107 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM9107, CTM9107_CALLBACKS)
};
constexpr CScriptSetup k9107Setup[] = {
    Menu(1, "m_pMenu1").Panes("01").Blink("T01"),
    Menu(2, "m_pMenu2").Panes("01").Blink("T01").LDown(MenuLDown::CloseThenRows),
    Menu(3, "m_pMenu3").Panes("01").Blink("T01").LDown(MenuLDown::DefaultCloseThenRows),
    Menu(4, "m_pMenu4").Panes("01").Blink("T01").LDown(MenuLDown::NoClose),
    Hook(4, ScriptEvent::LButtonDown),
};
constexpr CScriptRow k9107Rows[] = {
    // Frame 1's hook only closes the menu: this row is never tested.
    Row(1, 1, LDown(Hot(600, 700, 400, 450))),
    Row(2, 1, LDown(Hot(600, 700, 400, 450))),
    Row(3, 1, LDown(Hot(600, 700, 400, 450))),
    Row(4, 1, LDown(Hot(600, 700, 400, 450)).Popup(kTestMenu, 102)),
    Row(5, 1, LDown(Hot(600, 700, 400, 450))),
};
constexpr CQuestionScript k9107 { 9107, 6, k9107Setup, k9107Rows };
CTM_SCRIPTED_DEFINE(CTM9107, CTM9107_CALLBACKS, k9107)
#undef CTM9107_CALLBACKS

class MechanismTest : public QuestionFixture {
protected:
    void SetUp() override
    {
        QuestionFixture::SetUp();
        AddQuestionClass(9101, QuestionClassOf<CTM9101>);
        AddQuestionClass(9102, QuestionClassOf<CTM9102>);
        AddQuestionClass(9103, QuestionClassOf<CTM9103>);
        AddQuestionClass(9104, QuestionClassOf<CTM9104>);
        AddQuestionClass(9105, QuestionClassOf<CTM9105>);
        AddQuestionClass(9106, QuestionClassOf<CTM9106>);
        AddQuestionClass(9107, QuestionClassOf<CTM9107>);
        plat::register_menu_resource(kTestMenu,
            plat::Menu { plat::Menu::popup("T", plat::Menu { plat::Menu::item(101, "one"), plat::Menu::separator(),
                                                    plat::Menu::item(102, "two"), plat::Menu::item(103, "three") }) });
    }

    // Opens a fresh question for one case, with enough hint lines for every method.
    void Fresh(int nID, std::vector<int> lines)
    {
        WritePack(nID, lines);
        ASSERT_NE(Open(nID), nullptr);
        ClearRecords();
    }

    void Focus() { plat::set_focus(Frame(Cur())->hwnd()); }

    // The open popup menu's item of that command, clicked (inside the menu's own loop).
    void ChooseCommand(uint32_t cmd)
    {
        drv.then([cmd] {
            auto menus = plat::open_popup_menus();
            ASSERT_FALSE(menus.empty()) << "no popup menu is open";
            for (const auto& item : menus.back().items)
                if (item.id == cmd && !item.separator) {
                    qxvtest::click_menu_item(item.rect);
                    return;
                }
            FAIL() << "no command " << cmd;
        });
    }
    void DismissMenu()
    {
        drv.then([] { qxvtest::press_escape(); });
    }
};

struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<Record> records;
    int frame;
};

TEST_F(MechanismTest, HotSpotsModifiersAndKeys)
{
    const std::vector<int> lines { 7, 1, 0, 0, 0, 0 };
    const Case cases[] = {
        // Both rectangles of the union, all four corners, inclusive.
        { "corner 100,100", [&] { Click(100, 100); }, { { 1, 1 } }, 2 },
        { "corner 200,150", [&] { Click(200, 150); }, { { 1, 1 } }, 2 },
        { "corner 100,150", [&] { Click(100, 150); }, { { 1, 1 } }, 2 },
        { "corner 200,100", [&] { Click(200, 100); }, { { 1, 1 } }, 2 },
        { "second rectangle 310,450", [&] { Click(310, 450); }, { { 1, 1 } }, 2 },
        { "second rectangle 300,400", [&] { Click(300, 400); }, { { 1, 1 } }, 2 },
        { "left of 100", [&] { Click(99, 120); }, {}, 1 },
        { "right of 200", [&] { Click(201, 120); }, {}, 1 },
        { "above 100", [&] { Click(150, 99); }, {}, 1 },
        { "below 150", [&] { Click(150, 151); }, {}, 1 },
        { "between the rectangles", [&] { Click(250, 300); }, {}, 1 },
        // Double click: the single click in its area does nothing.
        { "double click", [&] { DblClick(500, 550); }, { { 1, 2 } }, 3 },
        { "single click in the double-click area", [&] { Click(550, 520); }, {}, 1 },
        { "double click beside it", [&] { DblClick(601, 520); }, {}, 1 },
        // A modifier on a mouse row; extra ones do not spoil it.
        { "Ctrl+click", [&] { ClickWith(650, 120, { plat::VK_CONTROL }); }, { { 1, 3 } }, 4 },
        { "Ctrl+Shift+click", [&] { ClickWith(650, 120, { plat::VK_CONTROL, plat::VK_SHIFT }); }, { { 1, 3 } }, 4 },
        { "click without Ctrl", [&] { Click(650, 120); }, {}, 1 },
        { "Alt+click", [&] { ClickWith(650, 120, { plat::VK_MENU }); }, {}, 1 },
        // Keys.
        { "Ctrl+K", [&] { Focus(); drv.chord({ plat::VK_CONTROL, 'K' }); }, { { 1, 4 } }, 2 },
        { "Ctrl+Alt+K", [&] { Focus(); drv.chord({ plat::VK_CONTROL, plat::VK_MENU, 'K' }); }, { { 1, 4 } }, 2 },
        { "K alone", [&] { Focus(); drv.key('K'); }, {}, 1 },
        { "Ctrl+M belongs to frame 2", [&] { Focus(); drv.chord({ plat::VK_CONTROL, 'M' }); }, {}, 1 },
        // A forbidden modifier sends the key to the next row that owns it.
        { "Ctrl+L", [&] { Focus(); drv.chord({ plat::VK_CONTROL, 'L' }); }, { { 1, 5 } }, 3 },
        { "Ctrl+Shift+L", [&] { Focus(); drv.chord({ plat::VK_CONTROL, plat::VK_SHIFT, 'L' }); }, { { 1, 6 } }, 4 },
        // A key that must be held itself.
        { "F1 pressed", [&] { Focus(); drv.key(plat::VK_F1); }, { { 1, 7 } }, 5 },
        { "Shift+F1 pressed", [&] { Focus(); drv.chord({ plat::VK_SHIFT, plat::VK_F1 }); }, { { 1, 7 } }, 5 },
        { "F1 code without the key down", [&] { CTM9101::OnKeyDown(plat::VK_F1, 0, 0); }, {}, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(9101, lines);
        c.act();
        EXPECT_EQ(Records(), c.records);
        EXPECT_EQ(Cur(), c.frame);
    }
    // A key of frame 2 on frame 2, and frame 1's key there does nothing.
    Fresh(9101, lines);
    Click(150, 120);
    ClearRecords();
    Focus();
    drv.chord({ plat::VK_CONTROL, 'K' });
    EXPECT_TRUE(Records().empty());
    drv.chord({ plat::VK_CONTROL, 'M' });
    EXPECT_EQ(Records(), (std::vector<Record> { { 2, 1 } }));
    EXPECT_EQ(Cur(), 3);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MechanismTest, ConditionsReadTheControlsAtTheClick)
{
    auto set_all = [&] {
        q->GetEditMember("m_pEdit1")->SetWindowText("20");
        q->GetComboMember("m_pCombo")->SetCurSel(2);
        q->GetButtonMember("m_pCheck")->SetCheck(1);
        q->GetButtonMember("m_pRadio1")->SetCheck(0);
        q->GetButtonMember("m_pRadio2")->SetCheck(1);
    };
    const Case cases[] = {
        { "all hold", [&] { set_all(); }, { { 1, 1 } }, 2 },
        { "the other alternative, lower-cased", [&] { set_all(); q->GetEditMember("m_pEdit1")->SetWindowText("2");
            q->GetEditMember("m_pEdit2")->SetWindowText("ABC"); }, { { 1, 1 } }, 2 },
        { "neither alternative", [&] { set_all(); q->GetEditMember("m_pEdit1")->SetWindowText("20 "); }, {}, 1 },
        { "leading blank", [&] { set_all(); q->GetEditMember("m_pEdit1")->SetWindowText(" 20"); }, {}, 1 },
        { "full-width digits", [&] { set_all(); q->GetEditMember("m_pEdit1")->SetWindowText("２０"); }, {}, 1 },
        { "lower-casing is only for its own test", [&] { set_all(); q->GetEditMember("m_pEdit1")->SetWindowText("x");
            q->GetEditMember("m_pEdit2")->SetWindowText("abd"); }, {}, 1 },
        { "neighbouring selection", [&] { set_all(); q->GetComboMember("m_pCombo")->SetCurSel(1); }, {}, 1 },
        { "check box unchecked", [&] { set_all(); q->GetButtonMember("m_pCheck")->SetCheck(0); }, {}, 1 },
        { "other radio", [&] { set_all(); q->GetButtonMember("m_pRadio2")->SetCheck(0); }, {}, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(9102, { 2, 0 });
        c.act();
        Click(700, 500);
        // A failing condition is the end of it: the overlapping second row is never tried.
        EXPECT_EQ(Records(), c.records);
        EXPECT_EQ(Cur(), c.frame);
    }
    // Choosing the radio button by a click clears the other one first.
    Fresh(9102, { 2, 0 });
    set_all();
    q->GetButtonMember("m_pRadio2")->SetCheck(0);
    q->GetButtonMember("m_pRadio1")->SetCheck(1);
    Click(15, 255);
    EXPECT_EQ(q->GetButtonMember("m_pRadio1")->GetCheck(), 0);
    Click(780, 580);
    EXPECT_EQ(Records(), (std::vector<Record> { { 1, 1 } }));
}

TEST_F(MechanismTest, ControlCallbacksTestTheirOwnValue)
{
    const std::vector<int> lines { 2, 1, 1, 1, 1, 0, 0 };
    Fresh(9103, lines);
    // Set-up put "ok" into m_pEdit2 before its callback: nothing counted.
    EXPECT_TRUE(Records().empty());
    // Typed key by key, the step happens at the keystroke that makes the text "100".
    CEditEx* edit = q->GetEditMember("m_pEdit1");
    plat::set_focus(edit->hwnd());
    drv.key(plat::VK_END).key(plat::VK_BACK).type("1");
    EXPECT_TRUE(Records().empty());
    drv.type("0");
    EXPECT_TRUE(Records().empty());
    drv.type("0");
    EXPECT_EQ(Records(), (std::vector<Record> { { 1, 1 } }));
    EXPECT_EQ(Cur(), 2);

    // A combo counts on a user's selection, by keys as by mouse, and not on SetCurSel.
    CComboBox_Ex* combo = q->GetComboMember("m_pCombo");
    ClearRecords();
    combo->SetCurSel(2);
    combo->SetCurSel(0);
    EXPECT_TRUE(Records().empty());
    plat::set_focus(combo->edit_hwnd());
    drv.key(plat::VK_DOWN);
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(combo->GetCurSel(), 1);
    drv.key(plat::VK_DOWN);
    EXPECT_EQ(Records(), (std::vector<Record> { { 2, 1 } }));
    EXPECT_EQ(Cur(), 3);

    // A check box counts when the click leaves it checked.
    ClearRecords();
    CButtonEx* check = q->GetButtonMember("m_pCheck");
    check->SetCheck(1);
    Click(105, 105); // unchecks it
    EXPECT_TRUE(Records().empty());
    Click(105, 105);
    EXPECT_EQ(Records(), (std::vector<Record> { { 3, 1 } }));
    EXPECT_EQ(Cur(), 4);

    // A radio button counts on any click of its own, not of its neighbour.
    ClearRecords();
    Click(105, 105);
    EXPECT_TRUE(Records().empty());
    Click(105, 135);
    EXPECT_EQ(Records(), (std::vector<Record> { { 4, 1 } }));
    EXPECT_EQ(Cur(), 5);

    // The scroll bar: three line-downs reach position 3 and advance; the closing notification that
    // follows on the next frame records nothing there.
    ClearRecords();
    CScrollBarEx* bar = q->GetScrollMember("m_pScroll");
    plat::Rect down = bar->second_arrow();
    plat::Point arrow = plat::client_to_screen(bar->hwnd(), { (down.left + down.right) / 2, (down.top + down.bottom) / 2 });
    drv.click(arrow).click(arrow);
    EXPECT_TRUE(Records().empty());
    drv.click(arrow);
    EXPECT_EQ(Records(), (std::vector<Record> { { 5, 1 } }));
    EXPECT_EQ(Cur(), 6);
    EXPECT_EQ(bar->GetScrollPos(), 3);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MechanismTest, PopupMenus)
{
    const std::vector<int> lines { 2, 1, 0, 0 };
    plat::Point opened {};
    uint32_t seen = 0;
    auto remember = [&] {
        drv.then([&] {
            auto menus = plat::open_popup_menus();
            seen = uint32_t(menus.size());
            if (!menus.empty())
                opened = menus.back().rect.top_left();
        });
    };

    // At the cursor, one pixel below it; the expected command counts.
    Fresh(9104, lines);
    EXPECT_EQ(q->InstalledHookName(1, ScriptEvent::RButtonDown), "OnRButtonDown_F1");
    drv.batch([&] {
        RClick(150, 160);
        remember();
        ChooseCommand(102);
    });
    EXPECT_EQ(seen, 1u);
    EXPECT_EQ(opened, Screen(150, 161));
    EXPECT_EQ(Records(), (std::vector<Record> { { 1, 1 } }));
    EXPECT_EQ(Cur(), 2);

    // Another command, or a dismissal, does nothing: not even the second row of the same hot spot.
    for (bool dismiss : { false, true }) {
        SCOPED_TRACE(dismiss ? "dismissed" : "other command");
        Fresh(9104, lines);
        drv.batch([&] {
            RClick(100, 200);
            if (dismiss)
                DismissMenu();
            else
                ChooseCommand(101);
        });
        EXPECT_TRUE(Records().empty());
        EXPECT_EQ(Cur(), 1);
        EXPECT_TRUE(plat::open_popup_menus().empty());
        // The learner may try again.
        drv.batch([&] {
            RClick(200, 100);
            ChooseCommand(102);
        });
        EXPECT_EQ(Records(), (std::vector<Record> { { 1, 1 } }));
    }

    // Outside the hot spot no menu opens.
    Fresh(9104, lines);
    seen = 99;
    drv.batch([&] {
        RClick(201, 150);
        remember();
    });
    EXPECT_EQ(seen, 0u);

    // At a fixed point of the frame, right- and bottom-aligned: the menu's bottom right corner lies
    // at (x, y + 1) whatever the cursor.
    Fresh(9104, lines);
    q->GoToFrame(2);
    drv.batch([&] {
        Click(390, 310);
        remember();
        ChooseCommand(103);
    });
    EXPECT_EQ(Records(), (std::vector<Record> { { 2, 1 } }));
    EXPECT_EQ(Cur(), 4);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MechanismTest, PopupFixedPointCorner)
{
    Fresh(9104, { 2, 1, 0, 0 });
    q->GoToFrame(2);
    plat::Rect rect {};
    drv.batch([&] {
        Click(300, 300);
        drv.then([&] {
            auto menus = plat::open_popup_menus();
            ASSERT_FALSE(menus.empty());
            rect = menus.back().rect;
        });
        DismissMenu();
    });
    EXPECT_EQ((plat::Point { rect.right, rect.bottom }), Screen(350, 251));
    EXPECT_TRUE(Records().empty());
}

TEST_F(MechanismTest, DragWithTheImageList)
{
    const std::vector<int> lines { 1, 0, 0, 0, 0 };
    Fresh(9105, lines);
    EXPECT_EQ(q->InstalledHookName(1, ScriptEvent::LButtonDown), "OnLButtonDown_F1");
    EXPECT_EQ(q->InstalledHookName(1, ScriptEvent::MouseMove), "OnMouseMove_F1");
    EXPECT_EQ(q->InstalledHookName(1, ScriptEvent::LButtonUp), "OnLButtonUp_F1");
    ASSERT_NE(q->GetDragImages(), nullptr);
    EXPECT_EQ(q->GetDragImages()->count(), 1);

    // A press outside the source starts nothing; a release without a drag does nothing.
    drv.drag(Screen(61, 30), Screen(550, 520));
    EXPECT_EQ(q->IsDragging(), 0);
    EXPECT_TRUE(Records().empty());

    // While the button is held the picture follows the cursor.
    drv.batch([&] {
        drv.move(Screen(10, 10)).press().move(Screen(200, 200));
        drv.then([&] {
            EXPECT_EQ(q->IsDragging(), 1);
            EXPECT_TRUE(plat::dragging());
            EXPECT_EQ(plat::drag_image_rect().top_left(), Screen(200, 200));
        });
        drv.move(Screen(499, 520)).release();
    });
    // Released one pixel outside the drop rectangle: the drag ends, nothing counts.
    EXPECT_EQ(q->IsDragging(), 0);
    EXPECT_FALSE(plat::dragging());
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(Cur(), 1);

    // A new drag may start and counts when released inside.
    drv.drag(Screen(60, 60), Screen(600, 550));
    EXPECT_EQ(Records(), (std::vector<Record> { { 1, 1 } }));
    EXPECT_EQ(Cur(), 2);
    EXPECT_FALSE(plat::dragging());
}

TEST_F(MechanismTest, RubberBandDrawings)
{
    const std::vector<int> lines { 0, 1, 1, 1, 0 };
    struct DrawCase {
        const char* what;
        int frame;
        plat::Point from, to;
        std::vector<uint32_t> mods;
        bool started;
        bool accepted;
    };
    const DrawCase cases[] = {
        { "line from the far corner of the start square to the far corner of the target", 2, { 110, 90 }, { 290, 310 }, {}, true, true },
        { "start one pixel too far", 2, { 111, 100 }, { 300, 300 }, {}, false, false },
        { "release one pixel too far", 2, { 100, 100 }, { 300, 311 }, {}, true, false },
        { "rectangle with Shift", 3, { 180, 170 }, { 420, 330 }, { plat::VK_SHIFT }, true, true },
        { "rectangle without Shift", 3, { 200, 150 }, { 400, 350 }, {}, false, false },
        { "arc", 4, { 200, 150 }, { 400, 350 }, {}, true, true },
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(9105, lines);
        q->GoToFrame(c.frame);
        ClearRecords();
        bool started = false;
        plat::Hwnd overlay = plat::kNoWindow;
        drv.batch([&] {
            for (uint32_t m : c.mods)
                drv.key_down(m);
            drv.move(Screen(c.from)).press();
            drv.then([&] {
                CTwoDraw* d = q->GetCurrentDraw();
                started = d != nullptr;
                overlay = d ? d->hwnd() : plat::kNoWindow;
            });
            drv.move(Screen(c.to)).release();
            for (uint32_t m : c.mods)
                drv.key_up(m);
        });
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(q->GetCurrentDraw(), nullptr);
        EXPECT_FALSE(plat::is_window(overlay)) << "the overlay removes itself on release";
        std::vector<Record> expected;
        if (c.accepted)
            expected.push_back({ c.frame, 1 });
        EXPECT_EQ(Records(), expected);
        EXPECT_EQ(Cur(), c.accepted ? c.frame + 1 : c.frame);
    }
}

TEST_F(MechanismTest, DrawingsPaintInRed)
{
    struct Shape {
        int frame;
        plat::Point to;
        plat::Point on; // a point the shape passes through
    };
    // The line from (100, 100); the rectangle's left side; the arc's lowest point.
    const Shape shapes[] = { { 2, { 200, 200 }, { 150, 150 } }, { 3, { 300, 300 }, { 200, 220 } }, { 4, { 300, 300 }, { 250, 299 } } };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.frame);
        Fresh(9105, { 0, 1, 1, 1, 0 });
        q->GoToFrame(s.frame);
        CScriptRow const& row = CTM9105::Script().m_rows[size_t(s.frame - 1)];
        uint32_t painted = 0;
        drv.batch([&] {
            if (s.frame == 3)
                drv.key_down(plat::VK_SHIFT);
            drv.move(Screen(row.m_ptFrom.x, row.m_ptFrom.y)).press().move(Screen(s.to));
            drv.then([&] {
                CTwoDraw* d = q->GetCurrentDraw();
                ASSERT_NE(d, nullptr);
                const plat::Surface* surface = plat::window_surface(d->hwnd());
                ASSERT_NE(surface, nullptr);
                painted = surface->pixel(s.on.x, s.on.y);
            });
            drv.release();
            if (s.frame == 3)
                drv.key_up(plat::VK_SHIFT);
        });
        EXPECT_EQ(painted & 0xFFFFFF, plat::to_pixel(plat::rgb(255, 0, 0)) & 0xFFFFFF);
    }
}

TEST_F(MechanismTest, FramesSetUpOnceAndKeepTheirState)
{
    WritePack(9106, { 1, 1, 2, 0 });
    ASSERT_NE(CreateQuestion(&player, 0, 2, 1, 9106), nullptr);
    q = dynamic_cast<CScriptedQuestion*>(g_pCurrentQuestion);
    ASSERT_NE(q, nullptr);
    q->SetOwner(&player);
    // SetupFrame(0) ran while the windows were built; it, and a frame past the last, install nothing.
    q->SetupFrame(0);
    q->SetupFrame(5);
    EXPECT_EQ(q->m_pfnKeyHook, nullptr);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(Frame(k)->m_pfnLButtonDownHook, nullptr);
    EXPECT_EQ(q->GetEditMember("m_pEdit"), nullptr);

    q->StartQuestion();
    CEditEx* edit = q->GetEditMember("m_pEdit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(q->InstalledKeyHookName(), "OnKeyDown");
    EXPECT_EQ(q->InstalledHookName(1, ScriptEvent::LButtonDblClk), "OnLButtonDblClk");
    EXPECT_EQ(q->InstalledHookName(1, ScriptEvent::RButtonUp), "OnRButtonUp");
    EXPECT_EQ(q->InstalledHookName(1, ScriptEvent::MouseMove), "");
    EXPECT_EQ(q->InstalledHookName(2, ScriptEvent::LButtonDown), "") << "frame 2 is set up on its first showing";
    edit->SetWindowText("typed");
    size_t controls = q->m_arrControls.size();

    Click(250, 250);
    EXPECT_EQ(q->InstalledHookName(2, ScriptEvent::LButtonDown), "OnLButtonDown");
    // Back to frame 1: not set up again, the typed text is still there.
    Click(250, 250);
    EXPECT_EQ(Cur(), 1);
    EXPECT_EQ(q->GetEditMember("m_pEdit"), edit);
    EXPECT_EQ(edit->GetWindowText(), "typed");
    EXPECT_EQ(q->m_arrControls.size(), controls);

    // A row without a method moves on without recording; a row that stays records only.
    Click(250, 250);
    ClearRecords();
    Click(450, 450);
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(Cur(), 3);
    Click(250, 250);
    EXPECT_EQ(Records(), (std::vector<Record> { { 3, 1 } }));
    EXPECT_EQ(Cur(), 3);
    Click(450, 450);
    EXPECT_EQ(Cur(), 4);
    EXPECT_EQ(player.Count(WM_EXER_LOADTM), 1u);
}

TEST_F(MechanismTest, MenuLeftPressPoliciesAndTheMenuOfEachFrame)
{
    ASSERT_TRUE(ScriptMenuAccess::Available());
    AddMenuPictures();
    struct Policy {
        int frame;
        const char* hook; // the frame's left-press hook
        bool closes;      // a left press on the frame closes the open menu
        bool tests;       // and then tests the frame's rows
    };
    const Policy policies[] = {
        { 1, "OnLButtonDown_F1", true, false },
        { 2, "OnLButtonDown_F2", true, true },
        { 3, "OnLButtonDown", true, true },
        { 4, "OnLButtonDown_F4", false, true },
    };
    const std::vector<int> lines { 1, 1, 1, 1, 1, 0 };
    for (const Policy& p : policies) {
        SCOPED_TRACE(p.frame);
        Fresh(9107, lines);
        q->GoToFrame(p.frame);
        ClearRecords();
        CMenu_DvMain* menu = q->GetMenuMember("m_pMenu" + std::to_string(p.frame));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(q->InstalledHookName(p.frame, ScriptEvent::LButtonDown), p.hook);
        // Several menus: the menu buttons work on the current frame's.
        EXPECT_EQ(CTM9107::GetCurrentMenu(), menu);
        auto open = [&] {
            CButtonST* title = ScriptMenuAccess::Button(menu, "T01");
            ASSERT_NE(title, nullptr);
            plat::Rect r = plat::get_window_rect(title->hwnd());
            drv.click({ (r.left + r.right) / 2, (r.top + r.bottom) / 2 }).advance(2 * plat::double_click_time());
            ASSERT_TRUE(ScriptMenuAccess::IsOpen(menu));
        };
        // Beside the hot spot and beside pane 01 (which reaches x 308).
        open();
        Click(600, 500);
        drv.advance(2 * plat::double_click_time());
        EXPECT_EQ(ScriptMenuAccess::IsOpen(menu), !p.closes);
        EXPECT_TRUE(Records().empty());
        EXPECT_EQ(Cur(), p.frame);
        // In the hot spot, with the menu open (frame 4's popup dismissed first, then answered).
        if (!ScriptMenuAccess::IsOpen(menu))
            open();
        if (p.frame == 4) {
            drv.batch([&] {
                Click(650, 420);
                DismissMenu();
            });
            drv.advance(2 * plat::double_click_time());
            EXPECT_TRUE(ScriptMenuAccess::IsOpen(menu)) << "the popup row's hook leaves the menu open";
            EXPECT_TRUE(Records().empty());
            drv.batch([&] {
                Click(650, 420);
                ChooseCommand(102);
            });
        } else {
            Click(650, 420);
            EXPECT_FALSE(ScriptMenuAccess::IsOpen(menu));
        }
        const std::vector<Record> none, one { { p.frame, 1 } };
        EXPECT_EQ(Records(), p.tests ? one : none);
        EXPECT_EQ(Cur(), p.tests ? p.frame + 1 : p.frame);
    }
    // A frame without a menu of its own has no current menu.
    Fresh(9107, lines);
    q->GoToFrame(5);
    EXPECT_EQ(CTM9107::GetCurrentMenu(), nullptr);
    EXPECT_EQ(q->InstalledHookName(5, ScriptEvent::LButtonDown), "OnLButtonDown");
}

TEST_F(MechanismTest, CallbacksOfAnotherQuestionDoNothing)
{
    Fresh(9101, { 7, 1, 0, 0, 0, 0 });
    // The live question is 9101: the callbacks of class 9106 find no question of theirs.
    plat::set_cursor_pos(Screen(250, 250));
    CTM9106::OnLButtonDown();
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(Cur(), 1);
}

} // namespace mechanism_test
