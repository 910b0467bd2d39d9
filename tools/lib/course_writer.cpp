/*
 * Builds the text of a frame script: a [Course] section of key=value lines, with keys numbered by
 * frame from 1. write_frame_script() formats the fields of a frame and passes them through put(),
 * which converts to GBK and enforces the limits on a value. A problem found on the way throws, so
 * the caller gets a complete script or none.
 */
#include "lib/course_writer.h"

#include "lib/gbk_text.h"

#include <stdexcept>

namespace tool {

namespace {

constexpr size_t kMaxValue = 1022;
// The exception text in write_frame_script() spells out this number, so change both together.
constexpr int kMaxFrames = 30;

std::string colour_text(plat::ColorRef c)
{
    return "(" + std::to_string(plat::red_of(c)) + "," + std::to_string(plat::green_of(c)) + ","
        + std::to_string(plat::blue_of(c)) + ")";
}

void put(std::string& out, const std::string& key, const std::string& utf8_value)
{
    // The limit applies to the converted bytes, not counting the key: 511 two-byte characters fit,
    // one more throws.
    std::string value = strict_gbk(utf8_value, key);
    if (value.size() > kMaxValue)
        throw std::invalid_argument("frame script value too long: " + key);
    if (value.find_first_of("\r\n") != std::string::npos)
        throw std::invalid_argument("frame script value holds a line break: " + key);
    out += key;
    out += '=';
    out += value;
    out += "\r\n";
}

std::string point_text(plat::Point p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

} // namespace

FocusOutline FocusOutline::rect(plat::Rect r, plat::ColorRef color)
{
    // Stores the corners, not a size; the hint box below is written with width and height instead.
    return { color, { r.left, r.top, r.right, r.bottom } };
}

std::string method_name(int m)
{
    static const char* digits[] = { "零", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十" };
    // The table covers 0 to 10, so 3 gives 方法三; other values, negative ones included, are written
    // in digits, as in 方法12.
    if (m >= 0 && m <= 10)
        return std::string("方法") + digits[m];
    return "方法" + std::to_string(m);
}

std::string write_frame_script(const std::vector<FrameScript>& frames)
{
    if (frames.size() > size_t(kMaxFrames))
        throw std::invalid_argument("a frame script holds at most 30 frames");
    std::string out = "[Course]\r\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const FrameScript& f = frames[i];
        const std::string n = std::to_string(i + 1);
        if (f.background.empty())
            throw std::invalid_argument("frame " + n + " has no background");
        put(out, "backG_" + n, f.background);
        if (f.background_pos)
            put(out, "BGPos_" + n, point_text(*f.background_pos));
        if (!f.overlay.empty()) {
            put(out, "ViceG_" + n, f.overlay);
            if (f.overlay_pos)
                put(out, "VGPos_" + n, point_text(*f.overlay_pos));
        }
        std::string focus;
        for (const FocusOutline& o : f.focus) {
            // A red rectangle gives <(255,0,0),4,10,20,110,70>, where 4 is the count of values
            // after it.
            std::string item = "<" + colour_text(o.color) + "," + std::to_string(o.values.size());
            for (int v : o.values)
                item += "," + std::to_string(v);
            item += ">";
            if (item.size() > 255)
                throw std::invalid_argument("focus item too long in frame " + n);
            focus += item;
        }
        // Written even when empty. The joined items must also fit put()'s limit.
        put(out, "focus_" + n, focus);
        const plat::Rect& b = f.hint_box;
        put(out, "TISHI_" + n,
            std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.width()) + ","
                + std::to_string(b.height()));
        put(out, "TISHI_" + n + "_LC", std::to_string(f.hints.size()));
        for (size_t m = 0; m < f.hints.size(); ++m)
            put(out, "TISHI_" + n + "_LINE_" + std::to_string(m + 1),
                colour_text(f.hints[m].color) + "," + f.hints[m].text);
    }
    return out;
}

} // namespace tool
