// The frame script reader: profile rules, frames, hint lines and focus items.
#include "engine/CCourseScript.h"
#include "platform/base/codepage.h"

#include <gtest/gtest.h>

namespace course_script_test {

// Reads frames from a script given as UTF-8 (stored as GBK, as the packs hold it); every
// background except "missing.jpg" exists.
std::vector<CCourseFrame> Read(const std::string& utf8, CCourseFrame* stopped = nullptr)
{
    CCourseScript script(plat::utf8_to_gbk(utf8));
    return script.ReadFrames([](const std::string& name) { return name != "missing.jpg"; }, stopped);
}

std::string Frames(int count, int from = 1)
{
    std::string s;
    for (int n = from; n < from + count; ++n)
        s += "backG_" + std::to_string(n) + "=bk" + std::to_string(n) + ".jpg\r\n";
    return s;
}

TEST(CourseScript, ReadsAFullFrameAsWritten)
{
    CCourseFrame stopped;
    auto frames = Read("[Course]\r\n"
                       "backG_1=bk_01.jpg\r\n"
                       "BGPos_1=5,7\r\n"
                       "ViceG_1=over_01.jpg\r\n"
                       "VGPos_1=100,50\r\n"
                       "focus_1=<(255,0,0),4,10,20,110,60><(0,0,255),6,1,1,5,5,9,1>\r\n"
                       "TISHI_1=420,300,0,0\r\n"
                       "TISHI_1_TRANS=3\r\n"
                       "TISHI_1_LC=2\r\n"
                       "TISHI_1_LINE_1=(255,0,0),方法一：单击菜单项，再单击确定\r\n"
                       "TISHI_1_LINE_2=(0,128,0),方法二：按 Ctrl+O\r\n",
        &stopped);
    ASSERT_EQ(frames.size(), 1u);
    const CCourseFrame& f = frames[0];
    EXPECT_EQ(f.m_nFrame, 1);
    EXPECT_EQ(f.m_strBkPicture, "bk_01.jpg");
    EXPECT_EQ(f.m_ptBk, (plat::Point { 5, 7 }));
    EXPECT_EQ(f.m_strOverlayPicture, "over_01.jpg");
    EXPECT_EQ(f.m_ptOverlay, (plat::Point { 100, 50 }));
    EXPECT_EQ(f.m_strFocus, "<(255,0,0),4,10,20,110,60><(0,0,255),6,1,1,5,5,9,1>");
    EXPECT_EQ((std::vector<int> { f.m_nX, f.m_nY, f.m_nWidth, f.m_nHeight }), (std::vector<int> { 420, 300, 0, 0 }));
    EXPECT_EQ(f.m_nTrans, 3);
    ASSERT_EQ(f.m_arrLines.size(), 2u);
    EXPECT_EQ(f.m_arrLines[0].m_crColor, plat::rgb(255, 0, 0));
    EXPECT_EQ(f.m_arrLines[0].m_strText, "方法一：单击菜单项，再单击确定");
    EXPECT_EQ(f.m_arrLines[1].m_crColor, plat::rgb(0, 128, 0));
    EXPECT_EQ(f.m_arrLines[1].m_strText, "方法二：按 Ctrl+O");
    // Frame 2 has no background: reading stopped there.
    EXPECT_EQ(stopped.m_nFrame, 2);
    EXPECT_EQ(stopped.m_strBkPicture, "");
}

TEST(CourseScript, FramesEndAtTheFirstUnusableBackgroundAndAtThirty)
{
    struct Case {
        const char* what;
        std::string script;
        size_t frames;
        int stoppedAt;
    };
    const Case cases[] = {
        { "frame 4 without background", "[Course]\r\n" + Frames(3) + "backG_5=bk5.jpg\r\n", 3, 4 },
        { "frame 2 picture not found", "[Course]\r\nbackG_1=a.jpg\r\nbackG_2=missing.jpg\r\nbackG_3=c.jpg\r\n", 1, 2 },
        { "35 framed entries give 30", "[Course]\r\n" + Frames(35), 30, 0 },
        { "no file", "", 0, 1 },
        { "another section", "[Other]\r\n" + Frames(2), 0, 1 },
        { "section and keys in other case", "[COURSE]\r\nBACKG_1=a.jpg\r\nbackg_2=b.jpg\r\n", 2, 3 },
        { "first key wins, comments ignored", "[Course]\r\n;backG_1=x.jpg\r\nbackG_1=missing.jpg\r\nbackG_1=a.jpg\r\n", 0, 1 },
        { "quotes and blanks removed", "[Course]\r\n  backG_1 =  \"a.jpg\"  \r\n", 1, 2 },
        { "LF line ends", "[Course]\nbackG_1=a.jpg\nbackG_2=b.jpg\n", 2, 3 },
    };
    for (const auto& c : cases) {
        CCourseFrame stopped;
        auto frames = Read(c.script, &stopped);
        EXPECT_EQ(frames.size(), c.frames) << c.what;
        EXPECT_EQ(stopped.m_nFrame, c.stoppedAt) << c.what;
    }
    auto frames = Read("[Course]\r\n  backG_1 =  \"a.jpg\"  \r\n");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].m_strBkPicture, "a.jpg");
    // A UTF-8 byte-order mark in front of the section does not hide it.
    CCourseScript bom("\xEF\xBB\xBF[Course]\r\n" + Frames(2));
    EXPECT_EQ(bom.ReadFrames([](const std::string&) { return true; }).size(), 2u);
}

TEST(CourseScript, NumbersPointsAndBoxes)
{
    struct Case {
        const char* value;
        plat::Point point;
    };
    const Case points[] = {
        { "7", { 7, 0 } },
        { " 12 , -3", { 12, -3 } },
        { "+4,5abc,9", { 4, 5 } },
        { "x,8", { 0, 8 } },
        { ",", { 0, 0 } },
        { "99999999999,-99999999999", { 2147483647, -2147483647 - 1 } },
    };
    for (const auto& c : points)
        EXPECT_EQ(ParseScriptPoint(c.value), c.point) << c.value;

    // BGPos is read only when present; VGPos only when there is an overlay; a short hint box
    // leaves the missing numbers 0.
    auto frames = Read("[Course]\r\nbackG_1=a.jpg\r\nVGPos_1=3,4\r\nTISHI_1=10,20\r\nTISHI_1_LC=abc\r\n"
                       "TISHI_1_LINE_1=(1,2,3),x\r\n");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].m_ptBk, (plat::Point { 0, 0 }));
    EXPECT_EQ(frames[0].m_ptOverlay, (plat::Point { 0, 0 }));
    EXPECT_EQ(frames[0].m_nX, 10);
    EXPECT_EQ(frames[0].m_nY, 20);
    EXPECT_EQ(frames[0].m_nWidth, 0);
    EXPECT_TRUE(frames[0].m_arrLines.empty()) << "an unreadable count gives no lines";
}

TEST(CourseScript, HintLinesColoursAndTexts)
{
    struct Case {
        const char* value;
        plat::ColorRef color;
        const char* text;
    };
    const Case cases[] = {
        { "(255,0,0),菜单,再确定", plat::rgb(255, 0, 0), "菜单,再确定" }, // commas in the text stay
        { "(1,2,3)文字", plat::rgb(1, 2, 3), "" },                          // ')' without a comma after it
        { "(1,2,3) x ,y", plat::rgb(1, 2, 3), "y" },                        // the first comma after ')'
        { "(256,257,-1),t", plat::rgb(0, 1, 255), "t" },                     // low 8 bits
        { "(7),t", plat::rgb(7, 0, 0), "t" },
        { "没有颜色", 0, "没有颜色" },                                         // no ')' at all: the whole value
        { "a(1,2,3),b", 0, "b" },                                            // colour only at the very start
        { "(<b>粗</b>),<font color=red>红</font>", 0, "<font color=red>红</font>" },
        { "", 0, "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseScriptColor(c.value), c.color) << c.value;
        EXPECT_EQ(ParseHintText(c.value), c.text) << c.value;
    }
    // A count larger than the lines present gives empty lines; a negative count none.
    auto frames = Read("[Course]\r\nbackG_1=a.jpg\r\nTISHI_1_LC=3\r\nTISHI_1_LINE_2=(0,0,0),two\r\n"
                       "backG_2=b.jpg\r\nTISHI_2_LC=-4\r\nTISHI_2_LINE_1=(0,0,0),x\r\n");
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_EQ(frames[0].m_arrLines.size(), 3u);
    EXPECT_EQ(frames[0].m_arrLines[0].m_strText, "");
    EXPECT_EQ(frames[0].m_arrLines[1].m_strText, "two");
    EXPECT_TRUE(frames[1].m_arrLines.empty());
}

TEST(CourseScript, LongValuesAreCutAtTheBufferWithoutSplittingACharacter)
{
    // "(0,0,0)," and 1013 letters fill 1021 bytes; the two-byte character after them would end past
    // the 1022 bytes that fit, so it goes whole.
    std::string text(1013, 'a');
    auto frames = Read("[Course]\r\nbackG_1=a.jpg\r\nTISHI_1_LC=2\r\nTISHI_1_LINE_1=(0,0,0)," + text + "中\r\n"
        + "TISHI_1_LINE_2=(0,0,0)," + std::string(2000, 'b') + "\r\n");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].m_arrLines[0].m_strText, text);
    EXPECT_EQ(frames[0].m_arrLines[1].m_strText.size(), 1022u - 8u);
}

TEST(CourseScript, FocusItems)
{
    auto items = ParseFocusItems("<(255,0,0),4,10,20,110,60> between <(0,0,255),6,1,1,5,5,9,1>");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_nKind, 0);
    EXPECT_EQ(items[0].m_crColor, plat::rgb(255, 0, 0));
    EXPECT_EQ(items[0].m_rect, (plat::Rect { 10, 20, 110, 60 }));
    EXPECT_EQ(items[1].m_nKind, 1);
    EXPECT_EQ(items[1].m_crColor, plat::rgb(0, 0, 255));
    EXPECT_EQ(items[1].m_arrPoints, (std::vector<plat::Point> { { 1, 1 }, { 5, 5 }, { 9, 1 } }));

    struct Case {
        const char* text;
        size_t items;
        size_t points; // of the first item, when a polyline
    };
    const Case cases[] = {
        { "<(1,2,3),5,1,1,5,5,9>", 1, 2 },         // an odd last value is dropped
        { "<(1,2,3),2,4,4>", 1, 1 },
        { "<(1,2,3),6,1,1,5,5>", 1, 2 },           // fewer values than announced: those present
        { "<(1,2,3),4,1,1,5>", 0, 0 },             // a rectangle needs its four values
        { "<(1,2,3),4,1,1,5,5,9,9>", 1, 0 },       // values past the count are ignored
        { "<(1,2,3),0,1,1>", 0, 0 },
        { "<(1,2,3),-2,1,1>", 0, 0 },
        { "<4,1,1,5,5>", 0, 0 },                    // no colour
        { "<(1,2,3,4,1,1,5,5>", 0, 0 },             // no ')'
        { "<(1,2,3),4,1,1,5,5", 0, 0 },             // no '>'
        { "<(1,2,3)4,1,1,5,5>", 0, 0 },             // no comma after the colour
        { "<(1,2,3),1,7>", 0, 0 },                  // one value: no point
        { "", 0, 0 },
        { "<><>>><<", 0, 0 },
    };
    for (const auto& c : cases) {
        auto got = ParseFocusItems(c.text);
        EXPECT_EQ(got.size(), c.items) << c.text;
        if (!got.empty() && got[0].m_nKind == 1) {
            EXPECT_EQ(got[0].m_arrPoints.size(), c.points) << c.text;
        }
    }
    // An item longer than the original's 255-character buffer is read whole.
    std::string longItem = "<(0,0,0),200";
    for (int i = 0; i < 200; ++i)
        longItem += ",1000";
    longItem += ">";
    auto big = ParseFocusItems(longItem);
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0].m_arrPoints.size(), 100u);
}

} // namespace course_script_test
