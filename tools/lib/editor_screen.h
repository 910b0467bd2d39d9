#pragma once
// The 800 x 600 frame pictures: a screen of the simulated image editor with a title bar, the menu
// strip (left free where the picture menu lays its titles, or with drawn titles for questions
// without a menu), an options bar, a toolbox, a document window on a grey work area, panels and a
// status bar, each at the same place on every frame of every question. Over it a frame can show
// dialog backgrounds, the places its task names (outlined, with no words but what a drag or a
// drawing needs), a note and the closing "done" banner. The ways to do a step are not painted:
// they are the frame's hint lines, which the program shows where it shows hints.
#include "platform/base/geometry.h"
#include "platform/draw/surface.h"

#include <string>
#include <vector>

namespace tool {

struct ScreenTarget {
    plat::Rect rect;   // frame client pixels
    std::string label; // drawn beside the outline ("起点"), may be empty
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
    plat::Point menu_origin { 7, 33 };  // top-left of the menu titles the strip draws
    bool draw_menu_titles { false };    // true when no picture menu covers the strip
    std::vector<ScreenDialog> dialogs;
    std::vector<ScreenTarget> targets;
    std::string note;                   // a note over the work area (empty: none)
    bool done { false };                // the closing frame: "task done" banner
};

// Where the parts of the editor lie, the same on every frame. The menu strip holds the titles of
// every menu origin the questions use, (1, 26) to (7, 38).
struct EditorLayout {
    plat::Rect title_bar;
    plat::Rect strip;
    plat::Rect options;
    plat::Rect toolbox;
    plat::Rect work;
    plat::Rect panels;
    plat::Rect status;
};
EditorLayout editor_layout();

// A text painted on a picture, where it went.
struct PaintedText {
    plat::Rect rect;
    std::string text;
};

// The frame picture; texts, when given, receives every text painted on it.
plat::Surface paint_editor_screen(const EditorScreen& screen, std::vector<PaintedText>* texts = nullptr);
// The texts paint_editor_screen paints, without the picture.
std::vector<PaintedText> editor_screen_texts(const EditorScreen& screen);

// The work area's document canvas, for placing targets on it.
plat::Rect editor_canvas_rect();

} // namespace tool
