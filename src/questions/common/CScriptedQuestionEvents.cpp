// The interpreter: what the class's callbacks do.
#include "questions/common/CScriptedQuestion.h"

#include "engine/CButtonEx.h"
#include "engine/CComboBox_Ex.h"
#include "engine/CEditEx.h"
#include "engine/CFrame.h"
#include "engine/CQuestionCallback.h"
#include "engine/CScrollBarEx.h"
#include "engine/CTwoDraw.h"
#include "platform/draw/dc.h"
#include "platform/popups/menu.h"
#include "platform/runtime/runtime.h"
#include "questions/common/ScriptMenuAccess.h"

#include <cstdlib>
#include <string>

namespace {

// The state is signed and a negative value means the key is down now, so a toggled but released
// key does not count.
bool KeyDown(uint32_t vk)
{
    return plat::get_key_state(vk) < 0;
}

// Folds only A to Z; other bytes pass unchanged, so accented letters keep their case.
std::string AsciiLower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

// A null on either side is a mismatch, even null against null, so a row with no text never matches
// an entry with no text.
bool SameText(const char* a, const char* b)
{
    return a && b && std::string_view(a) == std::string_view(b);
}

} // namespace

// Returns 0 when no question is live for this script or its callbacks lack the name. The guard
// stays in scope until OnCallback has returned, so the whole handler, including any frame change
// it makes, runs under it.
int CScriptedQuestion::Fire(const CQuestionScript& script, const char* pszName)
{
    CScriptedQuestion* q = Live(script);
    if (!q || !pszName)
        return 0;
    const CScriptCallback* callback = q->FindCallback(pszName);
    if (!callback)
        return 0;
    CQuestionCallback guard(q);
    return q->OnCallback(*callback);
}

// Keys bypass OnCallback, which has no case for them, because the handler needs the key code as
// well as the name.
int CScriptedQuestion::FireKey(const CQuestionScript& script, int nVirtKey)
{
    CScriptedQuestion* q = Live(script);
    if (!q)
        return 0;
    CQuestionCallback guard(q);
    return q->OnKey(nVirtKey);
}

// The name only has to exist among the class's callbacks. What gets drawn comes from the row
// StartDraw stored, not from the name.
int CScriptedQuestion::FirePaint(const CQuestionScript& script, const char* pszName, plat::DC* pDC)
{
    CScriptedQuestion* q = Live(script);
    if (!q || !pszName || !q->FindCallback(pszName))
        return 0;
    CQuestionCallback guard(q);
    return q->OnDrawPaint(pDC);
}

CMenu_DvMain* CScriptedQuestion::FireGetCurrentMenu(const CQuestionScript& script)
{
    CScriptedQuestion* q = Live(script);
    return q ? q->CurrentMenu() : nullptr;
}

// Key, paint and menu-provider kinds end in the default case, since each has its own Fire function
// that passes or returns more than an int.
int CScriptedQuestion::OnCallback(const CScriptCallback& callback)
{
    switch (callback.m_kind) {
    case ScriptCallbackKind::LButtonDown:
    case ScriptCallbackKind::LButtonUp:
    case ScriptCallbackKind::LButtonDblClk:
    case ScriptCallbackKind::RButtonDown:
    case ScriptCallbackKind::RButtonUp:
    case ScriptCallbackKind::MouseMove:
        return OnMouse(EventOfCallback(callback.m_kind));
    case ScriptCallbackKind::MenuItem:
    case ScriptCallbackKind::EditChange:
    case ScriptCallbackKind::ComboSelChange:
    case ScriptCallbackKind::CheckClick:
    case ScriptCallbackKind::Scroll:
        return OnBoundCallback(callback.m_pszName, callback.m_kind);
    case ScriptCallbackKind::DrawRelease:
        return OnDrawRelease();
    default:
        return 0;
    }
}

// A script with a single menu returns it on whatever frame the question stands. With several, the
// current frame decides: with menus on frames 2 and 5, frame 3 gets null, but with the frame 2
// menu alone, frame 3 still gets that one.
CMenu_DvMain* CScriptedQuestion::CurrentMenu() const
{
    const CScriptSetup* only = nullptr;
    int menus = 0;
    for (const CScriptSetup& s : m_script.m_setup)
        if (s.m_kind == ScriptSetupKind::Menu) {
            only = &s;
            ++menus;
        }
    if (menus == 1)
        return GetMenuMember(only->m_pszMember);
    const CScriptSetup* menu = FrameMenu(m_script, m_nCurFrame);
    return menu ? GetMenuMember(menu->m_pszMember) : nullptr;
}

// Modifiers that are neither required nor forbidden are ignored. With kModCtrl required and
// kModShift forbidden, Ctrl+Alt matches and Ctrl+Shift does not.
bool CScriptedQuestion::ModifiersMatch(const CScriptRow& row) const
{
    struct Mod {
        uint8_t bit;
        uint32_t vk;
    };
    constexpr Mod kMods[] = { { kModCtrl, plat::VK_CONTROL }, { kModShift, plat::VK_SHIFT }, { kModAlt, plat::VK_MENU } };
    for (const Mod& m : kMods) {
        if ((row.m_nMods & m.bit) && !KeyDown(m.vk))
            return false;
        if ((row.m_nForbidden & m.bit) && KeyDown(m.vk))
            return false;
    }
    // A zero m_nHeldVk means no extra key has to be held.
    return !row.m_nHeldVk || KeyDown(row.m_nHeldVk);
}

// A drawing row claims a square around its start point, edges included: with m_ptFrom (100, 50)
// and tolerance 5, x from 95 to 105 and y from 45 to 55 are accepted. Other rows go by their
// rectangles.
bool CScriptedQuestion::Owns(const CScriptRow& row, plat::Point pt) const
{
    if (row.m_trigger == ScriptTrigger::Draw) {
        bool near = std::abs(pt.x - row.m_ptFrom.x) <= row.m_nTolerance && std::abs(pt.y - row.m_ptFrom.y) <= row.m_nTolerance;
        return near && ModifiersMatch(row);
    }
    return row.InRects(pt.x, pt.y) && ModifiersMatch(row);
}

// A missing member name, control or expected text reads as false, so a condition on a control that
// does not exist fails.
bool CScriptedQuestion::ReadCond(const CScriptCond& cond) const
{
    if (!cond.m_pszMember)
        return false;
    switch (cond.m_op) {
    // With no operator the condition only asks whether the member's object exists.
    case ScriptCondOp::None:
        return FindMemberObject(cond.m_pszMember) != nullptr;
    case ScriptCondOp::Text:
    case ScriptCondOp::TextLower: {
        CEditEx* edit = GetEditMember(cond.m_pszMember);
        if (!edit || !cond.m_pszText)
            return false;
        std::string text = edit->GetWindowText();
        // Only the typed text is lowered, so the table must hold its expected text in lower case
        // already.
        if (cond.m_op == ScriptCondOp::TextLower)
            text = AsciiLower(text);
        return text == cond.m_pszText;
    }
    case ScriptCondOp::Sel: {
        CComboBox_Ex* combo = GetComboMember(cond.m_pszMember);
        return combo && combo->GetCurSel() == cond.m_nValue;
    }
    case ScriptCondOp::State: {
        CButtonEx* button = GetButtonMember(cond.m_pszMember);
        return button && button->GetCheck() == cond.m_nValue;
    }
    case ScriptCondOp::Pos: {
        CScrollBarEx* bar = GetScrollMember(cond.m_pszMember);
        return bar && bar->GetScrollPos() == cond.m_nValue;
    }
    }
    return false;
}

// Conditions form an "and" of "or" groups: m_bOrNext joins a condition to the one after it. A with
// m_bOrNext, then B, then C reads as (A or B) and C. A row without conditions holds. A group is
// judged at its first condition with m_bOrNext clear, so each group has to end with one.
bool CScriptedQuestion::CondsHold(const CScriptRow& row) const
{
    bool clause = false;
    for (const CScriptCond& c : row.Conds()) {
        clause = clause || ReadCond(c);
        if (!c.m_bOrNext) {
            if (!clause)
                return false;
            clause = false;
        }
    }
    return true;
}

void CScriptedQuestion::Carry(const CScriptRow& row)
{
    // Leaving the frame hides its controls, and a control that loses the mouse that way may call
    // back at once (a scroll bar ends its scroll): one action is carried out once.
    if (m_bCarrying)
        return;
    // The destructor clears the flag on every way out, including the early return after
    // SaveMethod; otherwise later actions would be ignored.
    struct Busy {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(m_bCarrying);
    // Method 0 saves nothing. With m_bIfHinted, a method beyond the frame's hint lines is not
    // saved either, for example method 3 with two lines, yet the move below still happens. Saving
    // comes first because m_nCurFrame must still be the frame being answered.
    if (row.m_nMethod > 0 && (!row.m_bIfHinted || row.m_nMethod <= GetHintLineCount(m_nCurFrame)))
        SaveMethod(m_nCurFrame, row.m_nMethod);
    // SaveMethod may have shown a message box, inside which the question can have been closed.
    if (IsDeletePending())
        return;
    switch (row.m_then) {
    case ScriptThen::Next:
        NextFrame();
        break;
    case ScriptThen::Go:
        GoToFrame(row.m_nGoFrame);
        break;
    case ScriptThen::Stay:
        break;
    }
}

// Rows are tried in table order, and the first one of this frame and event that owns the point
// takes the event. Later rows are not tried even if that row's conditions fail, so the order of
// overlapping rows matters.
int CScriptedQuestion::OnMouse(ScriptEvent event)
{
    int frame = m_nCurFrame;
    CFrame* w = FrameWnd(frame);
    if (!w)
        return 0;
    // The position is that of the cursor at this moment, in the frame's client coordinates, which
    // the row rectangles and points are compared with.
    plat::Point pt = plat::screen_to_client(w->hwnd(), plat::get_cursor_pos());

    if (event == ScriptEvent::MouseMove) {
        for (DragState& d : m_drags)
            if (d.bDragging && d.pSetup->m_nFrame == frame)
                plat::drag_move(pt);
        return 0;
    }
    // A left release only ends drags; the rows are not searched for it.
    if (event == ScriptEvent::LButtonUp) {
        EndDrags(w, pt);
        return 0;
    }
    if (event == ScriptEvent::LButtonDown) {
        // The frame's picture menu closes on every left press, unless another hook took its place.
        for (const CScriptSetup& s : m_script.m_setup) {
            if (s.m_kind != ScriptSetupKind::Menu || s.m_nFrame != frame || s.m_ldown == MenuLDown::NoClose)
                continue;
            ScriptMenuAccess::Close(GetMenuMember(s.m_pszMember));
            // CloseOnly uses up the press here. Other closing modes go on to the rows, so one
            // press can both close the menu and act.
            if (s.m_ldown == MenuLDown::CloseOnly)
                return 0;
        }
    }
    for (const CScriptRow& row : m_script.m_rows) {
        if (row.m_nFrame != frame || row.Event() != event || !Owns(row, pt))
            continue;
        // Drag and drawing rows start without looking at their conditions; those are read at the
        // drop or the release, when the gesture is complete.
        if (row.m_trigger == ScriptTrigger::Drag) {
            StartDrag(row, w, pt);
            return 0;
        }
        if (row.m_trigger == ScriptTrigger::Draw) {
            StartDraw(row, w);
            return 0;
        }
        if (!CondsHold(row))
            return 0;
        // The popup comes last, so it opens only once the conditions hold, and only the expected
        // command lets the row be carried out.
        if (row.m_nPopupMenu && !PopupChooses(row, w, pt))
            return 0;
        Carry(row);
        return 0;
    }
    return 0;
}

// A row whose modifiers differ is passed over, so the same key can have separate rows with and
// without Ctrl. Once key and modifiers match, failing conditions end the search.
int CScriptedQuestion::OnKey(int nVirtKey)
{
    int frame = m_nCurFrame;
    for (const CScriptRow& row : m_script.m_rows) {
        if (row.m_nFrame != frame || row.m_trigger != ScriptTrigger::Key || int(row.m_nVk) != nVirtKey
            || !ModifiersMatch(row))
            continue;
        if (CondsHold(row))
            Carry(row);
        return 0;
    }
    return 0;
}

// Several bindings may share one name, across frames or among controls of a frame, so name and
// kind alone do not settle it: the current frame filters first, then the rows.
int CScriptedQuestion::OnBoundCallback(std::string_view name, ScriptCallbackKind kind)
{
    for (const CScriptBinding& b : m_bindings) {
        if (b.m_kind != kind || b.m_strName != name || !b.m_pSetup)
            continue;
        if (b.m_nFrame != m_nCurFrame)
            continue;
        if (kind == ScriptCallbackKind::MenuItem) {
            // The menu closes before any row is tried, so choosing an item closes it even when no
            // row accepts the choice.
            ScriptMenuAccess::Close(GetMenuMember(b.m_pSetup->m_pszMember));
            for (const CScriptRow& row : m_script.m_rows) {
                if (row.m_nFrame != b.m_nFrame || row.m_trigger != ScriptTrigger::MenuItem || !SameText(row.m_pszItem, b.m_pszItem))
                    continue;
                // A row that names no menu accepts its item from whichever menu of the frame hooks
                // it.
                if (row.m_pszMenu && !SameText(row.m_pszMenu, b.m_pSetup->m_pszMember))
                    continue;
                if (CondsHold(row))
                    Carry(row);
                return 0;
            }
            return 0;
        }
        // The control's value is part of choosing the row: if a combo stands at 1, a row wanting 2
        // is skipped and the next is tried. If no row fits, the outer loop goes on to another
        // control sharing the callback.
        for (const CScriptRow& row : m_script.m_rows) {
            if (row.m_nFrame != b.m_nFrame || row.Event() != ScriptEvent::Control
                || !SameText(row.m_value.m_pszMember, b.m_pSetup->m_pszMember) || !ReadCond(row.m_value))
                continue;
            if (CondsHold(row))
                Carry(row);
            return 0;
        }
    }
    return 0;
}

bool CScriptedQuestion::PopupChooses(const CScriptRow& row, CFrame* pWnd, plat::Point pt)
{
    plat::MenuRef bar = plat::load_menu(row.m_nPopupMenu);
    // The popup to show is the first submenu of the loaded menu; without one the row is not
    // carried out.
    plat::MenuRef menu = bar ? bar->sub_menu(0) : nullptr;
    if (!menu)
        return false;
    // The popup opens at the table's fixed point if m_bPopupAt is set, else at the click. Both are
    // client coordinates and are converted to screen ones next.
    plat::Point at = row.m_bPopupAt ? plat::Point { row.m_ptPopup.x, row.m_ptPopup.y } : pt;
    plat::Point screen = plat::client_to_screen(pWnd->hwnd(), at);
    int frame = m_nCurFrame;
    uint32_t cmd = plat::track_popup_menu(*menu, row.m_nPopupFlags, screen.x, screen.y + 1, pWnd->hwnd());
    // The menu ran a loop of its own: the question may have been closed or moved on meanwhile.
    if (IsDeletePending() || m_nCurFrame != frame)
        return false;
    // Zero stands for no choice, so dismissing the popup never counts as the expected command.
    return cmd != 0 && cmd == row.m_nPopupCmd;
}

// Ignored unless the drag belongs to the row's frame and is idle. The row's address is kept until
// EndDrags, so the table's rows must stay in place during the drag.
void CScriptedQuestion::StartDrag(const CScriptRow& row, CFrame* pWnd, plat::Point pt)
{
    DragState* d = FindDrag(row.m_nDrag);
    if (!d || d->pSetup->m_nFrame != row.m_nFrame || d->bDragging)
        return;
    d->bDragging = 1;
    d->pRow = &row;
    if (d->images)
        plat::begin_drag(d->images, 0, { 0, 0 });
    plat::drag_enter(pWnd->hwnd(), pt);
    // Capture keeps mouse messages coming to the frame while the cursor is outside it, so the
    // release still ends the drag.
    plat::set_capture(pWnd->hwnd());
}

void CScriptedQuestion::EndDrags(CFrame* pWnd, plat::Point pt)
{
    int frame = m_nCurFrame;
    for (DragState& d : m_drags) {
        if (!d.bDragging || d.pSetup->m_nFrame != frame)
            continue;
        // The drag's state, the capture and the drag image are all cleared before Carry, which may
        // change the frame and cause further callbacks.
        d.bDragging = 0;
        const CScriptRow* row = d.pRow;
        d.pRow = nullptr;
        plat::release_capture();
        plat::drag_leave(pWnd->hwnd());
        plat::end_drag();
        if (row && row->m_drop.Contains(pt.x, pt.y) && CondsHold(*row)) {
            Carry(*row);
            // Carry may have moved to another frame, so the remaining drags are left alone.
            return;
        }
    }
}

void CScriptedQuestion::StartDraw(const CScriptRow& row, CFrame* pWnd)
{
    const CScriptCallback* paint = FindCallback(DrawPaintName(row.m_nFrame));
    const CScriptCallback* release = FindCallback(DrawReleaseName(row.m_nFrame));
    auto* draw = new CTwoDraw();
    draw->m_ptStart = { row.m_ptFrom.x, row.m_ptFrom.y };
    // The members are set only after a successful Create, so a failure leaves no pointer to the
    // deleted overlay.
    if (!draw->Create(pWnd)) {
        delete draw;
        return;
    }
    m_pDraw = draw;
    m_hDraw = draw->hwnd();
    m_pDrawRow = &row;
    m_nDrawFrame = row.m_nFrame;
    // These are set before the window is shown, as painting reads the stored row and frame through
    // OnDrawPaint.
    draw->m_pfnOnPaint = paint ? paint->m_pfnPaint : nullptr;
    draw->m_pfnOnRelease = release ? release->m_pfnHook : nullptr;
    plat::show_window(draw->hwnd(), plat::SW_SHOW);
}

// Draws the row's shape from the stored start point to the cursor, so each repaint follows the
// mouse.
int CScriptedQuestion::OnDrawPaint(plat::DC* pDC)
{
    CTwoDraw* draw = GetCurrentDraw();
    CFrame* w = FrameWnd(m_nDrawFrame);
    if (!draw || !m_pDrawRow || !w || !pDC)
        return 0;
    plat::Point s = draw->m_ptStart;
    plat::Point c = plat::screen_to_client(w->hwnd(), plat::get_cursor_pos());
    plat::Pen old = pDC->set_pen(plat::Pen { plat::PenStyle::Solid, 3, plat::rgb(255, 0, 0) });
    switch (m_pDrawRow->m_shape) {
    case ScriptDrawShape::Line:
        pDC->move_to(s);
        pDC->line_to(c);
        break;
    case ScriptDrawShape::Rect:
        // From s (10, 10) to c (50, 30) the path runs through (10, 30), (50, 30) and (50, 10) back
        // to (10, 10).
        pDC->move_to(s);
        pDC->line_to({ s.x, c.y });
        pDC->line_to(c);
        pDC->line_to({ c.x, s.y });
        pDC->line_to(s);
        break;
    case ScriptDrawShape::Arc: {
        // Start and end coincide, so the whole ellipse is drawn.
        plat::Point m { (s.x + c.x) / 2, c.y };
        pDC->arc({ s.x, s.y, c.x, c.y }, m, m);
        break;
    }
    }
    pDC->set_pen(old);
    return 0;
}

int CScriptedQuestion::OnDrawRelease()
{
    // Row and frame are copied out first because the members are cleared before Carry, which may
    // leave the frame or start something new.
    const CScriptRow* row = m_pDrawRow;
    CFrame* w = FrameWnd(m_nDrawFrame);
    int frame = m_nDrawFrame;
    // The overlay deletes itself once this returns, whatever the outcome.
    m_pDraw = nullptr;
    m_hDraw = plat::kNoWindow;
    m_pDrawRow = nullptr;
    m_nDrawFrame = 0;
    // A stroke begun on a frame that is no longer current is dropped.
    if (!row || !w || frame != m_nCurFrame)
        return 0;
    plat::Point c = plat::screen_to_client(w->hwnd(), plat::get_cursor_pos());
    // The end point gets the same tolerance as the start point did in Owns; only then are the
    // row's conditions read.
    bool near = std::abs(c.x - row->m_ptTo.x) <= row->m_nTolerance && std::abs(c.y - row->m_ptTo.y) <= row->m_nTolerance;
    if (near && CondsHold(*row))
        Carry(*row);
    return 0;
}
