/*
 * Resolves conditional blocks in page text by one left-to-right scan that copies ordinary text
 * through and settles each block as it meets it. The scan cuts out the condition between the
 * opener and "]>" and hands it to a small recursive-descent parser, which answers with one bool. A
 * block that holds has its body copied without the markers, and one that fails is skipped up to
 * its closer. A kept body is copied as it stands and not scanned again.
 */
#include "html/conditional_comments.h"

#include "html/strings.h"
#include "platform/base/codepage.h"

namespace html {

namespace {

// Each precedence level has its own method: expr for '|', conj for '&', term for '!' and
// parentheses, comparison for the rest. They share the read position m_i and the flag m_ok, which
// is never set back to true, so one parser serves for one parse. The text is only viewed and must
// outlive the parser.
class ConditionParser {
public:
    explicit ConditionParser(std::string_view s) : m_s(s) { }

    // A condition with a syntax error or with text left over is false as a whole: "IE 7 foo" fails
    // although "IE 7" would hold.
    bool parse()
    {
        bool v = expr(0);
        skip();
        return m_ok && m_i == m_s.size() ? v : false;
    }

private:
    static constexpr int kMaxNesting = 32;

    void skip()
    {
        while (m_i < m_s.size() && (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\r' || m_s[m_i] == '\n'))
            ++m_i;
    }
    bool eat(char c)
    {
        skip();
        if (m_i < m_s.size() && m_s[m_i] == c) {
            ++m_i;
            return true;
        }
        return false;
    }
    // Stops at the first non-letter, so "IE7" gives "ie" and leaves the 7 to be read as the
    // version. Setting bit 0x20 lower-cases an ASCII letter.
    std::string word()
    {
        skip();
        std::string w;
        while (m_i < m_s.size() && ((m_s[m_i] >= 'a' && m_s[m_i] <= 'z') || (m_s[m_i] >= 'A' && m_s[m_i] <= 'Z')))
            w += char(m_s[m_i++] | 0x20);
        return w;
    }

    // '&' binds tighter than '|'.
    bool expr(int depth)
    {
        bool v = conj(depth);
        // The right operand is parsed before v is looked at. With the order reversed, a true v
        // would skip conj, leave its text unread and make parse() reject the condition.
        while (m_ok && eat('|'))
            v = conj(depth) || v;
        return v;
    }
    bool conj(int depth)
    {
        bool v = term(depth);
        while (m_ok && eat('&'))
            v = term(depth) && v;
        return v;
    }
    bool term(int depth)
    {
        // Each '!' or '(' adds a level, so this bounds the recursion: 32 nested ones pass, a 33rd
        // fails. Clearing m_ok keeps an outer '!' from turning that failure into true.
        if (depth > kMaxNesting) {
            m_ok = false;
            return false;
        }
        if (eat('!'))
            return !term(depth + 1);
        if (eat('(')) {
            bool v = expr(depth + 1);
            if (!eat(')'))
                m_ok = false;
            return v;
        }
        return comparison();
    }
    bool comparison()
    {
        size_t save = m_i;
        std::string op = word();
        std::string feature = op;
        if (op == "lt" || op == "lte" || op == "gt" || op == "gte")
            feature = word();
        else
            op.clear();
        if (feature.empty()) {
            m_i = save;
            m_ok = false;
            return false;
        }
        if (feature == "true")
            return op.empty();
        if (feature == "false")
            return false;
        bool is_ie = feature == "ie";
        // A version: digits, optionally a dot and more digits.
        skip();
        long major = -1, minor = -1;
        if (m_i < m_s.size() && m_s[m_i] >= '0' && m_s[m_i] <= '9') {
            major = 0;
            while (m_i < m_s.size() && m_s[m_i] >= '0' && m_s[m_i] <= '9') {
                // Further digits are consumed but no longer counted, so major stays at or below
                // 999999 and cannot overflow.
                if (major < 100000)
                    major = major * 10 + (m_s[m_i] - '0');
                ++m_i;
            }
            // The dot is taken only with a digit behind it; in "IE 7." it stays unread and parse()
            // gives false.
            if (m_i + 1 < m_s.size() && m_s[m_i] == '.' && m_s[m_i + 1] >= '0' && m_s[m_i + 1] <= '9') {
                ++m_i;
                minor = 0;
                while (m_i < m_s.size() && m_s[m_i] >= '0' && m_s[m_i] <= '9') {
                    // Only zero or non-zero matters: 7.0 gives 0 and 7.5 gives 1.
                    if (m_s[m_i] != '0')
                        minor = 1;
                    ++m_i;
                }
            }
        }
        // Tested only after the version is consumed, so that "mso 9 | IE 7" can go on to its
        // second half.
        if (!is_ie)
            return false;
        if (major < 0)
            return op.empty();   // "IE" alone; "lt IE" without a version never holds
        // Our version is exactly N.0: against "M" only majors count; against "M.m" a non-zero
        // minor makes it the later one.
        long ours = kConditionalVersion;
        // The sign of our version minus the stated one. With ours at 7, "lt IE 7.5" gives -1 and
        // holds, while "gte IE 8" gives -1 and fails.
        int cmp = ours < major ? -1 : ours > major ? 1 : (minor > 0 ? -1 : 0);
        if (op.empty())
            return cmp == 0;
        if (op == "lt")
            return cmp < 0;
        if (op == "lte")
            return cmp <= 0;
        if (op == "gt")
            return cmp > 0;
        return cmp >= 0;
    }

    std::string_view m_s;
    size_t m_i { 0 };
    bool m_ok { true };
};

// The opener "[if" must be followed by a blank: "[iffy]" is no condition.
bool opener_at(std::string_view text, size_t at, size_t prefix_len)
{
    size_t k = at + prefix_len;
    return k < text.size() && (text[k] == ' ' || text[k] == '\t' || text[k] == '!' || text[k] == '(');
}

} // namespace

bool evaluate_condition(std::string_view condition) { return ConditionParser(condition).parse(); }

std::string resolve_conditional_comments(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // Only "<!" starts a marker or a comment: the text up to one is copied in one piece.
        size_t lt = text.find("<!", i);
        if (lt == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        bool hidden = starts_with_ci(text.substr(lt), "<!--[if") && opener_at(text, lt, 7);
        bool revealed = !hidden && starts_with_ci(text.substr(lt), "<![if") && opener_at(text, lt, 5);
        if (!hidden && !revealed) {
            // A plain comment is copied whole, so markers inside it stay inert.
            if (starts_with_ci(text.substr(lt), "<!--")) {
                size_t end = text.find("-->", lt + 4);
                size_t stop = end == std::string_view::npos ? text.size() : end + 3;
                out.append(text.substr(i, stop - i));
                i = stop;
                continue;
            }
            // Copies through the '<' and resumes at the '!', so the same "<!" (of a doctype, say)
            // is not found again.
            out.append(text.substr(i, lt + 1 - i));
            i = lt + 1;
            continue;
        }
        size_t cond_start = lt + (hidden ? 7 : 5);
        // Without a "]>" the rest of the text, opener included, is copied unchanged.
        size_t close = text.find("]>", cond_start);
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, lt - i));
        bool holds = evaluate_condition(text.substr(cond_start, close - cond_start));
        size_t body = close + 2;
        std::string_view closer = hidden ? "<![endif]-->" : "<![endif]>";
        size_t end = find_ci(text, closer, body);
        if (end == std::string_view::npos) {
            // Unterminated: a failing hidden block is a comment to the end of the text.
            if (holds || !hidden)
                out.append(text.substr(body));
            break;
        }
        if (holds) {
            std::string_view inner = text.substr(body, end - body);
            // The "<!--[if !IE]><!-->...<!--<![endif]-->" idiom: the inner markers would otherwise
            // leave a comment open.
            if (inner.substr(0, 5) == "<!-->")
                inner.remove_prefix(5);
            // The closer is found at its own '<', so the "<!--" in front of it is still part of
            // inner: "<!-->text<!--" comes out as "text".
            if (inner.size() >= 4 && inner.substr(inner.size() - 4) == "<!--")
                inner.remove_suffix(4);
            out.append(inner);
        }
        i = end + closer.size();
    }
    return out;
}

} // namespace html
