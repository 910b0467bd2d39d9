/*
 * Turns the script's bytes into steps, in line order. Parse cuts the text into lines, splits each
 * at its first blank and looks the keyword up in kKeywords; ReadArgument then reads the rest as
 * the step's type demands, with KeyCode translating key names. A line that cannot be used is
 * dropped alone and reading goes on after it. Nothing is kept between calls, and the caller owns
 * the steps.
 */
#include "engine/CDemoScript.h"

#include "engine/ScriptText.h"
#include "platform/base/codepage.h"

namespace {

// The type decides how ReadArgument reads the line. The msg is the matching window message, such
// as 0x201 for a left button press, or 0 for steps that are no single message.
struct Keyword {
    const char* name;
    int type;
    int msg;
};

const Keyword kKeywords[] = {
    { "Delay", CRecEvent::Delay, 0 },
    { "MoveTo", CRecEvent::MoveTo, 0x200 },
    { "LeftDown", CRecEvent::LeftDown, 0x201 },
    { "LeftUp", CRecEvent::LeftUp, 0x202 },
    { "RightDown", CRecEvent::RightDown, 0x204 },
    { "RightUp", CRecEvent::RightUp, 0x205 },
    { "LeftClick", CRecEvent::LeftClick, 0 },
    { "LeftDoubleClick", CRecEvent::LeftDoubleClick, 0 },
    { "RightClick", CRecEvent::RightClick, 0 },
    { "KeyDown", CRecEvent::KeyDown, 0x100 },
    { "KeyUp", CRecEvent::KeyUp, 0x101 },
    { "InputFocus", CRecEvent::InputFocus, 0 },
    { "Goto", CRecEvent::Goto, 0 },
};

struct KeyName {
    const char* name;
    int code;
};

const KeyName kKeyNames[] = {
    { "BackSpace", 8 }, { "Tab", 9 }, { "Enter", 13 }, { "Shift", 16 }, { "Ctrl", 17 }, { "Alt", 18 },
    { "CapsLock", 20 }, { "Esc", 27 }, { "Space", 32 }, { "Left", 37 }, { "Up", 38 }, { "Right", 39 },
    { "Down", 40 }, { "Print Screen", 44 }, { "Insert", 45 }, { "Delete", 46 }, { "Win", 91 },
    { "F1", 112 }, { "F2", 113 }, { "F3", 114 }, { "F4", 115 }, { "F5", 116 }, { "F6", 117 },
    { "F7", 118 }, { "F8", 119 }, { "F9", 120 }, { "F10", 121 }, { "F11", 122 }, { "F12", 123 },
};

// Fills the step from its argument; false when the argument has no defined meaning.
bool ReadArgument(CRecEvent& e, std::string_view arg)
{
    switch (e.m_nType) {
    case CRecEvent::MoveTo: {
        size_t comma = arg.find(',');
        if (comma == std::string_view::npos)
            return false;
        e.m_nX = ScriptAtoi(arg.substr(0, comma));
        e.m_nY = ScriptAtoi(arg.substr(comma + 1));
        return true;
    }
    case CRecEvent::KeyDown:
    case CRecEvent::KeyUp: {
        // "name",scan: the opening quote is skipped and the closing one, just before the comma, cut.
        size_t comma = arg.find(',');
        // The test also protects comma - 2, which is unsigned and would wrap below 2.
        if (comma == std::string_view::npos || comma < 2)
            return false;
        // For "F5",63 the comma is at 4, so the name is the 2 characters from index 1: m_nX
        // becomes 116 and m_nY 63.
        e.m_nX = CDemoScript::KeyCode(arg.substr(1, comma - 2));
        e.m_nY = ScriptAtoi(arg.substr(comma + 1));
        return true;
    }
    case CRecEvent::InputFocus: {
        // The outermost quotes count, so quotes and commas inside the text are kept.
        size_t first = arg.find('"');
        size_t last = arg.rfind('"');
        if (first == std::string_view::npos || last == first)
            return false;
        e.m_pszText = plat::gbk_to_utf8(arg.substr(first + 1, last - first - 1));
        return true;
    }
    default:
        // Delay and Goto carry their number in m_nY, where the replay reads it.
        e.m_nY = ScriptAtoi(arg);
        return true;
    }
}

} // namespace

int CDemoScript::KeyCode(std::string_view name)
{
    for (const auto& k : kKeyNames)
        if (ScriptNameEquals(name, k.name))
            return k.code;
    // A single character stands for its own code, "A" giving 65; the cast keeps bytes from 0x80 up
    // positive.
    if (name.size() == 1)
        return static_cast<unsigned char>(name[0]);
    return 0;
}

std::vector<std::unique_ptr<CRecEvent>> CDemoScript::Parse(std::string_view bytes,
    const std::function<void(const std::string&)>& ReportUnknown)
{
    std::vector<std::unique_ptr<CRecEvent>> steps;
    if (bytes.size() > kMaxFileBytes)
        return steps;
    size_t pos = 0;
    while (pos < bytes.size()) {
        // One read of the line buffer: up to its size less one, or through the line feed.
        size_t limit = std::min(bytes.size(), pos + (kLineBuffer - 1));
        // A line feed within the first 1022 bytes ends the piece and belongs to it. One at offset
        // 1022 falls into the next piece, which then holds only the line feed and is skipped for
        // want of a blank.
        size_t lf = bytes.find('\n', pos);
        size_t end = (lf != std::string_view::npos && lf < limit) ? lf + 1 : limit;
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end;

        // Only the first blank splits, so the key name "Print Screen" keeps its own.
        size_t blank = line.find(' ');
        if (blank == std::string_view::npos)
            continue;
        std::string_view keyword = line.substr(0, blank);
        std::string_view arg = line.substr(blank + 1);
        const Keyword* found = nullptr;
        for (const auto& k : kKeywords)
            if (ScriptNameEquals(keyword, k.name))
                found = &k;
        if (!found) {
            if (ReportUnknown)
                ReportUnknown(plat::gbk_to_utf8(arg));
            continue;
        }
        auto step = std::make_unique<CRecEvent>();
        step->m_nType = found->type;
        step->m_nMsg = found->msg;
        if (ReadArgument(*step, arg))
            steps.push_back(std::move(step));
    }
    return steps;
}
