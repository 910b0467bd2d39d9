#pragma once
// A node of a page's own tree: an element or a run of text. Parents own their children; a node
// knows its parent. Comments are not kept (the loader has already resolved the conditional ones).
#include <string>
#include <string_view>

namespace html {

class Element;

class Node {
public:
    enum class Kind { Element, Text };

    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Kind kind() const { return m_kind; }
    bool is_element() const { return m_kind == Kind::Element; }
    bool is_text() const { return m_kind == Kind::Text; }
    Element* parent() const { return m_parent; }

    Element* as_element();
    const Element* as_element() const;

protected:
    explicit Node(Kind kind) : m_kind(kind) { }

private:
    friend class Element;
    Kind m_kind;
    Element* m_parent { nullptr };
};

// Text as the page shows it before white-space collapsing: entities decoded, UTF-8.
class Text final : public Node {
public:
    explicit Text(std::string text) : Node(Kind::Text), m_text(std::move(text)) { }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace html
