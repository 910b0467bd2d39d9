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
    // Attributes of one element.
    size_t max_attributes { 128 };
    // Elements of the whole page, counting those the parser adds.
    size_t max_elements { 100000 };
};

struct LoadResult {
    std::shared_ptr<Document> document;   // null on failure
    std::string error;                    // why it failed; empty on success
    explicit operator bool() const { return document != nullptr; }
};

// Plain markup (what our page writers produce) is built by a quick tree builder that gives up on
// anything else; the full parser builds the same tree, slower.
enum class Parser { Any, FullOnly };

// Parses bytes in whatever charset they declare (GBK when they declare none). The document's
// location and base folder are left empty.
LoadResult load_page(std::string_view bytes, const LoadLimits& limits = {}, Parser parser = Parser::Any);

// Reads and parses a file; relative addresses in it resolve against its folder. Names are found
// case-insensitively, as on the file system the pages were written for.
LoadResult load_page_file(const std::string& path, const LoadLimits& limits = {});

} // namespace html
