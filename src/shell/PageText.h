#pragma once
// Text that goes into generated pages and into page locations. Catalogue text is data, never
// markup: everything written into a page is escaped, except the requirement text's "<BR>" and
// "<br>", which are line breaks on purpose.
#include <string>
#include <string_view>

// &, <, >, " and ' as entities, so text can stand in element content and quoted attributes.
std::string HtmlEscape(std::string_view text);
// A requirement text for a page cell: escaped, with every "<BR>" and "<br>" kept as a line break.
std::string RequirementToHtml(std::string_view text);
// A requirement text as plain text: every "<BR>", then every "<br>", becomes CR LF.
std::string RequirementToText(std::string_view text);
// A file path as a "file://" address, percent-encoding every byte that is not an unreserved
// character or '/', so folders with blanks, '%' or Chinese names survive the round trip.
std::string FileUrl(std::string_view path);
// The page folder file of that name as it exists on disk (names written for a case-insensitive
// file system, such as "TestPlay.htm", resolve to the file there); the plain path when none does.
std::string StaticPagePath(std::string_view name);
// The row-selection script of the list pages: a click on a row of the table marks it (and, when
// writesSeq is set, writes its index into the "seq" box; the header row is index 0).
std::string RowSelectionScript(std::string_view tableId, bool writesSeq);
