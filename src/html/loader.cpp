#include "html/loader.h"

#include "html/charset.h"
#include "html/conditional_comments.h"
#include "html/quick_parse.h"
#include "html/strings.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"
#include "platform/base/heap.h"

#include <gumbo.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace html {

namespace {

// The HTML parser's running time grows with the product of nesting depth and page size, and
// unclosed formatting elements are re-opened after every block, so a few hundred bytes can make
// it build millions of nodes. A cheap tag scan bounds both before the parser runs; the exact
// limits are checked again on the tree it builds.
struct Prescan {
    std::string error;
};


// What the scan asks of a character: a blank, '/', '>' or '='.
enum : uint8_t { kScanBlank = 1, kScanSlash = 2, kScanGt = 4, kScanEq = 8 };
struct ScanClasses {
    uint8_t of[256] {};
    constexpr ScanClasses()
    {
        for (unsigned char c : { ' ', '\t', '\n', '\r', '\f' })
            of[c] = kScanBlank;
        of[uint8_t('/')] = kScanSlash;
        of[uint8_t('>')] = kScanGt;
        of[uint8_t('=')] = kScanEq;
    }
};
constexpr ScanClasses kScanClasses;
inline uint8_t scan_class(char c) { return kScanClasses.of[static_cast<unsigned char>(c)]; }

Prescan prescan(std::string_view s, const LoadLimits& limits)
{
    Prescan r;
    TagTally tally(limits);
    size_t i = 0;
    std::string lowered;   // a name written with capitals
    while (i < s.size()) {
        size_t lt = s.find('<', i);
        if (lt == std::string_view::npos || lt + 1 >= s.size())
            break;
        char c = s[lt + 1];
        if (c == '!' && s.compare(lt, 4, "<!--") == 0) {
            size_t end = s.find("-->", lt + 4);
            i = end == std::string_view::npos ? s.size() : end + 3;
            continue;
        }
        if (c == '!' || c == '?') {
            size_t end = s.find('>', lt + 2);
            i = end == std::string_view::npos ? s.size() : end + 1;
            continue;
        }
        bool closing = c == '/';
        size_t k = lt + (closing ? 2 : 1);
        if (k >= s.size() || !is_ascii_alpha(s[k])) {
            i = lt + 1;
            continue;
        }
        // The name, and its first eight bytes lowered as one number.
        const size_t name_at = k;
        bool upper = false;
        uint64_t key = 0;
        for (; k < s.size() && !(scan_class(s[k]) & (kScanBlank | kScanSlash | kScanGt)); ++k) {
            char ch = s[k];
            if (ch >= 'A' && ch <= 'Z') {
                upper = true;
                ch = char(ch + 32);
            }
            if (k - name_at < 8)
                key |= uint64_t(static_cast<unsigned char>(ch)) << (8 * (k - name_at));
        }
        std::string_view name = s.substr(name_at, k - name_at);
        if (upper) {
            lowered.assign(name);
            for (char& ch : lowered)
                ch = char(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
            name = lowered;
        }

        // Attributes, the way the tokenizer splits them.
        size_t attrs = 0;
        bool self_closed = false;
        while (k < s.size() && s[k] != '>') {
            if (scan_class(s[k]) & kScanBlank) {
                ++k;
                continue;
            }
            if (s[k] == '/') {
                self_closed = k + 1 < s.size() && s[k + 1] == '>';
                ++k;
                continue;
            }
            self_closed = false;
            ++attrs;
            ++k;   // the first character belongs to the name even when it is '='
            while (k < s.size() && !scan_class(s[k]))
                ++k;
            while (k < s.size() && (scan_class(s[k]) & kScanBlank))
                ++k;
            if (k < s.size() && s[k] == '=') {
                ++k;
                while (k < s.size() && (scan_class(s[k]) & kScanBlank))
                    ++k;
                if (k < s.size() && (s[k] == '"' || s[k] == '\'')) {
                    char q = s[k++];
                    size_t end = s.find(q, k);
                    k = end == std::string_view::npos ? s.size() : end + 1;
                } else {
                    while (k < s.size() && !(scan_class(s[k]) & (kScanBlank | kScanGt)))
                        ++k;
                }
            }
        }
        i = k < s.size() ? k + 1 : s.size();
        const uint8_t kind = TagTally::kind_of(key, name);
        if (closing) {
            tally.end(kind);
            continue;
        }
        if (!tally.start(kind, attrs, self_closed)) {
            r.error = tally.error();
            return r;
        }
        if ((kind & TagTally::kRawText) && !self_closed) {
            size_t end = find_ci(s, "</" + std::string(name), i);
            // Its end tag is read next and closes it.
            i = end == std::string_view::npos ? s.size() : end;
        }
    }
    return r;
}

std::string tag_name_of(const GumboElement& el)
{
    if (el.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(el.tag);
    GumboStringPiece piece = el.original_tag;
    gumbo_tag_from_original_text(&piece);
    return plat::ascii_lower(std::string_view(piece.data ? piece.data : "", piece.data ? piece.length : 0));
}

// Copies gumbo's tree into ours without recursion, enforcing the exact limits.
std::string convert(const GumboNode* groot, Document& doc, const LoadLimits& limits)
{
    Element& root = doc.root();
    const GumboElement& ghtml = groot->v.element;
    for (unsigned a = 0; a < ghtml.attributes.length; ++a) {
        auto* at = static_cast<const GumboAttribute*>(ghtml.attributes.data[a]);
        root.set_attr(at->name, at->value);
    }
    struct Frame {
        const GumboNode* node;
        Element* el;
        unsigned next;
        int depth;
        int tables;   // tables open around the node's content, itself included
    };
    std::vector<Frame> stack;
    stack.push_back({ groot, &root, 0, 1, 0 });
    size_t elements = 1;
    while (!stack.empty()) {
        Frame& f = stack.back();
        const GumboVector& kids = f.node->v.element.children;
        if (f.next >= kids.length) {
            stack.pop_back();
            continue;
        }
        const GumboNode* child = static_cast<const GumboNode*>(kids.data[f.next++]);
        switch (child->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            f.el->append_text(child->v.text.text ? child->v.text.text : "");
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            const GumboElement& ge = child->v.element;
            if (f.depth + 1 > limits.max_depth)
                return "elements nest deeper than " + std::to_string(limits.max_depth);
            const int tables = f.tables + (ge.tag == GUMBO_TAG_TABLE ? 1 : 0);
            if (tables > limits.max_table_depth)
                return "tables nest deeper than " + std::to_string(limits.max_table_depth);
            if (ge.attributes.length > limits.max_attributes)
                return "an element has more than " + std::to_string(limits.max_attributes) + " attributes";
            if (++elements > limits.max_elements)
                return "the page has more than " + std::to_string(limits.max_elements) + " elements";
            Element& el = f.el->append_element(tag_name_of(ge));
            for (unsigned a = 0; a < ge.attributes.length; ++a) {
                auto* at = static_cast<const GumboAttribute*>(ge.attributes.data[a]);
                el.set_attr(at->name, at->value);
            }
            int depth = f.depth + 1;
            stack.push_back({ child, &el, 0, depth, tables });   // invalidates f
            break;
        }
        default:
            break;   // comments and the doctype carry nothing for us
        }
    }
    return {};
}

// Line ends as the parser reads them (CR LF and a CR alone become LF), done here in place once,
// so that no tree builder copies the page again for it.
void normalize_line_ends(std::string& s)
{
    size_t cr = s.find('\r');
    if (cr == std::string::npos)
        return;
    // The text between line ends moves down a run at a time.
    size_t out = cr;
    size_t i = cr;
    const size_t n = s.size();
    while (i < n) {
        // s[i] is a CR: it goes when an LF follows, else it becomes one.
        if (i + 1 < n && s[i + 1] == '\n') {
            ++i;
        } else {
            s[out++] = '\n';
            ++i;
        }
        const void* next = i < n ? std::memchr(s.data() + i, '\r', n - i) : nullptr;
        size_t end = next ? size_t(static_cast<const char*>(next) - s.data()) : n;
        if (end > i) {
            std::memmove(s.data() + out, s.data() + i, end - i);
            out += end - i;
        }
        i = end;
    }
    s.resize(out);
}

bool may_hold_conditional_comments(std::string_view s)
{
    for (size_t i = s.find('['); i != std::string_view::npos && i + 2 < s.size(); i = s.find('[', i + 1))
        if ((s[i + 1] | 0x20) == 'i' && (s[i + 2] | 0x20) == 'f')
            return true;
    return false;
}

// A regular file of at least kMinBytes and at most `limit` bytes, mapped for reading; empty (false)
// otherwise, or when it cannot be mapped. What a page of years of history is read through.
class MappedFile {
public:
    static constexpr size_t kMinBytes = 1u << 20;

    MappedFile(const std::string& path, size_t limit)
    {
        if (path.empty())
            return;
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= off_t(kMinBytes)
            && uint64_t(st.st_size) <= limit) {
            void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (p != MAP_FAILED) {
                m_data = static_cast<const char*>(p);
                m_size = size_t(st.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile()
    {
        if (m_data)
            ::munmap(const_cast<char*>(m_data), m_size);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    explicit operator bool() const { return m_data != nullptr; }
    std::string_view bytes() const { return { m_data, m_size }; }

private:
    const char* m_data { nullptr };
    size_t m_size { 0 };
};

// Files the program wrote, as they were when written.
struct OwnPage {
    dev_t device { 0 };
    ino_t inode { 0 };
    off_t size { 0 };
    int64_t changed_ns { 0 };
    bool operator==(const OwnPage&) const = default;
};

std::mutex g_own_pages_mutex;
std::unordered_map<std::string, OwnPage> g_own_pages;
// The text of an own page as it was written, until its first load takes it.
struct OwnText {
    OwnPage stamp;
    std::shared_ptr<std::string> text;
    bool plain { false };
};
std::unordered_map<std::string, OwnText> g_own_texts;

std::optional<OwnPage> stamp_of(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return OwnPage { st.st_dev, st.st_ino, st.st_size, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec };
}

bool is_own_page(const std::string& path)
{
    auto stamp = stamp_of(path);
    std::lock_guard lock(g_own_pages_mutex);
    auto it = g_own_pages.find(path);
    return stamp && it != g_own_pages.end() && it->second == *stamp;
}

// The first bytes of a file (where its charset is declared), or nullopt.
std::optional<std::string> read_head(const std::string& path, size_t n)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string out(n, '\0');
    ssize_t got = -1;
    do
        got = ::pread(fd, out.data(), n, 0);
    while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got < 0)
        return std::nullopt;
    out.resize(size_t(got));
    return out;
}

// The written text of an own page that is still the file that was written, taken out; or null.
std::shared_ptr<std::string> take_own_text(const std::string& path, bool& plain)
{
    plain = false;
    auto stamp = stamp_of(path);
    std::lock_guard lock(g_own_pages_mutex);
    auto it = g_own_texts.find(path);
    if (it == g_own_texts.end())
        return nullptr;
    std::shared_ptr<std::string> text = std::move(it->second.text);
    bool same = stamp && it->second.stamp == *stamp;
    plain = same && it->second.plain;
    g_own_texts.erase(it);
    return same ? text : nullptr;
}

// The limits of a page this program wrote: no size or element limit (a quarter of the address
// space keeps the scan's sums from overflowing); depth and attributes as for any page, which our
// writers stay far below.
LoadLimits own_page_limits(const LoadLimits& limits)
{
    LoadLimits own = limits;
    own.max_bytes = std::numeric_limits<size_t>::max() / 16;
    own.max_elements = std::numeric_limits<size_t>::max() / 16;
    own.keep_hidden_blocks = true;
    return own;
}

LoadResult failed(std::string error, LoadFailure failure)
{
    LoadResult r;
    r.error = std::move(error);
    r.failure = failure;
    return r;
}

// The full HTML parser, for what the quick tree builder gives up on.
LoadResult full_parse(const std::string& text, const LoadLimits& limits)
{
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;   // we never read the parse errors
    GumboOutput* out = gumbo_parse_with_options(&options, text.data(), text.size());
    if (!out || !out->root || out->root->type != GUMBO_NODE_ELEMENT) {
        if (out)
            gumbo_destroy_output(&options, out);
        return failed("the page could not be parsed", LoadFailure::Unparsable);
    }
    auto doc = std::make_shared<Document>();
    std::string error = convert(out->root, *doc, limits);
    gumbo_destroy_output(&options, out);
    if (!error.empty())
        return failed(error, LoadFailure::TooComplex);
    LoadResult r;
    r.document = std::move(doc);
    return r;
}

} // namespace

std::string failure_text(LoadFailure failure)
{
    switch (failure) {
    case LoadFailure::None: return {};
    case LoadFailure::Missing: return "找不到该网页文件。";
    case LoadFailure::Unreadable: return "无法读取该网页文件。";
    case LoadFailure::TooLarge: return "该网页文件太大，为安全起见不予显示。";
    case LoadFailure::TooComplex: return "该网页的结构过于复杂，为安全起见不予显示。";
    case LoadFailure::Unparsable: return "该网页的内容无法识别。";
    case LoadFailure::NotAPage: return "这不是本程序能够显示的网页地址。";
    }
    return {};
}

void note_own_page(const std::string& path)
{
    note_own_page(path, nullptr);
}

void note_own_page(const std::string& path, std::shared_ptr<std::string> utf8_text, bool plain)
{
    std::optional<std::string> found = plat::resolve_path(plat::to_slashes(path));
    if (!found)
        return;
    auto stamp = stamp_of(*found);
    std::lock_guard lock(g_own_pages_mutex);
    g_own_texts.erase(*found);
    if (stamp) {
        g_own_pages[*found] = *stamp;
        if (utf8_text)
            g_own_texts[*found] = { *stamp, std::move(utf8_text), plain };
    } else {
        g_own_pages.erase(*found);
    }
}

namespace {

// The page as UTF-8 with the parser's line ends and conditional comments resolved.
std::shared_ptr<const std::string> page_text(std::string decoded)
{
    normalize_line_ends(decoded);
    // A page without the marker of a conditional comment ("[if", any case) is not copied again.
    if (may_hold_conditional_comments(decoded))
        decoded = resolve_conditional_comments(decoded);
    return std::make_shared<const std::string>(std::move(decoded));
}

LoadResult parse_text(std::shared_ptr<const std::string> text, Charset cs, const LoadLimits& limits, Parser parser,
    bool known_plain = false)
{
    // The scan bounds what the full parser may build; a foreign page past its bounds is refused
    // whichever builder would build it. The quick builder keeps the exact limits itself and counts
    // the tags it reads as the scan does, so a foreign page it builds is scanned only when it
    // holds a tag the two would read differently. Our own pages (no size or element limit) are
    // scanned only for the full parser.
    const bool own = limits.keep_hidden_blocks;
    LoadResult r;
    if (parser == Parser::Any) {
        TagTally tally(limits);
        // Hidden blocks kept as markup point into the text, which they keep.
        if (auto quick = quick_parse(*text, limits, text, own ? nullptr : &tally, known_plain)) {
            if (!own) {
                std::string error = tally.exact() ? tally.error() : prescan(*text, limits).error;
                if (!error.empty())
                    return failed(error, LoadFailure::TooComplex);
            }
            quick->charset = charset_name(cs);
            r.document = std::move(quick);
            return r;
        }
    }
    Prescan scan = prescan(*text, limits);
    if (!scan.error.empty())
        return failed(scan.error, LoadFailure::TooComplex);
    r = full_parse(*text, limits);
    if (r.document)
        r.document->charset = charset_name(cs);
    return r;
}

} // namespace

LoadResult load_page(std::string_view bytes, const LoadLimits& limits, Parser parser)
{
    if (bytes.size() > limits.max_bytes)
        return failed("the page is larger than " + std::to_string(limits.max_bytes) + " bytes", LoadFailure::TooLarge);
    Charset cs = detect_charset(bytes);
    return parse_text(page_text(decode_to_utf8(bytes, cs)), cs, limits, parser);
}

std::shared_ptr<Document> parse_fragment(std::string_view markup)
{
    LoadLimits limits = own_page_limits({});
    limits.keep_hidden_blocks = false;
    std::string text = "<div>";
    text.append(markup);
    text += "</div>";
    if (auto quick = quick_parse(text, limits))
        return quick;
    return full_parse(text, limits).document;
}

LoadResult load_page_file(const std::string& path, const LoadLimits& foreign_limits)
{
    plat::prepare_heap_for_large_work();
    std::optional<std::string> found = plat::resolve_path(plat::to_slashes(path));
    if (!found || !plat::file_exists(*found))
        return failed("no such page: " + path, LoadFailure::Missing);
    const bool own = is_own_page(*found);
    const LoadLimits limits = own ? own_page_limits(foreign_limits) : foreign_limits;
    std::error_code ec;
    auto size = std::filesystem::file_size(*found, ec);
    if (ec)
        return failed("cannot read " + path + ": " + ec.message(), LoadFailure::Unreadable);
    if (size > limits.max_bytes)
        return failed("the page is larger than " + std::to_string(limits.max_bytes) + " bytes", LoadFailure::TooLarge);
    Charset cs = Charset::Gbk;
    std::shared_ptr<const std::string> text;
    // A large page of our own is read where the file system keeps it, without a copy of its bytes
    // (only our own: a mapped file that someone else cuts short under us would end the program).
    bool plain = false;
    std::shared_ptr<std::string> written = own ? take_own_text(*found, plain) : nullptr;
    std::optional<std::string> head = written ? read_head(*found, 4096) : std::nullopt;
    const bool as_written = head && detect_charset(*head) == Charset::Gbk;
    if (as_written) {
        // The text as it was written, which the file's bytes decode to: no need to read them. Its
        // characters stay plain through the line ends; conditional comments may leave others first.
        plain = plain && !may_hold_conditional_comments(*written);
        text = page_text(std::move(*written));
    } else if (MappedFile mapped(own ? *found : std::string(), limits.max_bytes); mapped) {
        cs = detect_charset(mapped.bytes());
        text = page_text(decode_to_utf8(mapped.bytes(), cs));
    } else {
        std::optional<std::string> bytes = plat::read_file(*found, limits.max_bytes);
        if (!bytes)
            return failed("cannot read " + path, LoadFailure::Unreadable);
        // The file's bytes go once they are decoded: a page of years of history is tens of megabytes.
        cs = detect_charset(*bytes);
        text = page_text(decode_to_utf8(*bytes, cs));
    }
    LoadResult r = parse_text(std::move(text), cs, limits, Parser::Any, as_written && plain);
    if (r.document) {
        r.document->location = *found;
        r.document->base_folder = std::filesystem::path(*found).parent_path().string();
    }
    return r;
}

} // namespace html
