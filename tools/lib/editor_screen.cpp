/*
 * Paints a mock image-editor window from an EditorScreen: fixed decoration first, then the
 * dialogs, note, targets and completion bar that the state asks for. Positions come from
 * editor_layout(), which works from constants, so the same state gives the same geometry on a
 * surface of any size. Each painter receives a Canvas, which pairs the drawing context with an
 * optional list and sends captions to both. paint_editor_screen() returns the picture, while
 * editor_screen_texts() runs the same painters to collect the captions, so the two cannot drift
 * apart as long as text goes through Canvas::label.
 */
#include "lib/editor_screen.h"

#include "lib/menu_pictures.h"
#include "lib/paint.h"

#include <algorithm>

namespace tool {

namespace {

using plat::rgb;

constexpr plat::ColorRef kWorkArea = rgb(118, 118, 118);
constexpr plat::ColorRef kPanelFace = rgb(214, 214, 214);
constexpr plat::ColorRef kTarget = rgb(230, 20, 20);

using Layout = EditorLayout;

// The menu strip's rows: from just above the highest menu origin the questions use (y 26) to just
// below the titles of the lowest (y 38).
constexpr int kStripTop = 24;
constexpr int kStripBottom = 38 + MenuLook::kTitleHeight + 2;

// Text goes through here, so that a caller can learn what was painted where.
struct Canvas {
    plat::DC& dc;
    // May be null, in which case label() paints without recording.
    std::vector<PaintedText>* texts;

    // Records the rectangle handed in, not the measured extent of the text. An entry therefore
    // says where a caption was laid out, even if a dialog or bar painted later covers it.
    void label(plat::Rect r, std::string_view utf8, plat::ColorRef color, unsigned format, const plat::FontRef& font)
    {
        draw_label(dc, r, utf8, color, format, font);
        if (texts)
            texts->push_back({ r, std::string(utf8) });
    }
};

// The margins leave room for the document window that paint_document() draws around the picture:
// its caption starts 22 above the canvas and its border reaches 4 outside. With the work area
// running from x 48 to 604, the canvas spans 88 to 564.
plat::Rect canvas_of(const Layout& l)
{
    return { l.work.left + 40, l.work.top + 50, l.work.right - 40, l.work.bottom - 40 };
}

void paint_title_bar(Canvas& c, const Layout& l, const EditorScreen& s)
{
    plat::DC& dc = c.dc;
    fill_gradient(dc, l.title_bar, rgb(10, 70, 180), rgb(4, 40, 120));
    dc.fill_rect({ 6, l.title_bar.top + 4, 20, l.title_bar.bottom - 4 }, rgb(120, 200, 255));
    c.label({ 26, l.title_bar.top, 600, l.title_bar.bottom }, s.title, rgb(255, 255, 255),
        plat::DT_LEFT | plat::DT_VCENTER | plat::DT_SINGLELINE, song_font(12, true));
    // Minimise, maximise and close boxes.
    for (int i = 0; i < 3; ++i) {
        // Boxes are 18 wide on a 21 pitch, so the third ends 6 short of the right edge (-66 + 42 +
        // 18). In the 24-high title bar they come out 16 high; the floor of 10 matters only if the
        // bar is made lower.
        plat::Rect box = plat::Rect::from_xywh(EditorScreen::kWidth - 66 + i * 21, l.title_bar.top + 4, 18,
            std::max(10, l.title_bar.height() - 8));
        dc.fill_rect(box, i == 2 ? rgb(200, 60, 40) : rgb(60, 120, 220));
        dc.frame_rect(box, rgb(255, 255, 255));
    }
}

void paint_strip(Canvas& c, const Layout& l, const EditorScreen& s)
{
    plat::DC& dc = c.dc;
    dc.fill_rect(l.strip, MenuLook::kBarColor);
    dc.fill_rect({ 0, l.strip.bottom - 1, l.strip.right, l.strip.bottom }, rgb(190, 190, 190));
    // The bar itself is already painted, so a screen without titles still shows an empty strip,
    // and no titles enter the recorded texts.
    if (!s.draw_menu_titles)
        return;
    // The table is indexed from 0 but menu_title_rect() is given numbers from 1, hence i + 1 for
    // the rectangle and i for the caption.
    auto titles = CMenuPaneTable::Titles();
    for (size_t i = 0; i < titles.size(); ++i)
        c.label(menu_title_rect(int(i + 1), s.menu_origin), titles[i].m_pszCaption, rgb(0, 0, 0),
            plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE, song_font(12));
}

void paint_options(Canvas& c, const Layout& l)
{
    plat::DC& dc = c.dc;
    fill_gradient(dc, l.options, rgb(232, 232, 232), rgb(206, 206, 206));
    plat::Rect r = l.options;
    dc.fill_rect({ 8, r.top + 5, 30, r.bottom - 5 }, rgb(90, 90, 90));
    const char* fields[] = { "羽化: 0 像素", "样式: 正常", "宽度:", "高度:" };
    int x = 44;
    for (const char* f : fields) {
        c.label({ x, r.top, x + 96, r.bottom }, f, rgb(0, 0, 0),
            plat::DT_LEFT | plat::DT_VCENTER | plat::DT_SINGLELINE, song_font(12));
        x += 110;
    }
    dc.fill_rect({ 0, r.bottom - 1, r.right, r.bottom }, rgb(160, 160, 160));
}

// Draws a simple shape chosen by kind modulo 8, so kinds 0 and 8 look the same. A 21-pixel cell
// leaves an 11-pixel square for the shape. Pen and brush are put back at the end, so a case must
// leave the switch with break and not return.
void paint_tool_glyph(Canvas& c, plat::Rect r, int kind)
{
    plat::DC& dc = c.dc;
    plat::ColorRef ink = rgb(30, 30, 30);
    plat::Rect in = r.inflate(-5, -5);
    auto old_pen = dc.set_pen({ plat::PenStyle::Solid, 1, ink });
    auto old_brush = dc.set_brush({ true, 0 });
    switch (kind % 8) {
    case 0:
        dc.rectangle(in);
        break;
    case 1:
        dc.ellipse(in);
        break;
    case 2: {
        plat::Point p[] = { { in.left, in.bottom - 1 }, { in.right - 1, in.top } };
        dc.polyline(p);
        break;
    }
    case 3:
        c.label(r, "T", ink, plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE, song_font(14, true));
        break;
    case 4:
        draw_cross(dc, in, ink, 1);
        break;
    case 5:
        dc.fill_rect(in, ink);
        break;
    case 6:
        draw_arrow_right(dc, { in.left + 2, in.top }, ink);
        break;
    default: {
        plat::Point p[] = { { in.left, in.top + in.height() / 2 }, { in.left + 3, in.top },
            { in.left + 7, in.bottom - 1 }, { in.right - 1, in.top + 2 } };
        dc.polyline(p);
        break;
    }
    }
    dc.set_brush(old_brush);
    dc.set_pen(old_pen);
}

void paint_toolbox(Canvas& c, const Layout& l)
{
    plat::DC& dc = c.dc;
    dc.fill_rect(l.toolbox, kPanelFace);
    dc.fill_rect({ l.toolbox.right - 1, l.toolbox.top, l.toolbox.right, l.toolbox.bottom }, rgb(150, 150, 150));
    int kind = 0;
    for (int row = 0; row < 11; ++row) {
        for (int col = 0; col < 2; ++col) {
            plat::Rect cell = plat::Rect::from_xywh(2 + col * 22, l.toolbox.top + 8 + row * 24, 21, 21);
            // Keeps the tools clear of the swatches, which start 52 above the bottom. The break
            // leaves just the inner loop, but later rows lie lower still and stop at their first
            // cell too, so kind counts painted cells alone.
            if (cell.bottom > l.toolbox.bottom - 60)
                break;
            if (kind == 0)
                draw_bevel(dc, cell, false);
            paint_tool_glyph(c, cell, kind++);
        }
    }
    // Foreground and background colour swatches.
    int y = l.toolbox.bottom - 52;
    // The background swatch goes first because the foreground one overlaps its upper left corner
    // and has to end up on top.
    dc.fill_rect({ 20, y + 12, 40, y + 32 }, rgb(255, 255, 255));
    dc.frame_rect({ 20, y + 12, 40, y + 32 }, rgb(0, 0, 0));
    dc.fill_rect({ 8, y, 28, y + 20 }, rgb(0, 0, 0));
    dc.frame_rect({ 8, y, 28, y + 20 }, rgb(255, 255, 255));
}

void paint_document(Canvas& c, const Layout& l)
{
    plat::DC& dc = c.dc;
    dc.fill_rect(l.work, kWorkArea);
    plat::Rect canvas = canvas_of(l);
    plat::Rect frame = { canvas.left - 4, canvas.top - 22, canvas.right + 4, canvas.bottom + 4 };
    dc.fill_rect(frame, rgb(200, 200, 200));
    fill_gradient(dc, { frame.left, frame.top, frame.right, canvas.top - 2 }, rgb(96, 140, 210), rgb(60, 100, 180));
    c.label({ frame.left + 6, frame.top, frame.right, canvas.top - 2 }, "风景.jpg @ 100% (RGB/8)",
        rgb(255, 255, 255), plat::DT_LEFT | plat::DT_VCENTER | plat::DT_SINGLELINE, song_font(12));
    // A small landscape: sky, sun, two hills and a lake.
    fill_gradient(dc, canvas, rgb(120, 180, 240), rgb(220, 236, 250));
    int w = canvas.width(), h = canvas.height();
    // The hills are ellipses larger than the canvas, so drawing is clipped to it. The first is as
    // tall as the canvas and centred on its bottom edge, which leaves the upper half showing as a
    // hill. The old clip is saved because the context is shared with the painters that follow.
    std::vector<plat::Rect> old_clip = dc.clip_rects();
    dc.intersect_clip(canvas);
    // With a null pen the sun and hills get no outline.
    auto old_pen = dc.set_pen({ plat::PenStyle::Null, 1, 0 });
    auto old_brush = dc.set_brush({ false, rgb(255, 210, 60) });
    dc.ellipse(plat::Rect::from_xywh(canvas.left + w * 3 / 4 - 24, canvas.top + h / 3, 48, 48));
    dc.set_brush({ false, rgb(70, 150, 70) });
    dc.ellipse({ canvas.left - w / 4, canvas.top + h / 2, canvas.left + w * 3 / 4, canvas.bottom + h / 2 });
    dc.set_brush({ false, rgb(40, 120, 60) });
    dc.ellipse({ canvas.left + w / 3, canvas.top + h * 3 / 5, canvas.right + w / 3, canvas.bottom + h / 2 });
    dc.set_brush(old_brush);
    dc.set_pen(old_pen);
    // Painted after the hills so that the lake covers their feet in the bottom seventh of the
    // canvas.
    dc.fill_rect({ canvas.left, canvas.bottom - h / 7, canvas.right, canvas.bottom }, rgb(60, 110, 190));
    // Must come before the frame, which lies one pixel outside the canvas and would otherwise be
    // clipped away.
    dc.set_clip(old_clip);
    dc.frame_rect(canvas.inflate(1, 1), rgb(40, 40, 40));
}

// Rows are 20 high on a 22 pitch, starting 24 below the panel's top. A row that would come within
// 2 of the bottom edge ends the list, and it and those after it are neither painted nor recorded.
// Three rows need a panel at least 90 high (24 + 44 + 20 + 2).
void paint_panel(Canvas& c, plat::Rect r, const char* tab, const std::vector<std::string>& rows)
{
    plat::DC& dc = c.dc;
    dc.fill_rect(r, kPanelFace);
    dc.frame_rect(r, rgb(150, 150, 150));
    plat::Rect head { r.left + 1, r.top + 1, r.right - 1, r.top + 20 };
    fill_gradient(dc, head, rgb(236, 236, 236), rgb(200, 200, 200));
    c.label(head.offset(6, 0), tab, rgb(0, 0, 0), plat::DT_LEFT | plat::DT_VCENTER | plat::DT_SINGLELINE,
        song_font(12, true));
    int y = head.bottom + 4;
    for (const std::string& row : rows) {
        plat::Rect line { r.left + 4, y, r.right - 4, y + 20 };
        if (line.bottom > r.bottom - 2)
            break;
        dc.fill_rect(line, rgb(236, 236, 236));
        dc.frame_rect(line, rgb(180, 180, 180));
        c.label(line.offset(6, 0), row, rgb(0, 0, 0), plat::DT_LEFT | plat::DT_VCENTER | plat::DT_SINGLELINE,
            song_font(12));
        y += 22;
    }
}

void paint_panels(Canvas& c, const Layout& l)
{
    plat::DC& dc = c.dc;
    dc.fill_rect(l.panels, rgb(170, 170, 170));
    int top = l.panels.top + 4, h = l.panels.height();
    int left = l.panels.left + 4, right = l.panels.right - 4;
    paint_panel(c, { left, top, right, top + h / 4 }, "导航器", { "缩放: 100%" });
    paint_panel(c, { left, top + h / 4 + 4, right, top + h / 2 }, "颜色",
        { "R: 255", "G: 210", "B: 60" });
    // Anchored to the bottom of the column instead of a fraction of its height, so this panel
    // absorbs what the integer divisions drop.
    paint_panel(c, { left, top + h / 2 + 4, right, l.panels.bottom - 4 }, "图层",
        { "图层 2", "图层 1", "背景" });
}

void paint_status(Canvas& c, const Layout& l)
{
    plat::DC& dc = c.dc;
    dc.fill_rect(l.status, kPanelFace);
    dc.fill_rect({ 0, l.status.top, l.status.right, l.status.top + 1 }, rgb(150, 150, 150));
    c.label(l.status.offset(8, 0), "100%    文档: 1.37M/1.37M", rgb(0, 0, 0),
        plat::DT_LEFT | plat::DT_VCENTER | plat::DT_SINGLELINE, song_font(12));
}

// Draws just the dialog's face, border and caption bar; nothing is painted for its contents here.
void paint_dialog(Canvas& c, const ScreenDialog& d)
{
    plat::DC& dc = c.dc;
    plat::Rect r = d.rect;
    dc.fill_rect(r, plat::kColor3DFace);
    draw_bevel(dc, r, true);
    plat::Rect cap { r.left + 3, r.top + 3, r.right - 3, r.top + 21 };
    fill_gradient(dc, cap, rgb(10, 70, 180), rgb(90, 150, 230));
    c.label(cap.offset(6, 0), d.title, rgb(255, 255, 255),
        plat::DT_LEFT | plat::DT_VCENTER | plat::DT_SINGLELINE, song_font(12, true));
}

// Outlines the target slightly outside its rectangle so the outline does not cover what it marks,
// then hangs a label tag beneath it. An empty label gives the outline alone.
void paint_target(Canvas& c, const ScreenTarget& t)
{
    plat::DC& dc = c.dc;
    auto old_pen = dc.set_pen({ plat::PenStyle::Solid, 2, kTarget });
    auto old_brush = dc.set_brush({ true, 0 });
    dc.rectangle(t.rect.inflate(2, 2));
    dc.set_brush(old_brush);
    dc.set_pen(old_pen);
    if (t.label.empty())
        return;
    auto font = song_font(12, true);
    int w = font->measure(t.label) + 8;
    plat::Rect tag = plat::Rect::from_xywh(t.rect.left - 2, t.rect.bottom + 3, w, 16);
    // Moves a tag that would run off the bottom to above the target. For a target from y 570 to
    // 590 the tag starts at 593 and moves up by 43 to 550, so it ends at 566, 4 above the target.
    if (tag.bottom > EditorScreen::kHeight)
        tag = tag.offset(0, -(t.rect.height() + 23));
    // Slides the tag left until it touches the screen's right edge. The left side is not checked.
    if (tag.right > EditorScreen::kWidth)
        tag = tag.offset(EditorScreen::kWidth - tag.right, 0);
    dc.fill_rect(tag, rgb(255, 255, 200));
    dc.frame_rect(tag, kTarget);
    c.label(tag, t.label, kTarget, plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE, font);
}

void paint_note(Canvas& c, const Layout& l, const std::string& note)
{
    plat::DC& dc = c.dc;
    plat::Rect canvas = canvas_of(l);
    plat::Rect r { canvas.left + 20, canvas.top + 20, canvas.right - 20, canvas.top + 80 };
    dc.tint_rect(r, rgb(255, 255, 230), 220);
    dc.frame_rect(r, rgb(160, 120, 0));
    c.label(r.inflate(-10, -6), note, rgb(60, 40, 0), plat::DT_LEFT | plat::DT_WORDBREAK, song_font(14));
}

void paint_done(Canvas& c, const Layout& l)
{
    plat::DC& dc = c.dc;
    // Below the finish picture the players show over this frame, with a gap, on the canvas.
    plat::Rect canvas = canvas_of(l);
    // The second bound wins when the picture reaches low: it keeps the 72-high bar at least 10
    // above the canvas bottom, at the cost of the gap.
    int top = std::min(kFinishPictureRect.bottom + 30, canvas.bottom - 72 - 10);
    plat::Rect r { canvas.left + 30, top, canvas.right - 30, top + 72 };
    dc.fill_rect(r, rgb(40, 150, 60));
    dc.frame_rect(r, rgb(255, 255, 255));
    draw_tick(dc, plat::Rect::from_xywh(r.left + 28, r.top + 18, 36, 36), rgb(255, 255, 255), 5);
    // The text rectangle is shifted right by 16 so the centred words sit away from the tick.
    c.label(r.offset(16, 0), "操作完成", rgb(255, 255, 255),
        plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE, hei_font(28, true));
}

} // namespace

// The order of assignments matters: options hangs from the strip, the toolbox and panels fill the
// height between options and status, and work takes what is left between those two columns.
EditorLayout editor_layout()
{
    Layout l;
    l.title_bar = { 0, 0, EditorScreen::kWidth, kStripTop };
    l.strip = { 0, kStripTop, EditorScreen::kWidth, kStripBottom };
    l.options = { 0, l.strip.bottom, EditorScreen::kWidth, l.strip.bottom + 28 };
    l.status = { 0, EditorScreen::kHeight - 20, EditorScreen::kWidth, EditorScreen::kHeight };
    l.toolbox = { 0, l.options.bottom, 48, l.status.top };
    l.panels = { 604, l.options.bottom, EditorScreen::kWidth, l.status.top };
    l.work = { l.toolbox.right, l.options.bottom, l.panels.left, l.status.top };
    return l;
}

plat::Rect editor_canvas_rect()
{
    return canvas_of(editor_layout());
}

namespace {

// Paints back to front, so later calls cover earlier ones: targets stay visible over dialogs and
// the note, and the completion bar lies over everything. The recorded texts follow the same order.
void paint_screen(plat::DC& dc, const EditorScreen& s, std::vector<PaintedText>* texts)
{
    Canvas c { dc, texts };
    Layout l = editor_layout();
    paint_title_bar(c, l, s);
    paint_strip(c, l, s);
    paint_options(c, l);
    paint_toolbox(c, l);
    paint_document(c, l);
    paint_panels(c, l);
    paint_status(c, l);
    for (const ScreenDialog& d : s.dialogs)
        paint_dialog(c, d);
    if (!s.note.empty())
        paint_note(c, l, s.note);
    for (const ScreenTarget& t : s.targets)
        paint_target(c, t);
    if (s.done)
        paint_done(c, l);
}

} // namespace

// When texts is given, captions are appended to it and existing entries stay, so a caller reusing
// a list has to clear it first.
plat::Surface paint_editor_screen(const EditorScreen& s, std::vector<PaintedText>* texts)
{
    plat::DC dc = plat::DC::memory(EditorScreen::kWidth, EditorScreen::kHeight);
    paint_screen(dc, s, texts);
    return *dc.surface();
}

std::vector<PaintedText> editor_screen_texts(const EditorScreen& s)
{
    // The same painter on a one-pixel surface: what it draws is clipped away, what it says is kept.
    plat::DC dc = plat::DC::memory(1, 1);
    std::vector<PaintedText> texts;
    paint_screen(dc, s, &texts);
    return texts;
}

} // namespace tool
