#pragma once
// Edge cases of the question tables written from the questions' descriptions: each case opens a
// question, reaches a frame along its main path, acts, and names the methods that must be recorded
// and the frame shown afterwards. The fixtures of the bank test files derive from VectorKit.
#include "script_walker.h"

#include "menus/CMenu_DvMain.h"
#include "platform/controls/scrollbar.h"

#include <functional>
#include <string>
#include <vector>

namespace qtest {

template <class Fixture>
struct VectorCase {
    int question;
    int frame;
    const char* what;
    std::function<void(Fixture&)> act;
    std::vector<Record> records;
    int after; // the frame shown afterwards
};

constexpr uint8_t kCtrl = kModCtrl;
constexpr uint8_t kShift = kModShift;
constexpr uint8_t kAlt = kModAlt;

// What the cases of the bank test files do, in the learner's words: values put into the frame's
// controls, clicks, popup choices, keys, drags and drawings in the frame's client pixels, and the
// picture menu worked title by title. Each bank's fixture derives from it.
class VectorKit : public ScriptWalker {
public:
    // --- Controls ------------------------------------------------------------------------------

    void Text(const char* member, const char* text) { q->GetEditMember(member)->SetWindowText(text); }
    std::string TextOf(const char* member) { return q->GetEditMember(member)->GetWindowText(); }
    // Typed at the end of the box's text, character by character.
    void Type(const char* member, const char* text)
    {
        qxvtest::type_at_end(drv, q->GetEditMember(member)->hwnd(), text);
        Pause();
    }
    // The box's whole text selected, then typed over character by character.
    void TypeOver(const char* member, const char* text)
    {
        plat::send_message(q->GetEditMember(member)->hwnd(), plat::EM_SETSEL, 0, -1);
        plat::set_focus(q->GetEditMember(member)->hwnd());
        plat::send_message(q->GetEditMember(member)->hwnd(), plat::EM_SETSEL, 0, -1);
        qxvtest::type_chars(drv, text);
        Pause();
    }
    // The box emptied with Backspace from its end.
    void Clear(const char* member)
    {
        CEditEx* e = q->GetEditMember(member);
        plat::set_focus(e->hwnd());
        drv.key(plat::VK_END);
        for (size_t n = plat::utf8_to_u32(e->GetWindowText()).size(); n > 0; --n)
            drv.key(plat::VK_BACK);
    }
    // The box emptied and the text typed into it character by character, while the frame stays.
    void Retype(const char* member, const char* text)
    {
        CEditEx* e = q->GetEditMember(member);
        plat::set_focus(e->hwnd());
        drv.key(plat::VK_END);
        for (size_t n = plat::utf8_to_u32(e->GetWindowText()).size(); n > 0 && Cur() == current; --n)
            drv.key(plat::VK_BACK);
        qxvtest::type_chars(drv, text, [this] { return Cur() == current; });
        Pause();
    }
    // The list moved to `index` entry by entry with the arrow keys, from the frame shown now.
    void Sel(const char* member, int index)
    {
        current = Cur();
        ComboTo(q->GetComboMember(member), index);
    }
    // The list put on `from` without a notification, then moved to `to` entry by entry.
    void Pick(const char* member, int from, int to)
    {
        q->GetComboMember(member)->SetCurSel(from);
        ComboTo(q->GetComboMember(member), to);
        Pause();
    }
    // The list's entry beside `from` chosen with one arrow key (the selection starts at `from`
    // without a notification).
    void SelectBy(const char* member, int from, uint32_t vk)
    {
        CComboBox_Ex* combo = q->GetComboMember(member);
        combo->SetCurSel(from);
        plat::set_focus(combo->edit_hwnd());
        drv.key(vk);
        Pause();
    }
    void CheckClick(const char* member)
    {
        drv.click(ScreenCenterOf(q->GetButtonMember(member)));
        Pause();
    }
    int State(const char* member) { return q->GetButtonMember(member)->GetCheck(); }
    // A click on the scroll bar's down arrow, or in its trough below the thumb.
    void ScrollDown(const char* member, bool page = false)
    {
        CScrollBarEx* bar = q->GetScrollMember(member);
        plat::Point at;
        if (page) {
            plat::Rect thumb = bar->thumb_rect();
            plat::Rect arrow = bar->second_arrow();
            at = { (thumb.left + thumb.right) / 2, (thumb.bottom + arrow.top) / 2 };
        } else {
            at = Center(bar->second_arrow());
        }
        drv.click(plat::client_to_screen(bar->hwnd(), at)).advance(600);
        Pause();
    }
    void ScrollUp(const char* member)
    {
        CScrollBarEx* bar = q->GetScrollMember(member);
        drv.click(plat::client_to_screen(bar->hwnd(), Center(bar->first_arrow()))).advance(600);
        Pause();
    }

    // --- Mouse and keys on the frame -----------------------------------------------------------

    void ClickAt(int x, int y, uint8_t mods = 0) { Mouse(ScriptEvent::LButtonDown, { x, y }, mods, 0, false); }
    void DblAt(int x, int y) { Mouse(ScriptEvent::LButtonDblClk, { x, y }, 0, 0, false); }
    // A press that opens a popup menu, answered with cmd (0 dismisses it).
    void PopupLeft(int x, int y, uint32_t cmd) { Mouse(ScriptEvent::LButtonDown, { x, y }, 0, cmd, true); }
    void PopupRight(int x, int y, uint32_t cmd) { Mouse(ScriptEvent::RButtonDown, { x, y }, 0, cmd, true); }
    // A press that opens a popup, answered by the item with that text; whether a popup opened comes
    // back.
    bool PopupText(bool right, int x, int y, const std::string& text)
    {
        bool opened = false;
        drv.batch([&] {
            if (right)
                drv.right_click(Screen(x, y));
            else
                drv.click(Screen(x, y));
            drv.then([&] { opened = qxvtest::choose_popup_text(text); });
        });
        Pause();
        EXPECT_TRUE(plat::open_popup_menus().empty());
        return opened;
    }
    // Where the popup a press opens shows its top-left corner (screen), dismissing it; none: (-1, -1).
    plat::Point PopupCorner(ScriptEvent event, int x, int y)
    {
        plat::Point corner { -1, -1 };
        drv.batch([&] {
            if (event == ScriptEvent::RButtonDown)
                drv.right_click(Screen(x, y));
            else
                drv.click(Screen(x, y));
            drv.then([&] { corner = qxvtest::dismiss_popup(); });
        });
        Pause();
        return corner;
    }
    // The same for a left press, in the frame's client pixels.
    plat::Point PopupCornerInFrame(int x, int y)
    {
        plat::Point corner = PopupCorner(ScriptEvent::LButtonDown, x, y);
        return corner == plat::Point { -1, -1 } ? corner : plat::screen_to_client(Frame(1)->hwnd(), corner);
    }
    void Keys(uint32_t vk, uint8_t mods = 0) { Chord(vk, mods); }
    void DragFromTo(int x1, int y1, int x2, int y2)
    {
        drv.drag(Screen(x1, y1), Screen(x2, y2));
        Pause();
    }
    // A drawing of the frame's first row from one point to another, with the modifiers held.
    void DrawFromTo(int x1, int y1, int x2, int y2, uint8_t mods) { Draw(*FirstRow(Cur()), { x1, y1 }, { x2, y2 }, mods); }
    // A press, a move and the release, with the modifiers held; whether an overlay was up while the
    // button was held comes back.
    bool DrawFromTo(plat::Point from, plat::Point to, uint8_t mods = 0)
    {
        bool overlay = false;
        qxvtest::with_modifiers(drv, mods, [&] {
            drv.move(Screen(from)).press().move(Screen(to));
            drv.then([&] { overlay = q->GetCurrentDraw() != nullptr; });
            drv.release();
        });
        Pause();
        return overlay;
    }
    // A press alone (no release): whether it starts a drawing overlay. The overlay is then released
    // where it was pressed, far from any end point.
    bool PressStartsDrawing(int x, int y, uint8_t mods)
    {
        bool started = false;
        qxvtest::with_modifiers(drv, mods, [&] {
            drv.move(Screen(x, y)).press();
            drv.then([&] { started = q->GetCurrentDraw() != nullptr; });
            drv.release();
        });
        Pause();
        return started;
    }

    // --- The picture menu ----------------------------------------------------------------------

    CMenu_DvMain* MenuMember(const char* member) { return q->GetMenuMember(member); }
    bool IsOpen(const char* member) { return ScriptMenuAccess::IsOpen(MenuMember(member)); }
    void OpenPane(const char* member, const char* title)
    {
        drv.click(ButtonCenter(MenuMember(member), std::string("T") + title));
        Pause();
        EXPECT_TRUE(IsOpen(member)) << "the pane did not open";
    }
    void ItemOf(const char* member, const char* key) { MenuClick(MenuMember(member), key); }
};

template <class Fixture>
void RunVectors(Fixture& t, const std::vector<VectorCase<Fixture>>& vectors)
{
    for (const VectorCase<Fixture>& v : vectors) {
        SCOPED_TRACE(std::to_string(v.question) + " frame " + std::to_string(v.frame) + ": " + v.what);
        t.Use(v.question);
        ASSERT_NE(t.Open(v.question), nullptr);
        t.Reach(v.frame);
        if (::testing::Test::HasFatalFailure())
            return;
        t.ClearRecords();
        plat::clear_message_box_log();
        t.current = t.Cur();
        v.act(t);
        EXPECT_EQ(t.Records(), v.records);
        EXPECT_EQ(t.Cur(), v.after);
        EXPECT_TRUE(t.Boxes().empty());
        EXPECT_TRUE(plat::open_popup_menus().empty());
    }
}

} // namespace qtest
