/*
 * Works out from a question's table which callback names each frame uses and what each of them
 * serves. ScriptBindings walks the frames in order and combines the mouse names from
 * FrameHookNames with the names of menu items, controls and drawing overlays into one flat list.
 * Nothing is cached: each call computes its result from the script alone. The bindings point at
 * the script's set-up entries and item texts, so the script must outlive them. Names built here
 * have to keep the prefixes CallbackKindOf recognises, because the kind of most bindings is read
 * back from the name.
 */
#include "questions/common/ScriptBindings.h"

#include <string>

// The four control kinds all become Control, so rows on any control are matched by one event and
// told apart by their member. Drawing and menu-provider kinds have no event and give None.
ScriptEvent EventOfCallback(ScriptCallbackKind kind)
{
    switch (kind) {
    case ScriptCallbackKind::LButtonDown:
        return ScriptEvent::LButtonDown;
    case ScriptCallbackKind::LButtonUp:
        return ScriptEvent::LButtonUp;
    case ScriptCallbackKind::LButtonDblClk:
        return ScriptEvent::LButtonDblClk;
    case ScriptCallbackKind::RButtonDown:
        return ScriptEvent::RButtonDown;
    case ScriptCallbackKind::RButtonUp:
        return ScriptEvent::RButtonUp;
    case ScriptCallbackKind::MouseMove:
        return ScriptEvent::MouseMove;
    case ScriptCallbackKind::KeyDown:
        return ScriptEvent::Key;
    case ScriptCallbackKind::MenuItem:
        return ScriptEvent::MenuItem;
    case ScriptCallbackKind::EditChange:
    case ScriptCallbackKind::ComboSelChange:
    case ScriptCallbackKind::CheckClick:
    case ScriptCallbackKind::Scroll:
        return ScriptEvent::Control;
    default:
        return ScriptEvent::None;
    }
}

// ReplacedHookName builds callback names from these texts, so changing one also changes the names
// a class must list.
const char* EventName(ScriptEvent event)
{
    switch (event) {
    case ScriptEvent::LButtonDown:
        return "LButtonDown";
    case ScriptEvent::LButtonUp:
        return "LButtonUp";
    case ScriptEvent::LButtonDblClk:
        return "LButtonDblClk";
    case ScriptEvent::RButtonDown:
        return "RButtonDown";
    case ScriptEvent::RButtonUp:
        return "RButtonUp";
    case ScriptEvent::MouseMove:
        return "MouseMove";
    case ScriptEvent::Key:
        return "Key";
    case ScriptEvent::MenuItem:
        return "MenuItem";
    case ScriptEvent::Control:
        return "Control";
    case ScriptEvent::None:
        break;
    }
    return "None";
}

// Mouse move has no default and gives an empty name, so a frame gets a move hook only when its
// set-up asks for one.
const char* DefaultHookName(ScriptEvent event)
{
    switch (event) {
    case ScriptEvent::LButtonDown:
        return "OnLButtonDown";
    case ScriptEvent::LButtonUp:
        return "OnLButtonUp";
    case ScriptEvent::LButtonDblClk:
        return "OnLButtonDblClk";
    case ScriptEvent::RButtonDown:
        return "OnRButtonDown";
    case ScriptEvent::RButtonUp:
        return "OnRButtonUp";
    case ScriptEvent::Key:
        return "OnKeyDown";
    default:
        return "";
    }
}

const std::string& CFrameHookNames::Of(ScriptEvent event) const
{
    // Static, so the reference returned for an event without a mouse hook stays valid after the
    // call.
    static const std::string none;
    switch (event) {
    case ScriptEvent::LButtonDown:
        return m_strLButtonDown;
    case ScriptEvent::LButtonUp:
        return m_strLButtonUp;
    case ScriptEvent::LButtonDblClk:
        return m_strLButtonDblClk;
    case ScriptEvent::RButtonDown:
        return m_strRButtonDown;
    case ScriptEvent::RButtonUp:
        return m_strRButtonUp;
    case ScriptEvent::MouseMove:
        return m_strMouseMove;
    default:
        return none;
    }
}

// LButtonDown on frame 3 gives "OnLButtonDown_F3".
std::string ReplacedHookName(ScriptEvent event, int nFrame)
{
    return std::string("On") + EventName(event) + "_F" + std::to_string(nFrame);
}

std::string DrawPaintName(int nFrame)
{
    return "OnDrawPaint_F" + std::to_string(nFrame);
}

std::string DrawReleaseName(int nFrame)
{
    return "OnDrawRelease_F" + std::to_string(nFrame);
}

// Starts from the defaults and lets the frame's set-up entries replace them in table order, so the
// last entry for an event wins. A drag on frame 2 plus an unnamed RButtonDown hook gives
// OnLButtonDown_F2, OnMouseMove_F2, OnLButtonUp_F2 and OnRButtonDown_F2, while the double click
// and right release keep their defaults.
CFrameHookNames FrameHookNames(const CQuestionScript& script, int nFrame)
{
    CFrameHookNames names;
    names.m_strLButtonDown = DefaultHookName(ScriptEvent::LButtonDown);
    names.m_strLButtonUp = DefaultHookName(ScriptEvent::LButtonUp);
    names.m_strLButtonDblClk = DefaultHookName(ScriptEvent::LButtonDblClk);
    names.m_strRButtonDown = DefaultHookName(ScriptEvent::RButtonDown);
    names.m_strRButtonUp = DefaultHookName(ScriptEvent::RButtonUp);
    // A null name asks for the generated one; events other than the six mouse events are ignored.
    auto replace = [&](ScriptEvent event, const char* pszName) {
        std::string name = pszName ? std::string(pszName) : ReplacedHookName(event, nFrame);
        switch (event) {
        case ScriptEvent::LButtonDown:
            names.m_strLButtonDown = name;
            break;
        case ScriptEvent::LButtonUp:
            names.m_strLButtonUp = name;
            break;
        case ScriptEvent::LButtonDblClk:
            names.m_strLButtonDblClk = name;
            break;
        case ScriptEvent::RButtonDown:
            names.m_strRButtonDown = name;
            break;
        case ScriptEvent::RButtonUp:
            names.m_strRButtonUp = name;
            break;
        case ScriptEvent::MouseMove:
            names.m_strMouseMove = name;
            break;
        default:
            break;
        }
    };
    for (const CScriptSetup& s : script.m_setup) {
        if (s.m_nFrame != nFrame)
            continue;
        switch (s.m_kind) {
        case ScriptSetupKind::Menu:
            // Only a menu that closes on a left press needs its own hook; with NoClose the frame
            // keeps the name it has.
            if (s.m_ldown == MenuLDown::CloseOnly || s.m_ldown == MenuLDown::CloseThenRows)
                replace(ScriptEvent::LButtonDown, nullptr);
            break;
        case ScriptSetupKind::Drag:
            // A drag needs all three: the press starts it, the move drags the image and the
            // release drops it.
            replace(ScriptEvent::LButtonDown, nullptr);
            replace(ScriptEvent::MouseMove, nullptr);
            replace(ScriptEvent::LButtonUp, nullptr);
            break;
        case ScriptSetupKind::Hook:
            replace(s.m_event, s.m_pszHook);
            break;
        default:
            break;
        }
    }
    return names;
}

// A name given in the table wins. Otherwise the frame suffix is added only if more than one menu
// hooks the same item without a name of its own: "Copy" on the menus of frames 2 and 4 gives
// OnMenuItem_Copy_F2 and OnMenuItem_Copy_F4, but if one of them names its callback, the other
// stays OnMenuItem_Copy.
std::string ItemCallbackName(const CQuestionScript& script, const CScriptSetup& menu, const CScriptItemHook& item)
{
    if (item.m_pszCallback)
        return item.m_pszCallback;
    std::string_view key = item.m_pszItem ? item.m_pszItem : "";
    int menus = 0;
    for (const CScriptSetup& s : script.m_setup)
        if (s.m_kind == ScriptSetupKind::Menu)
            for (const CScriptItemHook& h : s.Items())
                if (h.m_pszItem && key == h.m_pszItem && !h.m_pszCallback) {
                    ++menus;
                    // Menus are counted, not items, so an item listed twice in one menu counts
                    // once.
                    break;
                }
    std::string name = "OnMenuItem_" + std::string(key);
    if (menus > 1)
        name += "_F" + std::to_string(menu.m_nFrame);
    return name;
}

namespace {

// Check boxes and radio buttons share a trigger, so a row on either uses CheckClick.
ScriptTrigger TriggerOfControl(ScriptSetupKind kind)
{
    switch (kind) {
    case ScriptSetupKind::Edit:
        return ScriptTrigger::EditChange;
    case ScriptSetupKind::Combo:
        return ScriptTrigger::ComboSelChange;
    case ScriptSetupKind::Check:
    case ScriptSetupKind::Radio:
        return ScriptTrigger::CheckClick;
    case ScriptSetupKind::Scroll:
        return ScriptTrigger::Scroll;
    default:
        return ScriptTrigger::None;
    }
}

// The frame number is appended to the stem, so controls of one kind on one frame share a callback:
// two edits on frame 3 both get OnEditChange_F3, and the rows' members tell them apart when it
// fires.
const char* CallbackStem(ScriptSetupKind kind)
{
    switch (kind) {
    case ScriptSetupKind::Edit:
        return "OnEditChange_F";
    case ScriptSetupKind::Combo:
        return "OnComboSelChange_F";
    case ScriptSetupKind::Check:
    case ScriptSetupKind::Radio:
        return "OnCheckClick_F";
    case ScriptSetupKind::Scroll:
        return "OnScroll_F";
    default:
        return "";
    }
}

bool SameText(const char* a, const char* b)
{
    return a && b && std::string_view(a) == std::string_view(b);
}

} // namespace

std::string ControlCallbackName(const CQuestionScript& script, const CScriptSetup& control)
{
    ScriptTrigger trigger = TriggerOfControl(control.m_kind);
    bool fired = false;
    // A row counts if it has this control's trigger and names its member, whatever the row's
    // frame.
    for (const CScriptRow& r : script.m_rows)
        if (r.m_trigger == trigger && SameText(r.m_value.m_pszMember, control.m_pszMember))
            fired = true;
    // This comes before the table's own name, so a control no row fires on gets no callback even
    // if the table names one.
    if (!fired)
        return {};
    if (control.m_pszCallback)
        return control.m_pszCallback;
    return CallbackStem(control.m_kind) + std::to_string(control.m_nFrame);
}

std::vector<CScriptBinding> ScriptBindings(const CQuestionScript& script)
{
    std::vector<CScriptBinding> out;
    // Frame 0 marks bindings that belong to the whole class and not to one frame; keys are served
    // for every frame through this one entry.
    out.push_back({ "OnKeyDown", ScriptCallbackKind::KeyDown, 0, ScriptEvent::Key, nullptr, nullptr });
    bool hasMenu = false;
    // One menu anywhere in the table is enough for the menu provider, which is listed once for the
    // class.
    for (const CScriptSetup& s : script.m_setup)
        hasMenu |= s.m_kind == ScriptSetupKind::Menu;
    if (hasMenu)
        out.push_back({ "GetCurrentMenu", ScriptCallbackKind::GetCurrentMenu, 0, ScriptEvent::None, nullptr, nullptr });

    constexpr ScriptEvent kMouse[] = { ScriptEvent::LButtonDblClk, ScriptEvent::RButtonDown, ScriptEvent::RButtonUp,
        ScriptEvent::LButtonDown, ScriptEvent::LButtonUp, ScriptEvent::MouseMove };
    // Frames count from 1, so set-up entries and rows outside 1 to m_nFrames add no frame
    // bindings.
    for (int k = 1; k <= script.m_nFrames; ++k) {
        CFrameHookNames names = FrameHookNames(script, k);
        for (ScriptEvent e : kMouse) {
            const std::string& name = names.Of(e);
            // The kind comes from the name, not from the event, so a hook name given in the table
            // needs a known prefix or its binding is Unknown. Empty names are left out, which
            // drops the mouse move on frames that do not replace it.
            if (!name.empty())
                out.push_back({ name, CallbackKindOf(name), k, e, nullptr, nullptr });
        }
        for (const CScriptSetup& s : script.m_setup) {
            if (s.m_nFrame != k)
                continue;
            if (s.m_kind == ScriptSetupKind::Menu) {
                // Each item hook gets a binding of its own, carrying the menu and item text by
                // which OnBoundCallback later finds the row.
                for (const CScriptItemHook& item : s.Items())
                    out.push_back({ ItemCallbackName(script, s, item), ScriptCallbackKind::MenuItem, k, ScriptEvent::MenuItem,
                        &s, item.m_pszItem });
            } else if (s.IsControl()) {
                std::string name = ControlCallbackName(script, s);
                if (!name.empty())
                    out.push_back({ name, CallbackKindOf(name), k, ScriptEvent::Control, &s, nullptr });
            }
        }
        // One paint and release pair serves the frame however many drawing rows it has, since the
        // row in progress is remembered when drawing starts.
        bool draws = false;
        for (const CScriptRow& r : script.m_rows)
            draws |= r.m_nFrame == k && r.m_trigger == ScriptTrigger::Draw;
        if (draws) {
            out.push_back({ DrawPaintName(k), ScriptCallbackKind::DrawPaint, k, ScriptEvent::None, nullptr, nullptr });
            out.push_back({ DrawReleaseName(k), ScriptCallbackKind::DrawRelease, k, ScriptEvent::None, nullptr, nullptr });
        }
    }
    return out;
}

// Entries without a member name are skipped, and the first match wins if a name occurs twice.
const CScriptSetup* FindMember(const CQuestionScript& script, std::string_view member)
{
    for (const CScriptSetup& s : script.m_setup)
        if (s.m_pszMember && member == s.m_pszMember)
            return &s;
    return nullptr;
}

// Without a member name the frame's first menu in table order is returned, so on a frame with
// several menus the caller must name the one it wants.
const CScriptSetup* FrameMenu(const CQuestionScript& script, int nFrame, const char* pszMember)
{
    for (const CScriptSetup& s : script.m_setup)
        if (s.m_kind == ScriptSetupKind::Menu && s.m_nFrame == nFrame && (!pszMember || SameText(pszMember, s.m_pszMember)))
            return &s;
    return nullptr;
}
