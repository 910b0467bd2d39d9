#pragma once
// Which named callback of a question class serves what, worked out from its table. The names follow
// the classes' scheme:
// - OnKeyDown, OnLButtonDown, OnLButtonUp, OnLButtonDblClk, OnRButtonDown, OnRButtonUp: the defaults,
//   installed on every frame;
// - On<Event>_F<k>: a mouse hook that frame k's set-up replaces (a menu frame's closing hook, the three
//   drag hooks, a popup or drawing hook);
// - OnMenuItem_<item>: the expected item of a picture menu; OnMenuItem_<item>_F<k> where the class
//   hooks the same item on the menus of several frames;
// - OnEditChange_F<k>, OnComboSelChange_F<k>, OnCheckClick_F<k>, OnScroll_F<k>: the callback of a
//   control of frame k that a row fires on;
// - OnDrawPaint_F<k>, OnDrawRelease_F<k>: the drawing overlay of frame k;
// - GetCurrentMenu: the menu provider.
// A table may give another name where a Part does (one function serving several frames).
#include "questions/common/ScriptTable.h"

#include <string>
#include <string_view>
#include <vector>

enum class ScriptCallbackKind : uint8_t {
    Unknown,
    KeyDown,
    LButtonDown,
    LButtonUp,
    LButtonDblClk,
    RButtonDown,
    RButtonUp,
    MouseMove,
    MenuItem,
    EditChange,
    ComboSelChange,
    CheckClick,
    Scroll,
    DrawPaint,
    DrawRelease,
    GetCurrentMenu,
};

// The kind of a callback, from its name.
constexpr ScriptCallbackKind CallbackKindOf(std::string_view name)
{
    struct Prefix {
        std::string_view text;
        ScriptCallbackKind kind;
        bool exact;
    };
    constexpr Prefix prefixes[] = {
        { "OnKeyDown", ScriptCallbackKind::KeyDown, true },
        { "GetCurrentMenu", ScriptCallbackKind::GetCurrentMenu, true },
        { "OnLButtonDown", ScriptCallbackKind::LButtonDown, false },
        { "OnLButtonUp", ScriptCallbackKind::LButtonUp, false },
        { "OnLButtonDblClk", ScriptCallbackKind::LButtonDblClk, false },
        { "OnRButtonDown", ScriptCallbackKind::RButtonDown, false },
        { "OnRButtonUp", ScriptCallbackKind::RButtonUp, false },
        { "OnMouseMove", ScriptCallbackKind::MouseMove, false },
        { "OnMenuItem_", ScriptCallbackKind::MenuItem, false },
        { "OnEditChange_", ScriptCallbackKind::EditChange, false },
        { "OnComboSelChange_", ScriptCallbackKind::ComboSelChange, false },
        { "OnCheckClick_", ScriptCallbackKind::CheckClick, false },
        { "OnScroll_", ScriptCallbackKind::Scroll, false },
        { "OnDrawPaint_", ScriptCallbackKind::DrawPaint, false },
        { "OnDrawRelease_", ScriptCallbackKind::DrawRelease, false },
    };
    for (const Prefix& p : prefixes) {
        if (p.exact ? name == p.text : name.substr(0, p.text.size()) == p.text) {
            // A default mouse hook's name is exact; a longer one must go on with "_".
            if (!p.exact && name.size() > p.text.size() && p.text.back() != '_' && name[p.text.size()] != '_')
                continue;
            return p.kind;
        }
    }
    return ScriptCallbackKind::Unknown;
}

// The mouse event a mouse-hook kind serves.
ScriptEvent EventOfCallback(ScriptCallbackKind kind);
const char* EventName(ScriptEvent event); // "LButtonDown", ...
const char* DefaultHookName(ScriptEvent event); // "OnLButtonDown", ...

// What one named callback does for the class.
struct CScriptBinding {
    std::string m_strName;
    ScriptCallbackKind m_kind { ScriptCallbackKind::Unknown };
    int m_nFrame { 0 };                       // the frame it is installed on (0: the key hook)
    ScriptEvent m_event { ScriptEvent::None }; // mouse hooks
    const CScriptSetup* m_pSetup { nullptr };  // menus and controls
    const char* m_pszItem { nullptr };         // menu items
};

// The mouse hooks frame k ends up with, one name per event (MouseMove empty unless replaced).
struct CFrameHookNames {
    std::string m_strLButtonDown;
    std::string m_strLButtonUp;
    std::string m_strLButtonDblClk;
    std::string m_strRButtonDown;
    std::string m_strRButtonUp;
    std::string m_strMouseMove;

    const std::string& Of(ScriptEvent event) const;
};
CFrameHookNames FrameHookNames(const CQuestionScript& script, int nFrame);

// The callback a menu's item is hooked with.
std::string ItemCallbackName(const CQuestionScript& script, const CScriptSetup& menu, const CScriptItemHook& item);
// The callback a control is given, or "" when no row fires on it.
std::string ControlCallbackName(const CQuestionScript& script, const CScriptSetup& control);
std::string ReplacedHookName(ScriptEvent event, int nFrame);
std::string DrawPaintName(int nFrame);
std::string DrawReleaseName(int nFrame);

// Every callback the table installs on frames 1 to m_nFrames (mouse hooks once per frame and name),
// menu items, control callbacks and drawing callbacks, plus OnKeyDown and, with a menu,
// GetCurrentMenu.
std::vector<CScriptBinding> ScriptBindings(const CQuestionScript& script);

// The set-up object of a member, or null.
const CScriptSetup* FindMember(const CQuestionScript& script, std::string_view member);
// The menu of a frame (the one named, where a frame carries several), or null.
const CScriptSetup* FrameMenu(const CQuestionScript& script, int nFrame, const char* pszMember = nullptr);
