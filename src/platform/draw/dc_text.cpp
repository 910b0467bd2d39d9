// Text output of the device context: single lines and laid-out text boxes.
#include "platform/base/codepage.h"
#include "platform/draw/dc.h"

#include <algorithm>

namespace plat {

// Turns UTF-8 text into positioned lines and paints them on the target surface through the
// selected font. layout_text does the decoding, prefix handling, line splitting and shortening;
// calc_text_rect and draw_text both call it with the same clamped rectangle, so measured and drawn
// sizes agree. draw_text then aligns each line in logical coordinates, maps it to the target and
// paints background, glyphs and underlines in that order. text_out and get_text_extent skip the
// layout and take '&' and line breaks as they stand.
struct DC::Line {
    std::u32string text;
    std::vector<bool> underline; // per character: marked with '&'
    int width { 0 };
};

namespace {

// Keeps hostile rectangles from overflowing width and centring arithmetic.
Rect clamped(Rect r)
{
    // With edges within 2^29 of zero, a width or height is at most 2^30, which still fits an int.
    constexpr int limit = 1 << 29;
    return { std::clamp(r.left, -limit, limit), std::clamp(r.top, -limit, limit), std::clamp(r.right, -limit, limit),
        std::clamp(r.bottom, -limit, limit) };
}

bool is_space(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// One line is as high as the font's cell; lines of a text block are a line height apart.
int line_pitch_for(const Font& font, unsigned format)
{
    return (format & DT_SINGLELINE) ? font.height() : font.line_height();
}

} // namespace

std::vector<DC::Line> DC::layout_text(std::string_view utf8, int width, unsigned format, const Font& font) const
{
    std::u32string raw = utf8_to_u32(utf8);
    // Prefix characters: "&x" marks x, "&&" is one '&', a final '&' is dropped.
    std::u32string text;
    std::vector<bool> marks;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        char32_t c = raw[i];
        bool mark = false;
        // "&File && Co" becomes "File & Co" with only the F marked.
        if (c == U'&' && !(format & DT_NOPREFIX)) {
            if (++i >= raw.size())
                break;
            c = raw[i];
            mark = c != U'&';
        }
        text.push_back(c);
        marks.push_back(mark);
    }
    // Measured after the prefixes are gone, so text, marks and adv share one index.
    std::vector<int> adv = font.advances(text);

    std::vector<Line> lines;
    auto emit = [&](size_t from, size_t to) {
        Line line;
        line.text.assign(text, from, to - from);
        line.underline.assign(marks.begin() + long(from), marks.begin() + long(to));
        for (size_t i = from; i < to; ++i)
            line.width += adv[i];
        lines.push_back(std::move(line));
    };
    // Blanks at the end of a wrapped line must not count in its width, or centred and
    // right-aligned lines would sit too far left.
    auto trimmed_end = [&](size_t from, size_t to) {
        while (to > from && is_space(text[to - 1]))
            --to;
        return to;
    };

    const bool single = (format & DT_SINGLELINE) != 0;
    const bool wrap = (format & DT_WORDBREAK) != 0 && !single;
    size_t para = 0;
    // The <= lets text that ends in a line break yield a last empty line: "a\n" gives two lines.
    while (para <= text.size()) {
        size_t end = para;
        if (!single) {
            while (end < text.size() && text[end] != U'\n' && text[end] != U'\r')
                ++end;
        } else {
            // Line breaks stay in the text here; the font gives control characters no ink and no
            // advance.
            end = text.size();
        }
        // Lay out [para, end) as one paragraph.
        size_t s = para;
        // An empty paragraph needs its own emit, because the wrapping loop would produce no line
        // and the blank row would be lost.
        if (!wrap || s == end) {
            emit(s, end);
        } else {
            while (s < end) {
                int w = 0;
                size_t i = s;
                size_t last_break = 0;
                bool broke = false;
                const std::u32string_view line(text.data() + s, end - s);
                for (; i < end; ++i) {
                    if (i > s && can_break_line_at(line, i - s))
                        last_break = i;
                    // Spaces never overflow; they hang past the edge and are trimmed. Requiring i
                    // > s puts at least one character on each line, so the loop advances even at
                    // width 0. With 6-pixel characters and width 20, "abcdef" breaks at d (18 + 6
                    // > 20) into "abc" and "def".
                    if (i > s && !is_space(text[i]) && w + adv[i] > width) {
                        // Break at the last opportunity, or between characters inside a word too
                        // long for the line.
                        size_t cut = last_break > s ? last_break : i;
                        emit(s, trimmed_end(s, cut));
                        s = cut;
                        // Stops at i at the latest, since the character that overflowed is not a
                        // space.
                        while (s < end && is_space(text[s]))
                            ++s;
                        broke = true;
                        break;
                    }
                    w += adv[i];
                }
                if (!broke) {
                    emit(s, trimmed_end(s, end));
                    s = end;
                }
            }
        }
        if (end >= text.size())
            break;
        // "\r\n" is one line break.
        para = end + 1;
        if (text[end] == U'\r' && para < text.size() && text[para] == U'\n')
            ++para;
    }
    // The loop emits one empty line even for empty text; dropping it makes the height 0.
    if (text.empty())
        lines.clear();

    if ((format & DT_END_ELLIPSIS) && width >= 0) {
        int dots = font.measure("...");
        for (Line& line : lines) {
            if (line.width <= width)
                continue;
            // Ten 6-pixel characters with 9-pixel dots in width 50 are cut to six: 36 + 9 = 45. If
            // the dots alone are too wide, they still remain.
            std::vector<int> a = font.advances(line.text);
            while (!line.text.empty() && line.width + dots > width) {
                line.width -= a[line.text.size() - 1];
                line.text.pop_back();
                line.underline.pop_back();
            }
            line.text += U"...";
            line.underline.insert(line.underline.end(), 3, false);
            line.width += dots;
        }
    }
    return lines;
}

Size DC::get_text_extent(std::string_view utf8) const
{
    FontRef f = font();
    return { f->measure(utf8), f->height() };
}

void DC::text_out(Point p, std::string_view utf8)
{
    // An empty clip must stop here, because Font::draw takes an empty list to mean the whole
    // target.
    if (!m_target || m_clip.empty())
        return;
    FontRef f = font();
    Point at = to_target(p);
    // Painted before the glyphs so that their soft edges blend into the background colour.
    if (m_bk_mode == BkMode::Opaque)
        fill_target(Rect::from_xywh(at.x, at.y, f->measure(utf8), f->height()), to_pixel(m_bk_color));
    f->draw(*m_target, at, utf8, m_text_color, m_clip);
}

Rect DC::calc_text_rect(std::string_view utf8, Rect r, unsigned format)
{
    r = clamped(r);
    FontRef f = font();
    std::vector<Line> lines = layout_text(utf8, r.width(), format, *f);
    int w = 0;
    for (const Line& line : lines)
        w = std::max(w, line.width);
    return { r.left, r.top, r.left + w, r.top + int(lines.size()) * line_pitch_for(*f, format) };
}

int DC::draw_text(std::string_view utf8, Rect r, unsigned format)
{
    r = clamped(r);
    FontRef f = font();
    std::vector<Line> lines = layout_text(utf8, r.width(), format, *f);
    const int lh = line_pitch_for(*f, format);
    const int total = int(lines.size()) * lh;
    // The height is returned even when nothing gets drawn.
    if ((format & DT_CALCRECT) || !m_target || m_clip.empty() || lines.empty())
        return total;

    int y = r.top;
    // A 12-pixel line in a 20-pixel box starts 4 pixels down; in a box lower than the line it
    // starts above the top.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = r.top + (r.height() - lh) / 2;
        else if (format & DT_BOTTOM)
            y = r.bottom - lh;
    }
    std::vector<Rect> clip = m_clip;
    if (!(format & DT_NOCLIP)) {
        Rect box = to_target(r);
        for (Rect& c : clip)
            c = c.intersect(box);
        std::erase_if(clip, [](const Rect& c) { return c.empty(); });
        // Passing this empty list on would make Font::draw paint unclipped.
        if (clip.empty())
            return total;
    }
    const Pixel bk = to_pixel(m_bk_color);
    const Pixel ink = to_pixel(m_text_color);
    for (const Line& line : lines) {
        int x = r.left;
        if (format & DT_CENTER)
            x = r.left + (r.width() - line.width) / 2;
        else if (format & DT_RIGHT)
            x = r.right - line.width;
        Point at = to_target(Point { x, y });
        if (m_bk_mode == BkMode::Opaque) {
            // As high as the step between lines, so the backgrounds of successive lines meet
            // without a gap.
            Rect box = Rect::from_xywh(at.x, at.y, line.width, lh);
            for (const Rect& c : clip)
                m_target->fill(box.intersect(c), bk);
        }
        f->draw(*m_target, at, std::u32string_view(line.text), m_text_color, clip);
        if (std::find(line.underline.begin(), line.underline.end(), true) != line.underline.end()) {
            // Measured again because the ellipsis may have replaced characters of the line.
            std::vector<int> adv = f->advances(line.text);
            int cx = at.x;
            for (size_t i = 0; i < line.text.size(); ++i) {
                if (line.underline[i]) {
                    Rect u = Rect::from_xywh(cx, at.y + f->underline_offset(), adv[i], f->underline_thickness());
                    for (const Rect& c : clip)
                        m_target->fill(u.intersect(c), ink);
                }
                cx += adv[i];
            }
        }
        y += lh;
    }
    return total;
}

} // namespace plat
