/*
 * Sorts elements into focus kinds by tag, attributes and input type, and builds the Tab order on
 * that. Each step gathers a fresh list of stops from the document and moves by index within it, so
 * no state is kept between calls. The search up through an element's ancestors uses the same
 * classification.
 */
#include "html/focus_order.h"

#include <algorithm>
#include <vector>

namespace html {

namespace {

bool focus_disabled(const Element& el)
{
    return el.has_attr("disabled");
}

// A radio button is a stop when it is its group's checked button, or the first when none is.
bool radio_is_group_stop(const Document& doc, const Element& el)
{
    std::string name = el.attr_or("name");
    if (name.empty())
        return true;
    std::vector<Element*> group = doc.radio_group(name);
    auto checked = std::find_if(group.begin(), group.end(), [](const Element* r) { return r->has_attr("checked"); });
    const Element* stop = checked != group.end() ? *checked : group.empty() ? &el : group.front();
    return stop == &el;
}

} // namespace

FocusKind focus_kind(const Element& el)
{
    if (el.is("a"))
        return el.has_attr("href") ? FocusKind::Link : FocusKind::None;
    // Tested after links, so a disabled attribute does not take an anchor with an href out of the
    // order.
    if (focus_disabled(el))
        return FocusKind::None;
    if (el.is("textarea"))
        return FocusKind::TextField;
    if (el.is("button"))
        return FocusKind::Button;
    if (el.is("select"))
        return FocusKind::Other;
    if (!el.is("input"))
        return FocusKind::None;
    std::string type = el.input_type();
    if (type == "hidden")
        return FocusKind::None;
    if (type == "button" || type == "submit" || type == "reset" || type == "image")
        return FocusKind::Button;
    if (type == "checkbox" || type == "radio")
        return FocusKind::Toggle;
    if (type == "file")
        return FocusKind::Other;
    // An input type not named above counts as a text field.
    return FocusKind::TextField;
}

Element* next_focus_stop(const Document& doc, const Element* from, bool backwards,
    const std::function<bool(const Element&)>& shown)
{
    std::vector<Element*> stops;
    doc.for_each_element([&](Element& el) {
        if (focus_kind(el) == FocusKind::None)
            return true;
        if (el.is_input("radio") && !radio_is_group_stop(doc, el) && &el != from)
            return true;
        // `from` stays in the list even when it is hidden or not its group's stop, because the
        // step is counted from its place there.
        if (&el == from || shown(el))
            stops.push_back(&el);
        return true;
    });
    if (stops.empty())
        return nullptr;
    auto at = std::find(stops.begin(), stops.end(), from);
    if (at == stops.end())
        return backwards ? stops.back() : stops.front();
    size_t n = stops.size();
    size_t i = size_t(at - stops.begin());
    // Adding n first keeps the unsigned index from going below zero: with three stops, back from 0
    // is (0 + 3 - 1) % 3 = 2.
    return stops[backwards ? (i + n - 1) % n : (i + 1) % n];
}

Element* focus_stop_of(Element* el)
{
    for (Element* e = el; e; e = e->parent()) {
        if (focus_kind(*e) != FocusKind::None)
            return e;
    }
    return nullptr;
}

} // namespace html
