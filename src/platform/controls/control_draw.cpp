/*
 * Paints the 3-D parts that controls share and settles a control's background colours with its
 * parent. Each edge helper draws two nested one-pixel rings; buttons and boxes combine such edges
 * with fills and arcs. For colours, the control sends its DC to the parent, which may change the
 * colours in it and answer a brush. A null brush leads to clearing the surface directly instead of
 * filling through the DC.
 */
#include "platform/controls/control_draw.h"

#include "platform/base/control_codes.h"
#include "platform/runtime/runtime.h"

namespace plat {

void draw_raised_edge(DC& dc, Rect r)
{
    dc.draw_3d_rect(r, kColor3DHighlight, kColor3DDarkShadow);
    dc.draw_3d_rect(r.inflate(-1, -1), kColor3DFace, kColor3DShadow);
}

void draw_sunken_edge(DC& dc, Rect r)
{
    dc.draw_3d_rect(r, kColor3DShadow, kColor3DHighlight);
    dc.draw_3d_rect(r.inflate(-1, -1), kColor3DDarkShadow, kColor3DFace);
}

void draw_pushed_edge(DC& dc, Rect r)
{
    dc.frame_rect(r, kColor3DDarkShadow);
    dc.frame_rect(r.inflate(-1, -1), kColor3DShadow);
}

void draw_arrow(DC& dc, Rect r, ArrowDir dir, ColorRef color)
{
    // A triangle of 4 rows (7, 5, 3, 1 pixels), smaller when the box is small.
    int size = std::max(1, std::min({ 4, (r.width() - 2) / 2, (r.height() - 2) / 2 }));
    int cx = r.left + (r.width() - 1) / 2;
    int cy = r.top + (r.height() - 1) / 2;
    for (int i = 0; i < size; ++i) {
        // half shrinks from size - 1 to 0: at size 4 the Down arrow's rows are 7, 5, 3 and 1
        // pixels wide, from cy - 2 to cy + 1.
        int half = size - 1 - i;
        switch (dir) {
        case ArrowDir::Down: // widest row on top
            dc.fill_rect({ cx - half, cy - size / 2 + i, cx + half + 1, cy - size / 2 + i + 1 }, color);
            break;
        case ArrowDir::Up:
            dc.fill_rect({ cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i + 1 }, color);
            break;
        case ArrowDir::Right:
            dc.fill_rect({ cx - size / 2 + i, cy - half, cx - size / 2 + i + 1, cy + half + 1 }, color);
            break;
        case ArrowDir::Left:
            dc.fill_rect({ cx - size / 2 + i, cy - i, cx - size / 2 + i + 1, cy + i + 1 }, color);
            break;
        }
    }
}

void draw_arrow_button(DC& dc, Rect r, ArrowDir dir, bool pressed, bool enabled)
{
    dc.fill_rect(r, kColor3DFace);
    if (pressed) {
        dc.frame_rect(r, kColor3DShadow);
        r = r.offset(1, 1);
    } else {
        draw_raised_edge(dc, r);
    }
    if (enabled) {
        draw_arrow(dc, r, dir, kColorWindowText);
    } else {
        // The light copy goes first, one pixel right and down, so the shadow arrow covers all but
        // its rim and the glyph looks engraved.
        draw_arrow(dc, r.offset(1, 1), dir, kColor3DHighlight);
        draw_arrow(dc, r, dir, kColor3DShadow);
    }
}

void draw_check_box(DC& dc, Rect r, bool checked, bool pushed, bool enabled)
{
    Rect box = Rect::from_xywh(r.left, r.top, 13, 13);
    dc.fill_rect(box.inflate(-2, -2), pushed || !enabled ? kColor3DFace : kColorWindow);
    draw_sunken_edge(dc, box);
    if (!checked)
        return;
    // The tick: 7 columns, 3 pixels high each, going down then up.
    ColorRef ink = enabled ? kColorWindowText : kColorGrayText;
    // How far down each column starts: the third is lowest, on rows 7 to 9 of the box, the last
    // highest, on rows 3 to 5.
    static const int rise[7] = { 2, 3, 4, 3, 2, 1, 0 };
    for (int i = 0; i < 7; ++i) {
        int x = box.left + 3 + i;
        int y = box.top + 3 + rise[i];
        dc.fill_rect({ x, y, x + 1, y + 3 }, ink);
    }
}

void draw_radio_box(DC& dc, Rect r, bool checked, bool pushed, bool enabled)
{
    Rect box = Rect::from_xywh(r.left, r.top, 12, 12);
    // With the null pen the ellipse is fill alone; the two rings follow as arcs.
    dc.set_pen(Pen { PenStyle::Null });
    dc.set_brush(Brush { false, pushed || !enabled ? kColor3DFace : kColorWindow });
    dc.ellipse(box);
    dc.set_brush(Brush { true });
    dc.set_pen(Pen { PenStyle::Solid, 1, kColor3DShadow });
    // The same two corners in swapped order split the circle along its diagonal, so each half ring
    // gets its own colour.
    dc.arc(box, { box.right, box.top }, { box.left, box.bottom });
    dc.set_pen(Pen { PenStyle::Solid, 1, kColor3DHighlight });
    dc.arc(box, { box.left, box.bottom }, { box.right, box.top });
    dc.set_pen(Pen { PenStyle::Solid, 1, kColor3DDarkShadow });
    dc.arc(box.inflate(-1, -1), { box.right, box.top }, { box.left, box.bottom });
    dc.set_pen(Pen { PenStyle::Solid, 1, kColor3DFace });
    dc.arc(box.inflate(-1, -1), { box.left, box.bottom }, { box.right, box.top });
    if (checked) {
        ColorRef ink = enabled ? kColorWindowText : kColorGrayText;
        // Two crossed bars make a 4 x 4 dot with its corners missing.
        dc.fill_rect({ box.left + 5, box.top + 4, box.left + 7, box.top + 8 }, ink);
        dc.fill_rect({ box.left + 4, box.top + 5, box.left + 8, box.top + 7 }, ink);
    }
    dc.set_pen(Pen {});
    dc.set_brush(Brush {});
}

Brush request_control_colors(Hwnd control, uint32_t msg, DC& dc)
{
    bool field = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
    ColorRef back = field ? kColorWindow : kColor3DFace;
    dc.set_text_color(kColorWindowText);
    dc.set_bk_color(back);
    dc.set_bk_mode(BkMode::Opaque);
    Hwnd parent = get_parent(control);
    // The defaults are in the DC before the parent is asked, so it need change just what it wants.
    // A non-zero answer is read as a pointer to a Brush, which must stay alive until it is copied
    // below.
    intptr_t answer = parent ? send_message(parent, msg, uintptr_t(&dc), intptr_t(control)) : 0;
    if (!answer)
        return Brush { false, back };
    return *reinterpret_cast<const Brush*>(answer);
}

Brush paint_control_background(Hwnd control, uint32_t msg, DC& dc, Rect r)
{
    Brush bg = request_control_colors(control, msg, dc);
    if (bg.null)
        clear_to_transparent(dc, r);
    else
        dc.fill_rect(r, bg.color);
    return bg;
}

void clear_to_transparent(DC& dc, Rect r)
{
    Surface* s = dc.surface();
    if (!s)
        return;
    // The fill bypasses the DC, so the origin shift and the clipping are done by hand.
    Rect t = r.offset(dc.origin());
    for (const Rect& c : dc.clip_rects())
        s->fill(t.intersect(c), kTransparent);
}

} // namespace plat
