#include "platform/draw/font.h"

#include "platform/base/codepage.h"
#include "platform/draw/clip.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace plat {

namespace {

// One lock for FreeType, fontconfig and every cache: FreeType objects are not thread-safe and the
// HTML view measures text on its own thread.
std::mutex g_font_mutex;

constexpr int kMaxCellHeight = 512;
constexpr int kDefaultHeight = 12;
// A font's glyph cache is dropped when it grows past this many glyphs.
constexpr size_t kMaxCachedGlyphs = 8192;

constexpr const char* kSong = "AR PL UMing CN";
constexpr const char* kKai = "AR PL UKai CN";
constexpr const char* kHei = "WenQuanYi Zen Hei";
constexpr const char* kSans = "DejaVu Sans";
constexpr const char* kSerif = "DejaVu Serif";
constexpr const char* kMono = "DejaVu Sans Mono";

// The faces the program and its pages name, and the Debian family that stands in for each.
// Names are compared after ASCII lower-casing.
struct FaceAlias {
    const char* name;
    const char* family;
};
constexpr FaceAlias kAliases[] = {
    { "宋体", kSong },
    { "新宋体", kSong },
    { "simsun", kSong },
    { "nsimsun", kSong },
    { "仿宋", kSong },
    { "仿宋_gb2312", kSong },
    { "fangsong", kSong },
    { "fangsong_gb2312", kSong },
    { "楷体", kKai },
    { "楷体_gb2312", kKai },
    { "kaiti", kKai },
    { "kaiti_gb2312", kKai },
    { "黑体", kHei },
    { "simhei", kHei },
    { "微软雅黑", kHei },
    { "microsoft yahei", kHei },
    { "microsoft sans serif", kSans },
    { "ms sans serif", kSans },
    { "ms shell dlg", kSans },
    { "ms shell dlg 2", kSans },
    { "arial", kSans },
    { "tahoma", kSans },
    { "verdana", kSans },
    { "segoe ui", kSans },
    { "system", kSans },
    { "sans-serif", kSans },
    { "helvetica", kSans },
    { "times new roman", kSerif },
    { "times", kSerif },
    { "georgia", kSerif },
    { "ms serif", kSerif },
    { "serif", kSerif },
    { "courier new", kMono },
    { "courier", kMono },
    { "consolas", kMono },
    { "lucida console", kMono },
    { "fixedsys", kMono },
    { "monospace", kMono },
};

} // namespace

// Outside the anonymous namespace: Font::Impl, a class every file of the layer can name, holds
// pointers to it.
struct FaceFile {
    std::string path;
    int index { 0 };
    std::string family;
    FT_Face face { nullptr };
    bool bold { false };
    bool italic { false };
    int units_per_em { 1000 };
    int asc { 800 };  // font units, above the baseline
    int desc { 200 }; // font units, below the baseline (positive)
    bool em_cell { false }; // the cell is one em high (see Font::create)
    int line_span { 0 };    // font units: the face's own ascender, descender and line gap, 0 unknown
};

namespace {

FT_Library g_library = nullptr;
bool g_library_failed = false;

// Our own fontconfig configuration, released at exit (the library's default one cannot be, short
// of shutting fontconfig down for everyone in the process).
struct FcState {
    FcConfig* config { nullptr };
    bool failed { false };
    ~FcState()
    {
        if (config)
            FcConfigDestroy(config);
    }
};
FcState g_fc;

FcConfig* fc_config()
{
    if (!g_fc.config && !g_fc.failed) {
        g_fc.config = FcInitLoadConfigAndFonts();
        g_fc.failed = g_fc.config == nullptr;
    }
    return g_fc.config;
}
std::map<std::pair<std::string, int>, std::unique_ptr<FaceFile>> g_faces;

FT_Library library()
{
    if (!g_library && !g_library_failed && FT_Init_FreeType(&g_library) != 0) {
        g_library = nullptr;
        g_library_failed = true;
    }
    return g_library;
}

// The distance from one baseline to the next the face asks for: its horizontal header's ascender,
// descender and line gap (FreeType's height), bounded to something sane for a broken table.
int face_line_span(FT_Face face)
{
    int em = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    int span = face->height;
    if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
        long sum = long(hhea->Ascender) - long(hhea->Descender) + std::max<long>(0, hhea->Line_Gap);
        if (sum > 0)
            span = int(std::min<long>(sum, 4L * em));
    }
    return span > 0 && span <= 4 * em ? span : 0;
}

// Baseline to baseline for a font of `ppem` pixels with a cell `cell` high: the face's own ascender,
// descender and line gap. The Chinese faces are set one em high (see Font::create) and their own
// spacing leaves next to no gap between lines, which lets an underline run into the characters of
// the line below; they keep at least the customary fifth of an em between lines.
int line_spacing(const FaceFile* face, int ppem, int cell)
{
    int spacing = cell;
    if (face && face->line_span > 0)
        spacing = std::max(spacing, int(std::lround(double(ppem) * face->line_span / face->units_per_em)));
    if (face && face->em_cell)
        spacing = std::max(spacing, int(std::lround(ppem * 1.2)));
    return spacing;
}

FaceFile* load_face(const std::string& path, int index, const std::string& family)
{
    auto key = std::make_pair(path, index);
    auto it = g_faces.find(key);
    if (it != g_faces.end())
        return it->second.get();
    FT_Library lib = library();
    FT_Face face = nullptr;
    if (!lib || FT_New_Face(lib, path.c_str(), index, &face) != 0 || !face || !FT_IS_SCALABLE(face)) {
        if (face)
            FT_Done_Face(face);
        g_faces.emplace(key, nullptr);
        return nullptr;
    }
    auto f = std::make_unique<FaceFile>();
    f->path = path;
    f->index = index;
    f->family = family.empty() && face->family_name ? face->family_name : family;
    f->face = face;
    f->bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    f->italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    f->units_per_em = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    f->line_span = face_line_span(face);
    // The cell is the font's declared clipping box (the Windows metrics), as the window system
    // sizes a font by its cell; every glyph's ink then stays inside the text box.
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        f->asc = os2->usWinAscent;
        f->desc = os2->usWinDescent;
    } else if (face->ascender - face->descender > 0) {
        f->asc = face->ascender;
        f->desc = -face->descender;
    } else {
        f->asc = f->units_per_em * 4 / 5;
        f->desc = f->units_per_em - f->asc;
    }
    if (f->asc <= 0 || f->desc < 0) {
        f->asc = f->units_per_em * 4 / 5;
        f->desc = f->units_per_em - f->asc;
    }
    // The Chinese UI faces these fonts stand in for are one em high: their cell height is their
    // character height. Keep that, so that a 12-pixel Song font has 12-pixel characters.
    // Their ideographs are centred in that cell, whatever the font's own ascender says.
    for (const char* cjk : { kSong, kKai, kHei })
        if (iequals_ascii(f->family, cjk))
            f->em_cell = true;
    if (f->em_cell) {
        FT_Pos top = INT32_MIN, bottom = INT32_MAX;
        for (char32_t c : { U'国', U'永', U'鬱', U'龍' }) {
            FT_UInt gi = FT_Get_Char_Index(face, c);
            if (!gi || FT_Load_Glyph(face, gi, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0
                || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
                continue;
            FT_BBox box;
            FT_Outline_Get_CBox(&face->glyph->outline, &box);
            top = std::max(top, box.yMax);
            bottom = std::min(bottom, box.yMin);
        }
        if (top > bottom && top - bottom < 2 * f->units_per_em) {
            f->asc = int(top + (f->units_per_em - (top - bottom)) / 2);
            f->desc = f->units_per_em - f->asc;
        }
    }
    FaceFile* raw = f.get();
    g_faces[key] = std::move(f);
    return raw;
}

bool family_matches(FcPattern* p, const std::string& wanted)
{
    FcChar8* fam = nullptr;
    for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &fam) == FcResultMatch; ++i) {
        if (iequals_ascii(reinterpret_cast<const char*>(fam), wanted))
            return true;
    }
    return false;
}

// Finds the font file of a family. With `exact`, only a font of that family will do; otherwise
// whatever fontconfig considers closest.
FaceFile* match_family(const std::string& family, bool bold, bool italic, bool exact)
{
    FcConfig* config = fc_config();
    if (!config)
        return nullptr;
    FcPattern* pat = FcPatternCreate();
    if (!pat)
        return nullptr;
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pat, &result);
    FcPatternDestroy(pat);
    if (!match)
        return nullptr;
    FaceFile* face = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if ((!exact || family_matches(match, family)) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcChar8* fam = nullptr;
        std::string name = FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch
            ? reinterpret_cast<const char*>(fam)
            : family;
        face = load_face(reinterpret_cast<const char*>(file), index, name);
    }
    FcPatternDestroy(match);
    return face;
}

// match_family's answers (null ones too): each font made asks for its fallback families again,
// and fontconfig's match takes a few million instructions (the configuration does not change
// during a run).
std::map<std::tuple<std::string, bool, bool, bool>, FaceFile*> g_families;

FaceFile* find_family(const std::string& family, bool bold, bool italic, bool exact)
{
    auto key = std::make_tuple(family, bold, italic, exact);
    if (auto it = g_families.find(key); it != g_families.end())
        return it->second;
    FaceFile* face = match_family(family, bold, italic, exact);
    g_families.emplace(std::move(key), face);
    return face;
}

const char* alias_family(std::string_view face_utf8)
{
    std::string lower = ascii_lower(face_utf8);
    // Trim the blanks that hand-written face names carry.
    while (!lower.empty() && (lower.back() == ' ' || lower.back() == '\t'))
        lower.pop_back();
    size_t start = lower.find_first_not_of(" \t");
    lower = start == std::string::npos ? std::string() : lower.substr(start);
    if (!lower.empty() && lower.front() == '@') // vertical variants of CJK faces
        lower.erase(0, 1);
    for (const FaceAlias& a : kAliases) {
        if (lower == a.name)
            return a.family;
    }
    return nullptr;
}

bool is_control(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

} // namespace

struct Glyph {
    int advance { 0 };
    int left { 0 };
    int top { 0 };
    int width { 0 };
    int height { 0 };
    std::vector<uint8_t> coverage;
};

struct Font::Impl {
    std::vector<FaceFile*> chain; // the face, then the fallbacks
    std::vector<bool> synth_bold;
    std::vector<bool> synth_italic;
    std::vector<int> face_ppem; // fallbacks are made small enough for their glyphs to fit the cell
    int ppem { 12 };
    int cell { 12 };
    int ascent { 10 };
    int line_spacing { 12 };
    int pitch { 12 }; // the line height, see line_pitch()
    int ink_above { 0 }; // see Font::ink_above()
    int ink_below { 0 };
    int bold_px { 0 };
    std::unordered_map<char32_t, Glyph> glyphs;

    // Call with g_font_mutex held. The reference is valid until the next call.
    const Glyph& glyph(char32_t c)
    {
        auto it = glyphs.find(c);
        if (it != glyphs.end())
            return it->second;
        if (glyphs.size() >= kMaxCachedGlyphs)
            glyphs.clear();
        return glyphs.emplace(c, render(c)).first->second;
    }

    Glyph render(char32_t c)
    {
        Glyph g;
        if (is_control(c))
            return g;
        size_t which = chain.size();
        FT_UInt index = 0;
        for (char32_t want : { c, char32_t(0xFFFD) }) {
            for (size_t i = 0; i < chain.size() && which == chain.size(); ++i) {
                if (FT_UInt gi = FT_Get_Char_Index(chain[i]->face, want)) {
                    which = i;
                    index = gi;
                }
            }
            if (which != chain.size())
                break;
        }
        if (which == chain.size()) {
            if (chain.empty()) {
                g.advance = std::max(1, ppem / 2);
                return g;
            }
            which = 0; // the primary face's missing-glyph box
            index = 0;
        }
        FT_Face face = chain[which]->face;
        // The Song face carries hand-tuned bitmaps for the small UI sizes, as the face it stands in
        // for did; they are far more legible than grey outlines at 12 px. Synthetic styles need
        // the outline.
        FT_Int32 flags = FT_LOAD_TARGET_LIGHT;
        if (synth_bold[which] || synth_italic[which])
            flags |= FT_LOAD_NO_BITMAP;
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(face_ppem[which])) != 0 || FT_Load_Glyph(face, index, flags) != 0) {
            g.advance = std::max(1, ppem / 2);
            return g;
        }
        FT_GlyphSlot slot = face->glyph;
        int extra = 0;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (synth_bold[which] && bold_px > 0) {
                FT_Outline_EmboldenXY(&slot->outline, FT_Pos(bold_px) * 64, 0); // sideways, as synthetic bold always was
                extra = bold_px;
            }
            if (synth_italic[which]) {
                FT_Matrix shear { 0x10000, 0x0366A, 0, 0x10000 }; // about 12 degrees
                FT_Outline_Transform(&slot->outline, &shear);
            }
        }
        g.advance = int((slot->advance.x + 32) >> 6) + extra;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            return g;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.width == 0 || bm.rows == 0 || !bm.buffer)
            return g;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(bm.width);
        g.height = int(bm.rows);
        g.coverage.assign(size_t(g.width) * size_t(g.height), 0);
        for (int y = 0; y < g.height; ++y) {
            const unsigned char* src = bm.pitch >= 0 ? bm.buffer + size_t(y) * size_t(bm.pitch)
                                                     : bm.buffer + size_t(g.height - 1 - y) * size_t(-bm.pitch);
            uint8_t* dst = g.coverage.data() + size_t(y) * size_t(g.width);
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                int levels = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
                for (int x = 0; x < g.width; ++x)
                    dst[x] = uint8_t(levels == 255 ? src[x] : src[x] * 255 / levels);
            } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                for (int x = 0; x < g.width; ++x)
                    dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            }
        }
        return g;
    }
};

namespace {

// The line pitch of a font: rows from the highest ink of the glyphs that set the lines' look
// (ideographs, capitals, digits) to the lowest (the underscore, descenders), plus one blank row
// between lines, and never less than the cell. Faint anti-aliased edges do not count.
// Call with g_font_mutex held.
int line_pitch(Font::Impl& impl)
{
    int top = INT32_MAX, bottom = INT32_MIN;
    for (char32_t c : std::u32string_view(U"_gjpqyAQl0第国鬱永")) {
        const Glyph& g = impl.glyph(c);
        for (int y = 0; y < g.height; ++y) {
            const uint8_t* row = g.coverage.data() + size_t(y) * size_t(g.width);
            if (std::any_of(row, row + g.width, [](uint8_t a) { return a >= 64; })) {
                int at = impl.ascent - g.top + y; // from the top of the cell
                top = std::min(top, at);
                bottom = std::max(bottom, at);
            }
        }
    }
    if (top > bottom)
        return impl.cell;
    return std::clamp(bottom - top + 2, impl.cell, 2 * impl.cell + 2);
}

// How far any glyph of the font's faces may ink past its cell: each face's bounding box at the size
// it is drawn, two rows more for hinting (an embedded bitmap, drawn at the small sizes, keeps to the
// face's box too). A face that gives no box is taken to reach a cell height either way.
void ink_reach(Font::Impl& impl)
{
    const int descent = impl.cell - impl.ascent;
    for (size_t i = 0; i < impl.chain.size(); ++i) {
        FT_Face face = impl.chain[i]->face;
        int64_t upem = face ? int64_t(face->units_per_EM) : 0;
        if (!face || upem <= 0 || face->bbox.yMax <= face->bbox.yMin) {
            impl.ink_above = std::max(impl.ink_above, impl.cell);
            impl.ink_below = std::max(impl.ink_below, impl.cell);
            continue;
        }
        int64_t ppem = impl.face_ppem[i];
        auto px = [&](int64_t units) { return int(std::min<int64_t>((units * ppem + upem - 1) / upem, kMaxCellHeight * 4)); };
        int top = px(std::max<int64_t>(0, face->bbox.yMax)) + 2;    // above the baseline
        int bottom = px(std::max<int64_t>(0, -face->bbox.yMin)) + 2; // below it
        impl.ink_above = std::max(impl.ink_above, top - impl.ascent);
        impl.ink_below = std::max(impl.ink_below, bottom - descent);
    }
}

using ImplKey = std::tuple<std::string, int, int, bool, bool>; // file#index, ppem, cell, bold, italic
std::map<ImplKey, std::shared_ptr<Font::Impl>> g_impls;
using FontKey = std::tuple<std::string, int, int, bool, bool>; // face, height, weight, italic, underline
std::map<FontKey, FontRef> g_fonts;

// Blends coverage a of colour c over a pixel. Over an opaque pixel the result is opaque; over one
// nobody painted, the text keeps its coverage as alpha so that what lies below shows through the
// anti-aliased edges.
inline Pixel over(Pixel d, ColorRef c, uint32_t a)
{
    uint32_t da = d >> 24;
    uint32_t cr = red_of(c), cg = green_of(c), cb = blue_of(c);
    if (a == 255)
        return argb(uint8_t(cr), uint8_t(cg), uint8_t(cb));
    if (da == 255) {
        uint32_t ia = 255 - a;
        uint32_t r = (cr * a + ((d >> 16) & 255) * ia + 127) / 255;
        uint32_t g = (cg * a + ((d >> 8) & 255) * ia + 127) / 255;
        uint32_t b = (cb * a + (d & 255) * ia + 127) / 255;
        return argb(uint8_t(r), uint8_t(g), uint8_t(b));
    }
    uint32_t wd = da * (255 - a) / 255; // weight of the destination
    uint32_t oa = a + wd;
    if (oa == 0)
        return d;
    uint32_t r = (cr * a + ((d >> 16) & 255) * wd) / oa;
    uint32_t g = (cg * a + ((d >> 8) & 255) * wd) / oa;
    uint32_t b = (cb * a + (d & 255) * wd) / oa;
    return argb(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(oa));
}

} // namespace

Font::Font(std::shared_ptr<Impl> impl, std::string face, int weight, bool italic, bool underline)
    : m_impl(std::move(impl))
    , m_face(std::move(face))
    , m_weight(weight)
    , m_italic(italic)
    , m_underline(underline)
{
    m_ascent = m_impl->ascent;
    m_descent = m_impl->cell - m_impl->ascent;
    m_line_height = m_impl->pitch;
    m_underline_thickness = std::max(1, m_impl->ppem / 14);
    m_underline_offset = std::min(m_ascent + std::max(1, m_impl->ppem / 12), height() - m_underline_thickness);
    m_underline_offset = std::max(m_underline_offset, 0);
}

FontRef Font::create(std::string_view face_utf8, int height, int weight, bool italic, bool underline)
{
    std::string face(face_utf8);
    if (height == 0)
        height = kDefaultHeight;
    height = std::clamp(height, -kMaxCellHeight, kMaxCellHeight);
    weight = std::clamp(weight, 0, 1000);
    bool bold = weight >= 600;

    std::lock_guard lock(g_font_mutex);
    FontKey fkey { ascii_lower(face), height, weight, italic, underline };
    if (auto it = g_fonts.find(fkey); it != g_fonts.end())
        return it->second;

    // The face itself: a known alias, an installed family of that name, or else the Song face.
    FaceFile* primary = nullptr;
    if (const char* fam = alias_family(face))
        primary = find_family(fam, bold, italic, true);
    else if (!face.empty())
        primary = find_family(face, bold, italic, true);
    if (!primary)
        primary = find_family(kSong, bold, italic, true);
    if (!primary)
        primary = find_family(kSans, bold, italic, false);

    std::vector<FaceFile*> chain;
    if (primary)
        chain.push_back(primary);
    for (const char* fam : { kSong, kSans }) {
        FaceFile* f = find_family(fam, false, false, true);
        if (f && std::find(chain.begin(), chain.end(), f) == chain.end())
            chain.push_back(f);
    }

    // Size: cell height from the primary face's metrics; the em size is rounded down to whole pixels
    // so that glyphs are hinted to the grid and still fit the cell.
    int ppem = 12, cell = 12, ascent = 10;
    if (primary) {
        double span = double(primary->asc + primary->desc);
        double upem = primary->units_per_em;
        const double ascent_share = primary->asc / span;
        if (primary->em_cell)
            span = upem;
        if (height > 0) {
            cell = height;
            ppem = std::max(1, int(std::floor(height * upem / span + 1e-6)));
        } else {
            ppem = -height;
            cell = std::max(1, int(std::ceil(ppem * span / upem - 1e-6)));
        }
        ascent = std::clamp(int(std::lround(cell * ascent_share)), 0, cell);
    } else {
        cell = height > 0 ? height : -height;
        ppem = cell;
        ascent = cell * 5 / 6;
    }

    ImplKey ikey { primary ? primary->path + "#" + std::to_string(primary->index) : std::string(), ppem, cell, bold,
        italic };
    std::shared_ptr<Impl> impl;
    if (auto it = g_impls.find(ikey); it != g_impls.end()) {
        impl = it->second;
    } else {
        impl = std::make_shared<Impl>();
        impl->chain = chain;
        for (FaceFile* f : chain) {
            impl->synth_bold.push_back(bold && !f->bold);
            impl->synth_italic.push_back(italic && !f->italic);
            double span = f->em_cell ? f->units_per_em : f->asc + f->desc;
            int fit = int(std::floor(cell * double(f->units_per_em) / span + 1e-6));
            impl->face_ppem.push_back(f == primary ? ppem : std::clamp(fit, 1, ppem));
        }
        impl->ppem = ppem;
        impl->cell = cell;
        impl->ascent = ascent;
        impl->line_spacing = line_spacing(primary, ppem, cell);
        impl->bold_px = std::max(1, ppem / 16);
        impl->pitch = line_pitch(*impl);
        ink_reach(*impl);
        g_impls.emplace(ikey, impl);
    }
    auto font = std::make_shared<const Font>(impl, face, weight, italic, underline);
    g_fonts.emplace(fkey, font);
    return font;
}

int Font::normal_line_height() const { return m_impl->line_spacing; }

int Font::ink_above() const { return m_impl->ink_above; }

int Font::ink_below() const { return m_impl->ink_below; }

int Font::advance(char32_t c) const
{
    std::lock_guard lock(g_font_mutex);
    return m_impl->glyph(c).advance;
}

int Font::measure(std::string_view utf8) const
{
    std::u32string text = utf8_to_u32(utf8);
    std::lock_guard lock(g_font_mutex);
    int w = 0;
    for (char32_t c : text)
        w += m_impl->glyph(c).advance;
    return w;
}

std::vector<int> Font::advances(std::u32string_view text) const
{
    std::vector<int> out;
    out.reserve(text.size());
    std::lock_guard lock(g_font_mutex);
    for (char32_t c : text)
        out.push_back(m_impl->glyph(c).advance);
    return out;
}

void Font::draw(Surface& target, Point top_left, std::string_view utf8, ColorRef color,
    const std::vector<Rect>& clip) const
{
    draw(target, top_left, std::u32string_view(utf8_to_u32(utf8)), color, clip);
}

void Font::draw(Surface& target, Point top_left, std::u32string_view text, ColorRef color,
    const std::vector<Rect>& clip) const
{
    std::vector<Rect> rects = clip.empty() ? std::vector<Rect> { target.bounds() } : disjoint_rects(clip, target.bounds());
    if (rects.empty() || text.empty())
        return;
    Rect box;
    for (const Rect& r : rects)
        box = box.unite(r);
    constexpr int limit = 1 << 29;
    top_left = { std::clamp(top_left.x, -limit, limit), std::clamp(top_left.y, -limit, limit) };
    std::lock_guard lock(g_font_mutex);
    int64_t pen_x = top_left.x;
    const int baseline = top_left.y + m_ascent;
    for (char32_t c : text) {
        const Glyph& g = m_impl->glyph(c);
        if (pen_x > box.right + kMaxCellHeight * 2)
            break; // the rest lies beyond anything visible
        if (g.width > 0) {
            int64_t gx = pen_x + g.left;
            int64_t gy = int64_t(baseline) - g.top;
            Rect grect { int(std::clamp<int64_t>(gx, INT32_MIN / 2, INT32_MAX / 2)),
                int(std::clamp<int64_t>(gy, INT32_MIN / 2, INT32_MAX / 2)), 0, 0 };
            grect.right = grect.left + g.width;
            grect.bottom = grect.top + g.height;
            if (grect.intersects(box)) {
                for (const Rect& r : rects) {
                    Rect x = grect.intersect(r);
                    for (int y = x.top; y < x.bottom; ++y) {
                        const uint8_t* cov = g.coverage.data() + size_t(y - grect.top) * size_t(g.width);
                        Pixel* d = target.row(y);
                        for (int px = x.left; px < x.right; ++px) {
                            uint32_t a = cov[px - grect.left];
                            if (a)
                                d[px] = over(d[px], color, a);
                        }
                    }
                }
            }
        }
        pen_x += g.advance;
    }
    if (m_underline) {
        int64_t right = std::min<int64_t>(pen_x, INT32_MAX / 2);
        Rect line { top_left.x, top_left.y + m_underline_offset, int(right),
            top_left.y + m_underline_offset + m_underline_thickness };
        for (const Rect& r : rects)
            target.fill(line.intersect(r), to_pixel(color));
    }
}

std::string Font::file() const
{
    return m_impl->chain.empty() ? std::string() : m_impl->chain.front()->path;
}

std::string Font::family() const
{
    return m_impl->chain.empty() ? std::string() : m_impl->chain.front()->family;
}

FontRef default_gui_font()
{
    static const FontRef font = Font::create("宋体", 12, 400);
    return font;
}

} // namespace plat
