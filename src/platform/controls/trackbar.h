#pragma once
// The track bar (slider) control: a channel and a thumb over a range, horizontal. A press on it
// captures the mouse and puts the thumb under the cursor; moving follows; the parent hears every
// step as WM_HSCROLL, lParam the bar:
// - SB_THUMBTRACK with the 16-bit position in the high word at the press and at each move while
//   the button is down;
// - at the release SB_THUMBPOSITION (with the position), then TB_ENDTRACK.
// With the focus (a dialog's Tab reaches it), where it shows a dotted frame, the arrow keys move
// the thumb by one (SB_LINEUP left or up, SB_LINEDOWN right or down), Page Up and Page Down by a
// fifth of the range (SB_PAGEUP, SB_PAGEDOWN), Home and End to the ends (SB_TOP, SB_BOTTOM); the
// key's release sends TB_ENDTRACK.
// The position is kept within the range. The background comes from the parent's answer to
// WM_CTLCOLORSTATIC, as the static controls' does.
#include "platform/runtime/window.h"

#include <cstdint>

namespace plat {

constexpr uint32_t TB_ENDTRACK = 8;

class TrackBar : public Window {
public:
    // The class, and the dialog factory that makes a TrackBar for each template item of the class.
    static constexpr const char* kClassName = "msctls_trackbar32";
    static void register_class();

    // A maximum below the minimum is taken as the minimum; the position is brought into range.
    void set_range(int min, int max, bool redraw = false);
    void set_pos(int pos);
    int pos() const { return m_pos; }
    int range_min() const { return m_min; }
    int range_max() const { return m_max; }
    void set_tic_freq(int freq) { m_tic_freq = freq; }

    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

private:
    int pos_from_x(int x) const;
    // A key that moves the thumb: moved, and the parent told; false for any other key.
    bool key_down(uint32_t vk);
    void notify(uint32_t code);
    void paint();

    int m_min { 0 };
    int m_max { 100 };
    int m_pos { 0 };
    int m_tic_freq { 1 };
    bool m_dragging { false };
    bool m_key_moved { false }; // a key moved the thumb; its release ends the move
};

} // namespace plat
