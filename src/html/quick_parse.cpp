/*
 * Builds a Document from page text in one forward pass, following the HTML tree-building rules
 * only where they stay simple. quick_parse checks the characters, turns line ends into LF and runs
 * a Builder, whose tokenizer reads text and tags and hands them to characters, start_tag and
 * end_tag. These act on the insertion mode, the stack of open elements and the list of formatting
 * elements. A case they do not handle throws GiveUp, and quick_parse then returns null. TagTally
 * counts tags against the load limits, and plain hidden divs may be kept as markup.
 */
#include "html/quick_parse.h"

#include "html/strings.h"
#include "platform/base/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace html {

namespace {

// Thrown inside the builder when the page needs the full parser.
struct GiveUp { };

// Being noreturn, it lets the code after a failed test rely on the condition. Call it only below
// Builder::run, since quick_parse catches GiveUp just around that call.
[[noreturn]] void give_up() { throw GiveUp {}; }

// The tags the builder knows; any other tag gives up.
enum class Tag : uint8_t {
    // The order carries meaning: is_formatting tests the range A to U and is_heading the range H1
    // to H6, so a tag put inside either range joins that group.
    Html, Head, Body, Meta, Link, Base, Style, Script, Title,
    Div, Center, P, Ul, Ol, Li, Dl, Dd, Dt, Blockquote, H1, H2, H3, H4, H5, H6, Form, Hr,
    A, B, Big, Code, Em, Font, I, S, Small, Strike, Strong, Tt, U,
    Br, Img, Input, Span, Label, Sup, Sub, Button,
    Table, Tbody, Thead, Tfoot, Tr, Td, Th, Caption, Col, Colgroup,
};

struct TagName {
    std::string_view name;
    Tag tag;
};

// Names must be lower case and begin with a letter: find_tag sorts them into buckets by name[0] -
// 'a', and read_name lowers the names it looks up.
constexpr TagName kTagNames[] = {
        { "html", Tag::Html }, { "head", Tag::Head }, { "body", Tag::Body }, { "meta", Tag::Meta },
        { "link", Tag::Link }, { "base", Tag::Base }, { "style", Tag::Style }, { "script", Tag::Script },
        { "title", Tag::Title },
        { "div", Tag::Div }, { "center", Tag::Center }, { "p", Tag::P }, { "ul", Tag::Ul }, { "ol", Tag::Ol },
        { "li", Tag::Li }, { "dl", Tag::Dl }, { "dd", Tag::Dd }, { "dt", Tag::Dt },
        { "blockquote", Tag::Blockquote }, { "h1", Tag::H1 }, { "h2", Tag::H2 }, { "h3", Tag::H3 },
        { "h4", Tag::H4 }, { "h5", Tag::H5 }, { "h6", Tag::H6 }, { "form", Tag::Form }, { "hr", Tag::Hr },
        { "a", Tag::A }, { "b", Tag::B }, { "big", Tag::Big }, { "code", Tag::Code }, { "em", Tag::Em },
        { "font", Tag::Font }, { "i", Tag::I }, { "s", Tag::S }, { "small", Tag::Small },
        { "strike", Tag::Strike }, { "strong", Tag::Strong }, { "tt", Tag::Tt }, { "u", Tag::U },
        { "br", Tag::Br }, { "img", Tag::Img }, { "input", Tag::Input }, { "span", Tag::Span },
        { "label", Tag::Label }, { "sup", Tag::Sup }, { "sub", Tag::Sub }, { "button", Tag::Button },
        { "table", Tag::Table },
        { "tbody", Tag::Tbody }, { "thead", Tag::Thead }, { "tfoot", Tag::Tfoot }, { "tr", Tag::Tr },
        { "td", Tag::Td }, { "th", Tag::Th }, { "caption", Tag::Caption }, { "col", Tag::Col },
        { "colgroup", Tag::Colgroup },
};

// The first eight bytes of a name, zero-padded, as one number.
uint64_t tag_key(std::string_view name)
{
    // The first letter goes into the lowest byte: "td" gives 0x74 + 0x64 * 256 = 0x6474. Longer
    // names share a key with their first eight letters, so find_tag also compares the length and
    // the rest.
    uint64_t key = 0;
    for (size_t k = 0; k < name.size() && k < 8; ++k)
        key |= uint64_t(static_cast<unsigned char>(name[k])) << (8 * k);
    return key;
}

// The known tag of a lower-case name, or null. A name is compared with those of the same first
// letter, eight bytes at a time (a tag is read this way for every start and end tag of a page).
struct KnownTag {
    uint64_t key;
    // Points into kTagNames, which lives as long as the program.
    const TagName* tag;
    uint8_t scan_kind;   // TagTally::kind_of its name
};

// The key must be tag_key(name), or nothing is found. The entry returned lives in a static table
// and stays valid.
const KnownTag* find_tag(uint64_t key, std::string_view name)
{
    using Entry = KnownTag;
    struct Buckets {
        std::array<std::vector<Entry>, 26> by_letter;
        Buckets()
        {
            // The tally's kind is worked out here once for each name, so reading a tag takes one
            // look-up for both the builder and the tally.
            for (const TagName& t : kTagNames)
                by_letter[size_t(t.name[0] - 'a')].push_back(
                    { tag_key(t.name), &t, TagTally::kind_of(TagTally::key(t.name), t.name) });
        }
    };
    static const Buckets buckets;
    // Guards the bucket index below, which is only right for 'a' to 'z'.
    if (name.empty() || name[0] < 'a' || name[0] > 'z')
        return nullptr;
    // For "blockquote" the key covers "blockquo", the lengths are both ten, and substr(8) compares
    // the remaining "te".
    for (const Entry& e : buckets.by_letter[size_t(name[0] - 'a')])
        if (e.key == key && e.tag->name.size() == name.size()
            && (name.size() <= 8 || name.substr(8) == e.tag->name.substr(8)))
            return &e;
    return nullptr;
}

} // namespace

// Gives the kind bits of a lower-case name, or 0 for one that has none. The key must be
// TagTally::key(name), as the entries hold theirs in that form.
uint8_t TagTally::kind_of(uint64_t key, std::string_view name)
{
    // The names with a kind, by their first letter: a page's every tag is looked up.
    struct Kinds {
        struct Entry {
            std::string_view name;
            uint64_t key;
            uint8_t kind;
        };
        std::array<std::vector<Entry>, 26> by_letter;
        // A name given in more than one list gets the bits of all of them, so the order of the add
        // calls does not matter.
        void add(std::initializer_list<std::string_view> names, uint8_t kind)
        {
            for (std::string_view n : names) {
                auto& list = by_letter[size_t(n[0] - 'a')];
                auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.name == n; });
                if (it == list.end())
                    list.push_back({ n, TagTally::key(n), kind });
                else
                    it->kind |= kind;
            }
        }
        Kinds()
        {
            add({ "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source",
                    "track", "wbr", "keygen", "basefont", "bgsound", "frame", "image", "menuitem" },
                kVoid);
            // Their end tags may be left out in HTML, so start and end leave them out of the
            // depth: a long list of unclosed li tags does not count as deep nesting.
            add({ "p", "li", "dt", "dd", "td", "th", "tr", "thead", "tbody", "tfoot", "option", "optgroup",
                    "colgroup", "caption", "rb", "rt", "rp", "rtc", "html", "head", "body" },
                kClosesItself);
            add({ "a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u" },
                kFormatting);
            add({ "script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "plaintext" },
                kRawText);
        }
    };
    static const Kinds kinds;
    // No listed name is longer than nine letters ("plaintext"), so one compared character,
    // name[8], settles what the key does not cover.
    if (name.empty() || name.size() > 9 || name[0] < 'a' || name[0] > 'z')
        return 0;
    for (const Kinds::Entry& e : kinds.by_letter[size_t(name[0] - 'a')])
        if (e.key == key && e.name.size() == name.size() && (name.size() <= 8 || e.name[8] == name[8]))
            return e.kind;
    return 0;
}

// The parser's own bookkeeping tolerates some slack over the tree limit; unclosed elements that it
// closes by itself are counted anyway.
TagTally::TagTally(const LoadLimits& limits)
    : m_depth_limit(size_t(limits.max_depth) * 4)
    , m_node_budget(limits.max_elements * 4)
    , m_max_attributes(limits.max_attributes)
    , m_max_depth(limits.max_depth)
{
}

// Counts one start tag and returns false when a limit is passed. The first error text stays, and
// later calls count nothing more.
bool TagTally::start(uint8_t kind, size_t attributes, bool self_closed)
{
    if (!m_error.empty())
        return false;
    if (attributes > m_max_attributes) {
        m_error = "an element has more than " + std::to_string(m_max_attributes) + " attributes";
        return false;
    }
    // Each start tag may make the parser re-open every formatting element still open.
    m_nodes += 1 + m_formatting;
    // Ten unclosed b tags in a row cost 1 + 2 + ... + 10 = 55 nodes, because each finds one more
    // formatting element open than the last.
    if (m_nodes > m_node_budget) {
        m_error = "the page has too many elements";
        return false;
    }
    // Void elements hold no content and the self-closing kinds need no end tag, so neither adds to
    // the depth.
    const bool piles_up = !(kind & (kVoid | kClosesItself));
    // The increment stands last in the condition, so only a tag that piles up raises m_depth. With
    // max_depth 100 the error comes at level 401, while its text names 100.
    if (!self_closed && piles_up && ++m_depth > m_depth_limit) {
        m_error = "elements nest deeper than " + std::to_string(m_max_depth);
        return false;
    }
    if ((kind & kFormatting) && !self_closed)
        ++m_formatting;
    return true;
}

// Works from the kind alone and does not check that such an element is open. A stray end tag
// leaves a count that is at zero where it is.
void TagTally::end(uint8_t kind)
{
    if (!m_error.empty())
        return;
    const bool piles_up = !(kind & (kVoid | kClosesItself));
    if (piles_up && m_depth > 0)
        --m_depth;
    if ((kind & kFormatting) && m_formatting > 0)
        --m_formatting;
}

namespace {

// Holds only as long as the formatting tags stay together in Tag.
bool is_formatting(Tag t) { return t >= Tag::A && t <= Tag::U; }
bool is_heading(Tag t) { return t >= Tag::H1 && t <= Tag::H6; }
// Among the known tags, those the parsing rules call "special".
bool is_special(Tag t) { return !is_formatting(t) && t != Tag::Span && t != Tag::Label && t != Tag::Sup && t != Tag::Sub; }
// These three share their handling throughout the table modes.
bool is_section(Tag t) { return t == Tag::Tbody || t == Tag::Thead || t == Tag::Tfoot; }

// Named references the page writers use; any other gives up. The first ones are also read
// without their ';', as old pages write them ("&nbsp&nbsp").
struct NamedRef {
    std::string_view name;
    std::string_view utf8;
};
// Covers "nbsp" to "deg": "&copy" is read without its ';', "&mdash" is not. A name that needs the
// ';' belongs after these ten.
constexpr size_t kLegacyRefs = 10;
constexpr std::array kNamedRefs = {
    NamedRef { "nbsp", "\xC2\xA0" }, NamedRef { "amp", "&" }, NamedRef { "lt", "<" }, NamedRef { "gt", ">" },
    NamedRef { "quot", "\"" }, NamedRef { "copy", "\xC2\xA9" }, NamedRef { "reg", "\xC2\xAE" },
    NamedRef { "middot", "\xC2\xB7" }, NamedRef { "times", "\xC3\x97" }, NamedRef { "deg", "\xC2\xB0" },
    NamedRef { "ldquo", "\xE2\x80\x9C" }, NamedRef { "rdquo", "\xE2\x80\x9D" },
    NamedRef { "lsquo", "\xE2\x80\x98" }, NamedRef { "rsquo", "\xE2\x80\x99" },
    NamedRef { "mdash", "\xE2\x80\x94" }, NamedRef { "ndash", "\xE2\x80\x93" },
    NamedRef { "hellip", "\xE2\x80\xA6" },
};

// The tokenizer's blanks: carriage returns are gone by the time it runs.
bool is_token_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f'; }
bool is_alnum(char c) { return is_ascii_alpha(c) || (c >= '0' && c <= '9'); }

// What the tokenizer asks of a character, one look-up each.
enum : uint8_t {
    // One bit each, so that a loop can test for several classes with a single mask.
    kTokBlank = 1,      // is_token_space
    kTokSlash = 2,
    kTokGt = 4,
    kTokEq = 8,
    kTokAlnum = 16,
    kTokNameMark = 32,  // '-', '_' and ':', allowed in attribute names
    kTokValueStop = 64, // '&', '"', '\'', '<' and '`': end a run of an unquoted value
};
// Plain assignment is enough because no character belongs to two classes, and read_name relies on
// that when it compares a class with kTokAlnum for equality. Bytes left at 0, such as '!' and
// those of multi-byte characters, make a tag or attribute name give up.
struct TokenClasses {
    uint8_t of[256] {};
    constexpr TokenClasses()
    {
        for (unsigned char c : { ' ', '\t', '\n', '\f' })
            of[c] = kTokBlank;
        of[uint8_t('/')] = kTokSlash;
        of[uint8_t('>')] = kTokGt;
        of[uint8_t('=')] = kTokEq;
        for (int c = 0; c < 256; ++c)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
                of[c] = kTokAlnum;
        for (unsigned char c : { '-', '_', ':' })
            of[c] = kTokNameMark;
        for (unsigned char c : { '&', '"', '\'', '<', '`' })
            of[c] = kTokValueStop;
    }
};
constexpr TokenClasses kTokenClasses;
// The cast matters where char is signed: a byte from 0x80 up would otherwise index before the
// table.
inline uint8_t token_class(char c) { return kTokenClasses.of[static_cast<unsigned char>(c)]; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// Characters the parser would report or replace (NUL, controls, non-characters), a byte-order
// mark at the start, malformed UTF-8: left to the full parser.
bool plain_characters(std::string_view s)
{
    if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return false;
    size_t i = 0;
    while (i < s.size()) {
        // Eight printable ASCII bytes at a time: none has its top bit set, none is below 0x20 and
        // none is 0x7F.
        while (i + 8 <= s.size()) {
            uint64_t w;
            // Copied rather than read through a cast pointer, as the address need not be aligned
            // for a 64-bit load.
            std::memcpy(&w, s.data() + i, 8);
            constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
            // Subtracting 0x20 sets the top bit of a smaller byte: 0x0A becomes 0xEA and is
            // marked, 0x41 becomes 0x21 and is not. ~w leaves out bytes whose top bit was set
            // before.
            uint64_t below_space = (w - kOnes * 0x20) & ~w & kHigh;
            // The XOR turns 0x7F into 0, and taking 1 from a zero byte sets its top bit, so the
            // same trick finds DEL.
            uint64_t x = w ^ (kOnes * 0x7F);
            uint64_t del = (x - kOnes) & ~x & kHigh;
            // A hit refuses nothing yet. It ends the fast run, and the code below judges the next
            // byte by itself; tabs and line feeds come this way and pass.
            if ((w & kHigh) | below_space | del)
                break;
            i += 8;
        }
        if (i >= s.size())
            break;
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            // A carriage return passes here because quick_parse replaces it before the builder
            // runs.
            if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f') || b == 0x7F)
                return false;
            ++i;
            continue;
        }
        // Three bytes led by E1..EC are U+1000..U+CFFF (most of Chinese), none of them reported.
        if (b >= 0xE1 && b <= 0xEC && i + 2 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80
            && (static_cast<unsigned char>(s[i + 2]) & 0xC0) == 0x80) {
            i += 3;
            continue;
        }
        // The lead byte gives the length: C2 to DF two, E0 to EF three, F0 and up four.
        // Continuation bytes and the overlong leads C0 and C1 give 0 and are refused.
        size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (len == 0 || b > 0xF4 || i + len > s.size())
            return false;
        // The mask keeps the lead byte's payload, 0x0F for three bytes. E0 A4 85 goes 0, then
        // 0x24, then 0x24 * 64 + 5 = 0x905.
        char32_t c = b & (0xFF >> (len + 1));
        for (size_t k = 1; k < len; ++k) {
            auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (t & 0x3F);
        }
        // Two-byte forms need no test here, as their leads start at C2. E0 80 80, which decodes to
        // 0, is an overlong form of three bytes.
        bool overlong = (len == 3 && c < 0x800) || (len == 4 && c < 0x10000);
        // The mask drops the plane, so 0xFFFE and 0xFFFF match in every plane, 0x1FFFF for one.
        bool noncharacter = (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
        // Below 0xA0 only the controls 0x80 to 0x9F can occur here, since ASCII was dealt with
        // above.
        if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c < 0xA0 || noncharacter)
            return false;
        i += len;
    }
    return true;
}

// The builder reuses one Token for the tags it reads, so that its strings and attribute list keep
// their room. An implied element gets a Token of its own.
struct Token {
    Tag tag {};
    std::string name;
    uint64_t key { 0 };          // tag_key(name)
    uint8_t scan_kind { 0 };     // TagTally::kind_of(name)
    size_t written_attrs { 0 };  // the attributes as written, repeated ones too
    bool self_closed { false };  // written with "/>"
    std::vector<Attribute> attrs;

    // Compares names exactly; read_attributes has lowered them, so ask in lower case. The pointer
    // is valid until the attributes are moved into an element or cleared.
    const std::string* attr(std::string_view n) const
    {
        for (const auto& a : attrs)
            if (a.name == n)
                return &a.value;
        return nullptr;
    }
};

class Builder {
public:
    // Keeps a view of the text and references to limits and doc, so these must outlive run().
    Builder(std::string_view text, std::shared_ptr<const std::string> source, const LoadLimits& limits, Document& doc,
        TagTally* tally)
        : s(text), source(std::move(source)), limits(limits), doc(doc), tally(tally)
    {
    }

    void run()
    {
        while (i < s.size()) {
            // A '<' before a blank, a digit or the end of the text opens no tag, as in "a < 3".
            // text_run then consumes it itself, so each round moves forward.
            if (s[i] == '<' && i + 1 < s.size() && (is_ascii_alpha(s[i + 1]) || s[i + 1] == '/' || s[i + 1] == '!' || s[i + 1] == '?'))
                markup();
            else
                text_run();
        }
        // finish adds a missing html, head or body first; flush then writes the text still
        // waiting.
        finish();
        flush();
    }

private:
    // There is no mode for captions or column groups, because their start tags make the builder
    // give up.
    enum class Mode { BeforeHtml, BeforeHead, InHead, AfterHead, InBody, InTable, InTableBody, InRow, InCell, AfterBody, AfterAfterBody };

    // The tag is kept beside the element so that scope tests compare enum values instead of names.
    struct Open {
        Element* el;
        Tag tag;
    };

    std::string_view s;
    std::shared_ptr<const std::string> source;   // holds s, for the blocks kept as markup
    // The next character to read. Each token reader leaves it just past what it consumed.
    size_t i { 0 };
    const LoadLimits& limits;
    Document& doc;
    TagTally* tally;   // the tags read, counted as the loader's scan counts them; may be null
    Mode mode { Mode::BeforeHtml };
    // The root of the document is at the bottom once start_html has run, and the current element
    // is at the back. It is empty only before that.
    std::vector<Open> stack;
    std::vector<Element*> formatting;   // null entries are the markers of cells
    // Set when the head is made, and needed after it has closed: style, script and link tags
    // between head and body are still put into it.
    Element* head { nullptr };
    // The form being built, or null. It is cleared by the form's end tag, and a second form before
    // that gives up.
    Element* form { nullptr };
    // Starts at 1 for the root, which does not pass through insert.
    size_t elements { 1 };
    // The element that the text in pending belongs to. Neighbouring runs are gathered there and
    // written with one append_text when flush is called.
    Element* text_parent { nullptr };
    std::string pending;
    std::string run_buffer;   // text_run's, kept for its room
    Token tok;

    // A start tag of a hidden block seen whole and plain (its text from '<' to '>'), with what it
    // adds to the block's notes: a report's blocks repeat a handful of row and cell tags a million
    // times, and a tag met again is taken by comparing its text.
    struct PlainTag {
        std::string text;
        std::string name;   // lower case
        bool div { false };
        // The list of DeferredContent to add to (ids, names or classes) and the value. A
        // remembered tag applies these again in each new block.
        std::vector<std::pair<std::vector<std::string> DeferredContent::*, std::string>> notes;
        size_t noted_in { 0 };   // the block (hidden_blocks) whose notes have it already
    };
    // Small, as the entries are searched one after the other for each start tag of a block.
    static constexpr size_t kPlainTagMemo = 16;
    std::vector<PlainTag> plain_tags;
    size_t next_plain_tag { 0 };   // the entry a new tag replaces once the memo is full
    size_t hidden_blocks { 0 };    // blocks looked at so far

    // ---- tokens ---------------------------------------------------------------------------

    // A character reference at s[i] == '&', appended to `out`.
    void reference(std::string& out, bool in_attribute = false)
    {
        size_t k = i + 1;
        // Neither a letter, a digit nor '#' follows, so the '&' stands for itself, as in "A & B".
        if (k >= s.size() || (!is_alnum(s[k]) && s[k] != '#')) {
            out += '&';
            ++i;
            return;
        }
        size_t name_end = k;
        while (name_end < s.size() && is_alnum(s[name_end]))
            ++name_end;
        if (s[k] != '#' && (name_end >= s.size() || s[name_end] != ';')) {
            // Without ';': only a whole old name, not followed by what would make it part of
            // something else.
            std::string_view name = s.substr(k, name_end - k);
            auto legacy = std::find_if(kNamedRefs.begin(), kNamedRefs.begin() + kLegacyRefs,
                [&](const NamedRef& r) { return r.name == name; });
            // "&nbsp&nbsp" ends each name at the next '&' and is read twice. "&copy2" gives the
            // name "copy2", which is not listed. In an address such as "?a=1&copy=2" the '=' means
            // that a parameter was meant, so that gives up as well.
            if (legacy == kNamedRefs.begin() + kLegacyRefs || (in_attribute && name_end < s.size() && s[name_end] == '='))
                give_up();
            out += legacy->utf8;
            i = name_end;
            return;
        }
        size_t semi = s.find(';', k);
        // The ';' must come within twelve characters after the '&', which leaves room for every
        // name and number taken below.
        if (semi == std::string_view::npos || semi - k > 12)
            give_up();
        std::string_view body = s.substr(k, semi - k);
        if (body[0] == '#') {
            bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
            std::string_view digits = body.substr(hex ? 2 : 1);
            // Six digits keep the value at or under 0xFFFFFF, so the sum below cannot overflow;
            // what lies above 0x10FFFF is refused afterwards.
            if (digits.empty() || digits.size() > 6)
                give_up();
            char32_t c = 0;
            for (char d : digits) {
                int v = d >= '0' && d <= '9' ? d - '0' : hex && lower(d) >= 'a' && lower(d) <= 'f' ? lower(d) - 'a' + 10 : -1;
                if (v < 0)
                    give_up();
                // For "#x41" the value goes 4, then 4 * 16 + 1 = 65, which is 'A'.
                c = c * (hex ? 16 : 10) + char32_t(v);
            }
            // HTML gives numbers such as 128 to 159 other meanings, so these, controls, surrogates
            // and non-characters are left out.
            bool plain = (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || (c >= 0xA0 && c <= 0x10FFFF);
            if (!plain || (c >= 0xD800 && c <= 0xDFFF) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)
                give_up();
            out += plat::codepoint_to_utf8(c);
        } else {
            // Matches the exact case: "&NBSP;" gives up.
            auto it = std::find_if(kNamedRefs.begin(), kNamedRefs.end(), [&](const NamedRef& r) { return r.name == body; });
            if (it == kNamedRefs.end())
                give_up();
            out += it->utf8;
        }
        i = semi + 1;
    }

    // The first '<' or '&' at or after `from`, or the end of the text.
    size_t markup_or_reference(size_t from) const
    {
        const char* p = s.data() + from;
        const char* end = s.data() + s.size();
        while (p != end && *p != '<' && *p != '&')
            ++p;
        return size_t(p - s.data());
    }

    // Gathers text up to the next real tag, with its references read, and hands it on in one
    // piece.
    void text_run()
    {
        std::string& run = run_buffer;
        run.clear();
        // A '<' that opens no tag is text.
        if (s[i] == '<')
            run += s[i++];
        while (i < s.size()) {
            size_t stop = markup_or_reference(i);
            run.append(s.data() + i, stop - i);
            i = stop;
            if (i >= s.size())
                break;
            if (s[i] == '&') {
                reference(run);
                continue;
            }
            if (i + 1 < s.size() && (is_ascii_alpha(s[i + 1]) || s[i + 1] == '/' || s[i + 1] == '!' || s[i + 1] == '?'))
                break;
            // A '<' that opens no tag stays in the run, by the same test as in run().
            run += s[i++];
        }
        // The view points into run_buffer, which the next run refills; insert_text copies what it
        // keeps.
        characters(run);
    }

    // The token's tag name: letters and digits up to a blank, '/' or '>', lowered.
    void read_name()
    {
        const size_t from = i;
        bool upper = false;
        uint64_t key = 0;
        for (; i < s.size(); ++i) {
            const uint8_t cls = token_class(s[i]);
            if (cls != kTokAlnum) {
                if (cls & (kTokBlank | kTokSlash | kTokGt))
                    break;
                // Names with '-', ':' or a non-ASCII letter end up here, custom elements among
                // them.
                give_up();
            }
            char c = s[i];
            if (c >= 'A' && c <= 'Z') {
                upper = true;
                c = char(c + 32);
            }
            // Builds the same number as tag_key, from the lowered letters, so that the name need
            // not be gone over again.
            if (i - from < 8)
                key |= uint64_t(static_cast<unsigned char>(c)) << (8 * (i - from));
        }
        // The text ended inside the tag.
        if (i >= s.size())
            give_up();
        tok.name.assign(s.data() + from, i - from);
        tok.key = key;
        if (upper)
            for (char& c : tok.name)
                c = lower(c);
    }

    void skip_space()
    {
        while (i < s.size() && (token_class(s[i]) & kTokBlank))
            ++i;
    }

    // Reads the attributes up to '>' (consumed).
    void read_attributes()
    {
        tok.attrs.clear();
        tok.written_attrs = 0;
        tok.self_closed = false;
        // Each round reads one attribute or ends the tag. On return i is just past '>'.
        for (;;) {
            skip_space();
            if (i >= s.size())
                give_up();
            if (s[i] == '>') {
                ++i;
                return;
            }
            if (s[i] == '/') {
                // Only "/>" (the flag means nothing on the elements we build).
                if (i + 1 >= s.size() || s[i + 1] != '>')
                    give_up();
                i += 2;
                tok.self_closed = true;
                return;
            }
            ++tok.written_attrs;
            // Tested before adding, so an element may have exactly max_attributes different
            // attributes.
            if (tok.attrs.size() >= limits.max_attributes)
                give_up();
            const size_t name_at = i;
            bool upper = false;
            for (; i < s.size(); ++i) {
                const uint8_t cls = token_class(s[i]);
                if (!(cls & (kTokAlnum | kTokNameMark))) {
                    if (cls & (kTokBlank | kTokSlash | kTokGt | kTokEq))
                        break;
                    give_up();
                }
                upper = upper || (s[i] >= 'A' && s[i] <= 'Z');
            }
            // No name at all, as when '=' comes first.
            if (i == name_at)
                give_up();
            // Read in place; taken back when the name is repeated.
            Attribute& attr = tok.attrs.emplace_back();
            // Both references point into the entry just added and hold until the list next grows
            // or shrinks.
            std::string& name = attr.name;
            name.assign(s.data() + name_at, i - name_at);
            if (upper)
                for (char& c : name)
                    c = lower(c);
            // Blanks may stand on either side of '='. When no '=' follows, they only separate this
            // attribute from the next and its value stays empty.
            skip_space();
            std::string& value = attr.value;
            if (i < s.size() && s[i] == '=') {
                ++i;
                skip_space();
                if (i >= s.size() || s[i] == '>')
                    give_up();
                if (s[i] == '"' || s[i] == '\'') {
                    char q = s[i++];
                    // A quoted value is taken in pieces, each ending at a reference or at the
                    // closing quote. The other kind of quote, '<' and '>' are plain characters in
                    // it.
                    for (;;) {
                        size_t stop = i;
                        while (stop < s.size() && s[stop] != q && s[stop] != '&')
                            ++stop;
                        if (stop == s.size())
                            give_up();
                        value.append(s.data() + i, stop - i);
                        i = stop;
                        if (s[i] == q)
                            break;
                        attribute_reference(value);
                    }
                    ++i;   // a next attribute may follow without a blank
                } else {
                    // Only a blank or '>' ends an unquoted value. A '/' belongs to it, so
                    // "href=x/>" gives the value "x/" and the tag is not marked as self-closed.
                    while (i < s.size() && !is_token_space(s[i]) && s[i] != '>') {
                        char c = s[i];
                        if (c == '"' || c == '\'' || c == '<' || c == '`')
                            give_up();
                        if (c == '&') {
                            attribute_reference(value);
                            continue;
                        }
                        // The run of plain characters in one piece.
                        size_t end = i + 1;
                        // Also stops at quotes, '<', '`' and '&', so that the tests at the top of
                        // the loop see them.
                        while (end < s.size() && !(token_class(s[end]) & (kTokBlank | kTokGt | kTokValueStop)))
                            ++end;
                        value.append(s.data() + i, end - i);
                        i = end;
                    }
                }
            }
            // The first of repeated attributes wins.
            for (size_t k = 0; k + 1 < tok.attrs.size(); ++k)
                if (tok.attrs[k].name == name) {
                    // The references name and value end with the entry, so the loop must stop
                    // here.
                    tok.attrs.pop_back();
                    break;
                }
        }
    }

    // Inside attribute values a reference must be one we know, ended by ';'.
    void attribute_reference(std::string& out)
    {
        // An '&' before anything else, such as a blank or the closing quote, is copied as it
        // stands.
        if (i + 1 < s.size() && (is_alnum(s[i + 1]) || s[i + 1] == '#'))
            reference(out, true);
        else
            out += s[i++];
    }

    // The tag of the token's name (and its kind for the tally).
    Tag known()
    {
        const KnownTag* t = find_tag(tok.key, tok.name);
        if (!t)
            give_up();
        tok.scan_kind = t->scan_kind;
        return t->tag->tag;
    }

    void markup()
    {
        char c = s[i + 1];
        if (c == '!') {
            if (s.compare(i, 4, "<!--") == 0) {
                size_t from = i + 4;
                // A comment that ends right after its opening, with ">" or "->", has rules of its
                // own.
                if (s.compare(from, 1, ">") == 0 || s.compare(from, 2, "->") == 0)
                    give_up();
                size_t end = s.find("-->", from);
                // A "--!" can end a comment too when '>' follows, so its presence leaves the end
                // in doubt.
                if (end == std::string_view::npos || s.substr(from, end - from).find("--!") != std::string_view::npos)
                    give_up();
                comment();
                i = end + 3;
                return;
            }
            // The doctype is stepped over unread and is taken only before the html element has
            // been started; elsewhere it gives up.
            if (s.size() - i >= 9 && plat::iequals_ascii(s.substr(i, 9), "<!doctype") && mode == Mode::BeforeHtml) {
                size_t end = s.find('>', i);
                if (end == std::string_view::npos)
                    give_up();
                i = end + 1;
                return;
            }
            give_up();
        }
        if (c == '?')
            give_up();
        if (c == '/') {
            i += 2;
            if (i >= s.size() || !is_ascii_alpha(s[i]))
                give_up();
            read_name();
            // Blanks may follow the name of an end tag, but attributes or a '/' give up.
            skip_space();
            if (i >= s.size() || s[i] != '>')
                give_up();
            ++i;
            tok.tag = known();
            // The token is shared with start tags, so the attributes of an earlier one must go.
            tok.attrs.clear();
            if (tally)
                tally->end(tok.scan_kind);
            end_tag();
            return;
        }
        ++i;
        read_name();
        // Looked up before the attributes are read, so an unknown tag gives up at once.
        tok.tag = known();
        read_attributes();
        if (tally) {
            tally->start(tok.scan_kind, tok.written_attrs, tok.self_closed);
            // The scan reads a raw text element written "<script/>" as empty, and its text as markup.
            if ((tok.scan_kind & TagTally::kRawText) && tok.self_closed)
                tally->set_inexact();
        }
        start_tag();
    }

    // ---- hidden blocks ----------------------------------------------------------------------

    // The content of a hidden <div> just opened, up to its end tag, kept as markup when it is
    // plain: elements with attributes, text, nested divs. Comments, raw text (scripts, styles,
    // text areas), form controls and anything unusual leave the block to be built now, as the
    // page's machinery (scripts, sheets, values) looks for those in the whole page. The parser
    // goes on at the block's end tag.
    void keep_hidden_block(Element& el)
    {
        // Called when i is just past the div's '>'. All the scanning uses k, and each early return
        // leaves i and the tree as they were, so the block is then built like any other.
        std::string display = el.style_property("display");
        if (!plat::iequals_ascii(trim(display), "none"))
            return;
        auto content = std::make_unique<DeferredContent>();
        // Numbers start at 1, which leaves 0 in noted_in for a tag that has been noted in no
        // block.
        const size_t block = ++hidden_blocks;
        // Adds a value once. The search is linear, which suits short lists.
        auto note = [](std::vector<std::string>& list, std::string_view v) {
            if (std::find(list.begin(), list.end(), v) == list.end())
                list.emplace_back(v);
        };
        // The tag noted last: a block's rows repeat theirs.
        std::string last_tag;
        static const std::unordered_set<std::string_view> kRefused = { "script", "style", "textarea", "title", "xmp",
            "iframe", "noembed", "noframes", "noscript", "plaintext", "input", "select", "option", "button", "form",
            "link", "meta", "base", "object", "embed", "frameset", "frame", "template", "svg", "math", "html", "head",
            "body", "isindex" };
        std::string name;
        // Counts the divs open inside the block, without the hidden div itself.
        int depth = 0;
        size_t k = i;
        // The effects of a start tag on the block, the same whether it was read or remembered.
        auto take_tag = [&](std::string_view tag_name) {
            if (tag_name == "div")
                ++depth;
            if (tag_name != last_tag) {
                note(content->tags, tag_name);
                last_tag.assign(tag_name);
            }
        };
        while (true) {
            // The text ends before the block does, so the div has no end tag to stop at.
            size_t lt = s.find('<', k);
            if (lt == std::string_view::npos || lt + 1 >= s.size())
                return;
            // Only start tags are remembered: an end tag is not looked for among them.
            PlainTag* known = is_ascii_alpha(s[lt + 1]) ? remembered_tag(lt) : nullptr;
            if (known) {
                // A tag already noted in this block has nothing new for the lists. Its div still
                // counts for the depth each time, so that is done outside this test.
                if (known->noted_in != block) {
                    known->noted_in = block;
                    note(content->tags, known->name);
                    for (const auto& [list, value] : known->notes)
                        note((*content).*list, value);
                }
                depth += known->div ? 1 : 0;
                // The stored text runs to the tag's '>', so its length leads to the next character
                // to read.
                k = lt + known->text.size();
                continue;
            }
            char c = s[lt + 1];
            if (c == '!' || c == '?')
                return;
            bool closing = c == '/';
            size_t n = lt + (closing ? 2 : 1);
            if (n >= s.size() || !is_ascii_alpha(s[n])) {
                // "</" before anything but a letter is not an end tag in HTML, and the parser
                // decides what it is.
                if (closing)
                    return;
                k = lt + 1;   // a '<' that is text
                continue;
            }
            // The name as written when it is lower case already (it mostly is), else lowered.
            const size_t name_at = n;
            bool upper = false;
            while (n < s.size() && is_alnum(s[n])) {
                upper = upper || (s[n] >= 'A' && s[n] <= 'Z');
                ++n;
            }
            std::string_view name_v = s.substr(name_at, n - name_at);
            if (upper) {
                name.clear();
                for (char ch : name_v)
                    name += lower(ch);
                name_v = name;
            }
            // A name that goes on with another character, such as '-', is not plain.
            if (n >= s.size() || !(is_token_space(s[n]) || s[n] == '/' || s[n] == '>'))
                return;
            if (closing) {
                skip_to_tag_end(n);
                if (n == std::string_view::npos)
                    return;
                // For a block "a", a div holding "b", then "c", the inner div raises depth to 1.
                // Its end tag compares 1 and leaves 0; the next one compares 0 and ends the block.
                // The decrement happens only for div end tags.
                if (name_v == "div" && depth-- == 0) {
                    content->source = source;
                    // From just after the hidden div's start tag to just before its end tag, so
                    // neither of the two is part of the markup.
                    content->markup = s.substr(i, lt - i);
                    el.defer_content(std::move(content));
                    // The end tag is left for markup to read, which closes the div in the usual
                    // way.
                    i = lt;
                    return;
                }
                k = n;
                continue;
            }
            // The tags of a report's rows are seen a million times: they are known to be plain.
            const bool common = name_v == "td" || name_v == "tr" || name_v == "th" || name_v == "table" || name_v == "u";
            if (!common && kRefused.count(name_v))
                return;
            // The notes may be taken before the whole block is known to be plain: on an early
            // return the content is dropped along with them.
            take_tag(name_v);
            PlainTag seen;
            seen.name.assign(name_v);
            seen.div = name_v == "div";
            // Its notes go into this block's lists while the attributes are read below.
            seen.noted_in = block;
            // Attributes: name, optional value (quoted or not); values with references are left
            // to the parser.
            while (true) {
                while (n < s.size() && is_token_space(s[n]))
                    ++n;
                if (n >= s.size())
                    return;
                if (s[n] == '>') {
                    ++n;
                    break;
                }
                if (s[n] == '/') {
                    ++n;
                    continue;
                }
                // An attribute name is looser here than in read_attributes: whatever comes before
                // a blank, '/', '>' or '=' is taken.
                size_t a = n;
                while (n < s.size() && !is_token_space(s[n]) && s[n] != '/' && s[n] != '>' && s[n] != '=')
                    ++n;
                const std::string_view attr = s.substr(a, n - a);
                while (n < s.size() && is_token_space(s[n]))
                    ++n;
                std::string_view value;
                if (n < s.size() && s[n] == '=') {
                    ++n;
                    while (n < s.size() && is_token_space(s[n]))
                        ++n;
                    if (n >= s.size())
                        return;
                    if (s[n] == '"' || s[n] == '\'') {
                        size_t end = s.find(s[n], n + 1);
                        if (end == std::string_view::npos)
                            return;
                        value = s.substr(n + 1, end - n - 1);
                        n = end + 1;
                    } else {
                        size_t v = n;
                        while (n < s.size() && !is_token_space(s[n]) && s[n] != '>')
                            ++n;
                        value = s.substr(v, n - v);
                    }
                }
                // The notes hold values as written, and with a reference in it that would differ
                // from the value the element gets.
                if (value.find('&') != std::string_view::npos || value.find('<') != std::string_view::npos)
                    return;
                // A pointer to the member, so that the same choice can be stored with the tag and
                // used on another block's content. Other attributes are read over without a note.
                std::vector<std::string> DeferredContent::*list = plat::iequals_ascii(attr, "id") ? &DeferredContent::ids
                    : plat::iequals_ascii(attr, "name")                                        ? &DeferredContent::names
                    : plat::iequals_ascii(attr, "class")                                       ? &DeferredContent::classes
                                                                                               : nullptr;
                if (list) {
                    note((*content).*list, value);
                    seen.notes.emplace_back(list, std::string(value));
                }
            }
            // The text from '<' through '>', which is what remembered_tag compares.
            seen.text.assign(s.substr(lt, n - lt));
            remember_tag(std::move(seen));
            k = n;
        }
    }

    // The remembered plain tag whose text starts at s[lt], or null. A tag is looked up by its text
    // to the first '>' (one with a '>' in a quoted value is not found, and is read again).
    PlainTag* remembered_tag(size_t lt)
    {
        if (plain_tags.empty())
            return nullptr;
        // Searches from '<' to the next '>', as no tag is shorter than that.
        const void* gt = std::memchr(s.data() + lt, '>', s.size() - lt);
        if (!gt)
            return nullptr;
        const size_t size = size_t(static_cast<const char*>(gt) - s.data()) - lt + 1;
        // The lengths are compared first, so memcmp runs only on candidates of equal size. The
        // pointer returned holds until remember_tag next changes the list.
        for (PlainTag& t : plain_tags)
            if (t.text.size() == size && std::memcmp(t.text.data(), s.data() + lt, size) == 0)
                return &t;
        return nullptr;
    }

    void remember_tag(PlainTag tag)
    {
        if (plain_tags.size() < kPlainTagMemo) {
            plain_tags.push_back(std::move(tag));
            return;
        }
        // Once there are sixteen entries, the next new tag replaces entry 0, the one after it
        // entry 1, and so on round.
        plain_tags[next_plain_tag] = std::move(tag);
        next_plain_tag = (next_plain_tag + 1) % kPlainTagMemo;
    }

    // From inside an end tag to just past its '>', npos when there is none.
    void skip_to_tag_end(size_t& n) const
    {
        size_t gt = s.find('>', n);
        n = gt == std::string_view::npos ? gt : gt + 1;
    }

    // ---- tree -----------------------------------------------------------------------------

    Element& current() const { return *stack.back().el; }
    // Like current(), it needs a non-empty stack, so start_html must have run.
    Tag current_tag() const { return stack.back().tag; }

    // Writes the gathered text to its element. This must happen before a child is added there, or
    // the text would come after the child; insert calls it first for that reason.
    void flush()
    {
        if (text_parent && !pending.empty())
            text_parent->append_text(std::move(pending));
        // A moved string is left in an unspecified state, so it is emptied in either case.
        pending.clear();
        text_parent = nullptr;
    }

    void insert_text(std::string_view t)
    {
        if (t.empty())
            return;
        Element* at = &current();
        // Text for another element ends what was gathered for the last one.
        if (at != text_parent)
            flush();
        text_parent = at;
        pending += t;
    }

    // The token's attributes move into the element (they are not read again after it is made).
    Element& insert(Token& t)
    {
        flush();
        // The count starts with the root. The depth test runs before the push, so after it the
        // stack holds fewer than max_depth entries.
        if (++elements > limits.max_elements || int(stack.size()) + 1 >= limits.max_depth)
            give_up();
        // Tables nested past the limit are left to the full parser, which refuses them.
        if (t.tag == Tag::Table
            && std::count_if(stack.begin(), stack.end(), [](const Open& o) { return o.tag == Tag::Table; })
                >= limits.max_table_depth)
            give_up();
        Element& el = current().append_element(t.name);
        if (!t.attrs.empty()) {
            // Exactly as many as there are; the token keeps its room for the next tag's.
            std::vector<Attribute> attrs;
            attrs.reserve(t.attrs.size());
            for (Attribute& a : t.attrs)
                attrs.push_back(std::move(a));
            t.attrs.clear();
            el.set_parsed_attributes(std::move(attrs));
        }
        // Each element is pushed, even one without content; void_element takes it off again.
        stack.push_back({ &el, t.tag });
        return el;
    }

    Element& insert_implied(Tag tag, const char* name)
    {
        // A token of its own leaves tok alone. It still holds the tag that made this element
        // necessary, and that tag is handled afterwards.
        Token t;
        t.tag = tag;
        t.name = name;
        return insert(t);
    }

    bool in_formatting_list(const Element* el) const
    {
        // A null element is refused first, as it would match the marker of a cell.
        return el && std::find(formatting.begin(), formatting.end(), el) != formatting.end();
    }

    bool on_stack(const Element* el) const
    {
        return std::any_of(stack.begin(), stack.end(), [&](const Open& o) { return o.el == el; });
    }

    // Pops the current element. One still in the list of active formatting elements would be
    // re-opened later by the full rules.
    void pop()
    {
        if (in_formatting_list(stack.back().el))
            give_up();
        // Text already gathered for this element stays in pending and is still written to it by
        // the next flush.
        stack.pop_back();
    }

    void pop_until(Tag tag)
    {
        // The caller must have found the tag in scope; the loop has no other end.
        while (current_tag() != tag)
            pop();
        pop();
    }

    template <class Boundary>
    bool in_scope_of(Tag tag, Boundary boundary) const
    {
        // Goes from the current element outwards. The tag is tested before the boundary, so a
        // boundary can itself be looked for: in_table_scope(Table) finds the innermost table.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (it->tag == tag)
                return true;
            if (boundary(it->tag))
                return false;
        }
        return false;
    }
    bool in_scope(Tag tag) const
    {
        // A cell or a table hides what is open outside it: the end tag of a div inside a td cannot
        // close a div around the table.
        return in_scope_of(tag, [](Tag t) { return t == Tag::Html || t == Tag::Table || t == Tag::Td || t == Tag::Th; });
    }
    bool in_button_scope(Tag tag) const
    {
        return in_scope_of(tag, [](Tag t) {
            // The button is one more boundary, so a block inside a button leaves a paragraph
            // around the button open.
            return t == Tag::Html || t == Tag::Table || t == Tag::Td || t == Tag::Th || t == Tag::Button;
        });
    }
    bool in_list_item_scope(Tag tag) const
    {
        return in_scope_of(tag, [](Tag t) {
            // With lists as boundaries, the end tag of an li in an inner list does not reach the
            // li that holds the list.
            return t == Tag::Html || t == Tag::Table || t == Tag::Td || t == Tag::Th || t == Tag::Ol || t == Tag::Ul;
        });
    }
    bool in_table_scope(Tag tag) const
    {
        // Cells do not stop this search, so a cell, row or section of the innermost table is found
        // from inside a cell.
        return in_scope_of(tag, [](Tag t) { return t == Tag::Html || t == Tag::Table; });
    }

    void generate_implied_end_tags(std::optional<Tag> except = {})
    {
        // Pops open p, li, dd and dt from the top until another tag or the excepted one is
        // current. With an open p in an li and Li excepted, the p goes and the li stays.
        for (;;) {
            Tag t = current_tag();
            bool implied = t == Tag::P || t == Tag::Li || t == Tag::Dd || t == Tag::Dt;
            if (!implied || (except && t == *except))
                return;
            pop();
        }
    }

    void close_p()
    {
        generate_implied_end_tags(Tag::P);
        // Something else is still open inside the paragraph, for example a span.
        if (current_tag() != Tag::P)
            give_up();
        pop();
    }

    void close_p_if_open()
    {
        // Block elements close a paragraph they would otherwise sit in, as a p cannot hold them.
        if (in_button_scope(Tag::P))
            close_p();
    }

    // Formatting elements closed out of order would be re-opened before the next content.
    void check_formatting_open()
    {
        // The last entry is enough: when it is a marker or still on the stack, the HTML rules have
        // nothing to re-open.
        if (!formatting.empty() && formatting.back() && !on_stack(formatting.back()))
            give_up();
    }

    void clear_formatting_to_marker()
    {
        // Removes the entries of the innermost cell and its marker, which start_tag pushed when
        // the cell was opened.
        while (!formatting.empty()) {
            Element* e = formatting.back();
            formatting.pop_back();
            if (!e)
                return;
        }
    }

    void clear_to(std::initializer_list<Tag> stops)
    {
        // The callers list Html among the stops. It is at the bottom of the stack, so the loop
        // ends before the stack runs out.
        while (std::find(stops.begin(), stops.end(), current_tag()) == stops.end())
            pop();
    }

    void reset_mode()
    {
        // Finds the mode for what is left after a table has closed, from the top down. A table in
        // a cell finds the td and goes back to InCell; one in the body finds the body. Tags such
        // as div say nothing and are passed over.
        for (size_t k = stack.size(); k-- > 0;) {
            bool last = k == 0;
            switch (stack[k].tag) {
            case Tag::Td:
            case Tag::Th:
                if (!last) {
                    mode = Mode::InCell;
                    return;
                }
                break;
            case Tag::Tr: mode = Mode::InRow; return;
            case Tag::Tbody:
            case Tag::Thead:
            case Tag::Tfoot: mode = Mode::InTableBody; return;
            case Tag::Table: mode = Mode::InTable; return;
            case Tag::Body: mode = Mode::InBody; return;
            case Tag::Head:
            case Tag::Caption:
            case Tag::Colgroup: give_up();
            case Tag::Html:
                mode = head ? Mode::AfterHead : Mode::BeforeHead;
                return;
            default: break;
            }
            if (last) {
                mode = Mode::InBody;
                return;
            }
        }
        give_up();
    }

    // Comments leave no node in the tree. Text before and after one is written separately, because
    // flush ends what was gathered.
    void comment()
    {
        switch (mode) {
        case Mode::BeforeHtml: return;   // a node of the document itself
        case Mode::AfterBody:
        case Mode::AfterAfterBody: give_up();
        default: flush(); return;        // the comment ends the text before it
        }
    }

    void start_html()
    {
        // The document has its root already, so nothing is made here; the root only goes on the
        // stack. start_tag has set the attributes of a written html tag before this.
        stack.push_back({ &doc.root(), Tag::Html });
        mode = Mode::BeforeHead;
    }

    static size_t leading_space(std::string_view t)
    {
        size_t n = 0;
        while (n < t.size() && is_token_space(t[n]))
            ++n;
        return n;
    }

    void characters(std::string_view t)
    {
        // Each round either takes all of the text or drops its blanks, changes the mode and looks
        // at the rest again.
        while (!t.empty()) {
            size_t blanks = leading_space(t);
            switch (mode) {
            case Mode::BeforeHtml:
                t.remove_prefix(blanks);
                if (!t.empty())
                    start_html();
                continue;
            case Mode::BeforeHead:
                t.remove_prefix(blanks);
                // Blanks before the head are dropped, and the first other character makes the head
                // that was not written.
                if (!t.empty()) {
                    head = &insert_implied(Tag::Head, "head");
                    mode = Mode::InHead;
                }
                continue;
            case Mode::InHead:
            case Mode::AfterHead:
                // With " Hi" in the head, the blank goes into the head and 'H' closes it. The next
                // round makes the body, and "Hi" is inserted in the one after.
                insert_text(t.substr(0, blanks));
                t.remove_prefix(blanks);
                if (t.empty())
                    return;
                if (mode == Mode::InHead) {
                    pop();
                    mode = Mode::AfterHead;
                } else {
                    insert_implied(Tag::Body, "body");
                    mode = Mode::InBody;
                }
                continue;
            case Mode::InBody:
            case Mode::InCell:
                check_formatting_open();
                insert_text(t);
                return;
            case Mode::InTable:
            case Mode::InTableBody:
            case Mode::InRow:
                // Text other than blanks in a table would be moved in front of it.
                if (blanks != t.size())
                    give_up();
                insert_text(t);
                return;
            case Mode::AfterBody:
            case Mode::AfterAfterBody:
                // The end tag of the body pops nothing, so blanks after it still go into the
                // element that is current. Other text returns to the body mode.
                if (blanks == t.size()) {
                    check_formatting_open();
                    insert_text(t);
                    return;
                }
                mode = Mode::InBody;
                continue;
            }
        }
    }

    // Style and script: the text up to the matching end tag, taken as it is; a title's text with
    // its references read.
    void raw_text()
    {
        Element& el = insert(tok);
        // insert moves the token's attributes away but leaves its name, which is still needed
        // here.
        std::string close = "</" + tok.name;
        size_t from = i;
        for (;;) {
            size_t at = from;
            for (;; ++at) {
                at = s.find("</", at);
                if (at == std::string_view::npos)
                    give_up();
                // The case of the end tag does not matter, so "</SCRIPT" ends a script too.
                if (s.size() - at >= close.size() && plat::iequals_ascii(s.substr(at, close.size()), close))
                    break;
            }
            size_t k = at + close.size();
            // Only '>' straight after the name is taken as the end. A blank or '/' there gives up,
            // and in "</scripts>" the match is part of the text, so the search goes on.
            if (k < s.size() && s[k] == '>') {
                // The scan reads the end tag as one, as here.
                if (tally)
                    tally->end(tok.scan_kind);
                std::string body(s.substr(i, at - i));
                // Inside "<!--" a script follows special rules about where it ends.
                if (tok.tag == Tag::Script && body.find("<!--") != std::string::npos)
                    give_up();
                if (tok.tag == Tag::Title && body.find('&') != std::string::npos) {
                    body.clear();
                    // reference reads at i in the whole text, so i moves through the title itself
                    // instead of a copy of it.
                    while (i < at) {
                        size_t amp = std::min(s.find('&', i), at);
                        body.append(s.data() + i, amp - i);
                        i = amp;
                        if (i < at)
                            reference(body);
                    }
                    // A reference ran past the end tag, because its ';' was only found beyond it.
                    if (i != at)
                        give_up();
                }
                if (!body.empty())
                    el.append_text(std::move(body));
                i = k + 1;
                break;
            }
            if (k < s.size() && (is_token_space(s[k]) || s[k] == '/'))
                give_up();
            // The scan takes the first "</name" for the end of the text, and what follows as markup.
            if (tally)
                tally->set_inexact();
            from = at + 2;
        }
        if (stack.back().el != &el)
            give_up();
        stack.pop_back();
    }

    // insert pushes the element and it is popped at once, so what follows becomes its sibling.
    void void_element() { insert(tok), stack.pop_back(); }

    // Start tags allowed in <head> (and handled the same way from <body>).
    bool head_element()
    {
        switch (tok.tag) {
        case Tag::Meta:
        case Tag::Link:
        case Tag::Base: void_element(); return true;
        case Tag::Style:
        case Tag::Script:
        case Tag::Title: raw_text(); return true;
        // Tells the caller that the token is still to be handled.
        default: return false;
        }
    }

    void start_tag()
    {
        // A "continue" handles the same token again in the mode just set. For a page that begins
        // with a p tag the loop starts html, makes the head, closes it, makes the body, and only
        // then body_start inserts the p.
        for (;;) {
            switch (mode) {
            case Mode::BeforeHtml:
                if (tok.tag == Tag::Html) {
                    // The root exists already, so the attributes are copied onto it instead of
                    // making an element.
                    for (const auto& a : tok.attrs)
                        doc.root().set_attr(a.name, a.value);
                    start_html();
                    return;
                }
                start_html();
                continue;
            case Mode::BeforeHead:
                if (tok.tag == Tag::Html)
                    give_up();
                if (tok.tag == Tag::Head) {
                    head = &insert(tok);
                    mode = Mode::InHead;
                    return;
                }
                head = &insert_implied(Tag::Head, "head");
                mode = Mode::InHead;
                continue;
            case Mode::InHead:
                if (tok.tag == Tag::Html || tok.tag == Tag::Head)
                    give_up();
                if (head_element())
                    return;
                // Any other tag ends the head, whose end tag may be missing.
                pop();
                mode = Mode::AfterHead;
                continue;
            case Mode::AfterHead:
                if (tok.tag == Tag::Html || tok.tag == Tag::Head)
                    give_up();
                if (tok.tag == Tag::Body) {
                    insert(tok);
                    mode = Mode::InBody;
                    return;
                }
                if (tok.tag == Tag::Meta || tok.tag == Tag::Link || tok.tag == Tag::Base || tok.tag == Tag::Style
                    || tok.tag == Tag::Script || tok.tag == Tag::Title) {
                    // Put back into the head.
                    flush();
                    // The head is on the stack just for this one element, so that insert adds it
                    // there.
                    stack.push_back({ head, Tag::Head });
                    head_element();
                    stack.pop_back();
                    return;
                }
                insert_implied(Tag::Body, "body");
                mode = Mode::InBody;
                continue;
            case Mode::InBody: body_start(); return;
            case Mode::InTable: table_start(); return;
            case Mode::InTableBody:
                if (tok.tag == Tag::Tr) {
                    clear_to({ Tag::Tbody, Tag::Thead, Tag::Tfoot, Tag::Html });
                    insert(tok);
                    mode = Mode::InRow;
                    return;
                }
                if (tok.tag == Tag::Td || tok.tag == Tag::Th) {
                    clear_to({ Tag::Tbody, Tag::Thead, Tag::Tfoot, Tag::Html });
                    // A cell straight in a section gets the row it lacks, and the next round
                    // inserts it into that row.
                    insert_implied(Tag::Tr, "tr");
                    mode = Mode::InRow;
                    continue;
                }
                if (is_section(tok.tag) || tok.tag == Tag::Caption || tok.tag == Tag::Col || tok.tag == Tag::Colgroup) {
                    // Closes the open section first. InTable then opens a new one, or gives up for
                    // a caption or columns.
                    leave_section();
                    continue;
                }
                table_start();
                return;
            case Mode::InRow:
                if (tok.tag == Tag::Td || tok.tag == Tag::Th) {
                    clear_to({ Tag::Tr, Tag::Html });
                    insert(tok);
                    mode = Mode::InCell;
                    // The marker keeps formatting elements outside the cell apart from those
                    // opened in it; close_cell removes it.
                    formatting.push_back(nullptr);
                    return;
                }
                if (is_section(tok.tag) || tok.tag == Tag::Tr || tok.tag == Tag::Caption || tok.tag == Tag::Col
                    || tok.tag == Tag::Colgroup) {
                    // A new tr ends the row that is open, and InTableBody then takes the tag.
                    leave_row();
                    continue;
                }
                table_start();
                return;
            case Mode::InCell:
                if (is_section(tok.tag) || tok.tag == Tag::Tr || tok.tag == Tag::Td || tok.tag == Tag::Th
                    || tok.tag == Tag::Caption || tok.tag == Tag::Col || tok.tag == Tag::Colgroup) {
                    if (!in_table_scope(Tag::Td) && !in_table_scope(Tag::Th))
                        give_up();
                    // A td tag while a td is open ends that cell first; the next round sees it in
                    // InRow and inserts it beside the other.
                    close_cell();
                    continue;
                }
                body_start();
                return;
            case Mode::AfterBody:
            case Mode::AfterAfterBody:
                // The body is still on the stack, so content after its end tag goes on in it.
                mode = Mode::InBody;
                continue;
            }
        }
    }

    void leave_section()
    {
        // The section must belong to the innermost table, or clear_to would pop the wrong
        // elements.
        if (!in_table_scope(Tag::Tbody) && !in_table_scope(Tag::Thead) && !in_table_scope(Tag::Tfoot))
            give_up();
        clear_to({ Tag::Tbody, Tag::Thead, Tag::Tfoot, Tag::Html });
        pop();
        mode = Mode::InTable;
    }

    void leave_row()
    {
        if (!in_table_scope(Tag::Tr))
            give_up();
        // Whatever is still open above the row goes first, then the row itself.
        clear_to({ Tag::Tr, Tag::Html });
        pop();
        mode = Mode::InTableBody;
    }

    void close_cell()
    {
        generate_implied_end_tags();
        // Formatting elements end with their cell.
        while (current_tag() != Tag::Td && current_tag() != Tag::Th)
            stack.pop_back();
        // Uses pop_back and not pop(), which would give up on a b still open in the cell. The list
        // is cleared to the cell's marker right after, so the list and the stack agree again.
        stack.pop_back();
        clear_formatting_to_marker();
        mode = Mode::InRow;
    }

    void table_start()
    {
        // Also reached from the section and row modes with tags they do not take themselves, so a
        // script there lands in the current section or row.
        switch (tok.tag) {
        case Tag::Tbody:
        case Tag::Thead:
        case Tag::Tfoot:
            clear_to({ Tag::Table, Tag::Html });
            insert(tok);
            mode = Mode::InTableBody;
            return;
        case Tag::Tr:
        case Tag::Td:
        case Tag::Th:
            clear_to({ Tag::Table, Tag::Html });
            // Supplies the section that was not written. For a td straight in a table, start_tag
            // then adds the row as well and inserts the cell.
            insert_implied(Tag::Tbody, "tbody");
            mode = Mode::InTableBody;
            start_tag();
            return;
        case Tag::Style:
        case Tag::Script: raw_text(); return;
        case Tag::Input: {
            const std::string* type = tok.attr("type");
            // Only a hidden input may stay where it stands in a table.
            if (!type || !plat::iequals_ascii(*type, "hidden"))
                give_up();
            void_element();
            return;
        }
        default: give_up();   // moved in front of the table, or a caption or columns
        }
    }

    void body_start()
    {
        // Handles start tags in the body and, as cell content follows the same rules, in a cell.
        Tag t = tok.tag;
        switch (t) {
        case Tag::Meta:
        case Tag::Link:
        case Tag::Base:
        case Tag::Style:
        case Tag::Script:
        case Tag::Title: head_element(); return;
        case Tag::Div:
        case Tag::Center:
        case Tag::P:
        case Tag::Ul:
        case Tag::Ol:
        case Tag::Dl:
        case Tag::Blockquote: {
            close_p_if_open();
            Element& el = insert(tok);
            // Comes after insert, as it reads the element's style and stores the content on it. If
            // the block is refused, its children are built from the tokens that follow.
            if (tok.tag == Tag::Div && limits.keep_hidden_blocks)
                keep_hidden_block(el);
            return;
        }
        case Tag::H1:
        case Tag::H2:
        case Tag::H3:
        case Tag::H4:
        case Tag::H5:
        case Tag::H6:
            close_p_if_open();
            // HTML closes a heading when another opens directly inside it, which is not done here.
            if (is_heading(current_tag()))
                give_up();
            insert(tok);
            return;
        case Tag::Form:
            // HTML ignores a form inside an open form, and its fields then belong to the outer
            // one.
            if (form)
                give_up();
            close_p_if_open();
            form = &insert(tok);
            return;
        case Tag::Li:
        case Tag::Dd:
        case Tag::Dt:
            // The old item goes before the paragraph test, since closing it may already have
            // closed a p inside it.
            close_list_item(t);
            close_p_if_open();
            insert(tok);
            return;
        case Tag::Hr:
            close_p_if_open();
            void_element();
            return;
        case Tag::Br:
        case Tag::Img:
        case Tag::Input:
            check_formatting_open();
            void_element();
            return;
        case Tag::Button:
            // In HTML a button opened inside another ends the first.
            if (in_scope(Tag::Button))
                give_up();
            [[fallthrough]];
        case Tag::Span:
        case Tag::Label:
        case Tag::Sup:
        case Tag::Sub:
            check_formatting_open();
            insert(tok);
            return;
        case Tag::Table:
            // Whether an open <p> closes depends on the document's quirks mode.
            if (in_button_scope(Tag::P))
                give_up();
            insert(tok);
            mode = Mode::InTable;
            return;
        default: break;
        }
        if (!is_formatting(t))
            give_up();
        // Counts the entries of this name back to the marker of the current cell, so formatting
        // outside the cell has no part in it.
        int same = 0;
        for (auto it = formatting.rbegin(); it != formatting.rend() && *it; ++it)
            if ((*it)->is(tok.name))
                ++same;
        // A second open link, or a third element of a kind, takes the full rules.
        if ((t == Tag::A && same > 0) || same >= 2)
            give_up();
        check_formatting_open();
        // The element goes on the stack and into the list, and its end tag must take it off both.
        formatting.push_back(&insert(tok));
    }

    void close_list_item(Tag t)
    {
        // Looks outwards for an item that the new one ends. In an inner list the ul is met first
        // and stops the search, so the li around that list stays open. Formatting elements, div
        // and p do not stop it.
        for (size_t k = stack.size(); k-- > 0;) {
            Tag node = stack[k].tag;
            // An li ends only an li, while dd and dt end each other.
            bool match = t == Tag::Li ? node == Tag::Li : (node == Tag::Dd || node == Tag::Dt);
            if (match) {
                generate_implied_end_tags(node);
                // Something other than an open paragraph or item is still on top of the old item.
                if (current_tag() != node)
                    give_up();
                pop();
                return;
            }
            if (is_special(node) && node != Tag::Div && node != Tag::P)
                return;
        }
    }

    void end_tag()
    {
        // As in start_tag, "continue" looks at the same token again after a change of mode.
        for (;;) {
            Tag t = tok.tag;
            switch (mode) {
            case Mode::BeforeHtml:
                // These four end tags bring the missing elements into being; HTML ignores the
                // others here.
                if (t != Tag::Head && t != Tag::Body && t != Tag::Html && t != Tag::Br)
                    give_up();
                start_html();
                continue;
            case Mode::BeforeHead:
                if (t != Tag::Head && t != Tag::Body && t != Tag::Html && t != Tag::Br)
                    give_up();
                head = &insert_implied(Tag::Head, "head");
                mode = Mode::InHead;
                continue;
            case Mode::InHead:
                if (t == Tag::Head) {
                    pop();
                    mode = Mode::AfterHead;
                    return;
                }
                if (t != Tag::Body && t != Tag::Html && t != Tag::Br)
                    give_up();
                pop();
                mode = Mode::AfterHead;
                continue;
            case Mode::AfterHead:
                if (t != Tag::Body && t != Tag::Html && t != Tag::Br)
                    give_up();
                insert_implied(Tag::Body, "body");
                mode = Mode::InBody;
                continue;
            case Mode::InBody:
                if (body_end())
                    continue;
                return;
            case Mode::InTable:
                table_end();
                return;
            case Mode::InTableBody:
                if (is_section(t)) {
                    if (!in_table_scope(t))
                        give_up();
                    clear_to({ Tag::Tbody, Tag::Thead, Tag::Tfoot, Tag::Html });
                    pop();
                    mode = Mode::InTable;
                    return;
                }
                if (t == Tag::Table) {
                    // The end of the table ends the section that is open, and InTable then closes
                    // the table itself.
                    leave_section();
                    continue;
                }
                if (t == Tag::Body || t == Tag::Caption || t == Tag::Col || t == Tag::Colgroup || t == Tag::Html
                    || t == Tag::Td || t == Tag::Th || t == Tag::Tr)
                    return;   // ignored
                table_end();
                return;
            case Mode::InRow:
                if (t == Tag::Tr) {
                    leave_row();
                    return;
                }
                if (t == Tag::Table) {
                    // With a row open, the table's end tag takes three rounds: the row closes,
                    // then the section, then table_end pops the table.
                    leave_row();
                    continue;
                }
                if (is_section(t)) {
                    if (!in_table_scope(t))
                        give_up();
                    leave_row();
                    continue;
                }
                if (t == Tag::Body || t == Tag::Caption || t == Tag::Col || t == Tag::Colgroup || t == Tag::Html
                    || t == Tag::Td || t == Tag::Th)
                    return;   // ignored
                table_end();
                return;
            case Mode::InCell:
                if (t == Tag::Td || t == Tag::Th) {
                    // Also refuses the end tag of a th when the open cell is a td.
                    if (!in_table_scope(t))
                        give_up();
                    close_cell();
                    return;
                }
                if (t == Tag::Table || is_section(t) || t == Tag::Tr) {
                    if (!in_table_scope(t))
                        give_up();
                    // Closes the cell first, and the row, section or table follows in the next
                    // rounds.
                    close_cell();
                    continue;
                }
                if (t == Tag::Body || t == Tag::Caption || t == Tag::Col || t == Tag::Colgroup || t == Tag::Html)
                    give_up();
                if (body_end())
                    continue;
                return;
            case Mode::AfterBody:
                if (t == Tag::Html) {
                    mode = Mode::AfterAfterBody;
                    return;
                }
                // Any other end tag resumes the body, where it is judged as if the body had not
                // ended.
                mode = Mode::InBody;
                continue;
            case Mode::AfterAfterBody:
                mode = Mode::InBody;
                continue;
            }
        }
    }

    void table_end()
    {
        Tag t = tok.tag;
        if (t == Tag::Table) {
            if (!in_table_scope(Tag::Table))
                give_up();
            // Goes through pop(), so a formatting element still open in between would give up.
            pop_until(Tag::Table);
            reset_mode();
            return;
        }
        if (t == Tag::Body || t == Tag::Caption || t == Tag::Col || t == Tag::Colgroup || t == Tag::Html
            || t == Tag::Tbody || t == Tag::Td || t == Tag::Tfoot || t == Tag::Th || t == Tag::Thead || t == Tag::Tr)
            return;   // ignored
        give_up();
    }

    // Returns true when the token is to be seen again in the new mode.
    bool body_end()
    {
        Tag t = tok.tag;
        switch (t) {
        case Tag::Body:
        case Tag::Html:
            if (!in_scope(Tag::Body))
                give_up();
            // The body stays on the stack, as later content may still belong to it.
            mode = Mode::AfterBody;
            // The end of html is seen again in AfterBody, which takes it.
            return t == Tag::Html;
        case Tag::Div:
        case Tag::Center:
        case Tag::Ul:
        case Tag::Ol:
        case Tag::Dl:
        case Tag::Blockquote:
        case Tag::Button:
            // The order counts: first the element must be in scope, then open paragraphs and items
            // inside it are closed, and only then must it be the current one. A span left open
            // inside fails the last test.
            if (!in_scope(t))
                give_up();
            generate_implied_end_tags();
            if (current_tag() != t)
                give_up();
            pop();
            return false;
        case Tag::Form: {
            Element* node = form;
            // Cleared before the tests, so that a new form may be opened after this one.
            form = nullptr;
            if (!node || !on_stack(node) || !in_scope(Tag::Form))
                give_up();
            generate_implied_end_tags();
            // Compares the element and not just its tag, so the form that was remembered is the
            // one that closes.
            if (&current() != node)
                give_up();
            pop();
            return false;
        }
        case Tag::P:
            // HTML makes an empty paragraph for an end tag without an open p.
            if (!in_button_scope(Tag::P))
                give_up();
            close_p();
            return false;
        case Tag::Li:
        case Tag::Dd:
        case Tag::Dt:
            // An li is searched for only as far as the nearest list, a dd or dt as far as the
            // nearest table or cell.
            if (t == Tag::Li ? !in_list_item_scope(t) : !in_scope(t))
                give_up();
            generate_implied_end_tags(t);
            if (current_tag() != t)
                give_up();
            pop();
            return false;
        case Tag::H1:
        case Tag::H2:
        case Tag::H3:
        case Tag::H4:
        case Tag::H5:
        case Tag::H6: {
            // Any heading end tag closes the open heading.
            bool open = false;
            for (Tag h : { Tag::H1, Tag::H2, Tag::H3, Tag::H4, Tag::H5, Tag::H6 })
                open = open || in_scope(h);
            if (!open)
                give_up();
            generate_implied_end_tags();
            // One of the headings is known to be in scope, so the loop meets it.
            while (!is_heading(current_tag()))
                pop();
            pop();
            return false;
        }
        case Tag::Span:
        case Tag::Label:
        case Tag::Sup:
        case Tag::Sub:
            // No implied end tags here: whatever is open inside makes the builder give up.
            if (current_tag() != t)
                give_up();
            pop();
            return false;
        default: break;
        }
        if (!is_formatting(t))
            give_up();
        // Closing the innermost open formatting element of the kind, when it is the current one.
        Element* last = nullptr;
        // Stops at the marker, so an end tag in a cell cannot close formatting opened outside it.
        for (auto it = formatting.rbegin(); it != formatting.rend() && *it; ++it)
            if ((*it)->is(tok.name)) {
                last = *it;
                break;
            }
        // An end tag out of order, with another element still open inside, takes the full rules.
        if (!last || last != &current())
            give_up();
        // Taken out of the list as well as off the stack, or later checks would see it as closed
        // out of order.
        formatting.erase(std::find(formatting.begin(), formatting.end(), last));
        stack.pop_back();
        return false;
    }

    void finish()
    {
        // Even an empty page gets its html, head and body. Elements still open at the end need no
        // closing, as they are in the tree already.
        for (;;) {
            switch (mode) {
            case Mode::BeforeHtml: start_html(); continue;
            case Mode::BeforeHead:
                head = &insert_implied(Tag::Head, "head");
                mode = Mode::InHead;
                continue;
            case Mode::InHead:
                pop();
                mode = Mode::AfterHead;
                continue;
            case Mode::AfterHead:
                insert_implied(Tag::Body, "body");
                mode = Mode::InBody;
                continue;
            default: return;
            }
        }
    }
};

} // namespace

// Lets a caller make the check once and pass the result on as known_plain.
bool plain_text(std::string_view text)
{
    return plain_characters(text);
}

// Null means that the page needs the full parser, not that it is bad. known_plain skips the
// character check, so it may be set only when plain_text held for this text.
std::shared_ptr<Document> quick_parse(std::string_view text, const LoadLimits& limits,
    std::shared_ptr<const std::string> source, TagTally* tally, bool known_plain)
{
    if (!known_plain && !plain_characters(text))
        return nullptr;
    // Line ends as the parser reads them: CR LF and CR alone become LF.
    if (size_t cr = text.find('\r'); cr != std::string_view::npos) {
        auto normalized = std::make_shared<std::string>();
        normalized->reserve(text.size());
        size_t from = 0;
        for (; cr != std::string_view::npos; cr = text.find('\r', from)) {
            normalized->append(text.data() + from, cr - from);
            // For "a", CR LF, "b", CR, "c" the first CR is dropped, as the LF after it is copied
            // with the next piece; the second, standing alone, becomes an LF.
            if (cr + 1 >= text.size() || text[cr + 1] != '\n')
                *normalized += '\n';
            from = cr + 1;
        }
        normalized->append(text.data() + from, text.size() - from);
        // The view is set before the pointer is moved away. Moving a shared_ptr leaves the string
        // where it is, so the view stays valid.
        text = *normalized;
        source = std::move(normalized);
        // The scan reads the text as it is, carriage returns included.
        if (tally)
            tally->set_inexact();
    } else if (limits.keep_hidden_blocks && (!source || source->data() != text.data() || source->size() != text.size())) {
        // Markup kept for later needs an owner that outlives this call, and it must hold exactly
        // this text. When the given source does not, a copy is made and the builder reads that
        // one.
        source = std::make_shared<const std::string>(text);
        text = *source;
    }
    auto doc = std::make_shared<Document>();
    try {
        Builder(text, std::move(source), limits, *doc, tally).run();
    } catch (const GiveUp&) {
        // The half-built document goes with the shared_ptr. The tally keeps what it counted up to
        // this point.
        return nullptr;
    }
    return doc;
}

} // namespace html
