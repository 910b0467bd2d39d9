#pragma once
// An element of a page: tag, attributes, children. Every change goes through the owning Document's
// revision counter, so a view knows when to lay the page out again.
#include "html/node.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace html {

class Document;

struct Attribute {
    std::string name;    // lower case
    std::string value;   // as written, entities decoded
};

// The content of a hidden block of one of our own pages, kept as its markup until something needs
// its elements: a page of years of history holds thousands of such blocks, and a learner opens a
// few. What the lookups need to know of it is noted when it is kept, so that a lookup builds only
// the blocks that may hold what it looks for.
struct DeferredContent {
    std::shared_ptr<const std::string> source;   // the page's text, shared by all its kept blocks
    std::string_view markup;            // UTF-8, as the page has it between the block's tags (in source)
    std::vector<std::string> ids;       // the id, name and class values and the tags in it
    std::vector<std::string> names;
    std::vector<std::string> classes;   // whole attribute values
    std::vector<std::string> tags;
};

class Element final : public Node {
public:
    Element(Document& doc, std::string_view tag);
    ~Element() override;

    // Lower-case tag name ("tr", "input", or an unknown tag as written, lowered).
    const std::string& tag() const { return m_tag; }
    bool is(std::string_view tag) const { return m_tag == tag; }
    Document& document() const { return *m_doc; }

    // Attributes. Names compare case-insensitively (they are stored lower case).
    const std::vector<Attribute>& attributes() const { return m_attrs; }
    const std::string* attr(std::string_view name) const;
    std::string attr_or(std::string_view name, std::string_view fallback = {}) const;
    bool has_attr(std::string_view name) const { return attr(name) != nullptr; }
    void set_attr(std::string_view name, std::string_view value);
    // For tree builders: the attributes of an element just made, names lower case and each once.
    void set_parsed_attributes(std::vector<Attribute> attrs);
    bool remove_attr(std::string_view name);

    // The id attribute, empty when there is none.
    std::string_view id() const;
    // True when `token` is one of the blank-separated words of the class attribute.
    bool has_class(std::string_view token) const;
    // The id read as a number the way list handlers read it: the leading decimal digits (with an
    // optional sign), 0 when the id does not start with a number; nullopt without an id.
    std::optional<int> id_number() const;

    // For <input>: the lower-case type, "text" when missing or unknown to us.
    std::string input_type() const;
    bool is_input(std::string_view type) const { return is("input") && input_type() == type; }

    // Declarations of the inline style attribute. Names compare case-insensitively; an empty
    // value removes the declaration (as assigning "" to a style property does in a browser).
    std::string style_property(std::string_view name) const;
    void set_style_property(std::string_view name, std::string_view value);

    // Tree. Asking for the children of a block whose content was kept as markup builds them.
    const std::vector<std::unique_ptr<Node>>& children() const
    {
        if (m_deferred)
            build_deferred();
        return m_children;
    }
    // For tree builders: keeps the content as markup, to be built when first asked for.
    void defer_content(std::unique_ptr<DeferredContent> content);
    // The content kept as markup, null when there is none (or it has been built).
    const DeferredContent* deferred_content() const { return m_deferred.get(); }
    Element& append_element(std::string_view tag);
    Text& append_text(std::string text);
    void clear_children();
    // True when this element is `other` or one of its ancestors.
    bool contains(const Element& other) const;
    // The nearest element from this one upwards (itself included) with the tag, or null.
    Element* closest(std::string_view tag);

    // Text as a browser's innerText gives it: runs of blanks collapse to one space, <br> gives
    // CR LF, script and style contents are left out.
    std::string inner_text() const;
    // Replaces the children with the text; CR LF, LF and CR become <br> elements. Markup in the
    // text stays text.
    void set_inner_text(std::string_view text);
    // Every descendant text, concatenated as written.
    std::string text_content() const;

private:
    void changed(bool structure);
    // Parses the kept markup into children of this element. The content was part of the page all
    // along, so no revision changes.
    void build_deferred() const;

    Document* m_doc;
    std::string m_tag;
    std::vector<Attribute> m_attrs;
    mutable std::vector<std::unique_ptr<Node>> m_children;
    mutable std::unique_ptr<DeferredContent> m_deferred;
};

} // namespace html
