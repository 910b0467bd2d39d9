#pragma once
// A loaded page: the element tree (the truth every view draws from), lookups and the form values
// the hosting dialogs exchange. Lookups by id return the first element in document order, because
// the generated pages repeat ids (a row and its link share the question number, five radio buttons
// share "filter").
#include "html/element.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace html {

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The <html> element; the loader always gives it a <head> and a <body>.
    Element& root() { return *m_root; }
    const Element& root() const { return *m_root; }
    Element* head() const;
    Element* body() const;

    // Preorder walk over every element; stop early by returning false. Blocks whose content is
    // kept as markup are built on the way.
    void for_each_element(const std::function<bool(Element&)>& fn) const;
    // The same over the elements built so far: kept markup stays as it is. The lookups below
    // build only the blocks whose notes say they may hold what is looked for.
    void for_each_built_element(const std::function<bool(Element&)>& fn) const;

    Element* find_by_id(std::string_view id) const;
    std::vector<Element*> find_by_class(std::string_view token) const;
    std::vector<Element*> find_by_tag(std::string_view tag) const;
    // Inputs of a radio group (type radio, that name), in document order.
    std::vector<Element*> radio_group(std::string_view name) const;
    // True when `el` is still part of this tree (after a rewrite of some element's children).
    bool holds(const Element* el) const;

    // Value exchange. A missing element reads as empty (or unchecked, or -1) and is skipped on
    // write; writers return whether an element took the value.
    // value: <input>'s value attribute, <textarea>'s text; any other element has no value.
    std::string value(std::string_view id) const;
    bool set_value(std::string_view id, std::string_view value);
    // checked: check boxes and radio buttons.
    bool checked(std::string_view id) const;
    bool set_checked(std::string_view id, bool on);
    // Radio groups go by name: the index of the checked button among the group in document order,
    // -1 when none is. Setting an index outside the group clears the group.
    int radio_index(std::string_view name) const;
    bool set_radio_index(std::string_view name, int index);
    std::string inner_text(std::string_view id) const;
    bool set_inner_text(std::string_view id, std::string_view text);

    // Bumped by every change; `structure_revision` only when elements are added or removed.
    uint64_t revision() const { return m_revision; }
    uint64_t structure_revision() const { return m_structure_revision; }
    void note_change(bool structure)
    {
        ++m_revision;
        ++m_id_epoch;
        if (structure)
            ++m_structure_revision;
        m_attr_log.clear();
        m_attr_log_from = m_revision;
    }
    // Content kept as markup was put in (see Element::defer_content): its ids count from now on.
    void note_ids_changed() { ++m_id_epoch; }
    // An attribute of `el` changed (a row's class, a picture, a check mark). The last few such
    // changes are kept, so a view can repaint what they touched instead of laying out again.
    void note_attribute_change(const Element& el, std::string_view name);
    struct AttributeChange {
        uint64_t revision;
        const Element* element;
        std::string name;
    };
    // The changes after `revision`, oldest first, when every change since then was an attribute
    // change still on record; nullopt otherwise.
    std::optional<std::vector<AttributeChange>> attribute_changes_since(uint64_t revision) const;

    // Where the page came from: its file (empty for pages made from memory) and the folder that
    // relative addresses resolve against; the character set it was decoded from.
    std::string location;
    std::string base_folder;
    std::string charset;

private:
    std::unique_ptr<Element> m_root;
    uint64_t m_revision { 0 };
    uint64_t m_structure_revision { 0 };
    std::vector<AttributeChange> m_attr_log;
    uint64_t m_attr_log_from { 0 };   // every change after this revision is in the log
    // find_by_id's recent answers, good while m_id_epoch stays (it moves with every change but an
    // attribute other than id).
    static constexpr size_t kIdAnswers = 8;
    uint64_t m_id_epoch { 0 };
    mutable uint64_t m_id_answers_at { 0 };
    mutable std::vector<std::pair<std::string, Element*>> m_id_answers;
};

// Lower-case tag helpers for form controls.
bool is_form_control(const Element& el);

} // namespace html
