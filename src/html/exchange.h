#pragma once
// One run of a dialog's data exchange with its page, in either direction, written as a list of
// calls that each name an element and a member:
//
//     void CExamDlg::DoDataExchange(html::Exchange& dx)
//     {
//         dx.integer("seq", m_nPaper);
//         dx.check("login", m_bNeedLogin);
//         dx.check("showhelp", m_bShowHelp);
//     }
//
// Towards the page, a missing element is skipped. From the page, a missing element reads as empty
// text, unchecked or -1. Reading an integer from text that is not one fails the exchange: that
// member and every later one keep their values, and the caller tells the learner
// ("请输入一个整数。").
#include "html/document.h"

#include <string>
#include <string_view>

namespace html {

class Exchange {
public:
    enum class Direction { ToPage, FromPage };

    Exchange(Document& doc, Direction direction) : m_doc(doc), m_direction(direction) { }

    bool to_page() const { return m_direction == Direction::ToPage; }

    // The value of an input (or the text of a textarea).
    void text(std::string_view id, std::string& value);
    // The value as a whole number: blanks around it, an optional sign, decimal digits.
    void integer(std::string_view id, int& value);
    // A check box: non-zero is checked.
    void check(std::string_view id, int& value);
    void check(std::string_view id, bool& value);
    // A radio group by name: the index of the checked button, -1 for none.
    void radio(std::string_view name, int& index);
    // An element's text; line breaks are CR LF both ways.
    void inner_text(std::string_view id, std::string& value);

    bool failed() const { return m_failed; }
    // The element whose value could not be read.
    const std::string& failed_id() const { return m_failed_id; }

private:
    Document& m_doc;
    Direction m_direction;
    bool m_failed { false };
    std::string m_failed_id;
};

// Parses a whole number the way the exchange does; false for anything else (empty text too).
bool parse_exchange_int(std::string_view text, int& out);

} // namespace html
