#pragma once
// Turns page bytes into a Document: charset, conditional comments, HTML parsing (gumbo, the
// parser litehtml uses, tolerant of upper-case tags, unquoted values, "<a .../>", stray end tags
// and the like), and limits on everything hostile bytes could inflate.
#include "html/document.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace html {

struct LoadLimits {
    // A list page of every question is about 250 KB.
    size_t max_bytes { 4u << 20 };
    // Elements nested deeper than this reject the page (the pages nest about 12 deep).
    int max_depth { 256 };
    // Tables nested in tables deeper than this reject the page: the layout engine lays a table's
    // cells out three times over (for their narrowest and widest and then their real widths), so
    // what lies in the innermost table is laid out 3^depth times (our pages nest tables 4 deep).
    int max_table_depth { 8 };
    // Attributes of one element.
    size_t max_attributes { 128 };
    // Elements of the whole page, counting those the parser adds.
    size_t max_elements { 100000 };
    // Hidden blocks (a <div> whose style says display:none) of plain content keep it as markup
    // until it is needed (see DeferredContent). Our own pages only.
    bool keep_hidden_blocks { false };
};

// What kind of failure a load met, for the words a learner is shown.
enum class LoadFailure { None, Missing, Unreadable, TooLarge, TooComplex, Unparsable, NotAPage };

struct LoadResult {
    std::shared_ptr<Document> document;   // null on failure
    std::string error;                    // why it failed, in detail (for the log); empty on success
    LoadFailure failure { LoadFailure::None };
    explicit operator bool() const { return document != nullptr; }
};

// What a learner is told of a failure, in Chinese.
std::string failure_text(LoadFailure failure);

// Plain markup (what our page writers produce) is built by a quick tree builder that gives up on
// anything else; the full parser builds the same tree, slower.
enum class Parser { Any, FullOnly };

// Parses bytes in whatever charset they declare (GBK when they declare none). The document's
// location and base folder are left empty.
LoadResult load_page(std::string_view bytes, const LoadLimits& limits = {}, Parser parser = Parser::Any);

// Pages this program writes itself are not hostile, and a learner's years of history make them as
// large as they make them: a file noted here loads without the size and element limits while it
// is still the file that was written (the same file, size and change time). Every other file,
// in the page folder or not, keeps the limits.
void note_own_page(const std::string& path);
// The same with the page's text as it was written (UTF-8), when the file's bytes decode back to
// exactly that text: the next load of the file, while it is still the file that was written,
// takes the text instead of reading and decoding the file (the text goes with that load).
// `plain`: the writer found plain_text (quick_parse.h) to hold for the text, which is then not
// looked at for it again.
void note_own_page(const std::string& path, std::shared_ptr<std::string> utf8_text, bool plain = false);

// Parses the markup (UTF-8) of a kept block's content with the limits of our own pages: a document
// whose body holds one <div> with that content. Null when it cannot be parsed.
std::shared_ptr<Document> parse_fragment(std::string_view markup);

// Reads and parses a file; relative addresses in it resolve against its folder. Names are found
// case-insensitively, as on the file system the pages were written for.
LoadResult load_page_file(const std::string& path, const LoadLimits& limits = {});

} // namespace html
