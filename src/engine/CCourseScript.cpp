/*
 * Reads a course from the "Course" section of a profile text and turns its numbered keys into a
 * list of frames. The constructor parses the text once, and the getters then look values up in
 * that profile, falling back to a default. ReadFrames builds on the getters and on the stateless
 * parsers for points, colours and hint lines. It stores the focus text of a frame unparsed;
 * ParseFocusItems turns such text into rectangles and point lists.
 */
#include "engine/CCourseScript.h"

#include "engine/ScriptText.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr std::string_view kSection = "Course";

std::string Key(const char* pattern, int n)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

std::string Key(const char* pattern, int n, int m)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n, m);
    return buf;
}

} // namespace

CCourseScript::CCourseScript(std::string_view gbkText)
{
    // Text over the limit is dropped whole, not cut, which leaves the profile empty, so lookups
    // give their defaults.
    if (gbkText.size() > kMaxFileBytes)
        return;
    // A UTF-8 byte order mark would otherwise become part of the first line.
    if (gbkText.starts_with("\xEF\xBB\xBF"))
        gbkText.remove_prefix(3);
    m_profile = plat::Profile::parse(gbkText);
}

CCourseScript CCourseScript::Load(const std::string& path)
{
    auto bytes = plat::read_file(path, kMaxFileBytes);
    // A file that can't be read is treated like an empty one, so the caller sees a script without
    // frames, not an error.
    return CCourseScript(bytes ? std::string_view(*bytes) : std::string_view());
}

std::string CCourseScript::GetString(std::string_view key, std::string_view def) const
{
    auto value = m_profile.get(kSection, key);
    if (!value)
        return std::string(def);
    std::string gbk = plat::utf8_to_gbk(*value);
    // The limit counts GBK bytes, not the UTF-8 bytes of the stored value: 200 Chinese characters
    // take 400 bytes in GBK but usually 600 in UTF-8. One byte of kValueBuffer is kept back, and
    // the default is returned without this limit.
    if (gbk.size() < kValueBuffer)
        return *value;
    gbk.resize(plat::gbk_cut(gbk, kValueBuffer - 1));
    return plat::gbk_to_utf8(gbk);
}

int CCourseScript::GetInt(std::string_view key, int def) const
{
    return m_profile.get_int(kSection, key, def);
}

std::vector<CCourseFrame> CCourseScript::ReadFrames(const std::function<bool(const std::string&)>& HasPicture,
    CCourseFrame* pStopped) const
{
    std::vector<CCourseFrame> frames;
    // Frames are numbered from 1 without gaps: the first one lacking a usable background ends the
    // list, even if later numbers exist. pStopped then receives that frame, with its number and
    // picture name.
    for (int n = 1; n <= kMaxFrames; ++n) {
        CCourseFrame frame;
        frame.m_nFrame = n;
        frame.m_strBkPicture = GetString(Key("backG_%d", n));
        // An empty HasPicture is tested before it is called, since calling an empty std::function
        // throws. Without a checker no frame is accepted.
        if (frame.m_strBkPicture.empty() || !HasPicture || !HasPicture(frame.m_strBkPicture)) {
            if (pStopped)
                *pStopped = std::move(frame);
            return frames;
        }
        std::string pos = GetString(Key("BGPos_%d", n));
        if (!pos.empty())
            frame.m_ptBk = ParseScriptPoint(pos);
        std::string overlay = GetString(Key("ViceG_%d", n));
        if (!overlay.empty()) {
            frame.m_strOverlayPicture = overlay;
            std::string vpos = GetString(Key("VGPos_%d", n));
            if (!vpos.empty())
                frame.m_ptOverlay = ParseScriptPoint(vpos);
        }
        frame.m_strFocus = GetString(Key("focus_%d", n));
        std::string boxText = GetString(Key("TISHI_%d", n)); // the fields below point into it
        auto box = SplitCommas(boxText);
        int* fields[] = { &frame.m_nX, &frame.m_nY, &frame.m_nWidth, &frame.m_nHeight };
        // Fields that are not given keep the frame's defaults: "10,20" sets only the position.
        for (size_t i = 0; i < 4 && i < box.size(); ++i)
            *fields[i] = ScriptAtoi(box[i]);
        frame.m_nTrans = GetInt(Key("TISHI_%d_TRANS", n), 0);
        // A negative count becomes 0 and a large one stops at kMaxHintLines. A counted line whose
        // key is absent still adds an entry, with colour 0 and empty text, so later lines keep
        // their index.
        int count = std::clamp(GetInt(Key("TISHI_%d_LC", n), 0), 0, kMaxHintLines);
        for (int m = 1; m <= count; ++m) {
            std::string value = GetString(Key("TISHI_%d_LINE_%d", n, m));
            frame.m_arrLines.push_back({ ParseScriptColor(value), ParseHintText(value) });
        }
        frames.push_back(std::move(frame));
    }
    // Reached only when all kMaxFrames frames were read, so a default frame tells the caller that
    // no frame stopped the reading.
    if (pStopped)
        *pStopped = CCourseFrame {};
    return frames;
}

plat::Point ParseScriptPoint(std::string_view value)
{
    auto fields = SplitCommas(value);
    // A missing second field counts as 0, so "12" gives (12, 0). Reading fields[0] relies on
    // SplitCommas returning at least one field.
    return { ScriptAtoi(fields[0]), fields.size() > 1 ? ScriptAtoi(fields[1]) : 0 };
}

namespace {

// The colour inside "(r,g,b)", given the text between the parentheses.
plat::ColorRef ColorOfFields(std::string_view inside)
{
    auto fields = SplitCommas(inside);
    int c[3] = { 0, 0, 0 };
    for (size_t i = 0; i < 3 && i < fields.size(); ++i)
        c[i] = ScriptAtoi(fields[i]);
    // Each part keeps only its low 8 bits, so 300 becomes 44. Parts not given stay 0.
    return plat::rgb(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]));
}

} // namespace

plat::ColorRef ParseScriptColor(std::string_view value)
{
    if (value.empty() || value.front() != '(')
        return 0;
    size_t close = value.find(')');
    // The length is close - 1 because the text starts after the parenthesis: in "(1,2,3)" close is
    // 6 and 5 characters are taken. Without a closing parenthesis the rest of the value is used.
    return ColorOfFields(value.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

std::string ParseHintText(std::string_view value)
{
    size_t close = value.find(')');
    if (close == std::string_view::npos)
        return std::string(value);
    // The text starts after the first comma behind the parenthesis, so "(255,0,0),Stop, then go"
    // gives "Stop, then go" with its own comma kept.
    size_t comma = value.find(',', close);
    if (comma == std::string_view::npos)
        return {};
    return std::string(value.substr(comma + 1));
}

std::vector<CFocusItem> ParseFocusItems(std::string_view text)
{
    std::vector<CFocusItem> items;
    size_t pos = 0;
    while (true) {
        size_t open = text.find('<', pos);
        if (open == std::string_view::npos)
            break;
        size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos)
            break; // an item that never ends is not an item
        // Moved on before the checks below, so that each continue resumes behind this item instead
        // of finding it again.
        pos = close + 1;
        std::string_view item = text.substr(open + 1, close - open - 1);
        // "(r,g,b),k,v1,...,vk"
        if (item.empty() || item.front() != '(')
            continue;
        size_t paren = item.find(')');
        if (paren == std::string_view::npos)
            continue;
        CFocusItem out;
        out.m_crColor = ColorOfFields(item.substr(1, paren - 1));
        std::string_view rest = item.substr(paren + 1);
        if (rest.empty() || rest.front() != ',')
            continue;
        auto fields = SplitCommas(rest.substr(1));
        int k = ScriptAtoi(fields[0]);
        if (k < 1)
            continue;
        // k is only a claim: with k = 6 and three values given, three are read.
        size_t present = std::min<size_t>(size_t(k), fields.size() - 1);
        std::vector<int> values;
        values.reserve(present);
        for (size_t i = 0; i < present; ++i)
            values.push_back(ScriptAtoi(fields[i + 1]));
        // Exactly 4 means a rectangle and needs all its values. Any other count is read as x,y
        // pairs: "6,1,2,3,4,5,6" gives (1,2), (3,4), (5,6). An odd last value is dropped, so k = 1
        // gives no point and the item is skipped.
        if (k == 4) {
            if (present < 4)
                continue;
            out.m_nKind = 0;
            out.m_rect = { values[0], values[1], values[2], values[3] };
        } else {
            out.m_nKind = 1;
            for (size_t i = 0; i + 1 < values.size(); i += 2)
                out.m_arrPoints.push_back({ values[i], values[i + 1] });
            if (out.m_arrPoints.empty())
                continue;
        }
        items.push_back(std::move(out));
    }
    return items;
}
