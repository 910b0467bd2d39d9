#pragma once
// Which character set a page is in, and its text as UTF-8. The program writes its pages in GBK
// without saying so; only the left menus declare "gb2312" (GBK under the web's rules). Our own
// static pages may be UTF-8 when they declare it.
#include <string>
#include <string_view>

namespace html {

enum class Charset { Gbk, Utf8, Utf16Le, Utf16Be, Windows1252 };

const char* charset_name(Charset cs);

// Maps a charset label (case-insensitive, blanks trimmed) as the web platform does; false for a
// label we do not know.
bool charset_from_label(std::string_view label, Charset& out);

// The page's character set: a byte-order mark, else a <meta> declaration among the first 4096
// bytes, else GBK.
Charset detect_charset(std::string_view bytes);

// Decodes to well-formed UTF-8 (a byte-order mark is dropped). Bytes that do not decode become
// U+FFFD; never fails.
std::string decode_to_utf8(std::string_view bytes, Charset cs);

// The value of `charset=` inside a Content-Type value ("text/html; charset=gb2312"), or empty.
std::string charset_from_content_type(std::string_view content);

} // namespace html
