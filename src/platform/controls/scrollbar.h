#pragma once
// The scroll bar control (SBS_VERT or SBS_HORZ). It turns the mouse into requests to its parent,
// WM_VSCROLL / WM_HSCROLL with wParam MAKELONG(code, 16-bit position) and lParam the bar; the
// parent's default handling offers them back to the bar (on_child_notify), where the program's
// class moves the thumb. The bar itself never moves the thumb except while it is dragged.
//
// - the arrows give SB_LINEUP / SB_LINEDOWN, the trough SB_PAGEUP / SB_PAGEDOWN, at the press and
//   then again while the button is held (an initial delay, then a repeat rate, on the runtime
//   clock);
// - dragging the thumb gives SB_THUMBTRACK at every new position and SB_THUMBPOSITION at the release;
// - every release ends with SB_ENDSCROLL, so a click with no time passing gives exactly one step
//   and SB_ENDSCROLL;
// - with the focus (WS_TABSTOP bars take it when clicked), the arrow keys, Page Up / Down, Home and
//   End give the matching requests, and their key-up SB_ENDSCROLL.
#include "platform/base/geometry.h"
#include "platform/runtime/window.h"

namespace plat {

class DC;
struct ScrollInfo;

class ScrollBar : public Window {
public:
    Hwnd create(Hwnd parent, Rect rect, uint32_t style, int id, uint32_t ex_style = 0);

    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

    int pos() const { return m_pos; }
    int range_min() const { return m_min; }
    int range_max() const { return m_max; }
    unsigned page() const { return m_page; }
    bool vertical() const;
    // The parts, in client coordinates.
    Rect first_arrow() const;
    Rect second_arrow() const;
    Rect thumb_rect() const;

    static constexpr const char* kClassName = "ScrollBar";
    static constexpr uint32_t kFirstDelayMs = 250;
    static constexpr uint32_t kRepeatMs = 50;
    static void register_class();

private:
    enum class Part { None, FirstArrow, SecondArrow, PageFirst, PageSecond, Thumb };

    int arrow_size() const;
    Rect trough() const;
    int highest_pos() const;
    Part part_at(Point client) const;
    void request(uint32_t code, int position = 0);
    void step_for(Part part);
    void set_pos(int pos, bool redraw);
    void paint(DC& dc);

    int m_min { 0 };
    int m_max { 100 };
    unsigned m_page { 0 };
    int m_pos { 0 };
    Part m_pressed { Part::None };
    bool m_pressed_inside { false };
    int m_track_pos { 0 };
    int m_drag_offset { 0 };
    uint32_t m_key_down { 0 }; // the key whose key-up ends a keyboard scroll
};

} // namespace plat
