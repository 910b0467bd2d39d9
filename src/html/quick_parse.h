#pragma once
// A quick tree builder for the plain markup our own page writers produce (the lists, the help and
// test pages): tables, cells, spans, links, pictures, inputs, style and script blocks, comments,
// implied <head>, <body> and <tbody>. It builds the tree the full HTML parser would build, and
// gives up (returns null) as soon as it meets anything whose outcome needs more of the parsing
// rules than it knows: foster-parented table text, misnested formatting elements, uncommon
// character references, unknown or rare tags, malformed tags, limits reached. The caller then
// parses the page with the full parser.
#include "html/document.h"
#include "html/loader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace html {

// What the loader's scan of a foreign page's tags counts before the full parser runs (see prescan
// in loader.cpp), a tag at a time from the tags as written: the attributes of each element, every
// start tag with the formatting elements the parser may re-open after it, and the depth of
// elements that pile up. The quick builder counts the tags it reads the same way, so that a page
// it builds needs no scan of its own.
class TagTally {
public:
    // What a tag name says to the count.
    enum Kind : uint8_t {
        kVoid = 1,           // never has content
        kClosesItself = 2,   // closed by the parser when a sibling starts; never piles up
        kFormatting = 4,     // re-opened by the parser after blocks
        kRawText = 8,        // its content is text up to its end tag
    };
    // The first eight bytes of a name, zero-padded, as one number (the key of kind_of).
    static uint64_t key(std::string_view name)
    {
        uint64_t k = 0;
        for (size_t i = 0; i < name.size() && i < 8; ++i)
            k |= uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
        return k;
    }
    // The kind of a lower-case tag name whose key is `key`.
    static uint8_t kind_of(uint64_t key, std::string_view name);

    explicit TagTally(const LoadLimits& limits);
    // A start tag with `attributes` attributes, written "/>" or not. False once the page is past a
    // bound (error() says which); the tags after that one change nothing.
    bool start(uint8_t kind, size_t attributes, bool self_closed);
    void end(uint8_t kind);
    const std::string& error() const { return m_error; }

    // Set by a counter that met a tag it cannot count as the scan would: the scan has to run.
    void set_inexact() { m_exact = false; }
    bool exact() const { return m_exact; }

private:
    size_t m_depth_limit;
    size_t m_node_budget;
    size_t m_max_attributes;
    int m_max_depth;
    size_t m_depth { 0 };
    size_t m_formatting { 0 };
    size_t m_nodes { 0 };
    std::string m_error;
    bool m_exact { true };
};

// `text` is the page as UTF-8, conditional comments already resolved. Hidden blocks kept as markup
// (limits.keep_hidden_blocks) point into `source` when `text` is that string, and into a copy of
// the text otherwise.
// With a `tally`, the tags read are counted into it as the loader's scan counts them (it is left
// inexact when the page holds a tag the scan would read otherwise).
// `known_plain`: plain_text(text) is known to hold, and is not looked at again.
std::shared_ptr<Document> quick_parse(std::string_view text, const LoadLimits& limits,
    std::shared_ptr<const std::string> source = nullptr, TagTally* tally = nullptr, bool known_plain = false);

// True when the text has none of what the quick builder leaves to the full parser among its
// characters: NUL and other controls, non-characters, a byte-order mark at its start, malformed
// UTF-8. Of a text cut into pieces of whole characters, it holds when it holds for every piece.
bool plain_text(std::string_view text);

} // namespace html
