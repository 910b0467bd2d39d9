/*
 * Reads the text of an action script into a list of DriveAction records, and turns key codes and
 * modifier bits back into script words. parse_drive_actions cuts the text into lines and gives
 * each to parse_line, which picks the action by its keyword and reads the arguments through a
 * LineReader. The helpers report failure by returning false with the shared error string set, so
 * checks can be chained and the first one that fails decides the message. A bad line empties the
 * list, so the caller gets either all actions or an error with its line number.
 */
#include "lib/drive_actions.h"

#include "platform/base/codepage.h"
#include "platform/base/winapi.h"

#include <charconv>

namespace tool {

namespace {

struct NamedKey {
    const char* name;
    uint32_t vk;
};

// Read in both directions, by drive_key_code from name to code and by drive_key_name from code to
// name. If a code stood here twice, the first entry would give its name.
constexpr NamedKey kNamedKeys[] = {
    { "ENTER", plat::VK_RETURN }, { "ESC", plat::VK_ESCAPE }, { "TAB", plat::VK_TAB },
    { "DELETE", plat::VK_DELETE }, { "BACK", plat::VK_BACK }, { "UP", plat::VK_UP },
    { "DOWN", plat::VK_DOWN }, { "LEFT", plat::VK_LEFT }, { "RIGHT", plat::VK_RIGHT },
    { "SPACE", plat::VK_SPACE }, { "HOME", plat::VK_HOME }, { "END", plat::VK_END },
};

// Changes ASCII letters alone and does not depend on the locale; the bytes of multi-byte UTF-8
// characters pass through unchanged.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// The length test comes first because the loop uses the index of a for b as well.
bool iequals(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

// The words are views into line, so they are valid no longer than the text behind it. "click 10 20
// # here" gives three words, while in "10#x" the '#' does not start a word and stays part of it.
std::vector<std::string_view> words_of(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i]))
            ++i;
        // Ends the loop both after trailing blanks and at a comment.
        if (i >= line.size() || line[i] == '#')
            break;
        size_t start = i;
        while (i < line.size() && !blank(line[i]))
            ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Typed access to the words of one line, with word 0 the keyword. It keeps a reference to the
// caller's error string and must not outlive it. The index is not checked in number() or the
// subscript, so count() has to succeed first.
class LineReader {
public:
    LineReader(std::vector<std::string_view> words, std::string& error) : m_words(std::move(words)), m_error(error) { }

    size_t size() const { return m_words.size(); }

    bool number(size_t i, int lo, int hi, int& out)
    {
        std::string_view w = m_words[i];
        // from_chars accepts a minus sign but no plus sign, and reports overflow through ec.
        // Comparing end with the end of the word refuses a partly read one: "12px" stops after 12
        // and is an error.
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
        if (ec != std::errc() || end != w.data() + w.size() || out < lo || out > hi) {
            m_error = "bad number \"" + std::string(w.substr(0, 40)) + "\"";
            return false;
        }
        return true;
    }

    bool point(size_t i, plat::Point& p)
    {
        // y is read only when x was good, so the message names the first bad word.
        return number(i, -DriveLimits::kMaxCoordinate, DriveLimits::kMaxCoordinate, p.x)
            && number(i + 1, -DriveLimits::kMaxCoordinate, DriveLimits::kMaxCoordinate, p.y);
    }

    // Words from i on are modifiers.
    bool mods(size_t i, uint8_t& out)
    {
        // An index at or past the last word is allowed and leaves no modifiers.
        out = 0;
        for (; i < m_words.size(); ++i) {
            std::string_view w = m_words[i];
            uint8_t bit = iequals(w, "shift") ? kDriveShift : iequals(w, "ctrl") ? kDriveCtrl : iequals(w, "alt") ? kDriveAlt : 0;
            if (!bit) {
                m_error = "unknown modifier \"" + std::string(w.substr(0, 40)) + "\"";
                return false;
            }
            // Bits are combined, so "shift shift" means the same as "shift".
            out |= bit;
        }
        return true;
    }

    // Both limits include the keyword: "click 10 20" has 3 words.
    bool count(size_t lo, size_t hi)
    {
        if (m_words.size() < lo) {
            m_error = "missing arguments";
            return false;
        }
        if (m_words.size() > hi) {
            m_error = "too many arguments";
            return false;
        }
        return true;
    }

    std::string_view operator[](size_t i) const { return m_words[i]; }

private:
    std::vector<std::string_view> m_words;
    std::string& m_error;
};

// One line (without its end) to an action; false with the error set when the line is bad; true
// with `has` false for a blank or comment line.
bool parse_line(std::string_view line, DriveAction& a, bool& has, std::string& error)
{
    has = false;
    size_t first = 0;
    while (first < line.size() && blank(line[first]))
        ++first;
    // Comment lines leave before the checks below, so their bytes are not looked at.
    if (first >= line.size() || line[first] == '#')
        return true;
    if (!plat::is_valid_utf8(line)) {
        error = "not UTF-8 text";
        return false;
    }
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, and every
    // non-ASCII text would be taken for control characters.
    for (char c : line)
        if ((unsigned char)c < 0x20 && c != '\t') {
            error = "control character in the line";
            return false;
        }

    // "type" keeps its text as it is, '#' included.
    size_t end_kw = first;
    while (end_kw < line.size() && !blank(line[end_kw]))
        ++end_kw;
    std::string_view keyword = line.substr(first, end_kw - first);
    if (iequals(keyword, "type")) {
        if (end_kw >= line.size()) {
            error = "missing text";
            return false;
        }
        // Skips exactly one blank; further ones belong to the text, so two blanks after "type"
        // give a text that starts with one.
        std::string_view text = line.substr(end_kw + 1);
        if (text.empty()) {
            error = "missing text";
            return false;
        }
        if (text.size() > DriveLimits::kMaxText) {
            error = "text too long";
            return false;
        }
        a.op = DriveOp::Type;
        a.text = std::string(text);
        has = true;
        return true;
    }

    LineReader r(words_of(line), error);
    // The actions that take one point share a shape and differ in the op and in whether modifiers
    // may follow.
    struct Pointer {
        const char* name;
        DriveOp op;
        bool mods;
    };
    static constexpr Pointer kPointer[] = {
        { "move", DriveOp::Move, false }, { "down", DriveOp::Down, false }, { "up", DriveOp::Up, false },
        { "click", DriveOp::Click, true }, { "dblclick", DriveOp::DblClick, true }, { "rclick", DriveOp::RClick, true },
    };
    for (const Pointer& p : kPointer) {
        if (!iequals(keyword, p.name))
            continue;
        // Three words are the keyword, X and Y; six leave room for three modifiers. Where none are
        // allowed, count() has refused any extra word and mods() just stores 0.
        if (!r.count(3, p.mods ? 6 : 3) || !r.point(1, a.at) || !r.mods(3, a.mods))
            return false;
        a.op = p.op;
        has = true;
        return true;
    }
    if (iequals(keyword, "drag")) {
        if (!r.count(5, 8) || !r.point(1, a.at) || !r.point(3, a.to) || !r.mods(5, a.mods))
            return false;
        a.op = DriveOp::Drag;
    } else if (iequals(keyword, "key")) {
        // The modifiers are read before the key name, so on a line where both are wrong the
        // modifier is the one reported.
        if (!r.count(2, 5) || !r.mods(2, a.mods))
            return false;
        auto vk = drive_key_code(r[1]);
        if (!vk) {
            error = "unknown key \"" + std::string(r[1].substr(0, 40)) + "\"";
            return false;
        }
        a.op = DriveOp::Key;
        a.vk = *vk;
    } else if (iequals(keyword, "wait")) {
        int ms = 0;
        if (!r.count(2, 2) || !r.number(1, 0, int(DriveLimits::kMaxWait), ms))
            return false;
        a.op = DriveOp::Wait;
        a.ms = uint32_t(ms);
    } else if (iequals(keyword, "choose")) {
        int cmd = 0;
        if (!r.count(2, 2) || !r.number(1, 1, 0xFFFF, cmd))
            return false;
        a.op = DriveOp::Choose;
        a.command = uint32_t(cmd);
    } else if (iequals(keyword, "dismiss")) {
        if (!r.count(1, 1))
            return false;
        a.op = DriveOp::Dismiss;
    } else if (iequals(keyword, "answer")) {
        if (!r.count(2, 2))
            return false;
        std::string_view w = r[1];
        if (iequals(w, "OK"))
            a.answer = DriveAnswer::Ok;
        else if (iequals(w, "CANCEL"))
            a.answer = DriveAnswer::Cancel;
        else if (iequals(w, "YES"))
            a.answer = DriveAnswer::Yes;
        else if (iequals(w, "NO"))
            a.answer = DriveAnswer::No;
        else {
            error = "unknown answer \"" + std::string(w.substr(0, 40)) + "\"";
            return false;
        }
        a.op = DriveOp::Answer;
    } else {
        error = "unknown action \"" + std::string(keyword.substr(0, 40)) + "\"";
        return false;
    }
    // Reached by the branches of the chain above that did not fail; "type" and the pointer actions
    // have returned already.
    has = true;
    return true;
}

} // namespace

std::optional<uint32_t> drive_key_code(std::string_view name)
{
    // For letters and digits the virtual-key code equals the ASCII code of the upper-case
    // character, so "a" and "A" both give 0x41.
    if (name.size() == 1) {
        char c = upper(name[0]);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return uint32_t(c);
        return std::nullopt;
    }
    // No entry of kNamedKeys begins with F, so a short name with that letter is decided here.
    // "F12" gives n = 12 and VK_F1 + 11; "F0", "F01" and "F13" are refused.
    if (name.size() >= 2 && name.size() <= 3 && upper(name[0]) == 'F') {
        int n = 0;
        auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (ec == std::errc() && end == name.data() + name.size() && name[1] != '0' && n >= 1 && n <= 12)
            return plat::VK_F1 + uint32_t(n - 1);
        return std::nullopt;
    }
    for (const NamedKey& k : kNamedKeys)
        if (iequals(name, k.name))
            return k.vk;
    return std::nullopt;
}

// A name returned here is read back by drive_key_code as the same code.
std::string drive_key_name(uint32_t vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return std::string(1, char(vk));
    if (vk >= plat::VK_F1 && vk <= plat::VK_F12)
        return "F" + std::to_string(vk - plat::VK_F1 + 1);
    for (const NamedKey& k : kNamedKeys)
        if (k.vk == vk)
            return k.name;
    return {};
}

// Each word brings its own leading blank, so the result can be appended straight after the
// arguments: bits 1 and 4 give " shift alt".
std::string drive_mods_text(uint8_t mods)
{
    std::string out;
    if (mods & kDriveShift)
        out += " shift";
    if (mods & kDriveCtrl)
        out += " ctrl";
    if (mods & kDriveAlt)
        out += " alt";
    return out;
}

DriveScript parse_drive_actions(std::string_view text)
{
    DriveScript out;
    if (text.size() > DriveLimits::kMaxBytes) {
        out.error = "action script too big";
        out.error_line = 1;
        return out;
    }
    int number = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        ++number;
        size_t nl = text.find('\n', pos);
        // A last line without a newline runs to the end of the text. After a final newline pos
        // equals the size, so no extra empty line is counted.
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Drops the actions read so far, which keeps a script from being run up to its bad line.
        auto fail = [&](std::string message) {
            out.actions.clear();
            out.error = std::move(message);
            out.error_line = number;
            return out;
        };
        if (line.size() > DriveLimits::kMaxLine)
            return fail("line too long");
        DriveAction a;
        bool has = false;
        std::string error;
        if (!parse_line(line, a, has, error))
            return fail(error);
        if (!has)
            continue;
        // Tested before adding, so exactly kMaxActions are accepted. Blank and comment lines do
        // not count.
        if (out.actions.size() >= DriveLimits::kMaxActions)
            return fail("too many actions");
        // Kept so that trouble met later, while the action runs, can still be reported with its
        // script line.
        a.line = number;
        out.actions.push_back(std::move(a));
    }
    return out;
}

} // namespace tool
