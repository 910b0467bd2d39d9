/*
 * Moves values between a dialog's members and its page, one call per field, with the direction
 * fixed for the run. Once an integer fails to parse, m_failed makes the later calls return early,
 * so the order of calls decides which members were already updated.
 */
#include "html/exchange.h"

#include <climits>

namespace html {

// `out` is written on success alone. Blanks are trimmed around the number but not after the sign,
// so "- 5" is refused.
bool parse_exchange_int(std::string_view s, int& out)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return false;
    long long n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
        // Lets 2147483648 through, because "-2147483648" is valid; without the minus the range
        // check below refuses it.
        if (n > 1ll + INT_MAX)
            return false;
    }
    n = negative ? -n : n;
    if (n > INT_MAX || n < INT_MIN)
        return false;
    out = int(n);
    return true;
}

void Exchange::text(std::string_view id, std::string& value)
{
    if (m_failed)
        return;
    if (to_page())
        m_doc.set_value(id, value);
    else
        value = m_doc.value(id);
}

void Exchange::integer(std::string_view id, int& value)
{
    if (m_failed)
        return;
    if (to_page()) {
        m_doc.set_value(id, std::to_string(value));
        return;
    }
    int parsed = 0;
    if (!parse_exchange_int(m_doc.value(id), parsed)) {
        m_failed = true;
        m_failed_id = std::string(id);
        return;
    }
    value = parsed;
}

void Exchange::check(std::string_view id, int& value)
{
    if (m_failed)
        return;
    if (to_page())
        m_doc.set_checked(id, value != 0);
    else
        value = m_doc.checked(id) ? 1 : 0;
}

// Goes through the int overload; after a failure v comes back untouched, so value keeps its state.
void Exchange::check(std::string_view id, bool& value)
{
    int v = value ? 1 : 0;
    check(id, v);
    value = v != 0;
}

void Exchange::radio(std::string_view name, int& index)
{
    if (m_failed)
        return;
    if (to_page())
        m_doc.set_radio_index(name, index);
    else
        index = m_doc.radio_index(name);
}

void Exchange::inner_text(std::string_view id, std::string& value)
{
    if (m_failed)
        return;
    if (to_page())
        m_doc.set_inner_text(id, value);
    else
        value = m_doc.inner_text(id);
}

} // namespace html
