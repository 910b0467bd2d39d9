// The demonstration script reader.
#include "engine/CDemoScript.h"
#include "platform/base/codepage.h"

#include <gtest/gtest.h>

namespace demo_script_test {

// Result of one parse: the steps in script order, owned here, and the arguments reported for
// unknown keywords.
struct Parsed {
    std::vector<std::unique_ptr<CRecEvent>> steps;
    std::vector<std::string> unknown;
};

// The reader takes GBK bytes, so the script is converted first. The reported arguments are stored
// as they come, without conversion back.
Parsed Parse(const std::string& utf8)
{
    Parsed p;
    p.steps = CDemoScript::Parse(plat::utf8_to_gbk(utf8), [&](const std::string& t) { p.unknown.push_back(t); });
    return p;
}

TEST(DemoScript, EveryKeywordMakesItsStep)
{
    struct Case {
        const char* line;
        // A single argument lands in y, with x left 0. MoveTo fills both, and the key steps put
        // the key code in x and the number after the comma in y: KeyDown "Ctrl",29 gives 17 and
        // 29.
        int type, msg, x, y;
    };
    // Keywords and key names match in any case, but a single letter keeps its own: "a" gives 97
    // and "A" gives 65. An unknown key name still makes a step, with code 0.
    const Case cases[] = {
        { "Delay 500", 1, 0, 0, 500 },
        { "delay 500", 1, 0, 0, 500 },
        { "DELAY -5", 1, 0, 0, -5 },
        { "MoveTo 100,200", 2, 0x200, 100, 200 },
        { "moveto  7 , 8", 2, 0x200, 7, 8 },
        { "LeftDown 3", 3, 0x201, 0, 3 },
        { "LeftUp 0", 4, 0x202, 0, 0 },
        { "RightDown 1", 5, 0x204, 0, 1 },
        { "RightUp 1", 6, 0x205, 0, 1 },
        { "LeftClick 7", 7, 0, 0, 7 },
        { "LeftClick x", 7, 0, 0, 0 },
        { "LeftDoubleClick 0", 8, 0, 0, 0 },
        { "RightClick 2", 9, 0, 0, 2 },
        { "KeyDown \"Ctrl\",29", 10, 0x100, 17, 29 },
        { "KeyUp \"ctrl\",29", 11, 0x101, 17, 29 },
        { "KeyDown \"a\",30", 10, 0x100, 97, 30 },
        { "KeyDown \"A\",30", 10, 0x100, 65, 30 },
        { "KeyDown \"5\",6", 10, 0x100, 53, 6 },
        { "KeyDown \"Print Screen\",55", 10, 0x100, 44, 55 },
        { "KeyDown \"F12\",88", 10, 0x100, 123, 88 },
        { "KeyDown \"Nothing\",1", 10, 0x100, 0, 1 },
        { "KeyDown \"\",1", 10, 0x100, 0, 1 },
        { "Goto 3", 13, 0, 0, 3 },
    };
    for (const auto& c : cases) {
        Parsed p = Parse(std::string(c.line) + "\r\n");
        ASSERT_EQ(p.steps.size(), 1u) << c.line;
        const CRecEvent& e = *p.steps[0];
        EXPECT_EQ((std::vector<int> { e.m_nType, e.m_nMsg, e.m_nX, e.m_nY }), (std::vector<int> { c.type, c.msg, c.x, c.y }))
            << c.line;
        EXPECT_TRUE(p.unknown.empty()) << c.line;
    }
    const std::pair<const char*, int> keys[] = { { "BackSpace", 8 }, { "Tab", 9 }, { "Enter", 13 }, { "Shift", 16 },
        { "Alt", 18 }, { "CapsLock", 20 }, { "Esc", 27 }, { "Space", 32 }, { "Left", 37 }, { "Up", 38 }, { "Right", 39 },
        { "Down", 40 }, { "Insert", 45 }, { "Delete", 46 }, { "Win", 91 }, { "F1", 112 }, { "f5", 116 } };
    for (auto [name, code] : keys)
        EXPECT_EQ(CDemoScript::KeyCode(name), code) << name;
}

TEST(DemoScript, InputFocusTakesTheTextBetweenTheOuterQuotes)
{
    // The text runs from the first quote to the last, so an inner quote stays and whatever stands
    // outside is dropped.
    Parsed p = Parse("InputFocus \"20\"\r\nInputFocus \"a\"b\"\r\nInputFocus  x\"图层 1\"y\r\n");
    ASSERT_EQ(p.steps.size(), 3u);
    EXPECT_EQ(p.steps[0]->m_nType, 12);
    EXPECT_EQ(p.steps[0]->m_pszText, "20");
    EXPECT_EQ(p.steps[1]->m_pszText, "a\"b");
    // The script went in as GBK, yet the step's text is UTF-8.
    EXPECT_EQ(p.steps[2]->m_pszText, "图层 1");
}

TEST(DemoScript, LinesWithoutBlanksUnknownKeywordsAndUndefinedArguments)
{
    Parsed p = Parse("Delay500\r\nDelay\t500\r\n\r\nRemark: step two\r\n one\r\n"
                     "MoveTo 100\r\nKeyDown \"Ctrl\"29\r\nKeyDown \",\",51\r\nKeyDown x,1\r\nKeyUp ,2\r\n"
                     "InputFocus no quotes\r\nInputFocus \"one\r\nGoto 2\n");
    // Only Goto 2 survives. A tab does not end a keyword, and known keywords with unusable
    // arguments, such as MoveTo without a comma, vanish without a report.
    ASSERT_EQ(p.steps.size(), 1u);
    EXPECT_EQ(p.steps[0]->m_nType, CRecEvent::Goto);
    // Unknown keywords report their argument, line end included; an empty keyword counts.
    EXPECT_EQ(p.unknown, (std::vector<std::string> { "step two\r\n", "one\r\n" }));
}

TEST(DemoScript, LongLinesAreReadInPiecesOfTheLineBuffer)
{
    // The first piece is "Delay 1" followed by blanks up to 1022 bytes; the rest of the line comes
    // as its own line: "Goto 4".
    std::string line = "Delay 1" + std::string(1022 - 7, ' ') + "Goto 4\r\n";
    Parsed p = Parse(line);
    ASSERT_EQ(p.steps.size(), 2u);
    EXPECT_EQ(p.steps[0]->m_nType, CRecEvent::Delay);
    // The padding blanks after the digit do not disturb the number.
    EXPECT_EQ(p.steps[0]->m_nY, 1);
    EXPECT_EQ(p.steps[1]->m_nType, CRecEvent::Goto);
    EXPECT_EQ(p.steps[1]->m_nY, 4);
    // A piece without a blank is skipped: here the tail "x" of a 1023-byte line.
    Parsed q = Parse(std::string(1022, 'y') + "x\r\nGoto 1\r\n");
    ASSERT_EQ(q.steps.size(), 1u);
    // Without a blank there is no keyword to report, unlike the line " one" above, whose keyword
    // is empty.
    EXPECT_TRUE(q.unknown.empty());
}

} // namespace demo_script_test
