/*
 * Walks a question's constant table and prints it as one line of JSON. A small writer appends to a
 * single string and tracks where commas belong, while the functions for conditions, set-up objects
 * and rows open a container on it, add their keys and values and close it again. Nothing is
 * buffered or reordered, so the order of the calls is the order of the output. Enum values are
 * printed as fixed words, and callback and hook names come from the functions of ScriptBindings.h,
 * so the dump shows resolved names even where the table leaves them null.
 */
#include "questions/common/ScriptJson.h"

#include "questions/common/ScriptBindings.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Str, StrOrNull and Int write bare values without a separator, so the caller runs Sep first. Key,
// Open, Ints and the K... helpers call Sep themselves. Code that appends to m_out directly must
// call Sep too.
class Json {
public:
    std::string m_out;

    // Writes a quoted JSON string. Quotes and backslashes get a backslash, so menu_dvmain\btn
    // comes out as menu_dvmain\\btn. Bytes from 0x80 up pass through unchanged, so the output has
    // the encoding of the table's strings.
    void Str(std::string_view s)
    {
        m_out += '"';
        for (char c : s) {
            // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and
            // pass the test for control characters.
            unsigned char u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                m_out += '\\';
                m_out += c;
            } else if (u < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", u);
                m_out += buf;
            } else {
                m_out += c;
            }
        }
        m_out += '"';
    }
    void StrOrNull(const char* s)
    {
        if (s)
            Str(s);
        else
            m_out += "null";
    }
    // The wide parameter lets the table's uint32_t fields print as positive numbers: style
    // 0x50010000 prints as 1342242816.
    void Int(long long v) { m_out += std::to_string(v); }
    void Key(std::string_view k)
    {
        Sep();
        Str(k);
        m_out += ": ";
        m_value = true; // the value follows without a comma
    }
    // Sep runs before the bracket, so a container that is itself an element or a key's value is
    // separated correctly. Setting m_first then suppresses the comma before its first element.
    void Open(char c)
    {
        Sep();
        m_out += c;
        m_first = true;
    }
    // The closed container was an element of its parent, so the parent is no longer empty and its
    // next element needs a comma.
    void Close(char c)
    {
        m_out += c;
        m_first = false;
    }
    // Before a value or a key: a comma unless it is the first in its container or follows a key.
    void Sep()
    {
        if (m_value) {
            m_value = false;
            return;
        }
        if (!m_first)
            m_out += ", ";
        m_first = false;
    }
    void KStr(std::string_view k, std::string_view v)
    {
        Key(k);
        Sep();
        Str(v);
    }
    void KStrOrNull(std::string_view k, const char* v)
    {
        Key(k);
        Sep();
        StrOrNull(v);
    }
    void KInt(std::string_view k, long long v)
    {
        Key(k);
        Sep();
        Int(v);
    }
    void KBool(std::string_view k, bool v)
    {
        Key(k);
        Sep();
        m_out += v ? "true" : "false";
    }
    // Prints a flat array in the order given, with its own separator, so it works both after Key
    // and as an element of an outer array.
    void Ints(std::initializer_list<int> values)
    {
        Open('[');
        for (int v : values) {
            Sep();
            Int(v);
        }
        Close(']');
    }

private:
    // True while the innermost open container has no element yet. One flag serves all nesting
    // levels because Close can set it to false for the parent.
    bool m_first { true };
    // Set between a key and its value; the next Sep consumes it instead of writing a comma.
    bool m_value { false };
};

// The words here are output values of the dump, so changing one changes what its readers see. The
// switch has no default, which lets compilers that check enum switches report a missing
// enumerator.
const char* TriggerName(ScriptTrigger t)
{
    switch (t) {
    case ScriptTrigger::LButtonDown:
        return "left-down";
    case ScriptTrigger::LButtonDblClk:
        return "double-click";
    case ScriptTrigger::RButtonDown:
        return "right-down";
    case ScriptTrigger::Key:
        return "key";
    case ScriptTrigger::MenuItem:
        return "menu-item";
    case ScriptTrigger::EditChange:
        return "edit-change";
    case ScriptTrigger::ComboSelChange:
        return "combo-select";
    case ScriptTrigger::CheckClick:
        return "check-click";
    case ScriptTrigger::Scroll:
        return "scroll";
    case ScriptTrigger::Drag:
        return "drag";
    case ScriptTrigger::Draw:
        return "draw";
    case ScriptTrigger::None:
        break;
    }
    return "none";
}

// ScriptCondOp::None accepts whatever the control reads, hence "any".
const char* OpName(ScriptCondOp op)
{
    switch (op) {
    case ScriptCondOp::Text:
        return "text";
    case ScriptCondOp::TextLower:
        return "text-lower";
    case ScriptCondOp::Sel:
        return "selection";
    case ScriptCondOp::State:
        return "state";
    case ScriptCondOp::Pos:
        return "position";
    case ScriptCondOp::None:
        break;
    }
    return "any";
}

const char* KindName(ScriptSetupKind k)
{
    switch (k) {
    case ScriptSetupKind::Menu:
        return "menu";
    case ScriptSetupKind::Edit:
        return "edit";
    case ScriptSetupKind::Combo:
        return "combo";
    case ScriptSetupKind::Check:
        return "check";
    case ScriptSetupKind::Radio:
        return "radio";
    case ScriptSetupKind::Scroll:
        return "scroll";
    case ScriptSetupKind::Drag:
        return "drag";
    case ScriptSetupKind::Hook:
        return "hook";
    }
    return "?";
}

const char* LDownName(MenuLDown p)
{
    switch (p) {
    case MenuLDown::CloseOnly:
        return "close-only";
    case MenuLDown::CloseThenRows:
        return "close-then-rows";
    case MenuLDown::DefaultCloseThenRows:
        return "default-close-then-rows";
    case MenuLDown::NoClose:
        return "no-close";
    }
    return "?";
}

const char* ShapeName(ScriptDrawShape s)
{
    switch (s) {
    case ScriptDrawShape::Line:
        return "line";
    case ScriptDrawShape::Rect:
        return "rectangle";
    case ScriptDrawShape::Arc:
        return "arc";
    }
    return "?";
}

// Prints modifier bits as an array in the fixed order ctrl, shift, alt: kModCtrl | kModAlt is 5
// and gives ["ctrl", "alt"].
void Mods(Json& j, std::string_view key, uint8_t mods)
{
    j.Key(key);
    j.Open('[');
    if (mods & kModCtrl) {
        j.Sep();
        j.Str("ctrl");
    }
    if (mods & kModShift) {
        j.Sep();
        j.Str("shift");
    }
    if (mods & kModAlt) {
        j.Sep();
        j.Str("alt");
    }
    j.Close(']');
}

// Prints one control reading as an object. It starts with Open, so it serves both as the value
// after a key and as an array element.
void Cond(Json& j, const CScriptCond& c)
{
    j.Open('{');
    j.KStrOrNull("member", c.m_pszMember);
    j.KStr("test", OpName(c.m_op));
    // Text tests compare with m_pszText and the other tests with m_nValue. A test of None gets no
    // "equals", since it compares nothing.
    if (c.m_op == ScriptCondOp::Text || c.m_op == ScriptCondOp::TextLower)
        j.KStrOrNull("equals", c.m_pszText);
    else if (c.m_op != ScriptCondOp::None)
        j.KInt("equals", c.m_nValue);
    j.Close('}');
}

// Prints one set-up object; the keys after "kind" and "member" depend on the kind. The script is
// passed along because default callback names are worked out from the whole table.
void Setup(Json& j, const CQuestionScript& script, const CScriptSetup& s)
{
    j.Open('{');
    j.KStr("kind", KindName(s.m_kind));
    // KStr takes a string_view, which must not be built from a null pointer. Entries without a
    // member, such as those made by DragImage, leave the key out.
    if (s.m_pszMember)
        j.KStr("member", s.m_pszMember);
    switch (s.m_kind) {
    case ScriptSetupKind::Menu: {
        j.Key("origin");
        j.Ints({ s.m_ptOrigin.x, s.m_ptOrigin.y });
        j.Key("panes");
        j.Open('[');
        for (const char* p : s.Panes()) {
            j.Sep();
            j.StrOrNull(p);
        }
        j.Close(']');
        j.Key("items");
        j.Open('[');
        for (const CScriptItemHook& item : s.Items()) {
            j.Open('{');
            j.KStrOrNull("item", item.m_pszItem);
            j.KStr("callback", ItemCallbackName(script, s, item));
            j.Close('}');
        }
        j.Close(']');
        j.Key("blink");
        j.Open('[');
        for (const char* b : s.Blink()) {
            j.Sep();
            j.StrOrNull(b);
        }
        j.Close(']');
        j.Key("toggles");
        j.Open('[');
        for (const CScriptToggle& t : s.Toggles()) {
            // A std::string copy lets the default picture names below be built by concatenation:
            // item 02_21 gives menu_dvmain\btn_02_21_ck_in.jpg for the hot picture and _ck_out.jpg
            // for the normal one.
            std::string item = t.m_pszItem ? t.m_pszItem : "";
            j.Open('{');
            j.KStr("item", item);
            j.KStr("hot", t.m_pszHot ? t.m_pszHot : "menu_dvmain\\btn_" + item + "_ck_in.jpg");
            j.KStr("normal", t.m_pszNormal ? t.m_pszNormal : "menu_dvmain\\btn_" + item + "_ck_out.jpg");
            j.KInt("color", t.m_nColor);
            j.Close('}');
        }
        j.Close(']');
        j.KStr("ldown", LDownName(s.m_ldown));
        break;
    }
    case ScriptSetupKind::Edit:
    case ScriptSetupKind::Combo:
    case ScriptSetupKind::Check:
    case ScriptSetupKind::Radio:
    case ScriptSetupKind::Scroll: {
        j.Key("rect");
        // Left, top, right, bottom, unlike the x0, x1, y0, y1 order of hot spots.
        j.Ints({ s.m_box.l, s.m_box.t, s.m_box.r, s.m_box.b });
        j.KInt("style", s.m_nStyle);
        j.KInt("id", s.m_nID);
        if (s.m_kind == ScriptSetupKind::Edit)
            j.KStrOrNull("text", s.m_pszText);
        if (s.m_kind == ScriptSetupKind::Combo) {
            j.Key("items");
            j.Open('[');
            for (const char* item : s.m_list) {
                j.Sep();
                j.StrOrNull(item);
            }
            j.Close(']');
        }
        if (s.m_kind == ScriptSetupKind::Scroll) {
            j.Key("range");
            j.Ints({ s.m_nMin, s.m_nMax });
        }
        // The key depends on what the number means for the control. It is missing when the table
        // sets no value, as with CheckUnset, which keeps that case distinct from a state of 0.
        if (s.m_bValue)
            j.KInt(s.m_kind == ScriptSetupKind::Combo ? "selection" : s.m_kind == ScriptSetupKind::Scroll ? "position" : "state",
                s.m_nValue);
        if (s.m_pFont) {
            j.Key("font");
            j.Open('{');
            j.KStrOrNull("face", s.m_pFont->m_pszFace);
            j.KInt("height", s.m_pFont->m_nHeight);
            j.KInt("weight", s.m_pFont->m_nWeight);
            j.KInt("pitch_family", s.m_pFont->m_nPitchAndFamily);
            j.Close('}');
        }
        // An empty name means there is no callback to show and prints as null rather than "".
        std::string callback = ControlCallbackName(script, s);
        j.Key("callback");
        j.Sep();
        if (callback.empty())
            j.m_out += "null";
        else
            j.Str(callback);
        break;
    }
    case ScriptSetupKind::Drag:
        j.KInt("drag", s.m_nDrag);
        j.KStrOrNull("picture", s.m_pszPicture);
        break;
    case ScriptSetupKind::Hook:
        j.KStr("event", EventName(s.m_event));
        j.KStr("callback", s.m_pszHook ? std::string(s.m_pszHook) : ReplacedHookName(s.m_event, s.m_nFrame));
        break;
    }
    j.Close('}');
}

// Prints one row. Optional parts appear only when they are set, so a missing key means the row has
// no such requirement or action.
void Row(Json& j, const CScriptRow& r)
{
    j.Open('{');
    j.KInt("frame", r.m_nFrame);
    j.Key("method");
    j.Sep();
    // Method 0 moves on without recording, so it prints as null and can't be taken for a method
    // number.
    if (r.m_nMethod > 0)
        j.Int(r.m_nMethod);
    else
        j.m_out += "null";
    if (r.m_bIfHinted)
        j.KBool("ifHinted", true);
    j.KStr("trigger", TriggerName(r.m_trigger));
    if (r.m_nRects > 0) {
        // A drag's hot spot is its source, which pairs with the "to" rectangle written further
        // down.
        j.Key(r.m_trigger == ScriptTrigger::Drag ? "from" : "rects");
        j.Open('[');
        for (const CHotRect& h : r.Rects())
            j.Ints({ h.x0, h.x1, h.y0, h.y1 });
        j.Close(']');
    }
    if (r.m_trigger == ScriptTrigger::Key) {
        j.KInt("vk", r.m_nVk);
    }
    if (r.m_nMods)
        Mods(j, "with", r.m_nMods);
    if (r.m_nForbidden)
        Mods(j, "without", r.m_nForbidden);
    if (r.m_nHeldVk)
        j.KInt("held", r.m_nHeldVk);
    if (r.m_trigger == ScriptTrigger::MenuItem) {
        j.KStrOrNull("item", r.m_pszItem);
        if (r.m_pszMenu)
            j.KStr("menu", r.m_pszMenu);
    }
    // The value that fires a control row, separate from the extra clauses under "conditions".
    if (r.Event() == ScriptEvent::Control) {
        j.Key("value");
        Cond(j, r.m_value);
    }
    if (r.m_trigger == ScriptTrigger::Drag) {
        j.KInt("drag", r.m_nDrag);
        j.Key("to");
        j.Ints({ r.m_drop.x0, r.m_drop.x1, r.m_drop.y0, r.m_drop.y1 });
    }
    // "from" and "to" are points [x, y] here, while for a drag they hold hot spots.
    if (r.m_trigger == ScriptTrigger::Draw) {
        j.KStr("shape", ShapeName(r.m_shape));
        j.KInt("tolerance", r.m_nTolerance);
        j.Key("from");
        j.Ints({ r.m_ptFrom.x, r.m_ptFrom.y });
        j.Key("to");
        j.Ints({ r.m_ptTo.x, r.m_ptTo.y });
    }
    if (r.m_nConds > 0) {
        // Clauses, each a list of alternatives.
        j.Key("conditions");
        j.Open('[');
        // True while a clause's array is open. An atom with m_bOrNext keeps it open and one
        // without closes it, so AnyOf(a, b) followed by c prints as [[a, b], [c]].
        bool open = false;
        for (const CScriptCond& c : r.Conds()) {
            if (!open) {
                j.Open('[');
                open = true;
            }
            Cond(j, c);
            if (!c.m_bOrNext) {
                j.Close(']');
                open = false;
            }
        }
        // A last atom that still has m_bOrNext set would leave its clause open and unbalance the
        // brackets.
        if (open)
            j.Close(']');
        j.Close(']');
    }
    // Menu id 0 stands for no popup. Ids and flags print in decimal, so the default flags 0x182
    // read 386.
    if (r.m_nPopupMenu) {
        j.Key("popup");
        j.Open('{');
        j.KInt("menu", r.m_nPopupMenu);
        j.KInt("command", r.m_nPopupCmd);
        j.KInt("flags", r.m_nPopupFlags);
        if (r.m_bPopupAt) {
            j.Key("at");
            j.Ints({ r.m_ptPopup.x, r.m_ptPopup.y });
        } else {
            j.KStr("at", "cursor");
        }
        j.Close('}');
    }
    // Always one object with a single key, so a reader can tell the outcome from the key's name.
    j.Key("then");
    j.Open('{');
    switch (r.m_then) {
    case ScriptThen::Next:
        j.KBool("next", true);
        break;
    case ScriptThen::Go:
        j.KInt("go", r.m_nGoFrame);
        break;
    case ScriptThen::Stay:
        j.KBool("stay", true);
        break;
    }
    j.Close('}');
    j.Close('}');
}

} // namespace

// Builds the whole dump in memory and returns it with a trailing newline. Empty lists still print
// as [], so the top-level keys are present for every script.
std::string ScriptToJson(const CQuestionScript& script)
{
    Json j;
    j.Open('{');
    j.KInt("question", script.m_nID);
    j.KInt("frames", script.m_nFrames);

    j.Key("callbacks");
    j.Open('[');
    std::vector<std::string> seen;
    // Several bindings can share a callback name. Each name is listed once, where it first occurs;
    // the linear search keeps that order.
    for (const CScriptBinding& b : ScriptBindings(script)) {
        bool dup = false;
        for (const std::string& s : seen)
            dup |= s == b.m_strName;
        if (dup)
            continue;
        seen.push_back(b.m_strName);
        j.Sep();
        j.Str(b.m_strName);
    }
    j.Close(']');

    j.Key("setup");
    j.Open('[');
    // Frames count from 1. A frame with neither set-up entries nor a drawing row gets no entry, so
    // the "frame" number, not the array position, identifies it.
    for (int k = 1; k <= script.m_nFrames; ++k) {
        bool any = false;
        for (const CScriptSetup& s : script.m_setup)
            any |= s.m_nFrame == k;
        bool draws = false;
        for (const CScriptRow& r : script.m_rows)
            draws |= r.m_nFrame == k && r.m_trigger == ScriptTrigger::Draw;
        if (!any && !draws)
            continue;
        j.Open('{');
        j.KInt("frame", k);
        j.Key("hooks");
        j.Open('{');
        CFrameHookNames names = FrameHookNames(script, k);
        constexpr ScriptEvent kEvents[] = { ScriptEvent::LButtonDblClk, ScriptEvent::RButtonDown, ScriptEvent::RButtonUp,
            ScriptEvent::LButtonDown, ScriptEvent::LButtonUp, ScriptEvent::MouseMove };
        for (ScriptEvent e : kEvents) {
            const std::string& name = names.Of(e);
            // Only hooks that differ from the default are worth showing; a frame that replaces
            // none prints an empty object.
            if (!name.empty() && name != DefaultHookName(e))
                j.KStr(EventName(e), name);
        }
        j.Close('}');
        j.Key("objects");
        j.Open('[');
        // Keeps the table's creation order. Hook entries are not objects on the frame and are
        // skipped.
        for (const CScriptSetup& s : script.m_setup)
            if (s.m_nFrame == k && s.m_kind != ScriptSetupKind::Hook)
                Setup(j, script, s);
        j.Close(']');
        // One paint and release pair per frame, however many drawing rows it has, because the
        // names depend only on the frame number.
        if (draws) {
            j.Key("drawings");
            j.Open('[');
            j.Open('{');
            j.KStr("paint", DrawPaintName(k));
            j.KStr("release", DrawReleaseName(k));
            j.Close('}');
            j.Close(']');
        }
        j.Close('}');
    }
    j.Close(']');

    j.Key("rows");
    j.Open('[');
    for (const CScriptRow& r : script.m_rows)
        Row(j, r);
    j.Close(']');
    j.Close('}');
    j.m_out += '\n';
    return j.m_out;
}
