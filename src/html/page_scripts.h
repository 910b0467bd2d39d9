#pragma once
// The page layer runs no JavaScript. The generated pages use exactly three small scripts, and we
// recognise and emulate those:
// - row selection: every row of a table gets an onclick that sets its class to "bgSelect", sets the
//   previously selected row's class to "bgOut", remembers the row's index and (on the list pages)
//   writes the index into the "seq" box;
// - "javascript:hideaction(X)" links that switch the inline display of element X between "none"
//   and "";
// - picture rollovers: onMouseMove="this.src='…'" and onMouseOut="this.src='…'".
// Anything else in a script or handler is ignored.
#include "html/document.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace html {

struct RowSelectionScript {
    std::string table_id;
    std::string seq_id;                        // the box the index goes to; empty when none
    std::string selected_class { "bgSelect" };
    std::string previous_class { "bgOut" };
};

struct PageScripts {
    std::vector<RowSelectionScript> row_selections;
    bool defines_hideaction { false };
};

// Reads every <script> of the page.
PageScripts find_page_scripts(const Document& doc);
// The script's row selection, when it is one.
std::optional<RowSelectionScript> parse_row_selection(std::string_view script);

// "this.src='X'" (quotes of either kind, an optional ';') gives X.
std::optional<std::string> parse_src_assignment(std::string_view handler);
// "javascript:hideaction(X)" (an optional ';') gives X, an element id.
std::optional<std::string> parse_hideaction_href(std::string_view href);

// The rows a table's `rows` collection holds: its own <tr> elements in document order, not those
// of tables nested in it.
std::vector<Element*> table_rows(Element& table);

// A table's rows as table_rows gives them, kept while its document gains and loses no element: a
// click in a list of hundreds of rows finds its row among them instead of walking the table again.
class TableRows {
public:
    const std::vector<Element*>& of(Element& table);

private:
    const Element* m_table { nullptr };
    const Document* m_doc { nullptr };
    uint64_t m_structure { 0 };
    std::vector<Element*> m_rows;
};

} // namespace html
