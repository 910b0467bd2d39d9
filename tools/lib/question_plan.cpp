/*
 * Works out the gestures that lead through a question script from frame 1 to its last frame, and
 * writes them down for two readers. Planner goes frame by frame, meets the conditions of the
 * frame's main row and then fires it, keeping a model of the control values so that each gesture
 * starts from what the earlier ones left. The plan then goes to write_slide_script, which adds
 * pauses and gives a GBK demonstration script, or to write_walk_actions and walk_methods, which
 * give the action list and the methods it should meet. The remaining functions need no plan: they
 * read the script directly to describe a row, list the targets of a frame and find room for a
 * hint. Plan steps and targets point at rows of the script, so the script must outlive them.
 */
#include "lib/question_plan.h"

#include "lib/drive_actions.h"
#include "lib/menu_pictures.h"
#include "menus/CMenuPaneTable.h"
#include "platform/base/codepage.h"
#include "platform/base/control_codes.h"
#include "platform/base/winapi.h"
#include "platform/draw/font.h"
#include "platform/popups/menu.h"
#include "questions/QuestionBanks.h"
#include "questions/bank1/QuestionMenus.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace tool {

namespace {

using Kind = PlanGesture::Kind;

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;
// A sub-pane opens once the pointer has rested on its owner item.
constexpr uint32_t kSubPaneRest = 600;
// Clicks on one place further apart than the double-click time.
constexpr uint32_t kClickGap = 600;

// The pace of a demonstration, as a person works: a moment to find the next place and move there,
// a shorter one to act again where the pointer already is, a drag drawn over a few tenths of a
// second, text typed a character at a time, and a look at each new frame before going on.
constexpr uint32_t kReachPause = 700;
constexpr uint32_t kKeyPause = 500;
constexpr uint32_t kSamePlacePause = 250;
constexpr uint32_t kDragStep = 100;
constexpr uint32_t kTypeStep = 120;
// The cap takes over from 17 characters on, as 17 * 120 is 2040.
constexpr uint32_t kTypeMax = 2000;
constexpr uint32_t kStepEnd = 800;

// Where a popup item is clicked: this far into the menu, inside every item (menus are at least 60
// pixels wide).
constexpr int kPopupClickX = 30;

// The far edges of a hot rectangle belong to it, while plat::Rect ends before its right and
// bottom: x0 = 10 and x1 = 19 become left 10 and right 20. The control boxes below already exclude
// their far edges and are taken over unchanged.
plat::Rect rect_of(const CHotRect& h)
{
    return { h.x0, h.y0, h.x1 + 1, h.y1 + 1 };
}

plat::Rect rect_of(const CCtlBox& b)
{
    return { b.l, b.t, b.r, b.b };
}

plat::Point centre(plat::Rect r)
{
    return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
}

// The height of a closed combo box: a line of the GUI font and 8 pixels more. control_rect and
// ComboTo both count on it, so that the planned click falls inside the field.
int field_height()
{
    return plat::default_gui_font()->height() + 8;
}

// What a control covers of its frame: a combo box only its field while the list is closed.
plat::Rect control_rect(const CScriptSetup& s)
{
    plat::Rect r = rect_of(s.m_box);
    if (s.m_kind == ScriptSetupKind::Combo)
        r.bottom = std::min(r.bottom, r.top + field_height());
    return r;
}

// Finds a setup entry by the text of its name over all frames, and the first match wins. A caller
// that needs the control on a certain frame has to compare m_nFrame itself, as Satisfy and Trigger
// do.
const CScriptSetup* setup_of(const CQuestionScript& script, const char* member)
{
    if (!member)
        return nullptr;
    for (const CScriptSetup& s : script.m_setup)
        if (s.m_pszMember && std::strcmp(s.m_pszMember, member) == 0)
            return &s;
    return nullptr;
}

// Without a name, the first menu of the frame is taken.
const CScriptSetup* menu_of(const CQuestionScript& script, int frame, const char* member)
{
    for (const CScriptSetup& s : script.m_setup)
        if (s.m_kind == ScriptSetupKind::Menu && s.m_nFrame == frame
            && (!member || (s.m_pszMember && std::strcmp(s.m_pszMember, member) == 0)))
            return &s;
    return nullptr;
}

// Modifiers come in the fixed order Ctrl, Shift, Alt, as in "Ctrl+Shift+Enter". A key without a
// drive name is shown by its number.
std::string key_text(uint32_t vk, uint8_t mods)
{
    std::string out;
    if (mods & kModCtrl)
        out += "Ctrl+";
    if (mods & kModShift)
        out += "Shift+";
    if (mods & kModAlt)
        out += "Alt+";
    if (vk == plat::VK_RETURN)
        return out + "Enter";
    std::string name = drive_key_name(vk);
    if (name.empty())
        name = "键" + std::to_string(vk);
    return out + name;
}

// Names the modifiers to hold during a mouse action, and is empty when there are none, which
// describe_row tests before it adds a comma.
std::string held_text(uint8_t mods)
{
    std::string out;
    if (mods & kModCtrl)
        out += "Ctrl+";
    if (mods & kModShift)
        out += "Shift+";
    if (mods & kModAlt)
        out += "Alt+";
    if (out.empty())
        return out;
    // Takes off the plus sign left after the last modifier: "Ctrl+Shift+" becomes "Ctrl+Shift".
    out.pop_back();
    return "按住 " + out + " 键";
}

std::string quote(std::string_view s)
{
    return "“" + std::string(s) + "”";
}

std::string control_word(const CScriptSetup* s)
{
    if (!s)
        return "控件";
    switch (s->m_kind) {
    case ScriptSetupKind::Edit: return "输入框";
    case ScriptSetupKind::Combo: return "下拉列表";
    case ScriptSetupKind::Check: return "复选框";
    case ScriptSetupKind::Radio: return "单选按钮";
    case ScriptSetupKind::Scroll: return "滚动条";
    default: return "控件";
    }
}

// Indexes count from 0 but the words count from 1, so an index of 2 without a list text reads "第 3
// 项".
std::string list_item(const CScriptSetup* s, int index)
{
    if (s && index >= 0 && size_t(index) < s->m_list.size() && s->m_list[size_t(index)])
        return s->m_list[size_t(index)];
    return "第 " + std::to_string(index + 1) + " 项";
}

// Words one condition as an instruction. describe_row uses it for the conditions of a row and also
// for the value of a control row, where a row that asks for no particular value reads as a plain
// click on the control.
std::string cond_text(const CQuestionScript& script, const CScriptCond& c)
{
    const CScriptSetup* s = setup_of(script, c.m_pszMember);
    switch (c.m_op) {
    case ScriptCondOp::Text:
    case ScriptCondOp::TextLower:
        return "在" + control_word(s) + "中输入" + quote(c.m_pszText ? c.m_pszText : "");
    case ScriptCondOp::Sel:
        return "在" + control_word(s) + "中选择" + quote(list_item(s, c.m_nValue));
    case ScriptCondOp::State:
        return (c.m_nValue ? "选中" : "取消选中") + control_word(s);
    case ScriptCondOp::Pos:
        return "将" + control_word(s) + "调到 " + std::to_string(c.m_nValue);
    case ScriptCondOp::None:
        return "单击" + control_word(s);
    }
    return {};
}

// --- Popup menus ----------------------------------------------------------------------------------

const plat::Menu* popup_menu(int menu)
{
    // The popup itself is the first sub-menu of the stored menu. The pointer returned does not own
    // it; the callers use it at once and keep none of it.
    for (const CQuestionMenu& m : AllQuestionMenus())
        if (m.nID == menu) {
            plat::MenuRef sub = m.menu.sub_menu(0);
            return sub.get();
        }
    return nullptr;
}

// The client point of the popup item `command` once the menu opened at client point p, or none.
std::optional<plat::Point> popup_item_point(int menu, uint32_t command, uint32_t flags, plat::Point p)
{
    const plat::Menu* m = popup_menu(menu);
    if (!m)
        return std::nullopt;
    // The menu laid out and placed by the platform's own rules, its corner at the point one pixel
    // below the cursor on the screen.
    const plat::PopupLayout layout = plat::layout_popup_menu(*m);
    const plat::Point at { p.x + kPlanFrameOrigin.x, p.y + 1 + kPlanFrameOrigin.y };
    const plat::Rect placed = plat::place_popup_menu(layout.size, at, flags, kPlanScreen);
    for (size_t i = 0; i < m->items().size() && i < layout.items.size(); ++i) {
        const plat::MenuItem& it = m->items()[i];
        if (!it.separator() && it.id == command) {
            // The placed menu is in screen coordinates and the item's rectangle is relative to the
            // menu, so the two are added and the frame's origin is taken off again to get a client
            // point.
            const plat::Rect& r = layout.items[i];
            return plat::Point { placed.left + kPopupClickX - kPlanFrameOrigin.x,
                placed.top + (r.top + r.bottom) / 2 - kPlanFrameOrigin.y };
        }
    }
    return std::nullopt;
}

// --- Planning --------------------------------------------------------------------------------------

struct ControlState {
    // Used by edit boxes alone.
    std::string text;
    // The selected index of a combo box, 0 or 1 for a check box or radio button, or the position
    // of a scroll bar.
    int value { 0 };
};

// Keeps in m_state what each control would hold after the gestures planned so far. Any method that
// adds a gesture changing a control must update that state too, or the later key and click counts
// come out wrong. An object serves for one Run, which moves the plan out of it.
class Planner {
public:
    explicit Planner(const CQuestionScript& s) : m_script(s) { }

    QuestionPlan Run();

private:
    const CScriptRow* MainRow(int frame) const;
    void SetUp(int frame);
    std::vector<plat::Rect> Obstacles(int frame) const;
    std::optional<plat::Point> PointIn(const CScriptRow& row, int frame) const;
    bool Satisfy(const CScriptCond& c, int frame, std::vector<PlanGesture>& out);
    bool Trigger(const CScriptRow& row, int frame, std::vector<PlanGesture>& out);
    void TextOf(const CScriptSetup& s, const std::string& text, std::vector<PlanGesture>& out);
    void ComboTo(const CScriptSetup& s, int index, bool force_change, std::vector<PlanGesture>& out);
    void ScrollTo(const CScriptSetup& s, int pos, bool force_change, std::vector<PlanGesture>& out);
    void ClickButton(const CScriptSetup& s, std::vector<PlanGesture>& out);
    void MenuItem(const CScriptSetup& menu, std::string_view item, std::vector<PlanGesture>& out);
    // Only records the trouble. Satisfy and Trigger return false after it, which ends the plan,
    // while the radio button check in Run reports and goes on.
    void Problem(int frame, const std::string& what)
    {
        m_plan.problems.push_back("frame " + std::to_string(frame) + ": " + what);
    }

    const CQuestionScript& m_script;
    QuestionPlan m_plan;
    // Keyed by the control's name without its frame, so a later frame that uses a name again
    // replaces the value when it is set up.
    std::map<std::string, ControlState> m_state;
    // Indexed by frame number; frames count from 1, so entry 0 stays unused.
    std::vector<bool> m_setUp;
};

const CScriptRow* Planner::MainRow(int frame) const
{
    return main_row(m_script, frame);
}

// Loads the starting values of the frame's controls, once per frame: a second call returns early
// and so keeps the values that gestures have changed since. It must run before Satisfy or Trigger,
// because m_state would otherwise give them empty text and 0.
void Planner::SetUp(int frame)
{
    if (size_t(frame) < m_setUp.size() && m_setUp[size_t(frame)])
        return;
    if (size_t(frame) >= m_setUp.size())
        m_setUp.resize(size_t(frame) + 1);
    m_setUp[size_t(frame)] = true;
    for (const CScriptSetup& s : m_script.m_setup) {
        if (s.m_nFrame != frame || !s.m_pszMember || !s.IsControl())
            continue;
        ControlState st;
        if (s.m_kind == ScriptSetupKind::Edit)
            st.text = s.m_pszText ? s.m_pszText : "";
        else
            st.value = s.m_nValue;
        m_state[s.m_pszMember] = st;
    }
}

// Collects the places where a click would meet a control or the menu bar instead of the frame.
// Each is one pixel larger all round, so that a chosen point doesn't lie right on an edge.
std::vector<plat::Rect> Planner::Obstacles(int frame) const
{
    std::vector<plat::Rect> out;
    for (const CScriptSetup& s : m_script.m_setup) {
        if (s.m_nFrame != frame)
            continue;
        if (s.IsControl())
            out.push_back(control_rect(s).inflate(1, 1));
        if (s.m_kind == ScriptSetupKind::Menu) {
            plat::Point o { s.m_ptOrigin.x, s.m_ptOrigin.y };
            // The first and the last title joined stand for the whole title bar.
            out.push_back(menu_title_rect(1, o).unite(menu_title_rect(CMenuPaneTable::kTitleCount, o)).inflate(1, 1));
        }
    }
    return out;
}

// Picks a point of the row's hot rectangles that lies inside the frame and under no obstacle.
// Rectangles are tried in the row's order, each one's centre first, so a later rectangle is used
// only if the earlier ones are empty or have no free point among those tried. The result is none
// when nothing is free.
std::optional<plat::Point> Planner::PointIn(const CScriptRow& row, int frame) const
{
    std::vector<plat::Rect> obstacles = Obstacles(frame);
    auto free = [&](plat::Point p) {
        if (p.x < 0 || p.y < 0 || p.x >= kFrameWidth || p.y >= kFrameHeight)
            return false;
        for (const plat::Rect& o : obstacles)
            if (o.contains(p))
                return false;
        return true;
    };
    for (const CHotRect& h : row.Rects()) {
        if (h.IsEmpty())
            continue;
        plat::Rect r = rect_of(h);
        plat::Point c = centre(r);
        if (free(c))
            return c;
        // A grid over the rectangle, nearest the centre first.
        std::vector<plat::Point> grid;
        // Nine steps each way, both edges included: from x0 = 10 to x1 = 26 the columns are 10,
        // 12, 14 and so on up to 26. The far edges may be used because they belong to the hot
        // rectangle.
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j)
                grid.push_back({ h.x0 + (h.x1 - h.x0) * i / 8, h.y0 + (h.y1 - h.y0) * j / 8 });
        // Ordered by horizontal plus vertical distance. The stable sort keeps equally distant
        // points in grid order, so the same script gives the same plan each time.
        std::stable_sort(grid.begin(), grid.end(), [c](plat::Point a, plat::Point b) {
            return std::abs(a.x - c.x) + std::abs(a.y - c.y) < std::abs(b.x - c.x) + std::abs(b.y - c.y);
        });
        for (plat::Point p : grid)
            if (free(p))
                return p;
    }
    return std::nullopt;
}

// Replaces the whole text of an edit box with one gesture and records the new text.
void Planner::TextOf(const CScriptSetup& s, const std::string& text, std::vector<PlanGesture>& out)
{
    ControlState& st = m_state[s.m_pszMember];
    PlanGesture g;
    g.kind = Kind::Text;
    g.at = centre(rect_of(s.m_box));
    g.text = text;
    // Counts the characters of the old text, not its bytes, since one BACK key removes one
    // character: "中文" gives 2, not 6. This has to be read before the state is overwritten below.
    g.erase = int(plat::utf8_to_u32(st.text).size());
    out.push_back(std::move(g));
    st.text = text;
}

// Clicks the field and then steps from the modelled index to the wanted one with arrow keys: from
// 1 to 3 it is a click and two DOWN keys. With force_change, an index that is already right is
// left and chosen again, since a row waiting for a change would not fire otherwise.
void Planner::ComboTo(const CScriptSetup& s, int index, bool force_change, std::vector<PlanGesture>& out)
{
    ControlState& st = m_state[s.m_pszMember];
    const int count = int(s.m_list.size());
    PlanGesture click;
    click.kind = Kind::Click;
    // Aims at the closed field rather than the centre of the box, which also takes in the room for
    // the dropped list and may have its centre below the field.
    click.at = { s.m_box.l + 10, s.m_box.t + field_height() / 2 };
    out.push_back(click);
    auto key = [&](uint32_t vk) {
        PlanGesture g;
        g.kind = Kind::Key;
        g.vk = vk;
        out.push_back(g);
    };
    if (st.value == index && force_change) {
        // The selection must change to fire: one step away and back.
        if (index + 1 < count) {
            key(plat::VK_DOWN);
            key(plat::VK_UP);
        } else {
            key(plat::VK_UP);
            key(plat::VK_DOWN);
        }
    }
    for (int i = st.value; i < index; ++i)
        key(plat::VK_DOWN);
    for (int i = st.value; i > index; --i)
        key(plat::VK_UP);
    st.value = index;
}

// Moves a scroll bar by clicking its end arrows, counting one unit per click: the first arrow
// lowers the position and the second raises it.
void Planner::ScrollTo(const CScriptSetup& s, int pos, bool force_change, std::vector<PlanGesture>& out)
{
    ControlState& st = m_state[s.m_pszMember];
    plat::Rect r = rect_of(s.m_box);
    bool vertical = (s.m_nStyle & 1) != 0; // SBS_VERT
    int across = vertical ? r.width() : r.height();
    int along = vertical ? r.height() : r.width();
    // An arrow is taken to be as long as the bar is thick, but at most half the bar. A horizontal
    // bar 200 wide and 16 high at x = 0 gives 16, so the clicks go to x = 8 and x = 191.
    int a = std::max(0, std::min(across, along / 2));
    plat::Point first = vertical ? plat::Point { r.left + r.width() / 2, r.top + a / 2 }
                                 : plat::Point { r.left + a / 2, r.top + r.height() / 2 };
    plat::Point second = vertical ? plat::Point { r.left + r.width() / 2, r.bottom - 1 - a / 2 }
                                  : plat::Point { r.right - 1 - a / 2, r.top + r.height() / 2 };
    auto click = [&](plat::Point p) {
        // Two clicks in a row must not count as a double click, so a wait goes between them. As
        // out holds the whole step so far, this also covers a click made just before for another
        // control.
        if (!out.empty() && out.back().kind == Kind::Click) {
            PlanGesture d;
            d.kind = Kind::Delay;
            d.ms = kClickGap;
            out.push_back(d);
        }
        PlanGesture g;
        g.kind = Kind::Click;
        g.at = p;
        out.push_back(g);
    };
    if (st.value == pos && force_change) {
        // One step away and one back: downwards first, or upwards first when the position is
        // already the minimum and can't go lower.
        bool can_go_down = pos > s.m_nMin;
        click(can_go_down ? first : second);
        click(can_go_down ? second : first);
    }
    for (int i = st.value; i < pos; ++i)
        click(second);
    for (int i = st.value; i > pos; --i)
        click(first);
    st.value = pos;
}

// Clicks a check box or radio button and follows the effect in the model: a check box toggles, a
// radio button becomes checked and clears the others of its frame.
void Planner::ClickButton(const CScriptSetup& s, std::vector<PlanGesture>& out)
{
    PlanGesture g;
    g.kind = Kind::Click;
    g.at = centre(rect_of(s.m_box));
    out.push_back(g);
    // The loop below may add entries to the map; std::map keeps references to its elements valid
    // through that.
    ControlState& st = m_state[s.m_pszMember];
    if (s.m_kind == ScriptSetupKind::Radio) {
        // Auto radio buttons of one frame form a group: the clicked one is checked, the others not.
        for (const CScriptSetup& o : m_script.m_setup)
            if (o.m_kind == ScriptSetupKind::Radio && o.m_nFrame == s.m_nFrame && o.m_pszMember)
                m_state[o.m_pszMember].value = 0;
        // Has to come after the loop, which sets the clicked button to 0 as well.
        st.value = 1;
    } else {
        st.value = st.value ? 0 : 1;
    }
}

// Adds the gestures that make one condition true, or none when the model says it holds already. It
// fails only for a condition whose control is missing or sits on another frame, because the
// gestures can reach just the controls now showing.
bool Planner::Satisfy(const CScriptCond& c, int frame, std::vector<PlanGesture>& out)
{
    const CScriptSetup* s = setup_of(m_script, c.m_pszMember);
    if (c.m_op == ScriptCondOp::None)
        return true;
    if (!s || s->m_nFrame != frame) {
        Problem(frame, std::string("a condition on ") + (c.m_pszMember ? c.m_pszMember : "?") + " of another frame");
        return false;
    }
    ControlState& st = m_state[s->m_pszMember];
    switch (c.m_op) {
    case ScriptCondOp::Text:
    case ScriptCondOp::TextLower:
        // The comparison is exact for TextLower too, so a text that differs only in case is typed
        // again in the script's own spelling.
        if (st.text != (c.m_pszText ? c.m_pszText : ""))
            TextOf(*s, c.m_pszText ? c.m_pszText : "", out);
        return true;
    case ScriptCondOp::Sel:
        if (st.value != c.m_nValue)
            ComboTo(*s, c.m_nValue, false, out);
        return true;
    case ScriptCondOp::State:
        if (st.value != c.m_nValue) {
            if (s->m_kind == ScriptSetupKind::Radio && c.m_nValue == 0)
                return true; // a radio button is cleared by checking another: see Run
            ClickButton(*s, out);
        }
        return true;
    case ScriptCondOp::Pos:
        if (st.value != c.m_nValue)
            ScrollTo(*s, c.m_nValue, false, out);
        return true;
    case ScriptCondOp::None:
        break;
    }
    return true;
}

// Opens a menu and goes down to an item. The key is a two-digit title followed by an underscore
// and a two-digit item number for each level, and it needs at least one item part. The title is
// clicked, items that own a sub-pane are rested on, and the last item is clicked.
void Planner::MenuItem(const CScriptSetup& menu, std::string_view item, std::vector<PlanGesture>& out)
{
    plat::Point o { menu.m_ptOrigin.x, menu.m_ptOrigin.y };
    std::string key(item);
    int title = std::atoi(key.substr(0, 2).c_str());
    PlanGesture g;
    g.kind = Kind::Click;
    g.at = centre(menu_title_rect(title, o));
    out.push_back(g);
    // Rest on each owner item on the way until its sub-pane opens.
    for (size_t pos = key.find('_', 3); pos != std::string::npos; pos = key.find('_', pos + 1)) {
        // For "03_05_02" the search from position 3 finds the second underscore, so the owner is
        // "03_05": item 5 of pane "03". After the loop the final item is item 2 of pane "03_05".
        std::string owner = key.substr(0, pos);
        const CMenuPane* pane = CMenuPaneTable::Find(owner.substr(0, owner.size() - 3));
        if (!pane)
            continue;
        PlanGesture move;
        move.kind = Kind::Move;
        move.at = centre(menu_item_frame_rect(*pane, std::atoi(owner.substr(owner.size() - 2).c_str()), o));
        out.push_back(move);
        PlanGesture rest;
        rest.kind = Kind::Delay;
        rest.ms = kSubPaneRest;
        out.push_back(rest);
    }
    const CMenuPane* pane = CMenuPaneTable::Find(key.substr(0, key.size() - 3));
    if (!pane)
        return;
    plat::Point at = centre(menu_item_frame_rect(*pane, std::atoi(key.substr(key.size() - 2).c_str()), o));
    PlanGesture move;
    move.kind = Kind::Move;
    move.at = at;
    out.push_back(move);
    PlanGesture click;
    click.kind = Kind::Click;
    click.at = at;
    out.push_back(click);
}

// Adds the gestures that fire the row itself, once its conditions are met. Control rows fire on a
// change, so the helpers are told to cause one even if the wanted value is already there. On
// false, a problem has been recorded and Run stops.
bool Planner::Trigger(const CScriptRow& row, int frame, std::vector<PlanGesture>& out)
{
    switch (row.m_trigger) {
    case ScriptTrigger::LButtonDown:
    case ScriptTrigger::LButtonDblClk:
    case ScriptTrigger::RButtonDown: {
        std::optional<plat::Point> p = PointIn(row, frame);
        if (!p) {
            Problem(frame, "no point of the hot spots reaches the frame");
            return false;
        }
        PlanGesture g;
        g.kind = row.m_trigger == ScriptTrigger::LButtonDown ? Kind::Click
            : row.m_trigger == ScriptTrigger::LButtonDblClk  ? Kind::DblClick
                                                             : Kind::RClick;
        g.at = *p;
        g.mods = row.m_nMods;
        out.push_back(g);
        if (row.m_nPopupMenu) {
            // The menu opens at the row's own point if it has one, otherwise where the click went,
            // and the place of the item is worked out from there.
            plat::Point opened = row.m_bPopupAt ? plat::Point { row.m_ptPopup.x, row.m_ptPopup.y } : *p;
            auto item = popup_item_point(row.m_nPopupMenu, row.m_nPopupCmd, row.m_nPopupFlags, opened);
            if (!item) {
                Problem(frame, "popup menu " + std::to_string(row.m_nPopupMenu) + " has no command "
                        + std::to_string(row.m_nPopupCmd));
                return false;
            }
            // Carries both the command and its point: the walk chooses by command, while the
            // demonstration clicks at the point.
            PlanGesture c;
            c.kind = Kind::Choose;
            c.command = row.m_nPopupCmd;
            c.at = *item;
            out.push_back(c);
        }
        return true;
    }
    case ScriptTrigger::Key: {
        // The walk writes keys by name, so a key without one could not be written there.
        if (drive_key_name(row.m_nVk).empty()) {
            Problem(frame, "key " + std::to_string(row.m_nVk) + " has no name in the scripts");
            return false;
        }
        PlanGesture g;
        g.kind = Kind::Key;
        g.vk = row.m_nVk;
        g.mods = row.m_nMods;
        out.push_back(g);
        return true;
    }
    case ScriptTrigger::MenuItem: {
        const CScriptSetup* menu = menu_of(m_script, frame, row.m_pszMenu);
        if (!menu || !row.m_pszItem) {
            Problem(frame, "a menu row without its menu");
            return false;
        }
        MenuItem(*menu, row.m_pszItem, out);
        return true;
    }
    case ScriptTrigger::EditChange:
    case ScriptTrigger::ComboSelChange:
    case ScriptTrigger::CheckClick:
    case ScriptTrigger::Scroll: {
        const CScriptSetup* s = setup_of(m_script, row.m_value.m_pszMember);
        if (!s || s->m_nFrame != frame) {
            Problem(frame, "a control row without its control");
            return false;
        }
        ControlState& st = m_state[s->m_pszMember];
        if (row.m_trigger == ScriptTrigger::EditChange) {
            std::string want = row.m_value.m_pszText ? row.m_value.m_pszText : "";
            if (st.text == want) {
                // The text must change to fire: clear it first.
                TextOf(*s, "", out);
            }
            TextOf(*s, want, out);
            // A multi-line box reports no change for a text set on it, as a demonstration sets it:
            // there the demonstration moves on by itself (a walk types the text, which fires the row).
            if ((s->m_nStyle & plat::ES_MULTILINE) && row.TargetFrame() != frame) {
                PlanGesture g;
                g.kind = Kind::Goto;
                g.frame = row.TargetFrame();
                out.push_back(g);
            }
        } else if (row.m_trigger == ScriptTrigger::ComboSelChange) {
            ComboTo(*s, row.m_value.m_nValue, true, out);
        } else if (row.m_trigger == ScriptTrigger::Scroll) {
            // A row that names no position is fired by moving one unit up from where the bar
            // stands.
            ScrollTo(*s, row.m_value.m_op == ScriptCondOp::Pos ? row.m_value.m_nValue : st.value + 1, true, out);
        } else {
            ClickButton(*s, out);
            // A box that is checked and is wanted checked goes to 0 with the first click and back
            // to 1 with the second, so the last click leaves the wanted state.
            if (row.m_value.m_op == ScriptCondOp::State && st.value != row.m_value.m_nValue)
                ClickButton(*s, out); // a check box clicked once more
        }
        return true;
    }
    case ScriptTrigger::Drag:
    case ScriptTrigger::Draw: {
        PlanGesture g;
        g.kind = Kind::Drag;
        g.mods = row.m_nMods;
        // A drag may start anywhere on its hot rectangles, so a free point is looked for, and it
        // ends at the centre of the drop rectangle. A drawn line has fixed ends, which are used as
        // they stand.
        if (row.m_trigger == ScriptTrigger::Drag) {
            std::optional<plat::Point> p = PointIn(row, frame);
            if (!p) {
                Problem(frame, "no point of the drag source reaches the frame");
                return false;
            }
            g.at = *p;
            g.to = centre(rect_of(row.m_drop));
        } else {
            g.at = { row.m_ptFrom.x, row.m_ptFrom.y };
            g.to = { row.m_ptTo.x, row.m_ptTo.y };
        }
        out.push_back(g);
        return true;
    }
    case ScriptTrigger::None:
        break;
    }
    Problem(frame, "a row without a trigger");
    return false;
}

// Builds one step per frame until the last frame is reached or a step fails. Within a step the
// order matters: the frame's controls are set up, the conditions are met, and the trigger comes
// last, since it is what leaves the frame.
QuestionPlan Planner::Run()
{
    int frame = 1;
    // The frame number grows with each turn, since main_row picks only rows that lead forward; the
    // guard limits the plan to 64 steps.
    for (int guard = 0; frame < m_script.m_nFrames && guard < 64; ++guard) {
        SetUp(frame);
        PlanStep step;
        step.frame = frame;
        const CScriptRow* row = MainRow(frame);
        // With no row leading on, the step is just a jump to the next frame and carries no row,
        // which is where the walk ends.
        if (!row) {
            PlanGesture g;
            g.kind = Kind::Goto;
            g.frame = frame + 1;
            step.gestures.push_back(g);
            m_plan.steps.push_back(std::move(step));
            ++frame;
            continue;
        }
        step.row = row;
        // Every clause through its first reading; checked radio buttons before cleared ones.
        bool ok = true;
        bool first = true;
        // A clause is a run of conditions joined by m_bOrNext, and only its first one is carried
        // out. For "A or B, and C" the flag is set on A alone: A is met, B is passed over, and C
        // starts a new clause.
        for (const CScriptCond& c : row->Conds()) {
            if (first && !(c.m_op == ScriptCondOp::State && c.m_nValue == 0))
                ok = ok && Satisfy(c, frame, step.gestures);
            first = !c.m_bOrNext;
        }
        first = true;
        // The cleared states come second, because checking a radio button in the first pass clears
        // its neighbours. A radio button has no gesture of its own to clear it, so one that is
        // still checked now is reported.
        for (const CScriptCond& c : row->Conds()) {
            if (first && c.m_op == ScriptCondOp::State && c.m_nValue == 0) {
                const CScriptSetup* s = setup_of(m_script, c.m_pszMember);
                if (s && s->m_kind != ScriptSetupKind::Radio)
                    ok = ok && Satisfy(c, frame, step.gestures);
                else if (s && m_state[s->m_pszMember].value != 0)
                    Problem(frame, std::string("radio button ") + s->m_pszMember + " stays checked");
            }
            first = !c.m_bOrNext;
        }
        ok = ok && Trigger(*row, frame, step.gestures);
        // Stored even after a failure, so the plan shows the gestures found up to the point where
        // it stopped.
        m_plan.steps.push_back(std::move(step));
        if (!ok)
            break;
        frame = row->TargetFrame();
    }
    // A member is not moved out by a plain return, so the move is spelled out.
    return std::move(m_plan);
}

// --- Writing -----------------------------------------------------------------------------------------

// The replay puts "MoveTo x,y" at the frame's client point (x - 1, y - 6).
constexpr plat::Point kReplayCorrection { 1, 6 };

// A key as the demonstration script writes it: its name in quotes and its scan code.
struct KeyScan {
    uint32_t vk;
    const char* name;
    int scan;
};
constexpr KeyScan kKeyScans[] = {
    { plat::VK_CONTROL, "Ctrl", 29 }, { plat::VK_SHIFT, "Shift", 42 }, { plat::VK_MENU, "Alt", 56 },
    { plat::VK_RETURN, "Enter", 28 }, { plat::VK_ESCAPE, "Esc", 1 }, { plat::VK_TAB, "Tab", 15 },
    { plat::VK_BACK, "BackSpace", 14 }, { plat::VK_SPACE, "Space", 57 }, { plat::VK_DELETE, "Delete", 83 },
    { plat::VK_LEFT, "Left", 75 }, { plat::VK_RIGHT, "Right", 77 }, { plat::VK_UP, "Up", 72 },
    { plat::VK_DOWN, "Down", 80 }, { plat::VK_HOME, "Home", 71 }, { plat::VK_END, "End", 79 },
};

// Set-1 scan codes of the letter and digit keys, in key order.
constexpr int kLetterScan[26] = { 30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44 };
// Indexed by the digit, so 0 comes first although its key stands after 9 in the row.
constexpr int kDigitScan[10] = { 11, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
// F11 and F12 do not follow on from F10: the codes jump from 68 to 87.
constexpr int kFunctionScan[12] = { 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 87, 88 };

// Looks in the named keys first, then uses the fact that the virtual key codes of letters and
// digits equal their ASCII codes: 'C' has index 2 and gives scan code 46. Any other key is written
// as its raw character with scan code 0.
std::pair<std::string, int> slide_key(uint32_t vk)
{
    for (const KeyScan& k : kKeyScans)
        if (k.vk == vk)
            return { k.name, k.scan };
    if (vk >= 'A' && vk <= 'Z')
        return { std::string(1, char(vk)), kLetterScan[vk - 'A'] };
    if (vk >= '0' && vk <= '9')
        return { std::string(1, char(vk)), kDigitScan[vk - '0'] };
    if (vk >= plat::VK_F1 && vk <= plat::VK_F12)
        return { "F" + std::to_string(vk - plat::VK_F1 + 1), kFunctionScan[vk - plat::VK_F1] };
    return { std::string(1, char(vk)), 0 };
}

// Gathers the script as UTF-8 lines with CR LF ends. The conversion to GBK happens once, in Take,
// so callers pass in UTF-8.
class SlideWriter {
public:
    void Line(const std::string& s) { m_out += s + "\r\n"; }
    void MoveTo(plat::Point p)
    {
        // Makes up for the offset of the replay: client point (100, 200) is written as 101,206.
        plat::Point q = p + kReplayCorrection;
        Line("MoveTo " + std::to_string(q.x) + "," + std::to_string(q.y));
    }
    void Key(uint32_t vk, bool down)
    {
        auto [name, scan] = slide_key(vk);
        Line(std::string(down ? "KeyDown" : "KeyUp") + " \"" + name + "\"," + std::to_string(scan));
    }
    // Presses Ctrl, Shift, Alt in this order and releases them in reverse, so the keys are nested
    // around the action. The array follows the bits of the mask and counts on Ctrl, Shift and Alt
    // being bits 0, 1 and 2.
    void Mods(uint8_t mods, bool down)
    {
        const uint32_t keys[] = { plat::VK_CONTROL, plat::VK_SHIFT, plat::VK_MENU };
        for (int i = 0; i < 3; ++i) {
            int k = down ? i : 2 - i;
            if (mods & (1 << k))
                Key(keys[k], down);
        }
    }
    std::string Take() { return plat::utf8_to_gbk(m_out); }

private:
    std::string m_out;
};

// Translates flag by flag, so the script's modifier bits and those of the drive actions need not
// have the same values.
uint8_t drive_mods(uint8_t script_mods)
{
    uint8_t m = 0;
    if (script_mods & kModCtrl)
        m |= kDriveCtrl;
    if (script_mods & kModShift)
        m |= kDriveShift;
    if (script_mods & kModAlt)
        m |= kDriveAlt;
    return m;
}

std::string xy(plat::Point p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

} // namespace

// The steps of the result point at rows of the given script, so a temporary script must not be
// passed if the plan is kept.
QuestionPlan plan_main_path(const CQuestionScript& script)
{
    return Planner(script).Run();
}

namespace {

// The pause before a gesture: none after a pause the plan asks for itself, a short one where the
// pointer already is (or for the same key again), a longer one to reach a new place or key.
uint32_t pause_before(const PlanGesture& g, const PlanGesture* prev)
{
    if (g.kind == Kind::Delay || g.kind == Kind::Goto || (prev && prev->kind == Kind::Delay))
        return 0;
    if (g.kind == Kind::Key) {
        bool again = prev && prev->kind == Kind::Key && prev->vk == g.vk && prev->mods == g.mods;
        return again ? kSamePlacePause : kKeyPause;
    }
    // After a drag the pointer rests at its end, after other gestures at their point. Key and Goto
    // say nothing of the pointer, so the next place counts as new. A second action on the same
    // point waits 250 ms, one elsewhere 700.
    bool here = prev && prev->kind != Kind::Key && prev->kind != Kind::Goto
        && (prev->kind == Kind::Drag ? prev->to : prev->at) == g.at;
    return here ? kSamePlacePause : kReachPause;
}

} // namespace

// Writes the demonstration: each gesture with the pause a person would make before it, and a
// longer look at the end of each step.
std::string write_slide_script(const QuestionPlan& plan)
{
    SlideWriter w;
    // Kept from one step to the next, so the first gesture of a frame is also paced by the last
    // one of the frame before.
    const PlanGesture* prev = nullptr;
    for (const PlanStep& step : plan.steps) {
        for (const PlanGesture& g : step.gestures) {
            if (uint32_t ms = pause_before(g, prev))
                w.Line("Delay " + std::to_string(ms));
            prev = &g;
            switch (g.kind) {
            case Kind::Move:
                w.MoveTo(g.at);
                break;
            case Kind::Click:
            case Kind::DblClick:
                // The modifiers go down before the pointer moves and come up after the click, so
                // they are held for the whole action.
                w.Mods(g.mods, true);
                w.MoveTo(g.at);
                w.Line(g.kind == Kind::Click ? "LeftClick 1" : "LeftDoubleClick 1");
                w.Mods(g.mods, false);
                break;
            case Kind::RClick:
                w.Mods(g.mods, true);
                w.MoveTo(g.at);
                w.Line("RightDown 1");
                w.Line("RightUp 1");
                w.Mods(g.mods, false);
                break;
            case Kind::Drag: {
                w.Mods(g.mods, true);
                w.MoveTo(g.at);
                w.Line("LeftDown 1");
                // Four moves, each after a wait: from (0, 0) to (40, 80) they go to (10, 20), (20,
                // 40), (30, 60) and (40, 80). Multiplying before dividing makes the last one land
                // exactly on the end point.
                for (int i = 1; i <= 4; ++i) {
                    w.Line("Delay " + std::to_string(kDragStep));
                    w.MoveTo({ g.at.x + (g.to.x - g.at.x) * i / 4, g.at.y + (g.to.y - g.at.y) * i / 4 });
                }
                w.Line("LeftUp 1");
                w.Mods(g.mods, false);
                break;
            }
            case Kind::Key:
                w.Mods(g.mods, true);
                w.Key(g.vk, true);
                w.Key(g.vk, false);
                w.Mods(g.mods, false);
                break;
            case Kind::Text:
                // The click puts the focus in the box before the text is set. The erase count is
                // not used here; it serves the walk, which works with single keys.
                w.MoveTo(g.at);
                w.Line("LeftClick 1");
                w.Line("InputFocus \"" + g.text + "\"");
                // The text appears at once: the time it takes to type it follows.
                w.Line("Delay "
                    + std::to_string(std::min<uint32_t>(kTypeMax, kTypeStep * uint32_t(plat::utf8_to_u32(g.text).size()))));
                break;
            case Kind::Delay:
                w.Line("Delay " + std::to_string(g.ms));
                break;
            case Kind::Choose:
                // The menu is open by now, so its item is clicked like any other place.
                w.MoveTo(g.at);
                w.Line("LeftClick 1");
                break;
            case Kind::Goto:
                w.Line("Goto " + std::to_string(g.frame));
                break;
            }
        }
        w.Line("Delay " + std::to_string(kStepEnd));
    }
    return w.Take();
}

// Writes the same plan as drive actions, one per line with LF ends and in UTF-8. The walk has no
// action for jumping to a frame, so it ends at the first step that has no row.
std::string write_walk_actions(const QuestionPlan& plan)
{
    std::string out;
    auto line = [&](const std::string& s) { out += s + "\n"; };
    for (const PlanStep& step : plan.steps) {
        if (!step.row)
            break;
        line("# frame " + std::to_string(step.frame) + ", method " + std::to_string(step.row->m_nMethod));
        for (const PlanGesture& g : step.gestures) {
            // Held keys are a suffix of the action here, not separate key lines as in the
            // demonstration.
            std::string mods = drive_mods_text(drive_mods(g.mods));
            switch (g.kind) {
            case Kind::Move:
                line("move " + xy(g.at));
                break;
            case Kind::Click:
                line("click " + xy(g.at) + mods);
                break;
            case Kind::DblClick:
                line("dblclick " + xy(g.at) + mods);
                break;
            case Kind::RClick:
                line("rclick " + xy(g.at) + mods);
                break;
            case Kind::Drag:
                line("drag " + xy(g.at) + " " + xy(g.to) + mods);
                break;
            case Kind::Key:
                line("key " + drive_key_name(g.vk) + mods);
                break;
            case Kind::Text:
                line("click " + xy(g.at));
                // The caret goes to the end first, so that the BACK keys take away the whole old
                // text: replacing "abc" with "xy" gives END, three times BACK and then the typing.
                // An empty new text stops after the erasing.
                line("key END");
                for (int i = 0; i < g.erase; ++i)
                    line("key BACK");
                if (!g.text.empty())
                    line("type " + g.text);
                break;
            case Kind::Delay:
                line("wait " + std::to_string(g.ms));
                break;
            case Kind::Choose:
                line("choose " + std::to_string(g.command));
                break;
            // Writes nothing: in a step that has a row, the typing before it has fired that row
            // already.
            case Kind::Goto:
                break;
            }
        }
        // Lets a delayed single click and the blinking settle before the next step.
        line("wait 600");
    }
    return out;
}

// Lists the frame and method pairs that the walk should meet, ending at the same step as
// write_walk_actions. Rows whose method number is 0 or less are left out, though their actions are
// still in the walk.
std::vector<std::pair<int, int>> walk_methods(const QuestionPlan& plan)
{
    std::vector<std::pair<int, int>> out;
    for (const PlanStep& step : plan.steps) {
        if (!step.row)
            break;
        if (step.row->m_nMethod > 0)
            out.push_back({ step.frame, step.row->m_nMethod });
    }
    return out;
}

// Gives the item's words as a reader sees them: the shortcut after the tab, the accelerator marks
// and the trailing dots are taken off. "复制(&C)" with a tab and "Ctrl+C" becomes "复制". An unknown
// menu or command gives an empty string, and describe_row then shows the number.
std::string popup_item_text(int menu, uint32_t command)
{
    const plat::Menu* m = popup_menu(menu);
    if (!m)
        return {};
    for (const plat::MenuItem& it : m->items()) {
        if (it.separator() || it.id != command)
            continue;
        std::string text = it.text.substr(0, it.text.find('\t'));
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '&')
                continue;
            out += text[i];
        }
        // "(&N)" leaves "(N)": drop such a trailing accelerator in brackets.
        if (out.size() >= 3 && out.back() == ')' && out[out.size() - 3] == '(')
            out.erase(out.size() - 3);
        while (!out.empty() && (out.back() == '.' || out.back() == ' '))
            out.pop_back();
        return out;
    }
    return {};
}

// Builds one Chinese instruction: the conditions first, each closed by a comma, then the action
// itself, for example "在输入框中输入“5”，然后单击标出的位置". As in Run, just the first condition of each clause
// is told, so the words match the gestures of the plan.
std::string describe_row(const CQuestionScript& script, const CScriptRow& row)
{
    std::string prefix;
    bool first = true;
    for (const CScriptCond& c : row.Conds()) {
        if (first) {
            std::string t = cond_text(script, c);
            if (!t.empty())
                prefix += t + "，";
        }
        first = !c.m_bOrNext;
    }
    if (!prefix.empty())
        prefix += "然后";
    // Used for mouse actions and drags; a key row names its modifiers together with the key
    // instead.
    std::string held = held_text(row.m_nMods);
    std::string what;
    switch (row.m_trigger) {
    case ScriptTrigger::LButtonDown:
    case ScriptTrigger::LButtonDblClk:
    case ScriptTrigger::RButtonDown: {
        const char* verb = row.m_trigger == ScriptTrigger::LButtonDown ? "单击"
            : row.m_trigger == ScriptTrigger::LButtonDblClk            ? "双击"
                                                                        : "右击";
        what = (held.empty() ? "" : held + "，") + verb + "标出的位置";
        if (row.m_nPopupMenu) {
            std::string item = popup_item_text(row.m_nPopupMenu, row.m_nPopupCmd);
            what += "，在弹出的菜单中选择" + quote(item.empty() ? "命令 " + std::to_string(row.m_nPopupCmd) : item);
        }
        break;
    }
    case ScriptTrigger::Key:
        what = "按 " + key_text(row.m_nVk, row.m_nMods);
        break;
    case ScriptTrigger::MenuItem:
        what = std::string("选择菜单项 ") + (row.m_pszItem ? row.m_pszItem : "");
        break;
    case ScriptTrigger::EditChange:
    case ScriptTrigger::ComboSelChange:
    case ScriptTrigger::CheckClick:
    case ScriptTrigger::Scroll:
        what = cond_text(script, row.m_value);
        break;
    case ScriptTrigger::Drag:
        what = (held.empty() ? "" : held + "，") + "将标出的对象拖到目标位置";
        break;
    case ScriptTrigger::Draw:
        what = (held.empty() ? "" : held + "，") + "从标出的起点拖动到终点";
        break;
    case ScriptTrigger::None:
        what = "完成操作";
        break;
    }
    return prefix + what;
}

// The first row in script order that leads to a later frame inside the script. Rows that stay on
// the frame or go back are passed over, so Run moves forward on every row it takes. The order of
// the rows in the script therefore decides the path.
const CScriptRow* main_row(const CQuestionScript& script, int frame)
{
    for (const CScriptRow& r : script.m_rows)
        if (r.m_nFrame == frame && r.TargetFrame() > frame && r.TargetFrame() <= script.m_nFrames)
            return &r;
    return nullptr;
}

// Lists the places where the rows of a frame act, for all of its rows and not just the main one.
// Controls and menu titles are marked as not drawn, and key rows give no target as they have no
// place.
std::vector<PlanTarget> frame_targets(const CQuestionScript& script, int frame)
{
    std::vector<PlanTarget> out;
    // The add helper reads this by reference, so it has to be set before a row's targets are
    // added; each target then points back at its row.
    const CScriptRow* current = nullptr;
    auto add = [&](plat::Rect r, int method, std::string label, bool drawn = true) {
        out.push_back({ r, method, std::move(label), true, drawn, current });
    };
    for (const CScriptRow& row : script.m_rows) {
        current = &row;
        if (row.m_nFrame != frame)
            continue;
        const std::string name; // a place to click carries no words
        switch (row.m_trigger) {
        case ScriptTrigger::LButtonDown:
        case ScriptTrigger::LButtonDblClk:
        case ScriptTrigger::RButtonDown:
            for (const CHotRect& h : row.Rects())
                if (!h.IsEmpty())
                    add(rect_of(h), row.m_nMethod, name);
            break;
        case ScriptTrigger::Drag:
            for (const CHotRect& h : row.Rects())
                if (!h.IsEmpty())
                    add(rect_of(h), row.m_nMethod, "拖动");
            add(rect_of(row.m_drop), row.m_nMethod, "放到这里");
            break;
        case ScriptTrigger::Draw: {
            // A tolerance below 2 is raised to 2, so the mark around an end point is at least 5
            // pixels square: from x - 2 up to, but not including, x + 3.
            int t = std::max(row.m_nTolerance, 2);
            add({ row.m_ptFrom.x - t, row.m_ptFrom.y - t, row.m_ptFrom.x + t + 1, row.m_ptFrom.y + t + 1 }, row.m_nMethod, "起点");
            add({ row.m_ptTo.x - t, row.m_ptTo.y - t, row.m_ptTo.x + t + 1, row.m_ptTo.y + t + 1 }, row.m_nMethod, "终点");
            break;
        }
        case ScriptTrigger::EditChange:
        case ScriptTrigger::ComboSelChange:
        case ScriptTrigger::CheckClick:
        case ScriptTrigger::Scroll:
            if (const CScriptSetup* s = setup_of(script, row.m_value.m_pszMember))
                add(control_rect(*s), row.m_nMethod, name, false);
            break;
        case ScriptTrigger::MenuItem:
            if (const CScriptSetup* m = menu_of(script, frame, row.m_pszMenu); m && row.m_pszItem) {
                plat::Point o { m->m_ptOrigin.x, m->m_ptOrigin.y };
                // The title alone is the target, found from the first two digits of the item key
                // as in MenuItem; the panes are closed at first.
                add(menu_title_rect(std::atoi(std::string(row.m_pszItem).substr(0, 2).c_str()), o), row.m_nMethod, name, false);
            }
            break;
        case ScriptTrigger::Key:
        case ScriptTrigger::None:
            break;
        }
    }
    return out;
}

// A combo box counts with its closed field, not with the room for its list.
std::vector<plat::Rect> frame_control_rects(const CQuestionScript& script, int frame)
{
    std::vector<plat::Rect> out;
    for (const CScriptSetup& s : script.m_setup)
        if (s.m_nFrame == frame && s.IsControl())
            out.push_back(control_rect(s));
    return out;
}

// Finds a corner for a hint box that covers no target, control or menu of the frame. The size is
// estimated from the text: 3 lines of up to 20 characters give 360 by 76 pixels, so the first
// place tried is (432, 496), at the bottom right.
plat::Point hint_place(const CQuestionScript& script, int frame, int lines, int widest_chars)
{
    const int w = std::min(kFrameWidth, widest_chars * 16 + 40);
    const int h = lines * 17 + 25;
    std::vector<plat::Rect> avoid;
    for (const PlanTarget& t : frame_targets(script, frame))
        avoid.push_back(t.rect.inflate(4, 4));
    for (const plat::Rect& r : frame_control_rects(script, frame))
        avoid.push_back(r.inflate(4, 4));
    // The menu bar is kept free, and so are the panes listed for the menu, since the hint would
    // cover them once they open.
    for (const CScriptSetup& s : script.m_setup)
        if (s.m_kind == ScriptSetupKind::Menu && s.m_nFrame == frame) {
            plat::Point o { s.m_ptOrigin.x, s.m_ptOrigin.y };
            avoid.push_back(menu_title_rect(1, o).unite(menu_title_rect(CMenuPaneTable::kTitleCount, o)));
            for (const char* key : s.Panes())
                if (const CMenuPane* p = CMenuPaneTable::Find(key))
                    avoid.push_back(menu_pane_rect(*p, o));
        }
    // Tried in this order, so a place near the bottom wins over one higher up on the same side.
    const plat::Point candidates[] = { { 800 - w - 8, 600 - h - 28 }, { 56, 600 - h - 28 }, { 800 - w - 8, 96 },
        { 56, 96 }, { 300, 600 - h - 28 }, { 300, 96 }, { 56, 300 }, { 800 - w - 8, 300 } };
    for (plat::Point c : candidates) {
        // A very wide or tall box would start at a negative place: a width of 800 gives -8, which
        // is moved to 0.
        plat::Rect box = plat::Rect::from_xywh(std::max(0, c.x), std::max(0, c.y), w, h);
        bool clear = std::none_of(avoid.begin(), avoid.end(), [&](const plat::Rect& a) { return a.intersects(box); });
        if (clear)
            return box.top_left();
    }
    // With no clear place the hint goes to the bottom right all the same and covers something
    // there.
    return { std::max(0, 800 - w - 8), std::max(0, 600 - h - 28) };
}

} // namespace tool
