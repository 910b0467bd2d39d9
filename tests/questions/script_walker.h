/*
 * Drives a running question with simulated mouse, keyboard and menu input, taking both the input
 * and the expected outcome from the rows of its script table. Use picks the table and has to come
 * first, since nearly every other method reads it through s. Reach then plays forward to a frame,
 * Act performs one row, and Probe and ProbeForeignKeys perform near misses that ExpectNothing
 * judges. Act and the probes note the frame on show in current before they send input, and the
 * helpers compare against it to see whether the question has moved on. CheckSetup and CheckEnd
 * send no input and only compare live windows and player messages with what is expected.
 */
#pragma once
// Works a question from its own table, as a person would: reaches a frame along the main path, acts
// out a row (menu clicks, key chords, edits, list choices, clicks, drags, drawings, popup choices),
// probes a row with what must change nothing, and checks a frame's set-up against the table.
#include "question_fixture.h"

#include "engine/CButtonST.h"
#include "engine/CFinishDlg.h"
#include "engine/CScrollBarEx.h"
#include "engine/CTwoDraw.h"
#include "menus/CMenuPaneTable.h"
#include "questions/QuestionBanks.h"
#include "questions/common/ScriptMenuAccess.h"
#include "support/gestures.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace qtest {

// GoogleTest builds a new object for each test, so s, lines, tm and current start empty every time
// and Use has to be called again in each test.
class ScriptWalker : public QuestionFixture {
public:
    void SetUp() override
    {
        // This override hides the base set-up, so it must call it itself, and does so before
        // adding the pictures and question classes on top.
        QuestionFixture::SetUp();
        AddMenuPictures();
        AddScriptedQuestionClasses();
    }

    // Works on question nID from now on: its pack (frame k with as many hint lines as its highest
    // method) and its catalogue record, made once.
    void Use(int nID)
    {
        // A failed ASSERT only leaves Use, not the calling test: with an unknown id the caller
        // goes on with s null unless it checks for a fatal failure.
        s = FindQuestionScript(nID);
        ASSERT_NE(s, nullptr);
        lines.clear();
        // Frames count from 1 and the vector from 0, so the number for frame k ends up in lines[k
        // - 1].
        for (int k = 1; k <= s->m_nFrames; ++k)
            lines.push_back(s->MaxMethod(k));
        tm = nullptr;
        // The search has no early exit, so if several records carry the id the last one in the
        // list is used. Only when none is found are a pack and a record made.
        for (CTM* t : g_questionList)
            if (t->m_nTmId == nID)
                tm = t;
        if (!tm) {
            WritePack(nID, lines);
            tm = AddRecord(nID);
        }
    }

    // --- Reading the table ----------------------------------------------------------------------

    const CScriptRow* FirstRow(int frame) const
    {
        // Table order matters: the first row listed for a frame is the one Reach plays as the main
        // path. A frame without rows gives nullptr, which Reach takes as the end of that path.
        for (const CScriptRow& r : s->m_rows)
            if (r.m_nFrame == frame)
                return &r;
        return nullptr;
    }
    // The pointers refer to the rows inside the table itself, so they hold only as long as
    // s->m_rows is left unchanged. Table order is kept.
    std::vector<const CScriptRow*> RowsOf(int frame, ScriptEvent event) const
    {
        std::vector<const CScriptRow*> out;
        for (const CScriptRow& r : s->m_rows)
            if (r.m_nFrame == frame && r.Event() == event)
                out.push_back(&r);
        return out;
    }
    // Inside any hot spot (or drawing start square) of the frame, of any mouse event.
    bool InAnyMouseArea(int frame, plat::Point p) const
    {
        // Probe asks this before it uses a point as a miss: hot spots may touch or overlap, and a
        // point just outside one row's area can be a hit for another row of the same frame.
        for (const CScriptRow& r : s->m_rows) {
            if (r.m_nFrame != frame)
                continue;
            if (r.InRects(p.x, p.y))
                return true;
            // The start square includes its edges: with m_ptFrom at 100,100 and a tolerance of 5
            // it covers 95 to 105 both ways, and 106 is the first miss.
            if (r.m_trigger == ScriptTrigger::Draw && std::abs(p.x - r.m_ptFrom.x) <= r.m_nTolerance
                && std::abs(p.y - r.m_ptFrom.y) <= r.m_nTolerance)
                return true;
        }
        return false;
    }
    // A client point where the frame window itself gets the mouse.
    bool ReachesFrame(plat::Point p) const
    {
        // Client points run from 0 to 799 across and 0 to 599 down. A point within these bounds
        // still fails below when a control or another window covers it, because the click would
        // then go there instead.
        if (p.x < 0 || p.y < 0 || p.x >= 800 || p.y >= 600)
            return false;
        return plat::window_from_point(Screen(p)) == Frame(Cur())->hwnd();
    }

    // --- Acting --------------------------------------------------------------------------------

    // One mouse action of a row's event at a client point, with modifiers held; a popup that opens is
    // answered with `cmd` (0 dismisses it).
    void Mouse(ScriptEvent event, plat::Point p, uint8_t mods, uint32_t cmd, bool popup)
    {
        // The click and the answer to its popup go into one batch, with the answer queued behind
        // the click while the modifiers are still held. When popup is false, cmd is not used.
        drv.batch([&] {
            qxvtest::with_modifiers(drv, mods, [&] {
                switch (event) {
                case ScriptEvent::LButtonDblClk:
                    drv.double_click(Screen(p));
                    break;
                case ScriptEvent::RButtonDown:
                    drv.right_click(Screen(p));
                    break;
                default:
                    drv.click(Screen(p));
                    break;
                }
                if (popup)
                    drv.then([cmd] { qxvtest::choose_popup_command(cmd); });
            });
            qxvtest::pause(drv);
        });
        // A menu left open by a probe would swallow what follows.
        EXPECT_TRUE(plat::open_popup_menus().empty());
    }

    void Chord(uint32_t vk, uint8_t mods)
    {
        // An earlier step may have left the focus in an edit box or a combo, which would then take
        // the key in place of the frame.
        plat::set_focus(Frame(Cur())->hwnd());
        qxvtest::with_modifiers(drv, mods, [&] { drv.key(vk); });
    }

    static plat::Point Center(plat::Rect r) { return qxvtest::center(r); }
    // Halves are cut off, so edges 10 and 15 give 12. The result stays within the rectangle as
    // long as x0 <= x1 and y0 <= y1.
    static plat::Point Center(const CHotRect& h) { return { (h.x0 + h.x1) / 2, (h.y0 + h.y1) / 2 }; }

    // A point of the row's hot spots that reaches the frame: a corner (which one turns with
    // `variant`), else the centre.
    plat::Point PickPoint(const CScriptRow& r, int variant) const
    {
        // At least 1, because n is the divisor in the index below. The variant turns both the
        // rectangle and the corner: with two rectangles, variant 1 starts at the x1,y0 corner of
        // the second, tries its other corners and its centre, and only then goes to the first.
        int n = std::max(r.m_nRects, 1);
        for (int i = 0; i < n; ++i) {
            const CHotRect& h = r.m_rects[size_t((variant + i) % n)];
            plat::Point corners[] = { { h.x0, h.y0 }, { h.x1, h.y0 }, { h.x1, h.y1 }, { h.x0, h.y1 } };
            for (int c = 0; c < 4; ++c)
                if (ReachesFrame(corners[(variant + c) % 4]))
                    return corners[(variant + c) % 4];
            if (ReachesFrame(Center(h)))
                return Center(h);
        }
        // The failure is recorded but a point is still returned, so the caller's action goes
        // ahead. Reach notices the failure after the action and stops there.
        ADD_FAILURE() << "no point of the hot spot reaches the frame";
        return Center(r.m_rects[0]);
    }

    CScriptSetup const* Member(const char* name) const { return FindMember(*s, name); }

    // Writes straight to the control named by the condition, so that the condition holds or just
    // misses. A text misses by one trailing blank, a state by the opposite of 0 or 1, a scroll
    // position by one. A member that is not found is passed over without a failure.
    void SetCond(const CScriptCond& c, bool hold)
    {
        switch (c.m_op) {
        case ScriptCondOp::Text:
        case ScriptCondOp::TextLower:
            if (CEditEx* e = q->GetEditMember(c.m_pszMember))
                e->SetWindowText(hold ? std::string(c.m_pszText) : std::string(c.m_pszText) + " ");
            break;
        case ScriptCondOp::Sel:
            if (CComboBox_Ex* b = q->GetComboMember(c.m_pszMember)) {
                // The next item, or the one before when the wanted item is the last: value 2 in a
                // list of 3 gives 1. In a list of one item this comes to -1, which clears the
                // selection.
                int other = c.m_nValue + 1 < b->GetCount() ? c.m_nValue + 1 : c.m_nValue - 1;
                b->SetCurSel(hold ? c.m_nValue : other);
            }
            break;
        case ScriptCondOp::State:
            if (CButtonEx* b = q->GetButtonMember(c.m_pszMember))
                b->SetCheck(hold ? c.m_nValue : 1 - c.m_nValue);
            break;
        case ScriptCondOp::Pos:
            if (CScrollBarEx* b = q->GetScrollMember(c.m_pszMember))
                b->SetScrollPos(hold ? c.m_nValue : c.m_nValue + 1);
            break;
        case ScriptCondOp::None:
            break;
        }
    }
    // Makes every clause hold through its first atom; with `broken`, clause `broken` fails instead.
    void SetConds(const CScriptRow& r, int broken = -1)
    {
        // Conditions are a flat list in which m_bOrNext ties an atom to the one after it. Take A
        // or B, then C: clause 0 is A and B, clause 1 is C. Normally A and C are set and B is left
        // alone. With broken at 0, both A and B are made false, since one true alternative would
        // keep the clause holding. The default of -1 matches no clause.
        int clause = 0;
        bool first = true;
        for (const CScriptCond& c : r.Conds()) {
            if (clause == broken)
                SetCond(c, false);
            else if (first)
                SetCond(c, true);
            first = !c.m_bOrNext;
            if (!c.m_bOrNext)
                ++clause;
        }
    }
    int ClauseCount(const CScriptRow& r) const
    {
        // Each clause ends with the one atom that has no m_bOrNext, so counting those counts
        // clauses: A or B, then C gives 2. These are the numbers SetConds takes as broken.
        int n = 0;
        for (const CScriptCond& c : r.Conds())
            n += !c.m_bOrNext;
        return n;
    }

    CMenu_DvMain* MenuOf(const CScriptRow& r) const
    {
        // Gives nullptr when the table has no such menu for the row's frame.
        const CScriptSetup* m = FrameMenu(*s, r.m_nFrame, r.m_pszMenu);
        return m ? q->GetMenuMember(m->m_pszMember) : nullptr;
    }
    plat::Point ButtonCenter(CMenu_DvMain* menu, std::string_view key) const
    {
        CButtonST* b = ScriptMenuAccess::Button(menu, key);
        // EXPECT is used because ASSERT cannot return from a function that has a result. A missing
        // button is reported with its key and gives the point 0,0. The centre is in screen
        // coordinates, so callers must not pass it through Screen again.
        EXPECT_NE(b, nullptr) << key;
        return b ? Center(plat::get_window_rect(b->hwnd())) : plat::Point {};
    }
    // Title, owner item (rested on until its sub-pane opens), item: as a person works the menu.
    void MenuClick(CMenu_DvMain* menu, std::string key)
    {
        // The key spells the path through the menu. For "01_02_03" the title button is "T01", the
        // owner is "01_02" and the item is the whole key. A key of five characters such as "01_02"
        // lies directly under the title, so no owner is visited. Each button is looked up only
        // when its step comes, after the pane that holds it has been asked for.
        Pause();
        drv.click(ButtonCenter(menu, "T" + key.substr(0, 2)));
        if (key.size() > 5) {
            drv.move(ButtonCenter(menu, key.substr(0, 5)));
            drv.advance(600);
        }
        drv.move(ButtonCenter(menu, key));
        drv.click(ButtonCenter(menu, key));
        Pause();
    }
    // Time apart, so that the next click at the same place is not a double click.
    void Pause() { qxvtest::pause(drv); }

    // Puts a whole text into an edit box in one change that its change callback sees: a multi-line
    // box reports no change for a text set on it, so there its whole text is replaced, as a paste
    // over a selection does.
    void EnterText(CEditEx* edit, const std::string& text)
    {
        if (!(plat::get_style(edit->hwnd()) & plat::ES_MULTILINE)) {
            edit->SetWindowText(text);
            return;
        }
        // 0 to -1 selects everything, so nothing of the old text remains. The 1 in the next call
        // makes the replacement undoable. The message is sent, not posted, so the text pointer
        // only has to last for the call.
        plat::send_message(edit->hwnd(), plat::EM_SETSEL, 0, -1);
        plat::send_message(edit->hwnd(), plat::EM_REPLACESEL, 1, reinterpret_cast<intptr_t>(text.c_str()));
    }

    void ComboTo(CComboBox_Ex* combo, int index)
    {
        // Steps with the arrow keys, so every item on the way is selected in turn: going from 0 to
        // 3 passes 1 and 2, and a row waiting for one of those would fire. Probe picks its targets
        // with this in mind.
        plat::set_focus(combo->edit_hwnd());
        while (combo->GetCurSel() != index) {
            int before = combo->GetCurSel();
            drv.key(combo->GetCurSel() < index ? plat::VK_DOWN : plat::VK_UP);
            // Ends the loop when a key no longer moves the selection, which would otherwise repeat
            // forever, or when the selection has taken the question to another frame. The second
            // test needs current to be up to date.
            if (combo->GetCurSel() == before || Cur() != current)
                break;
        }
    }

    plat::Point ScreenCenterOf(plat::Window* w) const { return qxvtest::center_of(w); }

    void ScrollClicks(CScrollBarEx* bar, int n)
    {
        // Counts on one arrow click moving the bar by one step. It only goes one way: n of zero or
        // less does nothing, so a bar already at or beyond the wanted position stays put. Clicking
        // also stops as soon as the frame changes.
        plat::Rect down = bar->second_arrow();
        plat::Point arrow = plat::client_to_screen(bar->hwnd(), Center(down));
        for (int i = 0; i < n && Cur() == current; ++i)
            drv.click(arrow).advance(600); // apart, so no two clicks make a double click
    }

    void Draw(const CScriptRow& r, plat::Point from, plat::Point to, uint8_t mods)
    {
        // The modifiers stay down through press, move and release, so they are seen the same at
        // both ends of the stroke.
        qxvtest::with_modifiers(drv, mods, [&] { drv.move(Screen(from)).press().move(Screen(to)).release(); });
        Pause();
        (void)r;
    }

    // The row carried out as the learner would, `variant` choosing among equal ways.
    void Act(const CScriptRow& r, int variant)
    {
        // Noted before any input, so that ComboTo and ScrollClicks can tell when this very row has
        // changed the frame. The conditions come next, because the action may be judged the moment
        // it arrives.
        current = Cur();
        SetConds(r);
        switch (r.m_trigger) {
        case ScriptTrigger::LButtonDown:
        case ScriptTrigger::LButtonDblClk:
        case ScriptTrigger::RButtonDown:
            Mouse(r.Event(), PickPoint(r, variant), r.m_nMods, r.m_nPopupCmd, r.m_nPopupMenu != 0);
            break;
        case ScriptTrigger::Key:
            Chord(r.m_nVk, r.m_nMods);
            break;
        case ScriptTrigger::MenuItem:
            MenuClick(MenuOf(r), r.m_pszItem);
            break;
        case ScriptTrigger::EditChange:
            EnterText(q->GetEditMember(r.m_value.m_pszMember), r.m_value.m_pszText);
            Pause(); // what the change posted (the player's notice when it ends the question) is handled
            break;
        case ScriptTrigger::ComboSelChange:
            ComboTo(q->GetComboMember(r.m_value.m_pszMember), r.m_value.m_nValue);
            break;
        case ScriptTrigger::CheckClick: {
            CButtonEx* b = q->GetButtonMember(r.m_value.m_pszMember);
            // The box is first set to the opposite state so that the click brings it to the wanted
            // one: for value 1 it is set to 0 and the click makes it 1. Without a State value the
            // box is clicked as it stands.
            if (r.m_value.m_op == ScriptCondOp::State)
                b->SetCheck(1 - r.m_value.m_nValue);
            drv.click(ScreenCenterOf(b));
            Pause();
            break;
        }
        case ScriptTrigger::Scroll: {
            CScrollBarEx* bar = q->GetScrollMember(r.m_value.m_pszMember);
            // The clicks needed are the distance left: from position 2 to 5 makes 3.
            ScrollClicks(bar, r.m_value.m_nValue - bar->GetScrollPos());
            break;
        }
        case ScriptTrigger::Drag:
            drv.drag(Screen(PickPoint(r, variant)), Screen(Center(r.m_drop)));
            Pause();
            break;
        case ScriptTrigger::Draw: {
            // The start is shifted by the offset and the end by its opposite, so both lie on the
            // last pixel still accepted. With tolerance 5 and variant 0, a line from 100,100 to
            // 300,200 is drawn from 95,95 to 305,205.
            int t = r.m_nTolerance;
            plat::Point d[] = { { -t, -t }, { t, t }, { t, -t }, { -t, t } };
            plat::Point off = d[variant % 4];
            // A corner of a wide square may lie off the frame: pulled back inside, it stays in the square.
            auto inside = [](int x, int y) { return plat::Point { std::clamp(x, 0, 799), std::clamp(y, 0, 599) }; };
            Draw(r, inside(r.m_ptFrom.x + off.x, r.m_ptFrom.y + off.y), inside(r.m_ptTo.x - off.x, r.m_ptTo.y - off.y), r.m_nMods);
            break;
        }
        case ScriptTrigger::None:
            break;
        }
    }

    // Shows frame f by the first row of every earlier frame, as the main path goes.
    void Reach(int f)
    {
        // Stops early when the shown frame has no row, when its first row does not lead to a later
        // frame, or when f has been passed. The limit of 40 ends the loop if a row is played but
        // the frame does not change.
        for (int guard = 0; Cur() != f && guard < 40; ++guard) {
            const CScriptRow* r = FirstRow(Cur());
            if (!r || r->TargetFrame() <= Cur() || Cur() > f)
                break;
            Act(*r, 0);
            // HasFailure covers the whole test so far, so a failure from before this call also
            // ends it after one step, without the jump below.
            if (HasFailure())
                return;
        }
        // Frames that the first rows do not lead to are shown directly.
        if (Cur() != f)
            q->GoToFrame(f);
        ASSERT_EQ(Cur(), f);
    }

    void ExpectNothing(const std::string& what)
    {
        // Nothing means no record, no change of frame and no message box. Both logs are cleared
        // afterwards so that the next probe is judged alone. The frame is not put back: once a
        // probe has moved the question on, the following checks fail too.
        EXPECT_TRUE(Records().empty()) << what;
        EXPECT_EQ(Cur(), current) << what;
        EXPECT_TRUE(Boxes().empty()) << what;
        ClearRecords();
        plat::clear_message_box_log();
    }

    // --- Probes ----------------------------------------------------------------------------------

    void Probe(const CScriptRow& r)
    {
        // Expects the row's frame to be on show and the records and message boxes to be empty,
        // since anything left from an earlier action would be blamed on the first probe. Each
        // probe departs from the row in one respect.
        current = Cur();
        const std::string who = "frame " + std::to_string(r.m_nFrame) + " method " + std::to_string(r.m_nMethod) + ": ";
        switch (r.m_trigger) {
        case ScriptTrigger::LButtonDown:
        case ScriptTrigger::LButtonDblClk:
        case ScriptTrigger::RButtonDown:
        case ScriptTrigger::Drag: {
            SetConds(r);
            bool drag = r.m_trigger == ScriptTrigger::Drag;
            for (const CHotRect& h : r.Rects()) {
                plat::Point c = Center(h);
                // Hot spots include their edges, so the nearest misses lie one pixel beyond: for
                // x0 = 10 and x1 = 20 these are 9 and 21, taken at half height.
                plat::Point outside[] = { { h.x0 - 1, c.y }, { h.x1 + 1, c.y }, { c.x, h.y0 - 1 }, { c.x, h.y1 + 1 } };
                for (plat::Point p : outside) {
                    if (InAnyMouseArea(r.m_nFrame, p) || !ReachesFrame(p))
                        continue;
                    if (drag) {
                        drv.drag(Screen(p), Screen(Center(r.m_drop)));
                        Pause();
                    } else {
                        Mouse(r.Event(), p, r.m_nMods, r.m_nPopupCmd, r.m_nPopupMenu != 0);
                    }
                    ExpectNothing(who + "at " + std::to_string(p.x) + "," + std::to_string(p.y));
                    // The stray click may have altered a control. With the conditions set again,
                    // the next miss is due to its position alone.
                    SetConds(r);
                }
            }
            plat::Point in = PickPoint(r, 1);
            if (drag) {
                // Released one pixel outside the drop rectangle, on every side that reaches the frame.
                const CHotRect& d = r.m_drop;
                plat::Point c = Center(d);
                plat::Point outside[] = { { d.x0 - 1, c.y }, { d.x1 + 1, c.y }, { c.x, d.y0 - 1 }, { c.x, d.y1 + 1 } };
                for (plat::Point p : outside) {
                    if (p.x < 0 || p.y < 0 || p.x >= 800 || p.y >= 600)
                        continue;
                    drv.drag(Screen(in), Screen(p));
                    Pause();
                    // A drop in the wrong place must also end the drag, not just go unrecorded.
                    EXPECT_EQ(q->IsDragging(r.m_nDrag), 0);
                    ExpectNothing(who + "dropped at " + std::to_string(p.x) + "," + std::to_string(p.y));
                }
                // A drag row is done here; the modifier, condition and popup probes below are for
                // clicks.
                break;
            }
            // Modifiers are the bits 0 to 2, and one is dropped at a time: a mask of 5 is tried as
            // 4 and then as 1.
            for (int i = 0; i < 3; ++i)
                if (r.m_nMods & (1 << i)) {
                    Mouse(r.Event(), in, uint8_t(r.m_nMods & ~(1 << i)), r.m_nPopupCmd, r.m_nPopupMenu != 0);
                    ExpectNothing(who + "without modifier " + std::to_string(i));
                }
            // One clause fails while the others hold, which shows that every clause is needed and
            // not just some of them.
            for (int i = 0; i < ClauseCount(r); ++i) {
                SetConds(r, i);
                Mouse(r.Event(), in, r.m_nMods, r.m_nPopupCmd, r.m_nPopupMenu != 0);
                ExpectNothing(who + "condition " + std::to_string(i) + " broken");
            }
            SetConds(r);
            if (r.m_nPopupMenu) {
                plat::MenuRef bar = plat::load_menu(r.m_nPopupMenu);
                ASSERT_NE(bar, nullptr);
                // 0 stands for dismissing the popup; the other ids are the remaining commands of
                // the same menu. The conditions were restored just above, so only the choice is
                // wrong.
                std::vector<uint32_t> others { 0 };
                for (const plat::MenuItem& item : bar->sub_menu(0)->items())
                    if (!item.separator() && item.id != r.m_nPopupCmd)
                        others.push_back(item.id);
                for (uint32_t cmd : others) {
                    Mouse(r.Event(), in, r.m_nMods, cmd, true);
                    ExpectNothing(who + "popup command " + std::to_string(cmd));
                }
            }
            break;
        }
        case ScriptTrigger::Key: {
            SetConds(r);
            // A chord that another key row of the frame accepts is that row's, not a wrong key.
            auto taken = [&](uint8_t mods) {
                // Another row accepts the chord when all its required modifiers are held and none
                // of its forbidden ones is. A row that needs 1 and forbids 4 accepts 3 but not 5.
                // Its conditions are not looked at, so a chord it might accept is left out.
                for (const CScriptRow* o : RowsOf(r.m_nFrame, ScriptEvent::Key))
                    if (o != &r && o->m_nVk == r.m_nVk && (o->m_nMods & ~mods) == 0 && !(o->m_nForbidden & mods))
                        return true;
                return false;
            };
            for (int i = 0; i < 3; ++i)
                if ((r.m_nMods & (1 << i)) && !taken(uint8_t(r.m_nMods & ~(1 << i)))) {
                    Chord(r.m_nVk, uint8_t(r.m_nMods & ~(1 << i)));
                    ExpectNothing(who + "key without modifier " + std::to_string(i));
                }
            for (int i = 0; i < 3; ++i)
                if ((r.m_nForbidden & (1 << i)) && !taken(uint8_t(r.m_nMods | (1 << i)))) {
                    Chord(r.m_nVk, uint8_t(r.m_nMods | (1 << i)));
                    ExpectNothing(who + "key with forbidden modifier " + std::to_string(i));
                }
            // The last clause is still broken when the loop ends. Act sets the conditions afresh,
            // so a row can be played after its probe.
            for (int i = 0; i < ClauseCount(r); ++i) {
                SetConds(r, i);
                Chord(r.m_nVk, r.m_nMods);
                ExpectNothing(who + "key, condition " + std::to_string(i) + " broken");
            }
            break;
        }
        case ScriptTrigger::MenuItem: {
            // Another command item of the same pane only closes the menu.
            CMenu_DvMain* menu = MenuOf(r);
            std::string key = r.m_pszItem;
            // Cutting the last part off the key gives its pane: "01_02_03" lies in "01_02", and
            // "01_02" in "01".
            std::string pane = key.substr(0, key.rfind('_'));
            const CMenuPane* row = CMenuPaneTable::Find(pane);
            ASSERT_NE(row, nullptr);
            // Items with a hook on this frame do something when clicked, so they cannot serve as a
            // wrong choice. Owners are passed over too, as they open a sub-pane. The first item
            // left is tried and the rest are not; if none is left, nothing is clicked.
            std::set<std::string> hooked;
            for (const CScriptItemHook& h : FrameMenu(*s, r.m_nFrame, r.m_pszMenu)->Items())
                hooked.insert(h.m_pszItem);
            for (int k = 1; k <= row->m_nItems; ++k) {
                std::string other = row->ItemKey(k);
                if (row->IsOwner(k) || hooked.count(other))
                    continue;
                MenuClick(menu, other);
                ExpectNothing(who + "menu item " + other);
                break;
            }
            break;
        }
        case ScriptTrigger::EditChange:
            // The text has to match exactly, so a single blank at either end must be enough to
            // miss.
            EnterText(q->GetEditMember(r.m_value.m_pszMember), std::string(r.m_value.m_pszText) + " ");
            ExpectNothing(who + "text with a trailing blank");
            EnterText(q->GetEditMember(r.m_value.m_pszMember), std::string(" ") + r.m_value.m_pszText);
            ExpectNothing(who + "text with a leading blank");
            break;
        case ScriptTrigger::ComboSelChange: {
            SetConds(r);
            CComboBox_Ex* combo = q->GetComboMember(r.m_value.m_pszMember);
            int target = r.m_value.m_nValue;
            int cur = combo->GetCurSel();
            // The neighbour on the side the selection comes from, so that stepping there does not
            // cross the target: from 0 towards 3 it is 2, from 5 it is 4. If the selection is
            // already there, no key would be sent and the check is skipped.
            int near = cur < target ? target - 1 : target + 1;
            if (near != cur && near >= 0 && near < combo->GetCount()) {
                ComboTo(combo, near);
                ExpectNothing(who + "neighbouring item");
            }
            for (int i = 0; i < ClauseCount(r); ++i) {
                SetConds(r, i);
                ComboTo(combo, target);
                ExpectNothing(who + "selection with condition " + std::to_string(i) + " broken");
                // Moves off the target again, since the next round must arrive at it anew to cause
                // a selection change. If the neighbour lies outside the list, item 0 is used, or
                // item 1 when the target is 0. What this move records is not under test and is
                // dropped.
                ComboTo(combo, near >= 0 && near < combo->GetCount() ? near : (target ? 0 : 1));
                ClearRecords();
            }
            break;
        }
        case ScriptTrigger::CheckClick:
            if (r.m_value.m_op == ScriptCondOp::State) {
                CButtonEx* b = q->GetButtonMember(r.m_value.m_pszMember);
                // The reverse of what Act does: the box starts in the wanted state, so the click
                // takes it out of it.
                b->SetCheck(r.m_value.m_nValue);
                drv.click(ScreenCenterOf(b));
                Pause();
                ExpectNothing(who + "click leaving the other state");
            }
            break;
        case ScriptTrigger::Scroll: {
            CScrollBarEx* bar = q->GetScrollMember(r.m_value.m_pszMember);
            // For a target of 5 with the bar at 2 this makes 2 clicks and stops at 4.
            ScrollClicks(bar, r.m_value.m_nValue - 1 - bar->GetScrollPos());
            ExpectNothing(who + "one step short");
            break;
        }
        case ScriptTrigger::Draw: {
            int t = r.m_nTolerance;
            plat::Point a { r.m_ptFrom.x, r.m_ptFrom.y };
            plat::Point b { r.m_ptTo.x, r.m_ptTo.y };
            // Only one axis is off, and by one pixel: with tolerance 5, a start at 100,100 is
            // tried from 94,100 and 100,106, while the end stays exact. The next loop does the
            // opposite, with an exact start and an end too far right or too far up.
            for (plat::Point start : { plat::Point { a.x - t - 1, a.y }, plat::Point { a.x, a.y + t + 1 } }) {
                if (InAnyMouseArea(r.m_nFrame, start) || !ReachesFrame(start))
                    continue;
                Draw(r, start, b, r.m_nMods);
                ExpectNothing(who + "drawing started one pixel too far");
            }
            for (plat::Point end : { plat::Point { b.x + t + 1, b.y }, plat::Point { b.x, b.y - t - 1 } }) {
                // If the two squares lie close together, such an end can fall in the start square;
                // that stroke is left out.
                if (std::abs(end.x - a.x) <= t && std::abs(end.y - a.y) <= t)
                    continue;
                Draw(r, a, end, r.m_nMods);
                ExpectNothing(who + "drawing released one pixel too far");
            }
            for (int i = 0; i < 3; ++i)
                if (r.m_nMods & (1 << i)) {
                    Draw(r, a, b, uint8_t(r.m_nMods & ~(1 << i)));
                    ExpectNothing(who + "drawing without modifier " + std::to_string(i));
                }
            break;
        }
        case ScriptTrigger::None:
            break;
        }
    }

    // Keys of the other frames do nothing here.
    void ProbeForeignKeys(int f)
    {
        current = Cur();
        for (const CScriptRow& other : s->m_rows) {
            if (other.m_trigger != ScriptTrigger::Key || other.m_nFrame == f)
                continue;
            bool mine = false;
            // The frame's own row counts as soon as its key matches and its required modifiers are
            // held; its forbidden ones are not considered. In doubt the chord is passed over and
            // not tested.
            for (const CScriptRow* own : RowsOf(f, ScriptEvent::Key))
                mine |= own->m_nVk == other.m_nVk && (own->m_nMods & ~other.m_nMods) == 0;
            if (mine)
                continue;
            // Make the other frame's key conditions hold, where they read controls of this frame none do.
            Chord(other.m_nVk, other.m_nMods);
            ExpectNothing("key " + std::to_string(other.m_nVk) + " of frame " + std::to_string(other.m_nFrame));
        }
    }

    // --- Set-up as the table gives it ---------------------------------------------------------------

    void CheckSetup(int f)
    {
        // Frame f should be on show and untouched: texts, selections, checks and scroll positions
        // are compared with their starting values, and the menu provider is asked for its present
        // answer. A failed ASSERT leaves the method, so the remaining entries go unchecked.
        SCOPED_TRACE("set-up of frame " + std::to_string(f));
        CFrame* w = Frame(f);
        CFrameHookNames names = FrameHookNames(*s, f);
        for (ScriptEvent e : { ScriptEvent::LButtonDown, ScriptEvent::LButtonUp, ScriptEvent::LButtonDblClk,
                 ScriptEvent::RButtonDown, ScriptEvent::RButtonUp, ScriptEvent::MouseMove })
            EXPECT_EQ(q->InstalledHookName(f, e), names.Of(e)) << EventName(e);
        EXPECT_EQ(q->InstalledKeyHookName(), "OnKeyDown");
        // Gathered in table order and compared as a whole at the end, so a missing, extra or
        // reordered blinking button fails.
        std::vector<CButtonST*> blink;
        for (const CScriptSetup& o : s->m_setup) {
            if (o.m_nFrame != f)
                continue;
            if (o.IsControl()) {
                SCOPED_TRACE(o.m_pszMember);
                plat::Window* ctl = nullptr;
                switch (o.m_kind) {
                case ScriptSetupKind::Edit:
                    ctl = q->GetEditMember(o.m_pszMember);
                    ASSERT_NE(ctl, nullptr);
                    EXPECT_EQ(q->GetEditMember(o.m_pszMember)->GetWindowText(), o.m_pszText);
                    break;
                case ScriptSetupKind::Combo: {
                    CComboBox_Ex* combo = q->GetComboMember(o.m_pszMember);
                    ctl = combo;
                    ASSERT_NE(combo, nullptr);
                    ASSERT_EQ(combo->GetCount(), int(o.m_list.size()));
                    for (size_t i = 0; i < o.m_list.size(); ++i)
                        EXPECT_EQ(combo->GetLBText(int(i)), o.m_list[i]);
                    EXPECT_EQ(combo->GetCurSel(), o.m_nValue);
                    break;
                }
                case ScriptSetupKind::Check:
                case ScriptSetupKind::Radio: {
                    CButtonEx* b = q->GetButtonMember(o.m_pszMember);
                    ctl = b;
                    ASSERT_NE(b, nullptr);
                    // With m_bValue false the box must be clear, whatever m_nValue says.
                    EXPECT_EQ(b->GetCheck(), o.m_bValue ? o.m_nValue : 0);
                    EXPECT_EQ(plat::get_window_text(b->hwnd()), o.m_kind == ScriptSetupKind::Radio ? "单选按钮" : "复选框");
                    break;
                }
                case ScriptSetupKind::Scroll:
                    ctl = q->GetScrollMember(o.m_pszMember);
                    ASSERT_NE(ctl, nullptr);
                    EXPECT_EQ(q->GetScrollMember(o.m_pszMember)->GetScrollPos(), o.m_nValue);
                    break;
                default:
                    break;
                }
                EXPECT_EQ(plat::get_parent(ctl->hwnd()), w->hwnd());
                EXPECT_EQ(plat::get_style(ctl->hwnd()), o.m_nStyle);
                EXPECT_EQ(plat::get_dlg_ctrl_id(ctl->hwnd()), o.m_nID);
                plat::Rect rc = plat::get_window_rect(ctl->hwnd());
                // Window rectangles are in screen coordinates and the table's box is relative to
                // the frame, so the corner is converted before comparing. The size needs no
                // conversion: l = 100 and r = 180 must give a width of 80.
                plat::Point tl = plat::screen_to_client(w->hwnd(), rc.top_left());
                EXPECT_EQ(tl, (plat::Point { o.m_box.l, o.m_box.t }));
                if (o.m_kind != ScriptSetupKind::Combo) // a combo keeps its field's height
                    EXPECT_EQ(rc.size(), (plat::Size { o.m_box.r - o.m_box.l, o.m_box.b - o.m_box.t }));
                else
                    EXPECT_EQ(rc.width(), o.m_box.r - o.m_box.l);
            }
            if (o.m_kind == ScriptSetupKind::Menu) {
                SCOPED_TRACE(o.m_pszMember);
                CMenu_DvMain* menu = q->GetMenuMember(o.m_pszMember);
                ASSERT_NE(menu, nullptr);
                CButtonST* title = ScriptMenuAccess::Button(menu, "T01");
                ASSERT_NE(title, nullptr);
                EXPECT_EQ(plat::screen_to_client(w->hwnd(), plat::get_window_rect(title->hwnd()).top_left()),
                    (plat::Point { o.m_ptOrigin.x, o.m_ptOrigin.y }));
                for (const CScriptItemHook& item : o.Items()) {
                    CButtonST* b = ScriptMenuAccess::Button(menu, item.m_pszItem);
                    ASSERT_NE(b, nullptr) << item.m_pszItem;
                    // Compares the callback by name through its address, so a hook that sits on
                    // the wrong item is noticed as well as a missing one.
                    EXPECT_EQ(q->CallbackNameOf(reinterpret_cast<const void*>(b->m_pfnOnClick)), ItemCallbackName(*s, o, item));
                }
                for (const char* key : o.Blink())
                    blink.push_back(ScriptMenuAccess::Button(menu, key));
            }
            if (o.m_kind == ScriptSetupKind::Drag) {
                ASSERT_NE(q->GetDragImages(o.m_nDrag), nullptr);
                EXPECT_EQ(q->GetDragImages(o.m_nDrag)->count(), 1);
                EXPECT_EQ(q->GetDragImages(o.m_nDrag)->image_size(), (plat::Size { 53, 22 }));
                EXPECT_EQ(q->IsDragging(o.m_nDrag), 0);
            }
        }
        EXPECT_EQ(w->m_arrBlinkWnds, blink);
        // The menu the menu buttons work on, on this frame.
        const CScriptCallback* provider = nullptr;
        for (const CScriptCallback& c : q->GetCallbacks())
            if (c.m_kind == ScriptCallbackKind::GetCurrentMenu)
                provider = &c;
        ASSERT_NE(provider, nullptr);
        int menus = 0;
        const CScriptSetup* only = nullptr;
        for (const CScriptSetup& o : s->m_setup)
            if (o.m_kind == ScriptSetupKind::Menu)
                ++menus, only = &o;
        // A question with a single menu is expected to offer it on every frame, even one for which
        // the table lists no menu. With several, the frame's own menu counts, and where there is
        // none the provider must return nullptr.
        const CScriptSetup* expected = menus == 1 ? only : FrameMenu(*s, f);
        EXPECT_EQ(provider->m_pfnMenu(), expected ? q->GetMenuMember(expected->m_pszMember) : nullptr);
    }

    void CheckEnd(bool exam)
    {
        int last = s->m_nFrames;
        EXPECT_EQ(Cur(), last);
        CFrame* w = Frame(last);
        ASSERT_NE(w->m_pFinishDlg, nullptr);
        // The finish dialog must exist in both modes, but in an exam it stays hidden.
        EXPECT_EQ(plat::is_window_visible(w->m_pFinishDlg->hwnd()), !exam);
        // Asserted before params.back() is read, because back() on an empty vector is undefined.
        // The last parameters must both be zero.
        ASSERT_GE(player.Count(WM_EXER_LOADTM), 1u);
        EXPECT_EQ(player.params.back(), (std::pair<uintptr_t, intptr_t> { 0, 0 }));
    }

    // Null until Use has run. The table is only borrowed: nothing here changes or frees it.
    const CQuestionScript* s { nullptr };
    std::vector<int> lines;
    CTM* tm { nullptr };
    // The frame on show when the running action or probe began, not necessarily the one on show
    // now. A new method that calls ExpectNothing, ComboTo or ScrollClicks has to set it from Cur()
    // first.
    int current { 0 };
};

} // namespace qtest
