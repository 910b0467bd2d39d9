#pragma once
// A question's interaction script as constant data: what each frame lays over its picture (picture
// menus, controls, drag pictures, replaced mouse hooks) and the rows of accepted actions, each with
// the method it records and where the question goes next. One interpreter (CScriptedQuestion) runs
// every table; the content generator and the script printer read the same tables.
//
// Two rectangle types, never mixed up:
// - CHotRect is a hot spot written as the scripts write it, x0..x1 and y0..y1, inclusive on all four
//   sides;
// - CCtlBox is a control's creation rectangle (left, top, right, bottom).
//
// Rules the interpreter follows (see CScriptedQuestion.h): rows are tested in table order, and only
// the rows of the frame on screen; the first row whose place (hot spot, key and modifiers, menu
// item, control value, drag source, drawing anchor) matches owns the event, and when its conditions
// then fail, or its popup answers another command, nothing more happens.
//
// Tables are written with the builders in namespace `script` (bottom of this file):
//
//   Row(5, 1, LDown(Hot(460, 546, 212, 236)).If(Text("m_pEdit") == "20"))
//   Row(1, 2, Key('K', kCtrl))
//   Row(2, 1, RDown(Hot(581, 772, 464, 494)).Popup(272, 33684).Go(3))
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

struct CHotRect {
    int x0 { 0 };
    int x1 { -1 };
    int y0 { 0 };
    int y1 { -1 };

    constexpr bool Contains(int x, int y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
    constexpr bool IsEmpty() const { return x1 < x0 || y1 < y0; }
};

struct CCtlBox {
    int l { 0 };
    int t { 0 };
    int r { 0 };
    int b { 0 };
};

struct CScriptPoint {
    int x { 0 };
    int y { 0 };
};

// What fires a row.
enum class ScriptTrigger : uint8_t {
    None,
    LButtonDown,    // a left press in the hot spots
    LButtonDblClk,  // a double click in the hot spots
    RButtonDown,    // a right press in the hot spots
    Key,            // a key-down with its modifiers
    MenuItem,       // the expected item of a picture menu
    EditChange,     // an edit box's text changed and now reads the value
    ComboSelChange, // a combo box's selection changed and now is the value
    CheckClick,     // a check box or radio button was clicked (and has the state, if one is given)
    Scroll,         // a scroll bar moved (and sits at the position)
    Drag,           // a drag with the image list from the hot spots, released in the drop rectangle
    Draw,           // a rubber-band drawing from near one point, released near another
};

// The mouse or key event a row is tested on.
enum class ScriptEvent : uint8_t {
    None,
    LButtonDown,
    LButtonUp,
    LButtonDblClk,
    RButtonDown,
    RButtonUp,
    MouseMove,
    Key,
    MenuItem,
    Control,
};

// How a condition reads a control.
enum class ScriptCondOp : uint8_t {
    None,      // any value (a radio click, a scroll without a position)
    Text,      // the edit's whole text equals the literal exactly
    TextLower, // the edit's text, ASCII letters lower-cased, equals the literal
    Sel,       // the combo's selection index (from 0)
    State,     // the check box's or radio button's state: 1 checked, 0 unchecked
    Pos,       // the scroll bar's position
};

enum class ScriptThen : uint8_t {
    Next, // the next frame
    Go,   // frame m_nGoFrame
    Stay, // record only
};

enum class ScriptDrawShape : uint8_t { Line, Rect, Arc };

// What a left press on a frame with a picture menu does to that menu.
enum class MenuLDown : uint8_t {
    CloseOnly,            // the frame's hook OnLButtonDown_F<k> closes the menu and tests nothing
    CloseThenRows,        // OnLButtonDown_F<k> closes the menu, then tests the frame's rows
    DefaultCloseThenRows, // the hook is not replaced: the default OnLButtonDown closes, then tests
    NoClose,              // a popup, drag or drawing hook replaces it; the menu stays open
};

enum class ScriptSetupKind : uint8_t { Menu, Edit, Combo, Check, Radio, Scroll, Drag, Hook };

// Modifier bits.
inline constexpr uint8_t kModCtrl = 1;
inline constexpr uint8_t kModShift = 2;
inline constexpr uint8_t kModAlt = 4;

// One reading of a control. A run of atoms with m_bOrNext set, ended by one without, is a clause
// that holds when any of its atoms holds; a row's conditions hold when every clause holds.
struct CScriptCond {
    const char* m_pszMember { nullptr };
    ScriptCondOp m_op { ScriptCondOp::None };
    const char* m_pszText { nullptr };
    int m_nValue { 0 };
    bool m_bOrNext { false };
};

inline constexpr int kScriptMaxRects = 4;
inline constexpr int kScriptMaxConds = 10;

struct CScriptRow {
    int m_nFrame { 0 };
    int m_nMethod { 0 }; // 0: the step moves on without recording
    bool m_bIfHinted { false }; // the method is recorded only when the frame has its hint line
    ScriptTrigger m_trigger { ScriptTrigger::None };

    // Mouse rows: a union of hot spots, tested in order. Drags: the source.
    std::array<CHotRect, kScriptMaxRects> m_rects {};
    int m_nRects { 0 };

    // Keys; the modifier bits also apply to mouse rows and drawings.
    uint32_t m_nVk { 0 };      // letters by their upper-case code
    uint8_t m_nMods { 0 };      // must be down; modifiers not named are not looked at
    uint8_t m_nForbidden { 0 }; // must be up
    uint32_t m_nHeldVk { 0 };   // another key (or the key itself) whose state must be down

    // Menu items.
    const char* m_pszItem { nullptr };
    const char* m_pszMenu { nullptr }; // the menu member, only where a frame carries several

    // Control rows: the control and the value that fires the row.
    CScriptCond m_value {};

    // A popup menu opened once the row's place matches.
    int m_nPopupMenu { 0 };
    uint32_t m_nPopupCmd { 0 };
    uint32_t m_nPopupFlags { 0x182 }; // right button, no notify, return command
    bool m_bPopupAt { false };        // at m_ptPopup instead of the cursor
    CScriptPoint m_ptPopup {};

    // Drags: which drag (0 for the class's only one) and where it must be released.
    int m_nDrag { 0 };
    CHotRect m_drop {};

    // Drawings: from within m_nTolerance of m_ptFrom to within m_nTolerance of m_ptTo.
    ScriptDrawShape m_shape { ScriptDrawShape::Line };
    int m_nTolerance { 0 };
    CScriptPoint m_ptFrom {};
    CScriptPoint m_ptTo {};

    std::array<CScriptCond, kScriptMaxConds> m_conds {};
    int m_nConds { 0 };

    ScriptThen m_then { ScriptThen::Next };
    int m_nGoFrame { 0 };

    // The event the row is tested on.
    constexpr ScriptEvent Event() const
    {
        switch (m_trigger) {
        case ScriptTrigger::LButtonDown:
        case ScriptTrigger::Drag:
        case ScriptTrigger::Draw:
            return ScriptEvent::LButtonDown;
        case ScriptTrigger::LButtonDblClk:
            return ScriptEvent::LButtonDblClk;
        case ScriptTrigger::RButtonDown:
            return ScriptEvent::RButtonDown;
        case ScriptTrigger::Key:
            return ScriptEvent::Key;
        case ScriptTrigger::MenuItem:
            return ScriptEvent::MenuItem;
        case ScriptTrigger::EditChange:
        case ScriptTrigger::ComboSelChange:
        case ScriptTrigger::CheckClick:
        case ScriptTrigger::Scroll:
            return ScriptEvent::Control;
        case ScriptTrigger::None:
            break;
        }
        return ScriptEvent::None;
    }
    constexpr std::span<const CHotRect> Rects() const { return { m_rects.data(), size_t(m_nRects) }; }
    constexpr std::span<const CScriptCond> Conds() const { return { m_conds.data(), size_t(m_nConds) }; }
    constexpr bool InRects(int x, int y) const
    {
        for (const CHotRect& r : Rects())
            if (r.Contains(x, y))
                return true;
        return false;
    }
    constexpr int TargetFrame() const
    {
        return m_then == ScriptThen::Go ? m_nGoFrame : m_then == ScriptThen::Next ? m_nFrame + 1 : m_nFrame;
    }

    // Builders.
    template<class... Clauses>
    constexpr CScriptRow If(Clauses... clauses) const;
    constexpr CScriptRow Popup(int nMenu, uint32_t nCmd) const
    {
        CScriptRow r = *this;
        r.m_nPopupMenu = nMenu;
        r.m_nPopupCmd = nCmd;
        return r;
    }
    // The popup opens at a fixed client point of the frame instead of the cursor.
    constexpr CScriptRow At(int x, int y) const
    {
        CScriptRow r = *this;
        r.m_bPopupAt = true;
        r.m_ptPopup = { x, y };
        return r;
    }
    constexpr CScriptRow PopupFlags(uint32_t nFlags) const
    {
        CScriptRow r = *this;
        r.m_nPopupFlags = nFlags;
        return r;
    }
    constexpr CScriptRow With(uint8_t nMods) const
    {
        CScriptRow r = *this;
        r.m_nMods |= nMods;
        return r;
    }
    constexpr CScriptRow Without(uint8_t nMods) const
    {
        CScriptRow r = *this;
        r.m_nForbidden |= nMods;
        return r;
    }
    constexpr CScriptRow Held(uint32_t nVk) const
    {
        CScriptRow r = *this;
        r.m_nHeldVk = nVk;
        return r;
    }
    constexpr CScriptRow Go(int nFrame) const
    {
        CScriptRow r = *this;
        r.m_then = ScriptThen::Go;
        r.m_nGoFrame = nFrame;
        return r;
    }
    // Records the row's method only when the frame's hint lines include it; without one the step
    // moves on as a row without a method does.
    constexpr CScriptRow IfHinted() const
    {
        CScriptRow r = *this;
        r.m_bIfHinted = true;
        return r;
    }
    constexpr CScriptRow Stay() const
    {
        CScriptRow r = *this;
        r.m_then = ScriptThen::Stay;
        return r;
    }
    constexpr CScriptRow OfMenu(const char* pszMember) const
    {
        CScriptRow r = *this;
        r.m_pszMenu = pszMember;
        return r;
    }
};

// A list of condition atoms that .If() appends: a single atom, or AnyOf(...) (an OR clause).
struct CScriptCondList {
    std::array<CScriptCond, kScriptMaxConds> m_atoms {};
    int m_nAtoms { 0 };

    constexpr CScriptCondList() = default;
    constexpr CScriptCondList(const CScriptCond& c)
    {
        m_atoms[0] = c;
        m_atoms[0].m_bOrNext = false;
        m_nAtoms = 1;
    }
};

template<class... Clauses>
constexpr CScriptRow CScriptRow::If(Clauses... clauses) const
{
    CScriptRow r = *this;
    auto append = [&r](const CScriptCondList& list) {
        for (int i = 0; i < list.m_nAtoms; ++i) {
            if (r.m_nConds >= kScriptMaxConds)
                throw "too many conditions in one row"; // stops the constant evaluation
            r.m_conds[size_t(r.m_nConds++)] = list.m_atoms[size_t(i)];
        }
    };
    (append(CScriptCondList(clauses)), ...);
    return r;
}

struct CScriptToggle {
    const char* m_pszItem { nullptr };
    const char* m_pszHot { nullptr };    // null: menu_dvmain\btn_<item>_ck_in.jpg
    const char* m_pszNormal { nullptr }; // null: menu_dvmain\btn_<item>_ck_out.jpg
    uint32_t m_nColor { 2 };             // passed to SetStateBitmaps, which ignores it
};

struct CScriptItemHook {
    const char* m_pszItem { nullptr };
    const char* m_pszCallback { nullptr }; // null: OnMenuItem_<item>, with _F<k> where the class hooks the item twice
};

struct CScriptFont {
    const char* m_pszFace { nullptr };
    int m_nHeight { 0 };
    int m_nWeight { 0 };
    int m_nPitchAndFamily { 0 };
};

inline constexpr int kScriptMaxPanes = 4;
inline constexpr int kScriptMaxItems = 4;
inline constexpr int kScriptMaxBlink = 8;
inline constexpr int kScriptMaxToggles = 3;

// One object a frame's set-up builds, or one hook it replaces, in creation order.
struct CScriptSetup {
    ScriptSetupKind m_kind { ScriptSetupKind::Menu };
    int m_nFrame { 0 };
    const char* m_pszMember { nullptr };

    // Picture menu.
    CScriptPoint m_ptOrigin { 7, 33 };
    std::array<const char*, kScriptMaxPanes> m_panes {};
    int m_nPanes { 0 };
    std::array<CScriptItemHook, kScriptMaxItems> m_items {};
    int m_nItems { 0 };
    std::array<const char*, kScriptMaxBlink> m_blink {}; // item keys; "Tnn" is title nn
    int m_nBlink { 0 };
    std::array<CScriptToggle, kScriptMaxToggles> m_toggles {};
    int m_nToggles { 0 };
    MenuLDown m_ldown { MenuLDown::CloseOnly };

    // Controls.
    CCtlBox m_box {};
    uint32_t m_nStyle { 0 };
    int m_nID { 0 };
    const char* m_pszText { nullptr };     // an edit's initial text
    std::span<const char* const> m_list {}; // a combo's items, in the order they are added
    int m_nValue { 0 };                     // selection, check state or scroll position
    bool m_bValue { false };                // a check box's state is set only where given
    int m_nMin { 0 };                       // scroll range
    int m_nMax { 0 };
    const CScriptFont* m_pFont { nullptr };
    const char* m_pszCallback { nullptr };  // null: On<Kind>_F<k> when a row fires on the control

    // Drag picture list.
    int m_nDrag { 0 };
    const char* m_pszPicture { nullptr };

    // Replaced hook.
    ScriptEvent m_event { ScriptEvent::None };
    const char* m_pszHook { nullptr }; // null: On<Event>_F<k>

    std::span<const char* const> Panes() const { return { m_panes.data(), size_t(m_nPanes) }; }
    std::span<const CScriptItemHook> Items() const { return { m_items.data(), size_t(m_nItems) }; }
    std::span<const char* const> Blink() const { return { m_blink.data(), size_t(m_nBlink) }; }
    std::span<const CScriptToggle> Toggles() const { return { m_toggles.data(), size_t(m_nToggles) }; }
    bool IsControl() const
    {
        return m_kind == ScriptSetupKind::Edit || m_kind == ScriptSetupKind::Combo || m_kind == ScriptSetupKind::Check
            || m_kind == ScriptSetupKind::Radio || m_kind == ScriptSetupKind::Scroll;
    }

    // Menu builders.
    template<class... Keys>
    constexpr CScriptSetup Panes(Keys... keys) const
    {
        CScriptSetup s = *this;
        ((s.m_panes.at(size_t(s.m_nPanes++)) = keys), ...);
        return s;
    }
    template<class... Keys>
    constexpr CScriptSetup Items(Keys... keys) const
    {
        CScriptSetup s = *this;
        ((s.m_items.at(size_t(s.m_nItems++)) = CScriptItemHook { keys, nullptr }), ...);
        return s;
    }
    template<class... Keys>
    constexpr CScriptSetup Blink(Keys... keys) const
    {
        CScriptSetup s = *this;
        ((s.m_blink.at(size_t(s.m_nBlink++)) = keys), ...);
        return s;
    }
    constexpr CScriptSetup Ticked(const char* pszItem, const char* pszHot = nullptr, const char* pszNormal = nullptr,
        uint32_t nColor = 2) const
    {
        CScriptSetup s = *this;
        s.m_toggles.at(size_t(s.m_nToggles++)) = { pszItem, pszHot, pszNormal, nColor };
        return s;
    }
    constexpr CScriptSetup LDown(MenuLDown policy) const
    {
        CScriptSetup s = *this;
        s.m_ldown = policy;
        return s;
    }
    constexpr CScriptSetup Origin(int x, int y) const
    {
        CScriptSetup s = *this;
        s.m_ptOrigin = { x, y };
        return s;
    }
    // Controls.
    constexpr CScriptSetup Style(uint32_t nStyle) const
    {
        CScriptSetup s = *this;
        s.m_nStyle = nStyle;
        return s;
    }
    constexpr CScriptSetup Font(const CScriptFont* pFont) const
    {
        CScriptSetup s = *this;
        s.m_pFont = pFont;
        return s;
    }
    constexpr CScriptSetup Callback(const char* pszName) const
    {
        CScriptSetup s = *this;
        s.m_pszCallback = pszName;
        return s;
    }
};

struct CQuestionScript {
    int m_nID { 0 };
    int m_nFrames { 0 }; // steps + 1: the last frame accepts nothing
    std::span<const CScriptSetup> m_setup {};
    std::span<const CScriptRow> m_rows {};

    // The highest method of a frame's rows (0 when it has none).
    constexpr int MaxMethod(int nFrame) const
    {
        int m = 0;
        for (const CScriptRow& r : m_rows)
            if (r.m_nFrame == nFrame && r.m_nMethod > m)
                m = r.m_nMethod;
        return m;
    }
};

// Builders for the tables. A table file says `using namespace script;`.
namespace script {

inline constexpr uint8_t kCtrl = kModCtrl;
inline constexpr uint8_t kShift = kModShift;
inline constexpr uint8_t kAlt = kModAlt;

// Control styles and ids as the questions create them.
inline constexpr uint32_t kEditStyle = 0x50010000;      // child, visible, tab stop
inline constexpr uint32_t kEditMultiStyle = 0x50010004; // and multi-line
inline constexpr uint32_t kComboStyle = 0x50210002;     // child, visible, vscroll, tab stop, drop-down
inline constexpr uint32_t kCheckStyle = 0x50000003;     // auto check box
inline constexpr uint32_t kRadioStyle = 0x50000009;     // auto radio button
inline constexpr int kEditId = 1;
inline constexpr int kComboId = 1005;
inline constexpr int kButtonId = 1001;
inline constexpr int kScrollId = 1004;

// Popup flags: right button, no notify, return command; and the alignments rows may add.
inline constexpr uint32_t kPopupFlags = 0x182;
inline constexpr uint32_t kPopupRight = 0x8;
inline constexpr uint32_t kPopupBottom = 0x20;

constexpr CHotRect Hot(int x0, int x1, int y0, int y1) { return { x0, x1, y0, y1 }; }
constexpr CCtlBox Box(int l, int t, int r, int b) { return { l, t, r, b }; }

template<class... Rects>
constexpr CScriptRow MouseRow(ScriptTrigger trigger, Rects... rects)
{
    CScriptRow r;
    r.m_trigger = trigger;
    ((r.m_rects.at(size_t(r.m_nRects++)) = rects), ...);
    return r;
}
// A left press in any of the hot spots (the first is tested first).
template<class... Rects>
constexpr CScriptRow LDown(Rects... rects) { return MouseRow(ScriptTrigger::LButtonDown, rects...); }
template<class... Rects>
constexpr CScriptRow DblClk(Rects... rects) { return MouseRow(ScriptTrigger::LButtonDblClk, rects...); }
template<class... Rects>
constexpr CScriptRow RDown(Rects... rects) { return MouseRow(ScriptTrigger::RButtonDown, rects...); }

constexpr CScriptRow Key(uint32_t nVk, uint8_t nMods = 0)
{
    CScriptRow r;
    r.m_trigger = ScriptTrigger::Key;
    r.m_nVk = nVk;
    r.m_nMods = nMods;
    return r;
}
constexpr CScriptRow Item(const char* pszItem)
{
    CScriptRow r;
    r.m_trigger = ScriptTrigger::MenuItem;
    r.m_pszItem = pszItem;
    return r;
}
constexpr CScriptRow ControlRow(ScriptTrigger trigger, CScriptCond value)
{
    CScriptRow r;
    r.m_trigger = trigger;
    r.m_value = value;
    return r;
}
constexpr CScriptRow Drag(CHotRect from, CHotRect to, int nDrag = 0)
{
    CScriptRow r = MouseRow(ScriptTrigger::Drag, from);
    r.m_drop = to;
    r.m_nDrag = nDrag;
    return r;
}
constexpr CScriptRow Draw(ScriptDrawShape shape, int nTolerance, CScriptPoint from, CScriptPoint to)
{
    CScriptRow r;
    r.m_trigger = ScriptTrigger::Draw;
    r.m_shape = shape;
    r.m_nTolerance = nTolerance;
    r.m_ptFrom = from;
    r.m_ptTo = to;
    return r;
}
constexpr CScriptRow Row(int nFrame, int nMethod, CScriptRow r)
{
    r.m_nFrame = nFrame;
    r.m_nMethod = nMethod;
    return r;
}

// Control readings: Text("m_pEdit") == "20", Sel("m_pCombo1") == 2, State("m_pCheck") == 1.
struct TextOf {
    const char* m_pszMember;
    ScriptCondOp m_op { ScriptCondOp::Text };
    constexpr CScriptCond operator==(const char* pszText) const { return { m_pszMember, m_op, pszText, 0, false }; }
};
struct ValueOf {
    const char* m_pszMember;
    ScriptCondOp m_op;
    constexpr CScriptCond operator==(int nValue) const { return { m_pszMember, m_op, nullptr, nValue, false }; }
};
constexpr TextOf Text(const char* pszMember) { return { pszMember, ScriptCondOp::Text }; }
constexpr TextOf TextLower(const char* pszMember) { return { pszMember, ScriptCondOp::TextLower }; }
constexpr ValueOf Sel(const char* pszMember) { return { pszMember, ScriptCondOp::Sel }; }
constexpr ValueOf State(const char* pszMember) { return { pszMember, ScriptCondOp::State }; }
constexpr ValueOf Pos(const char* pszMember) { return { pszMember, ScriptCondOp::Pos }; }

// One clause that holds when any of its atoms does.
template<class... Atoms>
constexpr CScriptCondList AnyOf(Atoms... atoms)
{
    CScriptCondList list;
    ((list.m_atoms.at(size_t(list.m_nAtoms++)) = atoms), ...);
    for (int i = 0; i < list.m_nAtoms; ++i)
        list.m_atoms[size_t(i)].m_bOrNext = i + 1 < list.m_nAtoms;
    return list;
}

// Control rows: the control's own callback fires, and the control then reads the value.
constexpr CScriptRow EditBecomes(const char* pszMember, const char* pszText)
{
    return ControlRow(ScriptTrigger::EditChange, Text(pszMember) == pszText);
}
constexpr CScriptRow ComboSelects(const char* pszMember, int nIndex)
{
    return ControlRow(ScriptTrigger::ComboSelChange, Sel(pszMember) == nIndex);
}
// A click on a check box or radio button that leaves it in the state.
constexpr CScriptRow Clicked(const char* pszMember, int nState)
{
    return ControlRow(ScriptTrigger::CheckClick, State(pszMember) == nState);
}
// A click on a radio button, whatever it reads afterwards.
constexpr CScriptRow ClickedAny(const char* pszMember)
{
    return ControlRow(ScriptTrigger::CheckClick, CScriptCond { pszMember, ScriptCondOp::None, nullptr, 0, false });
}
constexpr CScriptRow ScrolledTo(const char* pszMember, int nPos)
{
    return ControlRow(ScriptTrigger::Scroll, Pos(pszMember) == nPos);
}

// Set-up objects.
constexpr CScriptSetup Menu(int nFrame, const char* pszMember)
{
    CScriptSetup s;
    s.m_kind = ScriptSetupKind::Menu;
    s.m_nFrame = nFrame;
    s.m_pszMember = pszMember;
    return s;
}
constexpr CScriptSetup Edit(int nFrame, const char* pszMember, CCtlBox box, const char* pszText)
{
    CScriptSetup s;
    s.m_kind = ScriptSetupKind::Edit;
    s.m_nFrame = nFrame;
    s.m_pszMember = pszMember;
    s.m_box = box;
    s.m_nStyle = kEditStyle;
    s.m_nID = kEditId;
    s.m_pszText = pszText;
    return s;
}
constexpr CScriptSetup Combo(int nFrame, const char* pszMember, CCtlBox box, std::span<const char* const> items, int nSel)
{
    CScriptSetup s;
    s.m_kind = ScriptSetupKind::Combo;
    s.m_nFrame = nFrame;
    s.m_pszMember = pszMember;
    s.m_box = box;
    s.m_nStyle = kComboStyle;
    s.m_nID = kComboId;
    s.m_list = items;
    s.m_nValue = nSel;
    s.m_bValue = true;
    return s;
}
constexpr CScriptSetup Check(int nFrame, const char* pszMember, CCtlBox box, int nState)
{
    CScriptSetup s;
    s.m_kind = ScriptSetupKind::Check;
    s.m_nFrame = nFrame;
    s.m_pszMember = pszMember;
    s.m_box = box;
    s.m_nStyle = kCheckStyle;
    s.m_nID = kButtonId;
    s.m_nValue = nState;
    s.m_bValue = true;
    return s;
}
// A check box whose state the script does not set (it starts unchecked).
constexpr CScriptSetup CheckUnset(int nFrame, const char* pszMember, CCtlBox box)
{
    CScriptSetup s = Check(nFrame, pszMember, box, 0);
    s.m_bValue = false;
    return s;
}
constexpr CScriptSetup Radio(int nFrame, const char* pszMember, CCtlBox box, int nState)
{
    CScriptSetup s = Check(nFrame, pszMember, box, nState);
    s.m_kind = ScriptSetupKind::Radio;
    s.m_nStyle = kRadioStyle;
    return s;
}
constexpr CScriptSetup Scroll(int nFrame, const char* pszMember, CCtlBox box, uint32_t nStyle, int nMin, int nMax, int nPos)
{
    CScriptSetup s;
    s.m_kind = ScriptSetupKind::Scroll;
    s.m_nFrame = nFrame;
    s.m_pszMember = pszMember;
    s.m_box = box;
    s.m_nStyle = nStyle;
    s.m_nID = kScrollId;
    s.m_nMin = nMin;
    s.m_nMax = nMax;
    s.m_nValue = nPos;
    s.m_bValue = true;
    return s;
}
// The drag picture list of a frame; its three hooks replace the frame's left-down, mouse-move and
// left-up hooks.
constexpr CScriptSetup DragImage(int nFrame, const char* pszPicture = "bk_drag.jpg", int nDrag = 0)
{
    CScriptSetup s;
    s.m_kind = ScriptSetupKind::Drag;
    s.m_nFrame = nFrame;
    s.m_nDrag = nDrag;
    s.m_pszPicture = pszPicture;
    return s;
}
// A mouse hook of the frame replaced by the class's On<Event>_F<k> (or the name given).
constexpr CScriptSetup Hook(int nFrame, ScriptEvent event, const char* pszName = nullptr)
{
    CScriptSetup s;
    s.m_kind = ScriptSetupKind::Hook;
    s.m_nFrame = nFrame;
    s.m_event = event;
    s.m_pszHook = pszName;
    return s;
}

} // namespace script
