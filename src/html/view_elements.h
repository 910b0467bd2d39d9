#pragma once
// Our own element classes for the layout engine (internal to the view):
// - presentational hints added with the weight the old attributes had;
// - blocks that scroll, with their own offset, clip and hit testing;
// - form fields drawn in place (text boxes, check boxes, radio buttons) until the window runtime
//   puts real controls on their boxes.
#include <litehtml/litehtml.h>
#include <litehtml/el_anchor.h>
#include <litehtml/el_body.h>
#include <litehtml/el_break.h>
#include <litehtml/el_div.h>
#include <litehtml/el_font.h>
#include <litehtml/el_image.h>
#include <litehtml/el_para.h>
#include <litehtml/el_table.h>
#include <litehtml/el_td.h>
#include <litehtml/el_text.h>
#include <litehtml/el_tr.h>

#include "platform/base/color.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace html::view {

// Restyles an element in place after its page changed its class: the page's style sheets
// (master sheet first) are matched again for the element and everything inside it. When only
// colours and backgrounds change, they are set on the elements and true is returned; anything
// that moves boxes leaves the elements as they were (apart from the class) and returns false.
bool restyle_for_class(const litehtml::element::ptr& el, const std::string& new_class,
    const std::vector<const litehtml::css*>& sheets);

// Adds hint declarations to a style. A page repeats the same few hint strings on every row, so each
// is parsed once and kept (a bounded cache per thread).
void add_hints(litehtml::style& style, const std::string& hints);

// Adds the declarations of a style sheet rule that matched an element. The engine would read the
// rule's text again for every element it matches (a list's cells all match the same few rules), so
// each text is parsed once and kept (a bounded cache per thread). Declarations that use custom
// properties take their values from the element and are read in place.
void add_rule_style(litehtml::style& style, const litehtml::tstring& text, const litehtml::tstring& baseurl,
    const litehtml::element* el);

// Adds the element's data-qxv-hints declarations after the engine's own reading of the
// attributes and before any style sheet, so sheets and style attributes still win.
template <class Base>
class Hinted : public Base {
public:
    Hinted(const std::shared_ptr<litehtml::document>& doc, std::string hints)
        : Base(doc), m_hints(std::move(hints))
    {
    }
    void parse_attributes() override
    {
        add_hints(this->m_style, m_hints);
        Base::parse_attributes();
    }
    void add_style(const litehtml::tstring& style, const litehtml::tstring& baseurl) override
    {
        add_rule_style(this->m_style, style, baseurl, this);
    }

private:
    std::string m_hints;
};

// A block whose overflow scrolls (auto or scroll in either direction; one direction left visible
// computes to auto when the other is not, as in CSS): its children are laid out at full size and
// shown through the block's padding box, shifted by the scroll offsets. A direction that does not
// scroll clips.
class ScrollBox : public litehtml::el_div {
public:
    ScrollBox(const std::shared_ptr<litehtml::document>& doc, std::string hints, int dom_index, bool scrolls_x,
        bool scrolls_y);

    void parse_attributes() override;
    void add_style(const litehtml::tstring& style, const litehtml::tstring& baseurl) override
    {
        add_rule_style(m_style, style, baseurl, this);
    }
    void draw_children(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip,
        litehtml::draw_flag flag, int zindex) override;
    litehtml::element::ptr get_child_by_point(int x, int y, int client_x, int client_y, litehtml::draw_flag flag,
        int zindex) override;
    void calc_document_size(litehtml::size& sz, int x = 0, int y = 0) override;
    // When what lies inside is taller than the block, the bar takes its width from the block's
    // content, as in a browser: the content is laid out again that much narrower. A horizontal bar
    // takes its height from the block the same way (a block of automatic height grows by it).
    int render(int x, int y, int max_width, bool second_pass = false) override;

    // The view expects the content to be taller than the block (a long list).
    void expect_bar(bool on) { m_expect_bar = on; }

    int dom_index() const { return m_dom_index; }
    int scroll() const { return m_scroll; }
    void set_scroll(int y);
    int scroll_x() const { return m_scroll_x; }
    void set_scroll_x(int x);
    // Height of what lies inside, from the top of the content box.
    int content_height() const;
    // Width of what lies inside (and what overflows it), from the left of the content box.
    int content_width() const;
    // What can be scrolled (0 when everything fits or the direction does not scroll).
    int max_scroll() const;
    int max_scroll_x() const;
    // The padding box in the parent's coordinates.
    litehtml::position padding_box() const;

private:
    std::string m_hints;
    int m_dom_index;
    bool m_scrolls_x;
    bool m_scrolls_y;
    int m_scroll { 0 };
    int m_scroll_x { 0 };
    bool can_reserve_bar() const;
    void reserve_bar(bool on);
    bool can_reserve_bottom_bar() const;
    void reserve_bottom_bar(bool on);

    bool m_expect_bar { false };
    bool m_bar_reserved { false };
    bool m_bottom_bar_reserved { false };
    litehtml::css_length m_own_padding_right;
    litehtml::css_length m_own_width;
    litehtml::css_length m_own_padding_bottom;
    litehtml::css_length m_own_height;
};

// A run of text that must stay on one line (<qxv-glue> of the markup writer: an ideograph and
// the punctuation that may not be parted from it). The engine hands its text over one piece per
// ideograph and would break between them; the pieces are joined into one, which it places as one
// word, on the baseline like the text around it.
class GlueRun : public litehtml::html_tag {
public:
    explicit GlueRun(const std::shared_ptr<litehtml::document>& doc) : litehtml::html_tag(doc) { }
    bool appendChild(const litehtml::element::ptr& el) override;

private:
    litehtml::tstring m_text;
    litehtml::element::ptr m_joined;
};

// <input type=text|password|checkbox|radio>, sized by hints and drawn by us.
class FieldElement : public litehtml::el_image {
public:
    FieldElement(const std::shared_ptr<litehtml::document>& doc, std::string hints, std::string type);

    void parse_attributes() override;
    void add_style(const litehtml::tstring& style, const litehtml::tstring& baseurl) override
    {
        add_rule_style(m_style, style, baseurl, this);
    }
    // Buttons without a width or height take them from their caption, as the old controls did.
    void parse_styles(bool is_reparse = false) override;
    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;
    const std::string& type() const { return m_type; }
    // The background colour the page gives the field, if any.
    std::optional<plat::ColorRef> background_color();
    // The check mark as the page now has it (a check box or radio button clicked).
    void set_checked(bool on)
    {
        if (on)
            m_attrs["checked"] = "checked";
        else
            m_attrs.erase("checked");
    }

private:
    std::string m_hints;
    std::string m_type;
};

} // namespace html::view
