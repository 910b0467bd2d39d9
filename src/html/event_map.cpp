/*
 * Stores click handlers by id or class and finds, climbing from the clicked element, the nearest
 * one an entry applies to.
 */
#include "html/event_map.h"

namespace html {

EventMap& EventMap::on_click_id(std::string id, ClickHandler handler)
{
    m_entries.push_back({ By::Id, std::move(id), std::move(handler) });
    return *this;
}

EventMap& EventMap::on_click_class(std::string token, ClickHandler handler)
{
    m_entries.push_back({ By::Class, std::move(token), std::move(handler) });
    return *this;
}

Element* EventMap::match(const Entry& entry, Element& target)
{
    // An empty name would otherwise equal the empty id of elements without one.
    if (entry.name.empty())
        return nullptr;
    for (Element* e = &target; e; e = e->parent()) {
        if (entry.by == By::Id ? e->id() == entry.name : e->has_class(entry.name))
            return e;
    }
    return nullptr;
}

} // namespace html
