/*
 * Turns catalogue text, file paths and table ids into strings for pages. Both requirement
 * converters run through one splitter, which hands over each piece with a flag for a following
 * break. The page version escapes the piece and writes the break tag itself, so no other markup
 * gets through; the plain version copies the piece unescaped.
 */
#include "shell/PageText.h"

#include "core/Globals.h"
#include "platform/base/files.h"

#include <algorithm>

std::string HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}

namespace {

// Splits at every "<BR>" and "<br>" (the two spellings the catalogue uses), handing each piece and
// whether a break follows it to `emit`.
template <class Emit>
void SplitAtBreaks(std::string_view text, Emit emit)
{
    size_t at = 0;
    // The bound is inclusive so that text ending in a break still emits a last, empty piece: one
    // letter and a break make size 5, and the second round starts at 5. Empty text likewise emits
    // one empty piece.
    while (at <= text.size()) {
        size_t upper = text.find("<BR>", at);
        size_t lower = text.find("<br>", at);
        // npos is the largest value, so min gives the earlier break, or npos when neither spelling
        // is left.
        size_t next = std::min(upper, lower);
        if (next == std::string_view::npos) {
            emit(text.substr(at), false);
            return;
        }
        emit(text.substr(at, next - at), true);
        at = next + 4;
    }
}

} // namespace

std::string RequirementToHtml(std::string_view text)
{
    std::string out;
    SplitAtBreaks(text, [&](std::string_view piece, bool brk) {
        out += HtmlEscape(piece);
        if (brk)
            out += "<BR>";
    });
    return out;
}

std::string RequirementToText(std::string_view text)
{
    std::string out;
    SplitAtBreaks(text, [&](std::string_view piece, bool brk) {
        out += piece;
        if (brk)
            out += "\r\n";
    });
    return out;
}

std::string FileUrl(std::string_view path)
{
    static const char* kHex = "0123456789ABCDEF";
    std::string out = "file://";
    // Bytes are taken as unsigned so that the shift below stays within 0 to 15 above 127 too; a
    // blank, 0x20, becomes %20.
    for (unsigned char c : plat::to_slashes(path)) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string StaticPagePath(std::string_view name)
{
    std::string path = Globals::PageFilePath(name);
    if (auto found = plat::resolve_path(path))
        return *found;
    return path;
}

std::string RowSelectionScript(std::string_view tableId, bool writesSeq)
{
    // The script looks the table up as it runs, so it must come after the table in the page.
    std::string s = "<script language=\"javascript\" type=\"text/javascript\">";
    s += "var rows=document[\"getElementById\"](\"";
    s += tableId;
    s += "\").rows;";
    s += "var seq=document[\"getElementById\"](\"seq\");";
    s += "var selectIndex=-1;";
    s += "for(var i=0;i<rows.length;i++) {";
    s += "var row=rows[i];";
    s += "row.onclick=function(){";
    s += "this.className=\"bgSelect\";";
    s += "if(selectIndex!=-1)rows[selectIndex].className=\"bgOut\";";
    // selectIndex changes only after the old row has been unmarked through it.
    s += writesSeq ? "selectIndex=this.rowIndex; seq.value=selectIndex;};" : "selectIndex=this.rowIndex;};";
    s += "} ";
    s += "</script>";
    return s;
}
