#pragma once
// Lines of tagged text, as the catalogue and the state files hold them: GBK bytes, tags written
// "<name:value>". The byte-wise search is safe on GBK because '<', ':' and '>' are never the second
// byte of a double-byte character.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CTagLine {
public:
    // Lines of a file as a text-mode read of at most 1022 bytes gave them: CR LF counts as one
    // byte, a longer line is cut and its rest read as a line of its own. Line ends and stray
    // trailing CRs are dropped.
    static std::vector<std::string> SplitLines(std::string_view bytes);

    explicit CTagLine(std::string_view line) : m_line(line) { }

    // Where "<name:" starts (searching from `from`), or npos.
    size_t Position(std::string_view name, size_t from = 0) const;
    // The value of a tag: from after its ':' to the first '>' after the tag's start; empty when
    // that '>' is missing. nullopt when the tag is missing.
    std::optional<std::string_view> Value(std::string_view name, size_t from = 0) const;
    // Like Value, but up to the last '>' of the whole line.
    std::optional<std::string_view> ValueToLastClose(std::string_view name) const;
    // A tag found by "<name" alone, its value starting `skip` bytes after the '<' (clamped to the
    // line) and running to the first '>' after the tag's start.
    std::optional<std::string_view> ValueAfterPrefix(std::string_view prefix, size_t skip) const;

    // A whole number read like atoi (blanks, sign, digits), saturating at the 32-bit limits.
    static int ToInt(std::string_view text);
    // White space removed at both ends.
    static std::string_view Trim(std::string_view text);

private:
    std::string_view m_line;
};
