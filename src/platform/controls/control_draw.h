#pragma once
// Drawing shared by the standard controls, in the classic 3-D look: edges, arrow buttons, the
// boxes of check boxes and radio buttons, and the colour request a control makes of its parent.
#include "platform/base/handle.h"
#include "platform/draw/dc.h"

#include <cstdint>

namespace plat {

// 2-px edges: raised (buttons, thumbs) and sunken (edit fields, check boxes).
void draw_raised_edge(DC& dc, Rect r);
void draw_sunken_edge(DC& dc, Rect r);
// A pressed push button's edge: a dark frame with a shadow inside.
void draw_pushed_edge(DC& dc, Rect r);

enum class ArrowDir { Up, Down, Left, Right };
// A filled triangle centred in r.
void draw_arrow(DC& dc, Rect r, ArrowDir dir, ColorRef color);
// A scroll bar or drop-down arrow button.
void draw_arrow_button(DC& dc, Rect r, ArrowDir dir, bool pressed, bool enabled);
// The 13 x 13 box of a check box, and the 12 x 12 circle of a radio button, at r's top-left.
void draw_check_box(DC& dc, Rect r, bool checked, bool pushed, bool enabled);
void draw_radio_box(DC& dc, Rect r, bool checked, bool pushed, bool enabled);

// Asks the control's parent for its colours (msg is one of the WM_CTLCOLOR* messages) and leaves
// them selected in dc. Answers the brush to paint the background with; a null brush means the
// control draws no background (what lies below shows through).
Brush request_control_colors(Hwnd control, uint32_t msg, DC& dc);
// The same request, then r painted with the answer: the brush's colour, or cleared to show what
// lies below for a null brush. Answers the brush.
Brush paint_control_background(Hwnd control, uint32_t msg, DC& dc, Rect r);

// Clears a window's surface to "not painted" so what lies below shows through.
void clear_to_transparent(DC& dc, Rect r);

} // namespace plat
