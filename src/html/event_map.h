#pragma once
// A hosting dialog's table of page clicks: entries by element id or by element class, each with
// its handler. A click runs every entry that matches, in the order they were added.
#include "html/element.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace html {

struct Click {
    // The element the entry matched: the clicked element or its nearest ancestor carrying the id
    // (id entries) or the class (class entries).
    Element& element;
    // The innermost element under the pointer.
    Element& target;

    // The matched element's id as list handlers read it (leading digits, 0 when the id is not a
    // number); nullopt when it has no id, and such handlers do nothing.
    std::optional<int> number() const { return element.id_number(); }
};

using ClickHandler = std::function<void(const Click&)>;

class EventMap {
public:
    enum class By { Id, Class };
    struct Entry {
        By by;
        std::string name;
        ClickHandler handler;
    };

    EventMap& on_click_id(std::string id, ClickHandler handler);
    EventMap& on_click_class(std::string token, ClickHandler handler);
    void clear() { m_entries.clear(); }

    const std::vector<Entry>& entries() const { return m_entries; }

    // The element `entry` answers for when `target` is clicked, or null.
    static Element* match(const Entry& entry, Element& target);

private:
    std::vector<Entry> m_entries;
};

} // namespace html
