#pragma once
// What a scripted question's table means for its pack and its checks: the main path (from frame 1,
// the first row of each frame that leads on, to the last frame), the words that describe each
// accepted action, and the gestures that carry out the main path as a person would. The gestures
// are written two ways: as the demonstration script "slide.scr" (positions corrected by (+1, +6)
// for the replay's origin, key names in capitals, menu and popup items found through their real
// geometry) and as a varnok-drive action script.
#include "platform/base/geometry.h"
#include "questions/common/ScriptTable.h"

#include <string>
#include <utility>
#include <vector>

namespace tool {

struct PlanGesture {
    enum class Kind {
        Move,     // the pointer to `at`
        Click,    // a left click at `at`, with the modifiers held
        DblClick, // a double click at `at`
        RClick,   // a right click at `at` (the press opens the popup, if any)
        Drag,     // press at `at`, move to `to`, release, with the modifiers held
        Key,      // key `vk` with the modifiers
        Text,     // click the edit box at `at` and make it read `text` (it read `erase` characters)
        Delay,    // let `ms` pass
        Choose,   // the open popup menu's `command`, whose item lies at `at`
        Goto,     // the demonstration moves to frame `frame` by itself (a frame no action leaves)
    };
    Kind kind { Kind::Move };
    plat::Point at {};
    plat::Point to {};
    uint8_t mods { 0 }; // kModCtrl, kModShift, kModAlt
    uint32_t vk { 0 };
    std::string text;
    int erase { 0 };
    uint32_t ms { 0 };
    uint32_t command { 0 };
    int frame { 0 };
};

struct PlanStep {
    int frame { 0 };
    const CScriptRow* row { nullptr }; // null for a frame left by a Goto
    std::vector<PlanGesture> gestures;
};

struct QuestionPlan {
    std::vector<PlanStep> steps;
    std::vector<std::string> problems; // what could not be planned (the plan then stops there)
};

// The frame origin on the screen the generated demonstrations assume for placing popup menus (the
// players and varnok-drive put their frames at (0, 2) of a window at the screen's top left).
inline constexpr plat::Point kPlanFrameOrigin { 0, 2 };
inline constexpr plat::Size kPlanScreen { 1280, 800 };

QuestionPlan plan_main_path(const CQuestionScript& script);
// The row of a frame that the main path takes: its first row that leads on to a later frame of the
// question, or null.
const CScriptRow* main_row(const CQuestionScript& script, int frame);

// The demonstration script (GBK bytes, CR LF).
std::string write_slide_script(const QuestionPlan& plan);
// The same path as varnok-drive actions (UTF-8, LF). Frames left by a Goto cannot be walked: the
// walk stops before them.
std::string write_walk_actions(const QuestionPlan& plan);
// (frame, method) of each recorded step of the walk, in order.
std::vector<std::pair<int, int>> walk_methods(const QuestionPlan& plan);

// Plain words for one accepted action ("选择菜单项 01_02", "按 Ctrl+O", "在输入框中输入“20”，然后单击标出的位置").
std::string describe_row(const CQuestionScript& script, const CScriptRow& row);
// The popup item's text without its accelerator marks, or empty.
std::string popup_item_text(int menu, uint32_t command);

// Where the hint box of a frame goes so that it covers none of the frame's targets: a client point
// for TISHI (the box sizes itself).
plat::Point hint_place(const CQuestionScript& script, int frame, int lines, int widest_chars);

// The rectangles of a frame that a person acts on (hot spots, drop places, drawing ends, controls,
// menu titles), in frame client pixels (right and bottom exclusive).
struct PlanTarget {
    plat::Rect rect;
    int method { 0 };
    std::string label; // what the place is for a drag or a drawing ("起点"), else empty
    bool outline { true }; // also a focus outline of the frame script
    bool drawn { true };   // a place on the frame picture (not a control or a menu title)
    const CScriptRow* row { nullptr }; // the row it belongs to
};
std::vector<PlanTarget> frame_targets(const CQuestionScript& script, int frame);

// The frame's controls (creation rectangles, a combo box's field only), for the dialog drawn under them.
std::vector<plat::Rect> frame_control_rects(const CQuestionScript& script, int frame);

} // namespace tool
