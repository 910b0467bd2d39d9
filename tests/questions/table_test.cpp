// The question tables checked as data: every table against its class's callbacks, the menu pane
// table and the popup menus; the JSON printer; the popup menu resources.
#include "menus/CMenuPaneTable.h"
#include "platform/base/codepage.h"
#include "platform/popups/menu.h"
#include "questions/QuestionBanks.h"
#include "questions/bank1/QuestionMenus.h"
#include "questions/common/ScriptBindings.h"
#include "questions/common/ScriptJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace table_test {

std::string Where(const CQuestionScript& s, const CScriptRow& r)
{
    return "question " + std::to_string(s.m_nID) + " frame " + std::to_string(r.m_nFrame) + " method "
        + std::to_string(r.m_nMethod);
}

bool Same(const char* a, const char* b)
{
    return a && b && std::string_view(a) == b;
}

// The item button of a key exists in the pane table and opens no sub-pane.
bool IsCommandItem(std::string_view key)
{
    size_t cut = key.rfind('_');
    if (cut == std::string_view::npos)
        return false;
    const CMenuPane* pane = CMenuPaneTable::Find(key.substr(0, cut));
    int k = std::atoi(std::string(key.substr(cut + 1)).c_str());
    return pane && k >= 1 && k <= pane->m_nItems && !pane->IsOwner(k);
}

bool KeyExists(std::string_view key)
{
    if (key.size() == 3 && key[0] == 'T')
        return CMenuPaneTable::Find(key.substr(1)) != nullptr;
    size_t cut = key.rfind('_');
    if (cut == std::string_view::npos)
        return false;
    const CMenuPane* pane = CMenuPaneTable::Find(key.substr(0, cut));
    int k = std::atoi(std::string(key.substr(cut + 1)).c_str());
    return pane && k >= 1 && k <= pane->m_nItems;
}

bool Overlap(const CHotRect& a, const CHotRect& b)
{
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

TEST(QuestionTables, EveryTableFitsItsClass)
{
    // 1001 to 1044 and the later questions whose tables are written, in number order.
    ASSERT_GE(ScriptedQuestionClasses().size(), 44u);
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
            bool isDefault = cb.m_pfnKey || cb.m_pfnMenu
                || std::string_view(cb.m_pszName) == DefaultHookName(EventOfCallback(cb.m_kind));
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
                EXPECT_TRUE(h.x0 >= 0 && h.x1 < 800 && h.y0 >= 0 && h.y1 < 600);
            }
            // Conditions and control triggers read controls of the row's own frame, of the right kind.
            auto check = [&](const CScriptCond& cond) {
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
            if (r.Event() == ScriptEvent::Control)
                check(r.m_value);
            if (r.m_trigger == ScriptTrigger::MenuItem) {
                const CScriptSetup* menu = FrameMenu(s, r.m_nFrame, r.m_pszMenu);
                ASSERT_NE(menu, nullptr);
                bool hooked = false;
                for (const CScriptItemHook& h : menu->Items())
                    hooked |= Same(h.m_pszItem, r.m_pszItem);
                EXPECT_TRUE(hooked) << r.m_pszItem;
            }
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
                if (a.m_nFrame != b.m_nFrame || a.Event() != b.Event())
                    continue;
                if (a.Event() == ScriptEvent::Key) {
                    EXPECT_FALSE(a.m_nVk == b.m_nVk && (a.m_nMods & ~b.m_nMods) == 0 && !(a.m_nForbidden & b.m_nMods))
                        << Where(s, b) << " is shadowed by " << Where(s, a);
                }
                for (const CHotRect& ra : a.Rects())
                    for (const CHotRect& rb : b.Rects())
                        EXPECT_FALSE(Overlap(ra, rb) && a.m_nMods == b.m_nMods) << Where(s, a) << " and " << Where(s, b);
            }
    }
}

TEST(QuestionTables, MenusBuildWhatTheirItemsNeed)
{
    for (const CScriptedQuestionClass& c : ScriptedQuestionClasses()) {
        const CQuestionScript& s = c.pfnScript();
        for (const CScriptSetup& m : s.m_setup) {
            if (m.m_kind != ScriptSetupKind::Menu)
                continue;
            SCOPED_TRACE("question " + std::to_string(s.m_nID) + " " + m.m_pszMember);
            std::set<std::string> panes;
            for (const char* p : m.Panes()) {
                EXPECT_NE(CMenuPaneTable::Find(p), nullptr) << p;
                EXPECT_TRUE(panes.insert(p).second) << p << " is built twice";
                // A sub-pane comes after its top pane.
                if (const CMenuPane* pane = CMenuPaneTable::Find(p); pane && !pane->IsTop()) {
                    EXPECT_TRUE(panes.count(std::string(p).substr(0, 2))) << p;
                }
            }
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
                if (key[0] != 'T') {
                    EXPECT_TRUE(built(key)) << key;
                }
            }
            for (const CScriptToggle& t : m.Toggles())
                EXPECT_TRUE(built(t.m_pszItem)) << t.m_pszItem;
            // A menu whose frame hook only closes it leaves no left press for rows; the others have one.
            bool presses = false;
            for (const CScriptRow& r : s.m_rows)
                presses |= r.m_nFrame == m.m_nFrame && r.Event() == ScriptEvent::LButtonDown;
            EXPECT_EQ(presses, m.m_ldown != MenuLDown::CloseOnly);
            // The menu bar's origin depends on the group the question belongs to.
            const int id = s.m_nID;
            const CScriptPoint origin = id <= 1118 ? CScriptPoint { 7, 33 }
                : id == 1119                       ? CScriptPoint { 1, 27 }
                : id <= 1129                       ? CScriptPoint { 7, 38 }
                                                   : CScriptPoint { 1, 26 };
            EXPECT_EQ(m.m_ptOrigin.x, origin.x);
            EXPECT_EQ(m.m_ptOrigin.y, origin.y);
        }
    }
}

// A small JSON reader: true when the text is one well-formed value.
class JsonCheck {
public:
    explicit JsonCheck(std::string_view s) : m_s(s) { }
    bool Valid()
    {
        Ws();
        if (!Value(0))
            return false;
        Ws();
        return m_i == m_s.size();
    }

private:
    bool Value(int depth)
    {
        if (depth > 64 || m_i >= m_s.size())
            return false;
        char c = m_s[m_i];
        if (c == '{' || c == '[') {
            char close = c == '{' ? '}' : ']';
            ++m_i;
            Ws();
            if (Peek(close))
                return ++m_i, true;
            for (;;) {
                if (c == '{') {
                    if (!String())
                        return false;
                    Ws();
                    if (!Peek(':'))
                        return false;
                    ++m_i;
                    Ws();
                }
                if (!Value(depth + 1))
                    return false;
                Ws();
                if (Peek(','))
                    ++m_i, Ws();
                else if (Peek(close))
                    return ++m_i, true;
                else
                    return false;
            }
        }
        if (c == '"')
            return String();
        for (std::string_view word : { "true", "false", "null" })
            if (m_s.substr(m_i, word.size()) == word)
                return m_i += word.size(), true;
        size_t start = m_i;
        if (Peek('-'))
            ++m_i;
        while (m_i < m_s.size() && m_s[m_i] >= '0' && m_s[m_i] <= '9')
            ++m_i;
        return m_i > start;
    }
    bool String()
    {
        if (!Peek('"'))
            return false;
        for (++m_i; m_i < m_s.size(); ++m_i) {
            if (m_s[m_i] == '\\')
                ++m_i;
            else if (m_s[m_i] == '"')
                return ++m_i, true;
            else if (static_cast<unsigned char>(m_s[m_i]) < 0x20)
                return false;
        }
        return false;
    }
    bool Peek(char c) const { return m_i < m_s.size() && m_s[m_i] == c; }
    void Ws()
    {
        while (m_i < m_s.size() && (m_s[m_i] == ' ' || m_s[m_i] == '\n'))
            ++m_i;
    }
    std::string_view m_s;
    size_t m_i { 0 };
};

TEST(QuestionTables, PrintsAsJson)
{
    for (const CScriptedQuestionClass& c : ScriptedQuestionClasses()) {
        std::string json = ScriptToJson(c.pfnScript());
        EXPECT_TRUE(JsonCheck(json).Valid()) << json;
    }
    std::string json = ScriptToJson(*FindQuestionScript(1018));
    for (const char* part : {
             R"("question": 1018, "frames": 3)",
             R"("hooks": {"RButtonDown": "OnRButtonDown_F2"})",
             R"("kind": "menu", "member": "m_pMenu", "origin": [7, 33], "panes": ["08"])",
             R"("items": [{"item": "08_14", "callback": "OnMenuItem_08_14"}])",
             R"("toggles": [{"item": "08_14", "hot": "menu_dvmain\\btn_08_14_ck_in.jpg", "normal": "menu_dvmain\\btn_08_14_ck_out.jpg", "color": 2}])",
             R"("ldown": "default-close-then-rows")",
             R"({"frame": 1, "method": 2, "trigger": "left-down", "rects": [[583, 616, 366, 384]], "then": {"next": true}})",
             R"("popup": {"menu": 272, "command": 33684, "flags": 386, "at": "cursor"}, "then": {"go": 3})",
         })
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
    json = ScriptToJson(*FindQuestionScript(1013));
    EXPECT_NE(json.find(R"("conditions": [[{"member": "m_pEdit3", "test": "text", "equals": "150%"}, {"member": "m_pEdit4", "test": "text", "equals": "150%"}]])"),
        std::string::npos)
        << json;
    json = ScriptToJson(*FindQuestionScript(1043));
    EXPECT_NE(json.find(R"("popup": {"menu": 298, "command": 33912, "flags": 386, "at": [254, 110]})"), std::string::npos) << json;
    json = ScriptToJson(*FindQuestionScript(1024));
    EXPECT_NE(json.find(R"("kind": "combo", "member": "m_pCombo1", "rect": [359, 213, 451, 403], "style": 1344339970, "id": 1005, "items": ["像素", "英寸", "厘米", "点", "派卡", "列"], "selection": 2, "callback": "OnComboSelChange_F2")"),
        std::string::npos)
        << json;
}

TEST(QuestionMenus, ResourcesKeepTheirTexts)
{
    plat::clear_menu_resources();
    RegisterQuestionMenus();
    struct Expect {
        int menu;
        std::vector<std::pair<uint32_t, const char*>> items; // separators as id 0
    };
    const Expect expects[] = {
        { 272, { { 33682, "        无" }, { 33421, "        小" }, { 33684, "        中" }, { 33316, "        大" } } },
        { 298, { { 33912, "新画笔..." }, { 0, "" }, { 33894, "复位画笔..." }, { 33895, "载入画笔..." }, { 33913, "存储画笔..." },
                   { 33897, "替换画笔..." }, { 0, "" }, { 33898, "重命名画笔..." }, { 33899, "删除画笔" }, { 0, "" },
                   { 33900, "纯文本" }, { 33901, "小型缩览图" }, { 33902, "大缩览图" }, { 33903, "小列表" }, { 33904, "大列表" },
                   { 0, "" }, { 33905, "带阴影的画笔.abr" }, { 33906, "仿完成画笔.abr" }, { 33907, "混合画笔.abr" },
                   { 33908, "矩形画笔.abr" }, { 33909, "书法画笔.abr" }, { 33910, "自然画笔 2.abr" }, { 33911, "自然画笔.abr" } } },
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.menu);
        plat::MenuRef bar = plat::load_menu(e.menu);
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->size(), 1u);
        plat::MenuRef popup = bar->sub_menu(0);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->size(), e.items.size());
        for (size_t i = 0; i < e.items.size(); ++i) {
            const plat::MenuItem& item = popup->items()[i];
            EXPECT_EQ(item.separator(), e.items[i].first == 0) << i;
            if (item.separator())
                continue;
            EXPECT_EQ(item.id, e.items[i].first);
            EXPECT_EQ(item.text, e.items[i].second);
            EXPECT_TRUE(item.enabled());
            // The texts survive the code page the resources are stored in.
            EXPECT_EQ(plat::gbk_to_utf8(plat::utf8_to_gbk(item.text)), item.text);
        }
    }
    EXPECT_EQ(plat::gbk_to_utf8(plat::utf8_to_gbk("        中")).size(), std::string("        中").size());
    plat::clear_menu_resources();
}

} // namespace table_test
