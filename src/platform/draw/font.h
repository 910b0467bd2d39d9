#pragma once
// Fonts: FreeType faces found through fontconfig. The program asks for the faces it knew ("宋体",
// "楷体", "Microsoft Sans Serif", ...); each maps to a Debian font: Song faces to AR PL UMing, Kai
// faces to AR PL UKai, Hei faces to WenQuanYi Zen Hei, Latin UI faces to DejaVu, anything else to
// UMing. Characters a font lacks come from UMing, then DejaVu Sans.
//
// Fonts are shared and immutable to their users; the same request returns the same font. Glyphs are
// rendered once and cached. Every entry point is safe to call from any thread.
#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/draw/surface.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Font;
using FontRef = std::shared_ptr<const Font>;

class Font {
public:
    // height > 0: cell height in pixels (ascent + descent); height < 0: character (em) height;
    // 0: a cell height of 12. Weight >= 600 is bold (synthesised when the face has no bold).
    // The Chinese faces keep the cell one em high, as the faces they stand in for were (a 12-pixel
    // Song font has 12-pixel characters, and Latin letters half as wide); other faces size the cell
    // by their declared ascent and descent, as the window system does.
    static FontRef create(std::string_view face_utf8, int height, int weight = 400, bool italic = false,
        bool underline = false);

    int height() const { return m_ascent + m_descent; }
    // The distance from one line of text to the next: the cell height, or one row more than the
    // rows the glyphs ink where they fill the cell from its first row to its last (ideographs from
    // the top, an underscore on the bottom row), so that one line's underscores and descenders
    // never run into the next line's glyphs.
    int line_height() const { return m_line_height; }
    int ascent() const { return m_ascent; }
    int descent() const { return m_descent; }
    // The baseline-to-baseline distance the face asks for (its ascender, descender and line gap at
    // this size, at least 1.2 em for the one-em Chinese faces; never less than the cell): what a
    // page's "line-height: normal" means.
    int normal_line_height() const;
    // How far the ink of any glyph may reach above the top of the text cell and below its bottom
    // (pixels, never negative); the underline stays inside the cell.
    int ink_above() const;
    int ink_below() const;
    int weight() const { return m_weight; }
    bool italic() const { return m_italic; }
    bool underline() const { return m_underline; }
    // The underline, relative to the top of the text cell.
    int underline_offset() const { return m_underline_offset; }
    int underline_thickness() const { return m_underline_thickness; }

    // Width in pixels of one line of text (line breaks and other control characters have no width).
    int measure(std::string_view utf8) const;
    // Advance of each character, in pixels.
    std::vector<int> advances(std::u32string_view text) const;
    int advance(char32_t c) const;
    // Draws one line with its cell's top-left at top_left, grey anti-aliased and blended over the
    // target; touched pixels become opaque. Clipped to the union of `clip` (empty: whole surface) and
    // to the surface.
    void draw(Surface& target, Point top_left, std::string_view utf8, ColorRef color,
        const std::vector<Rect>& clip) const;
    void draw(Surface& target, Point top_left, std::u32string_view text, ColorRef color,
        const std::vector<Rect>& clip) const;

    // The font file the face resolved to, and the face as asked for.
    std::string file() const;
    std::string face() const { return m_face; }
    // The family name of the resolved font.
    std::string family() const;

    struct Impl;
    explicit Font(std::shared_ptr<Impl> impl, std::string face, int weight, bool italic, bool underline);

private:
    std::shared_ptr<Impl> m_impl;
    std::string m_face;
    int m_weight { 400 };
    bool m_italic { false };
    bool m_underline { false };
    int m_ascent { 0 };
    int m_descent { 0 };
    int m_line_height { 0 };
    int m_underline_offset { 0 };
    int m_underline_thickness { 1 };
};

// The font of controls and picture windows: "宋体", cell height 12, normal weight.
FontRef default_gui_font();

} // namespace plat
