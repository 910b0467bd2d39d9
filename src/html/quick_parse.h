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

#include <memory>
#include <string_view>

namespace html {

// `text` is the page as UTF-8, conditional comments already resolved. Hidden blocks kept as markup
// (limits.keep_hidden_blocks) point into `source` when `text` is that string, and into a copy of
// the text otherwise.
std::shared_ptr<Document> quick_parse(std::string_view text, const LoadLimits& limits,
    std::shared_ptr<const std::string> source = nullptr);

} // namespace html
