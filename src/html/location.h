#pragma once
// Page addresses. The program navigates to plain paths built with backslashes, to "file://" URLs
// made by gluing "file://" before such a path (so the folder may hold blanks or Chinese
// characters, escaped or not), and to "about:blank". Pages refer to their pictures and style sheets
// relative to their own folder.
#include <optional>
#include <string>
#include <string_view>

namespace html {

bool is_about_blank(std::string_view location);

// The file path a location names: backslashes become '/', "file://" (and "file://localhost") is
// dropped, %XX escapes are decoded. nullopt for about:blank and for other schemes (http: and so on).
std::optional<std::string> location_to_path(std::string_view location);

// An address inside a page resolved against the page's folder: a relative reference ("img/a.png",
// "../css/b.css"), an absolute path or a file: URL. The query and fragment are dropped, "." and ".."
// are folded. nullopt for other schemes, javascript:, empty references, and relative ones when
// there is no folder.
std::optional<std::string> resolve_reference(std::string_view base_folder, std::string_view href);

} // namespace html
