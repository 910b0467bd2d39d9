#pragma once
// The edit control, single-line and multi-line (ES_MULTILINE, word-wrapped).
//
// Rules the program depends on:
// - every change of the text sends EN_UPDATE then EN_CHANGE to the parent: typing, Backspace,
//   Delete, EM_REPLACESEL, and WM_SETTEXT on a single-line edit; WM_SETTEXT on a multi-line edit
//   sends nothing, as the window system does;
// - there is no width limit: without ES_AUTOHSCROLL the text still scrolls, so a learner can always
//   type the expected answer into a tiny box (the window system refused such typing);
// - Enter as a character (WM_CHAR 13) starts a new line in a multi-line edit and is ignored by a
//   single-line one; Chinese text arrives as WM_CHAR like any other character;
// - the background and text colours come from the parent's WM_CTLCOLOREDIT answer (white and black
//   by default);
// - caret, selection, click placement, Shift selection with the editing keys, double click selects
//   a word; there is no clipboard.
#include "platform/base/geometry.h"
#include "platform/runtime/window.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class DC;
class Font;

class Edit : public Window {
public:
    Hwnd create(Hwnd parent, Rect rect, uint32_t style, int id, std::string_view text = {}, uint32_t ex_style = 0);

    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

    // State, in characters.
    const std::u32string& text() const { return m_text; }
    size_t sel_start() const { return std::min(m_anchor, m_caret); }
    size_t sel_end() const { return std::max(m_anchor, m_caret); }
    size_t caret() const { return m_caret; }
    int scroll_x() const { return m_scroll_x; }
    // The caret's position in client pixels (its top).
    Point caret_point() const;

    // The combo box this edit belongs to: it receives the keys that open and move its list.
    void set_combo(Hwnd combo) { m_combo = combo; }

    static constexpr const char* kClassName = "Edit";
    static void register_class();
    // The most characters an edit ever holds (EM_LIMITTEXT 0 means this).
    static constexpr size_t kMaxLimit = 1u << 20;

private:
    struct Line {
        size_t start { 0 };
        size_t end { 0 };   // the line's last character + 1, without its line break
        size_t next { 0 };  // where the next line starts
    };

    bool multiline() const;
    std::shared_ptr<const Font> font() const;
    Rect text_rect() const;
    int line_height() const;
    void layout();
    size_t line_of(size_t pos) const;
    int x_in_line(const Line& line, size_t pos) const;
    size_t pos_in_line(const Line& line, int x) const;
    size_t hit(Point client) const;
    int line_offset(const Line& line) const; // alignment offset of a line in pixels
    void scroll_to_caret();
    void set_caret(size_t pos, bool extend);
    size_t prev_pos(size_t pos) const;
    size_t next_pos(size_t pos) const;
    size_t word_left(size_t pos) const;
    size_t word_right(size_t pos) const;
    void replace_selection(std::u32string_view insert, bool notify_change);
    void set_text(std::u32string text, bool notify_change);
    void changed(bool notify_change);
    void notify(uint32_t code);
    void paint(DC& dc);
    void redraw();
    bool key_down(uint32_t vk);
    void char_typed(char32_t c);
    bool combo_dropped() const;

    std::u32string m_text;
    std::vector<Line> m_lines;
    size_t m_anchor { 0 };
    size_t m_caret { 0 };
    int m_scroll_x { 0 };
    int m_first_line { 0 };
    int m_want_x { -1 };        // the column Up and Down keep to
    size_t m_limit { 30000 };
    bool m_modified { false };
    bool m_tracking { false };
    bool m_caret_on { true };
    Hwnd m_combo { 0 };
};

} // namespace plat
