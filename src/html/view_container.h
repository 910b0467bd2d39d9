#pragma once
// The layout engine's host for one view (internal): fonts and text through the platform's fonts,
// pictures through the view's picture cache, painting into a platform surface, style sheets read
// from the page folder, and our own element classes.
#include "html/image_cache.h"
#include "html/view_elements.h"
#include "platform/draw/font.h"
#include "platform/draw/surface.h"

#include <litehtml/litehtml.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace html::view {

// A box of the layout engine as a platform rectangle.
inline plat::Rect to_rect(const litehtml::position& p) { return plat::Rect::from_xywh(p.x, p.y, p.width, p.height); }

// What the engine's drawing handle points to while a view paints.
struct PaintContext {
    plat::Surface* surface { nullptr };
    plat::Rect view;                   // the view's rectangle on the surface
    std::vector<plat::Rect> clips;     // pushed by the engine, surface coordinates

    plat::Rect clip() const;
};

class Container final : public litehtml::document_container {
public:
    static constexpr int kScrollBarWidth = 16;

    explicit Container(ImageCache& images) : m_images(images) { }

    // Before a new layout document is created from a page.
    void begin_document(std::string base_folder, plat::Size viewport);
    void set_viewport(plat::Size viewport) { m_viewport = viewport; }
    // Counts the layouts (each new document and each new width): what an element works out from
    // its boxes is kept for one layout.
    void note_layout() { ++m_layouts; }
    uint64_t layouts() const { return m_layouts; }
    // What a layout may cost: each time an element of ours is laid out counts one. Once `budget`
    // is spent, every element still to be laid out is passed by at once, so that a page whose
    // layout work multiplies (tables in tables, each laying its cells out three times) ends in
    // bounded time; the view then refuses the page.
    void begin_layout_work(uint64_t budget)
    {
        m_work = 0;
        m_work_budget = budget;
    }
    bool take_layout_work() { return ++m_work <= m_work_budget; }
    uint64_t layout_work() const { return m_work; }
    bool layout_refused() const { return m_work > m_work_budget; }

    // Painting helpers shared with our element classes. Rectangles are in surface coordinates.
    plat::FontRef font(litehtml::uint_ptr handle) const;
    static void fill(PaintContext& pc, const plat::Rect& r, plat::ColorRef color);
    static void frame_3d(PaintContext& pc, const plat::Rect& r, plat::ColorRef top_left, plat::ColorRef bottom_right);
    static void paint_text(PaintContext& pc, const plat::Font& font, plat::Point top_left, std::string_view utf8,
        plat::ColorRef color);
    void draw_scroll_bar(PaintContext& pc, const plat::Rect& track, int scroll, int max_scroll, int view_height);
    void draw_bottom_scroll_bar(PaintContext& pc, const plat::Rect& track, int scroll, int max_scroll, int view_width);

    // Where a reference inside the page points on disk (empty when nowhere).
    std::string resolve(const char* src, const char* baseurl) const;

    const std::vector<std::weak_ptr<ScrollBox>>& scroll_boxes() const { return m_scroll_boxes; }
    const std::vector<std::weak_ptr<FieldElement>>& fields() const { return m_fields; }
    const std::string& cursor() const { return m_cursor; }
    // The runs no line may break, of the document `any` belongs to (found when first asked).
    const LineRuns& line_runs(const litehtml::element& any);

    // litehtml::document_container
    litehtml::uint_ptr create_font(const litehtml::tchar_t* face, int size, int weight, litehtml::font_style italic,
        unsigned int decoration, litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr) override { }
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
        litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override { return (pt * 96 + 36) / 72; }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "宋体"; }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
        bool root) override;
    void set_caption(const litehtml::tchar_t*) override { }
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override { }
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override { }
    void set_cursor(const litehtml::tchar_t* cursor) override { m_cursor = cursor ? cursor : ""; }
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool valid_x,
        bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
        const litehtml::string_map& attributes, const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

    // The paint context of the current draw (the engine's clip calls carry no handle).
    PaintContext* painting { nullptr };

private:
    uint64_t m_layouts { 0 };
    uint64_t m_work { 0 };
    uint64_t m_work_budget { UINT64_MAX };
    // Style sheets may import each other; the chain is bounded.
    static constexpr int kMaxImports = 32;
    static constexpr size_t kMaxCssBytes = 1u << 20;

    ImageCache& m_images;
    std::string m_base_folder;
    plat::Size m_viewport;
    std::vector<plat::FontRef> m_fonts;
    std::vector<std::weak_ptr<ScrollBox>> m_scroll_boxes;
    std::vector<std::weak_ptr<FieldElement>> m_fields;
    std::string m_cursor;
    int m_imports { 0 };
    LineRuns m_line_runs;
    bool m_line_runs_found { false };
};

// The default style sheet: how elements look before any page style applies.
const char* master_css();

} // namespace html::view
