#pragma once
// The 800 x 600 frame pictures: a screen of the simulated image editor with a title bar, the menu
// strip (left free where the picture menu lays its titles, or with drawn titles for questions
// without a menu), an options bar, a toolbox, a document window on a grey work area, panels and a
// status bar. Over it a frame can show dialog backgrounds, the targets of its accepted actions, a
// task note and the closing "done" banner.
#include "platform/base/geometry.h"
#include "platform/draw/surface.h"

#include <string>
#include <vector>

namespace tool {

struct ScreenTarget {
    plat::Rect rect;   // frame client pixels
    std::string label; // drawn beside the outline, may be empty
};

struct ScreenDialog {
    plat::Rect rect;
    std::string title;
};

// Where the players lay the finish picture (400 x 100) over the last frame: the closing banner
// keeps clear of it.
inline constexpr plat::Rect kFinishPictureRect { 200, 200, 600, 300 };

struct EditorScreen {
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    std::string title { "Draventis" };  // window title text
    plat::Point menu_origin { 7, 33 };  // top-left of the menu titles
    bool draw_menu_titles { false };    // true when no picture menu covers the strip
    std::vector<ScreenDialog> dialogs;
    std::vector<ScreenTarget> targets;
    std::string note;                   // a task note over the work area (empty: none)
    bool done { false };                // the closing frame: "task done" banner
};

plat::Surface paint_editor_screen(const EditorScreen& screen);

// The work area's document canvas, for placing targets on it.
plat::Rect editor_canvas_rect(const EditorScreen& screen);

} // namespace tool
