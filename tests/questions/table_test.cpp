// The question tables checked as data: every table against its class's callbacks, the menu pane
// table and the popup menus; the JSON printer read back against the tables; the popup menus as
// the program registers and loads them.
#include "engine/CQuestionFactory.h"
#include "menus/CMenuPaneTable.h"
#include "platform/base/codepage.h"
#include "platform/popups/menu.h"
#include "questions/QuestionBanks.h"
#include "questions/bank1/QuestionMenus.h"
#include "questions/common/ScriptBindings.h"
#include "questions/common/ScriptJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace table_test {

// Builds the label that failure messages use to name a row. Method 0 is shown like any other
// number, so a row that moves on without recording reads as "method 0".
std::string Where(const CQuestionScript& s, const CScriptRow& r)
{
    return "question " + std::to_string(s.m_nID) + " frame " + std::to_string(r.m_nFrame) + " method "
        + std::to_string(r.m_nMethod);
}

// Compares the characters and not the addresses. A null on either side gives false, so two missing
// names do not count as the same one.
bool Same(const char* a, const char* b)
{
    return a && b && std::string_view(a) == b;
}

// The item button of a key exists in the pane table and opens no sub-pane.
bool IsCommandItem(std::string_view key)
{
    // The last underscore splits the key into pane and item, so "12_3" asks for item 3 of pane
    // "12". atoi needs a terminated string, hence the copy out of the view, and it gives 0 for
    // text that is no number, which the test k >= 1 then refuses.
    size_t cut = key.rfind('_');
    if (cut == std::string_view::npos)
        return false;
    const CMenuPane* pane = CMenuPaneTable::Find(key.substr(0, cut));
    int k = std::atoi(std::string(key.substr(cut + 1)).c_str());
    return pane && k >= 1 && k <= pane->m_nItems && !pane->IsOwner(k);
}

// Unlike IsCommandItem this also accepts an item that opens a sub-pane, and the pane button
// itself.
bool KeyExists(std::string_view key)
{
    // A three-character key such as "T12" names the button of pane "12" and carries no item
    // number, so it has to be answered before the search for an underscore would refuse it.
    if (key.size() == 3 && key[0] == 'T')
        return CMenuPaneTable::Find(key.substr(1)) != nullptr;
    size_t cut = key.rfind('_');
    if (cut == std::string_view::npos)
        return false;
    const CMenuPane* pane = CMenuPaneTable::Find(key.substr(0, cut));
    int k = std::atoi(std::string(key.substr(cut + 1)).c_str());
    return pane && k >= 1 && k <= pane->m_nItems;
}

// Both edges belong to the rectangle, so the comparisons use <= and rectangles sharing one column
// overlap: x 10 to 20 meets x 20 to 30, but not 21 to 30.
bool Overlap(const CHotRect& a, const CHotRect& b)
{
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Checks the list of classes for order and completeness, then compares two sets of names for each
// class: the callbacks its table installs and those the class declares. Both directions are
// tested, so a name missing on either side fails.
TEST(QuestionTables, EveryTableFitsItsClass)
{
    // 1001 to 1044 and the later questions whose tables are written, in number order.
    ASSERT_GE(ScriptedQuestionClasses().size(), 44u);
    // Together with the strictly rising ids above 1000 checked in the loop, this leaves no gap: 44
    // rising whole numbers that start above 1000 and end at 1044 can only be 1001 to 1044. The
    // ASSERT before it keeps index 43 inside the list.
    EXPECT_EQ(ScriptedQuestionClasses()[43].nID, 1044);
    int previousID = 1000;
    for (const CScriptedQuestionClass& c : ScriptedQuestionClasses()) {
        const CQuestionScript& s = c.pfnScript();
        SCOPED_TRACE("question " + std::to_string(c.nID));
        EXPECT_GT(c.nID, previousID);
        previousID = c.nID;
        EXPECT_EQ(s.m_nID, c.nID);

        // The callbacks the table installs are the class's, and the class has no others but those its
        // description names as unused.
        std::set<std::string> needed;
        for (const CScriptBinding& b : ScriptBindings(s))
            needed.insert(b.m_strName);
        std::set<std::string> declared;
        for (const CScriptCallback& cb : c.pfnCallbacks()) {
            EXPECT_NE(cb.m_kind, ScriptCallbackKind::Unknown) << cb.m_pszName;
            declared.insert(cb.m_pszName);
            // A callback with a key or menu function, or one named like the default hook of its
            // event, may be declared without the table installing it. The check for callbacks that
            // nothing installs therefore passes over these.
            bool isDefault = cb.m_pfnKey || cb.m_pfnMenu
                || std::string_view(cb.m_pszName) == DefaultHookName(EventOfCallback(cb.m_kind));
            // The unused mark is looked at before the default case, so a callback marked unused
            // fails when it is installed even if it is also a default one.
            if (cb.m_bUnused) {
                EXPECT_FALSE(needed.count(cb.m_pszName)) << cb.m_pszName << " is installed after all";
            } else if (!isDefault) {
                EXPECT_TRUE(needed.count(cb.m_pszName)) << cb.m_pszName << " is installed by nothing";
            }
        }
        for (const std::string& name : needed)
            EXPECT_TRUE(declared.count(name)) << "the class lacks " << name;
    }
}

TEST(QuestionTables, RowsAreConsistent)
{
    for (const CScriptedQuestionClass& c : ScriptedQuestionClasses()) {
        const CQuestionScript& s = c.pfnScript();
        // The last frame needs no rows of its own, since it is where the question ends up: with 5
        // frames, frames 1 to 4 must accept something. Rows may still lead to frame 5, which is
        // why TargetFrame is allowed up to m_nFrames below.
        int steps = s.m_nFrames - 1;
        for (int k = 1; k <= steps; ++k) {
            // Every step frame has rows, and its methods are 1 to its highest (0 is a row that moves on
            // without recording).
            std::set<int> methods;
            bool rows = false;
            for (const CScriptRow& r : s.m_rows)
                if (r.m_nFrame == k) {
                    rows = true;
                    if (r.m_nMethod > 0)
                        methods.insert(r.m_nMethod);
                }
            EXPECT_TRUE(rows) << "question " << s.m_nID << " frame " << k << " accepts nothing";
            if (!methods.empty()) {
                // For distinct numbers from 1 up, the count equals the highest only when none is
                // left out. Methods 1, 2 and 4 give a count of 3 against a highest of 4 and fail,
                // while several rows sharing one method count once in the set.
                EXPECT_EQ(int(methods.size()), *methods.rbegin()) << "question " << s.m_nID << " frame " << k;
            }
        }
        for (const CScriptRow& r : s.m_rows) {
            SCOPED_TRACE(Where(s, r));
            EXPECT_GE(r.m_nFrame, 1);
            EXPECT_LE(r.m_nFrame, steps);
            EXPECT_GE(r.m_nMethod, 0);
            EXPECT_GE(r.TargetFrame(), 1);
            EXPECT_LE(r.TargetFrame(), s.m_nFrames);
            for (const CHotRect& h : r.Rects()) {
                EXPECT_FALSE(h.IsEmpty());
                // x1 and y1 are the last pixels inside the rectangle, so on the 800 by 600 screen
                // they may reach 799 and 599. Overlap relies on the same inclusive reading.
                EXPECT_TRUE(h.x0 >= 0 && h.x1 < 800 && h.y0 >= 0 && h.y1 < 600);
            }
            // Conditions and control triggers read controls of the row's own frame, of the right kind.
            auto check = [&](const CScriptCond& cond) {
                // A missing member name is looked up as an empty one, so that it ends in the
                // failure below and not in a null pointer. ASSERT_NE leaves only this lambda, so
                // the row's other conditions are still checked.
                const CScriptSetup* m = FindMember(s, cond.m_pszMember ? cond.m_pszMember : "");
                ASSERT_NE(m, nullptr) << (cond.m_pszMember ? cond.m_pszMember : "(none)");
                EXPECT_EQ(m->m_nFrame, r.m_nFrame) << cond.m_pszMember;
                switch (cond.m_op) {
                case ScriptCondOp::Text:
                case ScriptCondOp::TextLower:
                    EXPECT_EQ(m->m_kind, ScriptSetupKind::Edit) << cond.m_pszMember;
                    break;
                case ScriptCondOp::Sel:
                    EXPECT_EQ(m->m_kind, ScriptSetupKind::Combo) << cond.m_pszMember;
                    // The value is an index into the combo's list, so with 3 entries the highest
                    // allowed is 2.
                    EXPECT_LT(cond.m_nValue, int(m->m_list.size()));
                    break;
                case ScriptCondOp::State:
                    EXPECT_TRUE(m->m_kind == ScriptSetupKind::Check || m->m_kind == ScriptSetupKind::Radio) << cond.m_pszMember;
                    break;
                case ScriptCondOp::Pos:
                    EXPECT_EQ(m->m_kind, ScriptSetupKind::Scroll) << cond.m_pszMember;
                    break;
                case ScriptCondOp::None:
                    break;
                }
            };
            for (const CScriptCond& cond : r.Conds())
                check(cond);
            // A control row keeps what it waits for in m_value, in the same form as a condition,
            // so it has to meet the same demands on frame and kind of control.
            if (r.Event() == ScriptEvent::Control)
                check(r.m_value);
            // A menu row can fire only if the menu of its frame hooks the item. A row naming an
            // unhooked item would wait for a click that is never reported, so the item is looked
            // for among the menu's hooks.
            if (r.m_trigger == ScriptTrigger::MenuItem) {
                const CScriptSetup* menu = FrameMenu(s, r.m_nFrame, r.m_pszMenu);
                ASSERT_NE(menu, nullptr);
                bool hooked = false;
                for (const CScriptItemHook& h : menu->Items())
                    hooked |= Same(h.m_pszItem, r.m_pszItem);
                EXPECT_TRUE(hooked) << r.m_pszItem;
            }
            // Zero means the row opens no popup. Otherwise the command must be the id of a real
            // item in the first sub-menu of that popup, and a separator carrying the same id does
            // not count.
            if (r.m_nPopupMenu) {
                bool found = false;
                for (const CQuestionMenu& m : AllQuestionMenus())
                    if (m.nID == r.m_nPopupMenu)
                        for (const plat::MenuItem& item : m.menu.sub_menu(0)->items())
                            found |= item.id == r.m_nPopupCmd && !item.separator();
                EXPECT_TRUE(found) << "popup " << r.m_nPopupMenu << " command " << r.m_nPopupCmd;
            }
        }
        // No two mouse rows of one frame and event overlap, and no key row shadows another.
        for (size_t i = 0; i < s.m_rows.size(); ++i)
            for (size_t j = i + 1; j < s.m_rows.size(); ++j) {
                const CScriptRow& a = s.m_rows[i];
                const CScriptRow& b = s.m_rows[j];
                // Rows for different frames or different events cannot compete for the same input,
                // so these pairs are left out.
                if (a.m_nFrame != b.m_nFrame || a.Event() != b.Event())
                    continue;
                if (a.Event() == ScriptEvent::Key) {
                    // The earlier row a takes all the input of b when the keys are equal, b holds
                    // every modifier a asks for, and b holds none that a forbids. If a asks for
                    // nothing and b asks for modifier bit 1, b is shadowed, unless a forbids bit
                    // 1. Only the earlier row is tested as the one that shadows, so a row with
                    // more modifiers may stand before a general one.
                    EXPECT_FALSE(a.m_nVk == b.m_nVk && (a.m_nMods & ~b.m_nMods) == 0 && !(a.m_nForbidden & b.m_nMods))
                        << Where(s, b) << " is shadowed by " << Where(s, a);
                }
                // Places may coincide when the modifiers differ, since the modifiers then tell the
                // two rows apart. Rows without rectangles pass through these loops untouched.
                for (const CHotRect& ra : a.Rects())
                    for (const CHotRect& rb : b.Rects())
                        EXPECT_FALSE(Overlap(ra, rb) && a.m_nMods == b.m_nMods) << Where(s, a) << " and " << Where(s, b);
            }
    }
}

// Works from each menu's list of panes: the set filled from it is what hooks, blinking buttons and
// toggles are then measured against, because a key can exist in the pane table and still belong to
// a pane this menu does not build.
TEST(QuestionTables, MenusBuildWhatTheirItemsNeed)
{
    for (const CScriptedQuestionClass& c : ScriptedQuestionClasses()) {
        const CQuestionScript& s = c.pfnScript();
        for (const CScriptSetup& m : s.m_setup) {
            if (m.m_kind != ScriptSetupKind::Menu)
                continue;
            SCOPED_TRACE("question " + std::to_string(s.m_nID) + " " + m.m_pszMember);
            std::set<std::string> panes;
            // The set grows in the order the panes are listed, so finding the top pane in it
            // proves that it came earlier. A top pane's key is the first two characters of its
            // sub-pane's key.
            for (const char* p : m.Panes()) {
                EXPECT_NE(CMenuPaneTable::Find(p), nullptr) << p;
                EXPECT_TRUE(panes.insert(p).second) << p << " is built twice";
                // A sub-pane comes after its top pane.
                if (const CMenuPane* pane = CMenuPaneTable::Find(p); pane && !pane->IsTop()) {
                    EXPECT_TRUE(panes.count(std::string(p).substr(0, 2))) << p;
                }
            }
            // Tells whether the pane holding an item is among those this menu builds. It does not
            // ask whether the item number exists; IsCommandItem and KeyExists do that.
            auto built = [&](std::string_view key) {
                size_t cut = key.rfind('_');
                return cut != std::string_view::npos && panes.count(std::string(key.substr(0, cut)));
            };
            for (const CScriptItemHook& item : m.Items()) {
                EXPECT_TRUE(IsCommandItem(item.m_pszItem)) << item.m_pszItem;
                EXPECT_TRUE(built(item.m_pszItem)) << item.m_pszItem;
            }
            for (const char* key : m.Blink()) {
                EXPECT_TRUE(KeyExists(key)) << key;
                // A key starting with T names a pane's own button and has no underscore, so built
                // would refuse it. For such a key only its presence in the pane table is required.
                if (key[0] != 'T') {
                    EXPECT_TRUE(built(key)) << key;
                }
            }
            // Toggles are not put through IsCommandItem, so a toggle may sit on an item that opens
            // a sub-pane.
            for (const CScriptToggle& t : m.Toggles())
                EXPECT_TRUE(built(t.m_pszItem)) << t.m_pszItem;
            // A menu whose frame hook only closes it leaves no left press for rows; the others have one.
            bool presses = false;
            // The comparison after this loop works both ways: a frame with left-press rows must
            // not have a close-only menu, and a menu of another sort must have at least one such
            // row in its frame.
            for (const CScriptRow& r : s.m_rows)
                presses |= r.m_nFrame == m.m_nFrame && r.Event() == ScriptEvent::LButtonDown;
            EXPECT_EQ(presses, m.m_ldown != MenuLDown::CloseOnly);
            // The menu bar's origin depends on the group the question belongs to.
            const int id = s.m_nID;
            // The first matching line decides, so the order of the tests matters: 1118 gives 7,
            // 33, then 1119 alone gives 1, 27, then 1120 to 1129 give 7, 38, and anything higher
            // gives 1, 26.
            const CScriptPoint origin = id <= 1118 ? CScriptPoint { 7, 33 }
                : id == 1119                       ? CScriptPoint { 1, 27 }
                : id <= 1129                       ? CScriptPoint { 7, 38 }
                                                   : CScriptPoint { 1, 26 };
            EXPECT_EQ(m.m_ptOrigin.x, origin.x);
            EXPECT_EQ(m.m_ptOrigin.y, origin.y);
        }
    }
}

// A small JSON reader: the value a text holds, or nothing when the text is not exactly one
// well-formed value. Numbers are whole (the printer writes no others).
struct Json {
    // One struct serves all kinds of value, and kind tells which of the fields below holds it. The
    // others keep their defaults, so a reader has to look at kind before trusting a 0, a false or
    // an empty text.
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind { Kind::Null };
    bool boolean { false };
    long long number { 0 };
    std::string text;
    std::vector<Json> items;
    // Kept in the order of the text, and a repeated key is stored again, not merged.
    std::vector<Json> members; // of an object, each with its key
    std::string key;

    // The member `name` of an object, or null.
    const Json* Get(std::string_view name) const
    {
        // The first member of that name wins. A value that is no object has no members and gives
        // null, so a lookup on the wrong kind fails quietly and the caller has to test the result.
        for (const Json& m : members)
            if (m.key == name)
                return &m;
        return nullptr;
    }
    // The kind is compared as well because a null or a text also holds the number 0, and would
    // otherwise pass for a printed 0.
    bool IsInt(long long v) const { return kind == Kind::Number && number == v; }
    bool IsText(std::string_view v) const { return kind == Kind::String && text == v; }
    bool IsInts(std::initializer_list<long long> values) const
    {
        // The sizes are compared before the loop, which keeps items[i] within the array and also
        // refuses an array with extra numbers at the end.
        if (kind != Kind::Array || items.size() != values.size())
            return false;
        size_t i = 0;
        for (long long v : values)
            if (!items[i++].IsInt(v))
                return false;
        return true;
    }
};

// A recursive reader with a single position, m_i, which each step moves past what it has accepted.
// It holds just a view, so the text must outlive the reader, while the Json it returns owns copies
// of its strings. After a failure the position is not restored, so a reader serves for one Read.
class JsonReader {
public:
    explicit JsonReader(std::string_view s) : m_s(s) { }
    std::optional<Json> Read()
    {
        Json v;
        Ws();
        if (!Value(v, 0))
            return std::nullopt;
        // Only blanks may follow the value. In "1 1" the first number reads well, but the position
        // then stops before the second and the whole text is refused.
        Ws();
        if (m_i != m_s.size())
            return std::nullopt;
        return v;
    }

private:
    bool Value(Json& v, int depth)
    {
        // The outermost value has depth 0 and each nesting adds one, so the limit keeps a deeply
        // nested text from exhausting the stack. The test for the end also makes it valid to look
        // at the next character below.
        if (depth > 64 || m_i >= m_s.size())
            return false;
        char c = m_s[m_i];
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            v.kind = c == '{' ? Json::Kind::Object : Json::Kind::Array;
            ++m_i;
            Ws();
            // The empty object or array is accepted here, before the loop. After a comma the loop
            // demands another value or key, so the bracket in "[1,]" is read as a value and fails.
            if (Peek(close))
                return ++m_i, true;
            for (;;) {
                Json item;
                std::string key;
                // Objects and arrays share this loop and differ only in the key before the value.
                // The key waits in its own variable until the value has been read, then both go
                // into members together.
                if (c == '{') {
                    if (!String(key))
                        return false;
                    Ws();
                    if (!Peek(':'))
                        return false;
                    ++m_i;
                    Ws();
                }
                if (!Value(item, depth + 1))
                    return false;
                if (c == '{') {
                    item.key = std::move(key);
                    v.members.push_back(std::move(item));
                } else {
                    v.items.push_back(std::move(item));
                }
                Ws();
                if (Peek(','))
                    ++m_i, Ws();
                else if (Peek(close))
                    return ++m_i, true;
                else
                    return false;
            }
        }
        if (c == '"') {
            v.kind = Json::Kind::String;
            return String(v.text);
        }
        // substr cuts itself off at the end of the text, so a word compared near the end simply
        // does not match. Letters that follow the word directly, as in "truex", are left for the
        // caller, which finds no comma, bracket or end there.
        for (std::string_view word : { "true", "false", "null" })
            if (m_s.substr(m_i, word.size()) == word) {
                v.kind = word == "null" ? Json::Kind::Null : Json::Kind::Bool;
                v.boolean = word == "true";
                return m_i += word.size(), true;
            }
        // Whatever begins no other value arrives here and is refused by the return below for
        // having no digits.
        const size_t start = m_i;
        if (Peek('-'))
            ++m_i;
        const size_t digits = m_i;
        // At most 18 digits are taken, which always fits in a long long. A 19th digit is left
        // unread and makes the return below refuse the number rather than let it overflow. For -12
        // the sign is skipped, 1 and then 12 build up, and the result is negated afterwards.
        while (m_i < m_s.size() && m_s[m_i] >= '0' && m_s[m_i] <= '9' && m_i - digits < 18)
            v.number = v.number * 10 + (m_s[m_i++] - '0');
        if (m_s[start] == '-')
            v.number = -v.number;
        v.kind = Json::Kind::Number;
        return m_i > digits && !(m_i < m_s.size() && m_s[m_i] >= '0' && m_s[m_i] <= '9');
    }
    // Starts on the opening quote and ends just behind the closing one, adding the decoded
    // characters to out.
    bool String(std::string& out)
    {
        if (!Peek('"'))
            return false;
        for (++m_i; m_i < m_s.size(); ++m_i) {
            const char c = m_s[m_i];
            if (c == '"')
                return ++m_i, true;
            // Where char is signed, the bytes of Chinese characters in UTF-8 are negative and
            // would count as below 0x20. The cast keeps them as ordinary characters and refuses
            // just the real control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (++m_i >= m_s.size())
                return false;
            switch (m_s[m_i]) {
            case '"':
            case '\\':
            case '/':
                out += m_s[m_i];
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                // Control characters only: the printer writes every other character as it is.
                unsigned code = 0;
                // The position is on the u, so the four digits are at m_i + 1 to m_i + 4 and all
                // must lie inside the text. A code of 0x80 or more would need several bytes in
                // UTF-8 and is refused, as one char is appended.
                if (m_i + 4 >= m_s.size() || std::sscanf(std::string(m_s.substr(m_i + 1, 4)).c_str(), "%4x", &code) != 1
                    || code >= 0x80)
                    return false;
                out += char(code);
                // This stops on the last digit, and the loop's own step then moves past it.
                m_i += 4;
                break;
            }
            default:
                return false;
            }
        }
        // The text ended before a closing quote.
        return false;
    }
    bool Peek(char c) const { return m_i < m_s.size() && m_s[m_i] == c; }
    void Ws()
    {
        // A tab or carriage return is not skipped, so one standing between values makes the text
        // malformed.
        while (m_i < m_s.size() && (m_s[m_i] == ' ' || m_s[m_i] == '\n'))
            ++m_i;
    }
    std::string_view m_s;
    size_t m_i { 0 };
};

TEST(JsonReader, ReadsValuesAndRefusesMalformedText)
{
    // In the raw literal the escapes reach the reader as written, so it has to decode them itself.
    // The expected text further down is an ordinary literal, already decoded by the compiler.
    std::optional<Json> v = JsonReader(R"({"a": [1, -2, "x\\y\"\u0001"], "b": {"c": null, "d": true}})").Read();
    ASSERT_TRUE(v);
    ASSERT_NE(v->Get("a"), nullptr);
    EXPECT_TRUE(v->Get("a")->items.at(1).IsInt(-2));
    EXPECT_TRUE(v->Get("a")->items.at(2).IsText("x\\y\"\x01"));
    EXPECT_TRUE(v->Get("b")->Get("d")->boolean);
    // Each text breaks one rule: nothing at all, an unclosed object, a missing colon, a comma with
    // no value after it, a missing comma, an unclosed string, a second value, a sign without
    // digits, a bare control character and an unknown escape.
    for (const char* bad : { "", "{", R"({"a" 1})", "[1,]", "[1 2]", R"("a)", "1 1", "[-]", "\"\x01\"", R"("\q")" })
        EXPECT_FALSE(JsonReader(bad).Read()) << bad;
}

// The name of each trigger, as a reader of the printed tables must tell them apart.
bool TriggerNamesAreOneToOne(const std::map<std::string, std::set<int>>& byName, const std::map<int, std::set<std::string>>& byTrigger)
{
    // The two loops catch different mistakes: the first a name printed for two triggers, the
    // second a trigger printed under two names. Empty maps pass, so the caller checks separately
    // that enough triggers were seen.
    bool ok = true;
    for (const auto& [name, triggers] : byName)
        ok &= triggers.size() == 1;
    for (const auto& [trigger, names] : byTrigger)
        ok &= names.size() == 1;
    return ok;
}

// Compares one printed condition or control value with the table's. The operation decides the type
// of "equals": a text for the two text comparisons, no such member for None, and a number for the
// rest.
void ExpectCond(const Json& j, const CScriptCond& c)
{
    const Json* member = j.Get("member");
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(c.m_pszMember ? member->IsText(c.m_pszMember) : member->kind == Json::Kind::Null);
    const Json* equals = j.Get("equals");
    if (c.m_op == ScriptCondOp::Text || c.m_op == ScriptCondOp::TextLower) {
        ASSERT_NE(equals, nullptr);
        EXPECT_TRUE(equals->IsText(c.m_pszText ? c.m_pszText : "")) << (c.m_pszText ? c.m_pszText : "(null)");
    } else if (c.m_op == ScriptCondOp::None) {
        EXPECT_EQ(equals, nullptr);
    } else {
        ASSERT_NE(equals, nullptr);
        EXPECT_TRUE(equals->IsInt(c.m_nValue));
    }
}

// A row read back from the print holds what the table's row holds.
void ExpectRow(const Json& j, const CScriptRow& r)
{
    EXPECT_TRUE(j.Get("frame") && j.Get("frame")->IsInt(r.m_nFrame));
    const Json* method = j.Get("method");
    ASSERT_NE(method, nullptr);
    // Method 0 records nothing and is printed as null, so a printed 0 would fail here.
    EXPECT_TRUE(r.m_nMethod > 0 ? method->IsInt(r.m_nMethod) : method->kind == Json::Kind::Null);
    // A drag row prints its rectangles as "from", the places where the drag may begin, and other
    // rows print theirs as "rects". A row without rectangles must not have that member at all.
    const Json* rects = j.Get(r.m_trigger == ScriptTrigger::Drag ? "from" : "rects");
    if (r.m_nRects > 0) {
        ASSERT_NE(rects, nullptr);
        ASSERT_EQ(rects->items.size(), size_t(r.m_nRects));
        for (int i = 0; i < r.m_nRects; ++i) {
            const CHotRect& h = r.m_rects[size_t(i)];
            // Hot rectangles are printed as x0, x1, y0, y1, with both x values first. The controls
            // in ExpectSetup use left, top, right, bottom instead, so the two orders must not be
            // mixed.
            EXPECT_TRUE(rects->items[size_t(i)].IsInts({ h.x0, h.x1, h.y0, h.y1 })) << i;
        }
    } else {
        EXPECT_EQ(rects, nullptr);
    }
    if (r.m_trigger == ScriptTrigger::Key) {
        EXPECT_TRUE(j.Get("vk") && j.Get("vk")->IsInt(r.m_nVk));
    }
    if (r.m_trigger == ScriptTrigger::MenuItem) {
        EXPECT_TRUE(j.Get("item") && j.Get("item")->IsText(r.m_pszItem ? r.m_pszItem : ""));
    }
    if (r.m_trigger == ScriptTrigger::Drag) {
        EXPECT_TRUE(j.Get("drag") && j.Get("drag")->IsInt(r.m_nDrag));
        EXPECT_TRUE(j.Get("to") && j.Get("to")->IsInts({ r.m_drop.x0, r.m_drop.x1, r.m_drop.y0, r.m_drop.y1 }));
    }
    // A drawn line also uses "from" and "to", but here each is one point of two numbers, whereas a
    // drag has a list of rectangles and one rectangle of four numbers.
    if (r.m_trigger == ScriptTrigger::Draw) {
        EXPECT_TRUE(j.Get("from") && j.Get("from")->IsInts({ r.m_ptFrom.x, r.m_ptFrom.y }));
        EXPECT_TRUE(j.Get("to") && j.Get("to")->IsInts({ r.m_ptTo.x, r.m_ptTo.y }));
    }
    if (r.Event() == ScriptEvent::Control) {
        ASSERT_NE(j.Get("value"), nullptr);
        ExpectCond(*j.Get("value"), r.m_value);
    }
    // Conditions: clauses of alternatives, in the table's order.
    const Json* conds = j.Get("conditions");
    EXPECT_EQ(conds != nullptr, r.m_nConds > 0);
    if (conds) {
        // The table holds a flat list in which m_bOrNext ties a condition to the next one, while
        // the print nests them. For A tied to B, followed by C, the print must be [[A, B], [C]]: A
        // is sought at 0, 0, B at 0, 1 and C at 1, 0. The two ASSERT_LT lines keep a shorter print
        // from being read past its end.
        size_t clause = 0, atom = 0;
        for (const CScriptCond& c : r.Conds()) {
            ASSERT_LT(clause, conds->items.size());
            ASSERT_LT(atom, conds->items[clause].items.size());
            ExpectCond(conds->items[clause].items[atom], c);
            if (c.m_bOrNext) {
                ++atom;
            } else {
                // The clause ends with this condition, so the printed clause must hold no further
                // alternatives.
                EXPECT_EQ(conds->items[clause].items.size(), atom + 1);
                ++clause;
                atom = 0;
            }
        }
        // If the last condition is still tied to a next one, its clause was never closed and
        // counted, so it is added here.
        EXPECT_EQ(conds->items.size(), clause + (atom > 0 ? 1 : 0));
    }
    const Json* popup = j.Get("popup");
    // Presence is compared both ways, so a popup printed for a row that opens none fails as well.
    EXPECT_EQ(popup != nullptr, r.m_nPopupMenu != 0);
    if (popup) {
        EXPECT_TRUE(popup->Get("menu") && popup->Get("menu")->IsInt(r.m_nPopupMenu));
        EXPECT_TRUE(popup->Get("command") && popup->Get("command")->IsInt(r.m_nPopupCmd));
        EXPECT_TRUE(popup->Get("flags") && popup->Get("flags")->IsInt(r.m_nPopupFlags));
        const Json* at = popup->Get("at");
        ASSERT_NE(at, nullptr);
        // The position is either a fixed point of two numbers or the word "cursor", and m_bPopupAt
        // decides which one is expected.
        EXPECT_TRUE(r.m_bPopupAt ? at->IsInts({ r.m_ptPopup.x, r.m_ptPopup.y }) : at->IsText("cursor"));
    }
    const Json* then = j.Get("then");
    ASSERT_NE(then, nullptr);
    // Exactly one outcome may be printed. Without this, a row with both "next" and "go" would
    // pass, since the switch looks only at the one it expects.
    ASSERT_EQ(then->members.size(), 1u);
    switch (r.m_then) {
    case ScriptThen::Next:
        EXPECT_TRUE(then->Get("next") && then->Get("next")->boolean);
        break;
    case ScriptThen::Go:
        EXPECT_TRUE(then->Get("go") && then->Get("go")->IsInt(r.m_nGoFrame));
        break;
    case ScriptThen::Stay:
        EXPECT_TRUE(then->Get("stay") && then->Get("stay")->boolean);
        break;
    }
}

// An object of a frame read back from the print is the table's set-up entry.
void ExpectSetup(const Json& j, const CScriptSetup& s, const std::set<std::string>& callbacks)
{
    if (s.m_pszMember) {
        EXPECT_TRUE(j.Get("member") && j.Get("member")->IsText(s.m_pszMember));
    }
    // Checks a callback name only if one was printed as text. A missing or null name passes, so an
    // item or control without a callback is accepted.
    auto named = [&](const Json* name) {
        if (name && name->kind == Json::Kind::String) {
            EXPECT_TRUE(callbacks.count(name->text)) << name->text << " is not among the callbacks";
        }
    };
    if (s.m_kind == ScriptSetupKind::Menu) {
        EXPECT_TRUE(j.Get("origin") && j.Get("origin")->IsInts({ s.m_ptOrigin.x, s.m_ptOrigin.y }));
        const Json* panes = j.Get("panes");
        // The sizes have to agree before the loop, because its index is used on both lists. The
        // comparison goes by position, so panes in a different order fail too.
        ASSERT_TRUE(panes && panes->items.size() == s.Panes().size());
        for (size_t i = 0; i < panes->items.size(); ++i)
            EXPECT_TRUE(panes->items[i].IsText(s.Panes()[i]));
        const Json* items = j.Get("items");
        ASSERT_TRUE(items && items->items.size() == s.Items().size());
        for (size_t i = 0; i < items->items.size(); ++i) {
            EXPECT_TRUE(items->items[i].Get("item") && items->items[i].Get("item")->IsText(s.Items()[i].m_pszItem));
            named(items->items[i].Get("callback"));
        }
        const Json* toggles = j.Get("toggles");
        ASSERT_TRUE(toggles && toggles->items.size() == s.Toggles().size());
        for (size_t i = 0; i < toggles->items.size(); ++i) {
            const CScriptToggle& t = s.Toggles()[i];
            const Json& jt = toggles->items[i];
            EXPECT_TRUE(jt.Get("item") && jt.Get("item")->IsText(t.m_pszItem));
            // The two pictures are optional in the table, and one that is absent there is not
            // looked for in the print.
            if (t.m_pszHot) {
                EXPECT_TRUE(jt.Get("hot") && jt.Get("hot")->IsText(t.m_pszHot));
            }
            if (t.m_pszNormal) {
                EXPECT_TRUE(jt.Get("normal") && jt.Get("normal")->IsText(t.m_pszNormal));
            }
        }
    } else if (s.IsControl()) {
        EXPECT_TRUE(j.Get("rect") && j.Get("rect")->IsInts({ s.m_box.l, s.m_box.t, s.m_box.r, s.m_box.b }));
        EXPECT_TRUE(j.Get("id") && j.Get("id")->IsInt(s.m_nID));
        EXPECT_TRUE(j.Get("style") && j.Get("style")->IsInt(s.m_nStyle));
        if (s.m_kind == ScriptSetupKind::Edit && s.m_pszText) {
            EXPECT_TRUE(j.Get("text") && j.Get("text")->IsText(s.m_pszText));
        }
        if (s.m_kind == ScriptSetupKind::Combo) {
            const Json* items = j.Get("items");
            ASSERT_TRUE(items && items->items.size() == s.m_list.size());
            for (size_t i = 0; i < s.m_list.size(); ++i)
                EXPECT_TRUE(items->items[i].IsText(s.m_list[i])) << s.m_list[i];
        }
        if (s.m_kind == ScriptSetupKind::Scroll) {
            EXPECT_TRUE(j.Get("range") && j.Get("range")->IsInts({ s.m_nMin, s.m_nMax }));
        }
        named(j.Get("callback"));
    } else if (s.m_kind == ScriptSetupKind::Drag) {
        EXPECT_TRUE(j.Get("drag") && j.Get("drag")->IsInt(s.m_nDrag));
    }
}

// Every table prints as one JSON value that reads back as the table: the question, its frames and
// callbacks, each frame's objects and every row with its places, conditions, popup and next frame
// (texts with quotes, backslashes and Chinese included); every callback the print names is one of
// the question's.
TEST(QuestionTables, PrintsAsJsonThatReadsBackAsTheTable)
{
    // Both maps are filled across all the questions and judged after the loop, so a name that
    // changes its meaning between two questions is caught as well.
    std::map<std::string, std::set<int>> triggersByName;
    std::map<int, std::set<std::string>> namesByTrigger;
    for (const CScriptedQuestionClass& c : ScriptedQuestionClasses()) {
        const CQuestionScript& s = c.pfnScript();
        SCOPED_TRACE("question " + std::to_string(s.m_nID));
        // The printed text needs a variable of its own because JsonReader keeps only a view of it.
        // It is also shown in full when it does not parse.
        const std::string text = ScriptToJson(s);
        std::optional<Json> json = JsonReader(text).Read();
        ASSERT_TRUE(json) << text;
        EXPECT_TRUE(json->Get("question") && json->Get("question")->IsInt(s.m_nID));
        EXPECT_TRUE(json->Get("frames") && json->Get("frames")->IsInt(s.m_nFrames));

        std::set<std::string> bound;
        for (const CScriptBinding& b : ScriptBindings(s))
            bound.insert(b.m_strName);
        const Json* callbacks = json->Get("callbacks");
        ASSERT_NE(callbacks, nullptr);
        std::set<std::string> listed;
        // The insert reports a name printed twice, which the comparison of the two sets afterwards
        // could not show.
        for (const Json& name : callbacks->items)
            EXPECT_TRUE(listed.insert(name.text).second) << name.text << " is listed twice";
        EXPECT_EQ(listed, bound);

        const Json* setup = json->Get("setup");
        ASSERT_NE(setup, nullptr);
        // Starting at 0 and demanding a larger number each time makes the printed frames begin at
        // 1 or later, rise steadily and never repeat. Unlike the rows, a set-up may belong to the
        // last frame.
        long long lastFrame = 0;
        std::set<int> printed;
        for (const Json& frame : setup->items) {
            const Json* k = frame.Get("frame");
            ASSERT_TRUE(k && k->kind == Json::Kind::Number);
            EXPECT_GT(k->number, lastFrame);
            EXPECT_LE(k->number, s.m_nFrames);
            lastFrame = k->number;
            printed.insert(int(k->number));
            SCOPED_TRACE("frame " + std::to_string(k->number));
            ASSERT_NE(frame.Get("hooks"), nullptr);
            // In each hook the key is only used to label a failure, and the text is the callback
            // that must be among those listed.
            for (const Json& name : frame.Get("hooks")->members) {
                EXPECT_TRUE(listed.count(name.text)) << name.key << ": " << name.text;
            }
            std::vector<const CScriptSetup*> objects;
            // Hook entries are left out because they are printed under "hooks" and not among the
            // objects. The rest keep the table's order, so the two lists can be compared by index.
            for (const CScriptSetup& o : s.m_setup)
                if (o.m_nFrame == k->number && o.m_kind != ScriptSetupKind::Hook)
                    objects.push_back(&o);
            const Json* printedObjects = frame.Get("objects");
            ASSERT_TRUE(printedObjects && printedObjects->items.size() == objects.size());
            for (size_t i = 0; i < objects.size(); ++i)
                ExpectSetup(printedObjects->items[i], *objects[i], listed);
            if (const Json* drawings = frame.Get("drawings")) {
                for (const Json& d : drawings->items)
                    for (const Json& name : d.members)
                        EXPECT_TRUE(listed.count(name.text)) << name.key << ": " << name.text;
            }
        }
        // This goes from the table back to the print. Hook entries are included, so a frame that
        // has nothing but hooks must be printed too.
        for (const CScriptSetup& o : s.m_setup)
            EXPECT_TRUE(printed.count(o.m_nFrame)) << "frame " << o.m_nFrame << " sets up objects the print leaves out";

        const Json* rows = json->Get("rows");
        ASSERT_TRUE(rows && rows->items.size() == s.m_rows.size());
        for (size_t i = 0; i < s.m_rows.size(); ++i) {
            SCOPED_TRACE(Where(s, s.m_rows[i]));
            ExpectRow(rows->items[i], s.m_rows[i]);
            // Only gathers the pairs of trigger and printed name. They are compared after all the
            // questions have been read.
            if (const Json* trigger = rows->items[i].Get("trigger")) {
                triggersByName[trigger->text].insert(int(s.m_rows[i].m_trigger));
                namesByTrigger[int(s.m_rows[i].m_trigger)].insert(trigger->text);
            }
        }
    }
    EXPECT_TRUE(TriggerNamesAreOneToOne(triggersByName, namesByTrigger));
    EXPECT_GE(namesByTrigger.size(), 8u); // the tables use most kinds of trigger
}

// Every popup menu a question opens, registered as the program registers the banks, loads as its
// table holds it: one popup whose items keep their ids, texts and flags. Ids are not shared
// between the banks (a later bank would replace an earlier bank's menu), a loaded menu is a copy
// (a question that greys an item leaves the next load whole), every text survives the code page
// the resources are stored in, and the command a row waits for is an enabled item with a text.
TEST(QuestionMenus, EveryPopupARowOpensLoadsAsItsTableHoldsIt)
{
    // The registered menus are shared by the whole program, so they are cleared first to keep
    // menus left by another test from answering the loads below. Registration has to come before
    // the first load_menu.
    plat::clear_menu_resources();
    AddScriptedQuestionClasses();
    std::set<int> ids;
    for (const CQuestionMenu& m : AllQuestionMenus()) {
        SCOPED_TRACE(m.nID);
        EXPECT_TRUE(ids.insert(m.nID).second) << "two banks use this id";
        plat::MenuRef bar = plat::load_menu(m.nID);
        ASSERT_TRUE(bar && bar->size() == 1u && m.menu.size() == 1u);
        plat::MenuRef popup = bar->sub_menu(0);
        plat::MenuRef table = m.menu.sub_menu(0);
        ASSERT_TRUE(popup && table);
        ASSERT_EQ(popup->size(), table->size());
        for (size_t i = 0; i < popup->size(); ++i) {
            const plat::MenuItem& item = popup->items()[i];
            EXPECT_EQ(item.id, table->items()[i].id) << i;
            EXPECT_EQ(item.text, table->items()[i].text) << i;
            EXPECT_EQ(item.flags, table->items()[i].flags) << i;
            // A character that the GBK code page cannot hold would come back changed from this
            // round trip.
            EXPECT_EQ(plat::gbk_to_utf8(plat::utf8_to_gbk(item.text)), item.text) << i;
        }
        const uint32_t first = popup->items().front().id;
        // Greys an item in the loaded menu and then loads the same id again. If load_menu handed
        // out the stored menu itself, the second load would show the item still greyed.
        ASSERT_TRUE(bar->enable_item(first, false));
        plat::MenuRef again = plat::load_menu(m.nID);
        ASSERT_TRUE(again && again->sub_menu(0));
        EXPECT_TRUE(again->sub_menu(0)->items().front().enabled());
    }
    // This second pass starts from the rows and not from the menus, so it also catches a row whose
    // menu id no bank has registered.
    int rows = 0;
    for (const CScriptedQuestionClass& c : ScriptedQuestionClasses())
        for (const CScriptRow& r : c.pfnScript().m_rows) {
            if (!r.m_nPopupMenu)
                continue;
            SCOPED_TRACE(Where(c.pfnScript(), r));
            ++rows;
            plat::MenuRef bar = plat::load_menu(r.m_nPopupMenu);
            ASSERT_TRUE(bar && bar->sub_menu(0));
            const plat::MenuItem* chosen = nullptr;
            for (const plat::MenuItem& item : bar->sub_menu(0)->items())
                if (item.id == r.m_nPopupCmd && !item.separator())
                    chosen = &item;
            ASSERT_NE(chosen, nullptr) << "command " << r.m_nPopupCmd;
            EXPECT_TRUE(chosen->enabled());
            EXPECT_FALSE(chosen->text.empty());
        }
    // Guards against the loop passing without having met a single row that opens a popup.
    EXPECT_GT(rows, 0);
    // Takes the classes and menus out of the shared registries again, so that tests running later
    // do not find them.
    ClearQuestionClasses();
    plat::clear_menu_resources();
}

} // namespace table_test
