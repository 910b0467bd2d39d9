// The generator's writers, each read back by the program's own reader where one exists.
#include "core/CKM.h"
#include "core/CTM.h"
#include "core/CTest.h"
#include "core/CTestTM.h"
#include "core/CZSD.h"
#include "core/CZhangjie.h"
#include "core/Globals.h"
#include "engine/CCourseScript.h"
#include "lib/catalogue_writer.h"
#include "lib/course_writer.h"
#include "lib/data_folder.h"
#include "lib/editor_screen.h"
#include "lib/menu_pictures.h"
#include "lib/picture_writer.h"
#include "platform/base/codepage.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/image.h"
#include "tools/gif_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>

namespace writers_test {

// A valid catalogue that the tests below load as it is or spoil in one place. Paper 1 lists
// question 1003 before 1001, unlike the question list, so a link made by position instead of by
// number would show.
tool::Catalogue small_catalogue()
{
    tool::Catalogue c;
    c.subject_name = "科目";
    c.version = 20130101;
    c.chapters = { { 3, "第三章" }, { 4, "第四章" } };
    c.points = { { 3, 301, 1, "要点甲" }, { 4, 401, 2, "要点乙" } };
    c.questions = {
        { 1001, 3, 301, 1, 1, "要点甲", "1. 选择菜单项 01_02<BR>2. 按 Ctrl+O" },
        { 1002, 3, 301, 2, 1, "要点甲", "在输入框中输入“20”" },
        { 1003, 4, 401, 3, 1, "要点乙", "单击“确定”" },
    };
    c.videos = { { 3, "03.01.avi", 4, 1, "第一节" } };
    c.paper_entries = { { 1, 1, 1003 }, { 1, 2, 1001 }, { 2, 1, 1002 } };
    return c;
}

// The loader fills global lists, so they are emptied on both sides of each test to keep records
// from one test out of the next.
class CatalogueWriter : public ::testing::Test {
protected:
    void SetUp() override { Globals::FreeCatalogue(); }
    void TearDown() override { Globals::FreeCatalogue(); }
};

TEST_F(CatalogueWriter, WrittenCatalogueLoadsWithEveryRecordLinked)
{
    // The log is shared as well. Clearing it first means the check at the end sees only messages
    // raised since this point.
    plat::clear_message_box_log();
    std::string bytes = tool::write_catalogue(small_catalogue());
    // The first line feed must directly follow a carriage return. Text without any line break
    // fails too, because npos + 1 wraps to 0 and does not equal npos.
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
    Globals::LoadKMFromText(bytes);

    ASSERT_EQ(g_subjectList.size(), 1u);
    CKM* km = g_subjectList[0];
    EXPECT_EQ(km->m_nID, 1);
    EXPECT_EQ(km->m_strName, "科目");
    EXPECT_EQ(km->m_nVersion, 20130101);
    ASSERT_EQ(km->m_arrChapters.size(), 2u);
    EXPECT_EQ(km->m_arrChapters[0]->m_arrZSD.size(), 1u);
    ASSERT_EQ(g_questionList.size(), 3u);
    for (CTM* tm : g_questionList) {
        EXPECT_NE(tm->m_pZSD, nullptr) << tm->m_nTmId;
        EXPECT_EQ(tm->m_pKM, km);
    }
    EXPECT_EQ(g_questionList[0]->m_strTmDesc, "1. 选择菜单项 01_02<BR>2. 按 Ctrl+O");
    // The number is the chapter followed by a count that restarts in each chapter, so the third
    // question is 4-1 and not 4-3.
    EXPECT_EQ(g_questionList[0]->m_strNumber, "3-1");
    EXPECT_EQ(g_questionList[1]->m_strNumber, "3-2");
    EXPECT_EQ(g_questionList[2]->m_strNumber, "4-1");
    EXPECT_EQ(g_questionList[0]->m_strZsdDesc, "要点甲");
    ASSERT_EQ(km->m_arrVideos.size(), 1u);
    ASSERT_EQ(km->m_arrTests.size(), 2u);
    ASSERT_EQ(km->m_arrTests[0]->m_arrEntries.size(), 2u);
    // The first entry of paper 1 names question 1003, which is third in the question list.
    // Comparing pointers shows that the entry refers to the loaded record itself.
    EXPECT_EQ(km->m_arrTests[0]->m_arrEntries[0]->m_pTM, g_questionList[2]);
    EXPECT_TRUE(plat::message_box_log().empty());
}

TEST_F(CatalogueWriter, RefusesWhatTheLoaderWouldMisread)
{
    struct Case {
        const char* what;
        std::function<void(tool::Catalogue&)> change;
    };
    // Each change breaks one rule in a fresh copy, so a throw can be traced to that rule. Two
    // cases are less plain: point 301 exists, but under chapter 3 while the question is in chapter
    // 4; and 1000 letters are below the limit alone, but the tags and other fields share their
    // line.
    const Case cases[] = {
        { "'>' in a chapter name", [](tool::Catalogue& c) { c.chapters[0].name = "a>b"; } },
        { "tag-like text in a requirement", [](tool::Catalogue& c) { c.questions[0].requirement = "x<tmid:5>"; } },
        { "'<' in a knowledge point text", [](tool::Catalogue& c) { c.questions[0].point_desc = "<"; } },
        { "line break in a video title", [](tool::Catalogue& c) { c.videos[0].desc = "a\nb"; } },
        { "line over 1021 bytes", [](tool::Catalogue& c) { c.questions[0].requirement = std::string(1000, 'x'); } },
        { "point in a missing chapter", [](tool::Catalogue& c) { c.points[0].chapter = 9; } },
        { "question naming a missing point", [](tool::Catalogue& c) { c.questions[2].point = 301; } },
        { "paper entry naming a missing question", [](tool::Catalogue& c) { c.paper_entries[0].number = 1399; } },
        { "chapter listed twice", [](tool::Catalogue& c) { c.chapters[1].id = 3; } },
        { "a character GBK lacks", [](tool::Catalogue& c) { c.questions[1].requirement = "输入\U0001F600"; } },
    };
    for (const Case& k : cases) {
        tool::Catalogue c = small_catalogue();
        k.change(c);
        EXPECT_THROW(tool::write_catalogue(c), std::invalid_argument) << k.what;
    }
    // The longest line that still fits is accepted.
    tool::Catalogue c = small_catalogue();
    // The fixed part of the line is measured in the written output with an empty requirement, so
    // the test need not know the field layout. If that part took 100 bytes, 921 letters would fill
    // the line to exactly 1021, and one more must be refused. The line ending is not counted.
    c.questions[0].requirement = "";
    std::string base = tool::write_catalogue(c);
    size_t start = base.find("<type:tm><tmid:1001>");
    size_t used = base.find("\r\n", start) - start;
    c.questions[0].requirement = std::string(1021 - used, 'x');
    EXPECT_NO_THROW(tool::write_catalogue(c));
    c.questions[0].requirement += "x";
    EXPECT_THROW(tool::write_catalogue(c), std::invalid_argument);
}

// Writes two frames, one with all the fields the checks cover and one with only a background, then
// parses the text and compares field by field. The negative offset, the non-ASCII file name and
// the comma and spaces inside hints are values that a careless separator or number parser would
// damage.
TEST(CourseWriter, ScriptReadsBackThroughTheFrameScriptReader)
{
    tool::FrameScript f1;
    f1.background = "frame01.jpg";
    f1.background_pos = plat::Point { 3, -4 };
    f1.overlay = "over.jpg";
    f1.overlay_pos = plat::Point { 10, 20 };
    // The six numbers are three x, y pairs: (1,1), (5,5) and (9,1). They are read back below as an
    // item of kind 1 with three points.
    f1.focus = { tool::FocusOutline::rect({ 10, 20, 110, 60 }), { plat::rgb(0, 128, 255), { 1, 1, 5, 5, 9, 1 } } };
    f1.hint_box = plat::Rect::from_xywh(5, 6, 300, 200);
    f1.hints = { { plat::rgb(1, 2, 3), "方法一：选择菜单项 01_02" }, { 0, "方法二：按 Ctrl+O，然后, 确定" } };
    tool::FrameScript f2;
    f2.background = "图二.jpg";
    std::string text = tool::write_frame_script({ f1, f2 });

    CCourseScript script(text);
    // The callback says yes to whatever string it is given, so the result does not hang on its
    // answer differing between frames.
    auto frames = script.ReadFrames([](const std::string&) { return true; });
    ASSERT_EQ(frames.size(), 2u);
    const CCourseFrame& a = frames[0];
    EXPECT_EQ(a.m_strBkPicture, "frame01.jpg");
    EXPECT_EQ(a.m_ptBk, (plat::Point { 3, -4 }));
    EXPECT_EQ(a.m_strOverlayPicture, "over.jpg");
    EXPECT_EQ(a.m_ptOverlay, (plat::Point { 10, 20 }));
    EXPECT_EQ(a.m_nX, 5);
    EXPECT_EQ(a.m_nY, 6);
    // The box is read back as a position and a size, so 300 and 200 are its width and height, not
    // its right and bottom edges.
    EXPECT_EQ(a.m_nWidth, 300);
    EXPECT_EQ(a.m_nHeight, 200);
    ASSERT_EQ(a.m_arrLines.size(), 2u);
    EXPECT_EQ(a.m_arrLines[0].m_crColor, plat::rgb(1, 2, 3));
    EXPECT_EQ(a.m_arrLines[0].m_strText, "方法一：选择菜单项 01_02");
    EXPECT_EQ(a.m_arrLines[1].m_strText, "方法二：按 Ctrl+O，然后, 确定");
    // The frame keeps its focus outlines as one string, which a second parser splits into items.
    // The rectangle was given no colour and comes back red.
    auto focus = ParseFocusItems(a.m_strFocus);
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0].m_nKind, 0);
    EXPECT_EQ(focus[0].m_rect, (plat::Rect { 10, 20, 110, 60 }));
    EXPECT_EQ(focus[0].m_crColor, plat::rgb(255, 0, 0));
    EXPECT_EQ(focus[1].m_nKind, 1);
    EXPECT_EQ(focus[1].m_arrPoints.size(), 3u);
    EXPECT_EQ(focus[1].m_crColor, plat::rgb(0, 128, 255));
    EXPECT_EQ(frames[1].m_strBkPicture, "图二.jpg");
    EXPECT_TRUE(frames[1].m_arrLines.empty());
}

TEST(CourseWriter, RefusesScriptsTheReaderWouldCut)
{
    tool::FrameScript ok;
    ok.background = "a.jpg";
    // Thirty frames is the most the writer accepts, so both sides of that limit are tried.
    EXPECT_THROW(tool::write_frame_script(std::vector<tool::FrameScript>(31, ok)), std::invalid_argument);
    EXPECT_NO_THROW(tool::write_frame_script(std::vector<tool::FrameScript>(30, ok)));
    tool::FrameScript no_background;
    EXPECT_THROW(tool::write_frame_script({ ok, no_background }), std::invalid_argument);
    tool::FrameScript long_hint = ok;
    long_hint.hints = { { 0, std::string(1100, 'x') } };
    EXPECT_THROW(tool::write_frame_script({ long_hint }), std::invalid_argument);
    tool::FrameScript not_gbk = ok;
    not_gbk.hints = { { 0, "\U0001F600" } };
    EXPECT_THROW(tool::write_frame_script({ not_gbk }), std::invalid_argument);
    tool::FrameScript long_focus = ok;
    // Sixty four-digit numbers make 240 digits even before separators, which is too long for the
    // focus field.
    long_focus.focus = { { 0, std::vector<int>(60, 1000) } };
    EXPECT_THROW(tool::write_frame_script({ long_focus }), std::invalid_argument);
    // One and ten are spelt with Chinese numerals, while twelve falls back to digits.
    EXPECT_EQ(tool::method_name(1), "方法一");
    EXPECT_EQ(tool::method_name(10), "方法十");
    EXPECT_EQ(tool::method_name(12), "方法12");
}

// Fills a surface with repeatable noise: the seed is fixed and unsigned overflow simply wraps, so
// each run gives the same pixels. The blue byte is the colour index itself, which keeps up to 256
// colours distinct even when red and green wrap.
plat::Surface pattern(int w, int h, int colours)
{
    plat::Surface s(w, h);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The index is taken from the upper half of the seed because the low bits of such a
            // generator repeat after a short cycle.
            seed = seed * 1103515245u + 12345u;
            uint32_t c = (seed >> 16) % uint32_t(colours);
            s.set_pixel(x, y, plat::argb(uint8_t(c * 37), uint8_t(c * 91), uint8_t(c)));
        }
    return s;
}

// Alpha is masked out, so only colour has to survive. The size checks come first because a failed
// decode gives an empty surface, whose pixels must not be read. A failed ASSERT leaves this helper
// only, and the calling test goes on.
void expect_same_rgb(const plat::Surface& a, const plat::Surface& b)
{
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            ASSERT_EQ(a.pixel(x, y) & 0xFFFFFF, b.pixel(x, y) & 0xFFFFFF) << x << "," << y;
}

TEST(PictureWriter, GifRoundTripsThroughCodeWidthsAndTableResets)
{
    // One colour, a few colours in a run-heavy picture, and 256 colours of noise: the last fills
    // the code table several times over, so widths grow to 12 bits and the table is cleared.
    const std::pair<plat::Surface, const char*> cases[] = {
        { plat::Surface(12, 11, plat::argb(10, 20, 30)), "one colour" },
        { pattern(1, 1, 1), "one pixel" },
        { pattern(64, 40, 3), "three colours" },
        { pattern(300, 200, 256), "256 colours" },
    };
    for (const auto& [s, what] : cases) {
        std::string gif = tool::encode_gif(s);
        ASSERT_FALSE(gif.empty()) << what;
        plat::Surface back = qxvtest::read_gif(gif);
        expect_same_rgb(back, s);
    }
    // Each of the 289 pixels has its own colour: i runs past 255, and the green byte tells 256
    // (0,1,0) from 0 (0,0,0). The encoder reports the refusal with an empty string, not an
    // exception.
    plat::Surface many(17, 17);
    for (int i = 0; i < 17 * 17; ++i)
        many.set_pixel(i % 17, i / 17, plat::argb(uint8_t(i), uint8_t(i >> 8), 0));
    EXPECT_TRUE(tool::encode_gif(many).empty()) << "289 colours do not fit a GIF palette";
}

TEST(PictureWriter, BmpAndNamedFormatsDecode)
{
    plat::Surface s = pattern(7, 5, 50); // an odd width pads every row
    std::string bmp = tool::encode_bmp(s);
    auto decoded = plat::decode_image(std::span(reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size()));
    ASSERT_TRUE(decoded) << decoded.error;
    expect_same_rgb(decoded.image->pixels(), s);

    // The upper-case name checks that the extension's case does not matter. Only the size is
    // compared, since JPEG does not keep exact colours.
    for (const char* name : { "a.jpg", "B.PNG", "c.bmp" }) {
        std::string bytes = tool::encode_for_name(name, s);
        auto d = plat::decode_image(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(d) << name;
        EXPECT_EQ(d.image->size(), (plat::Size { 7, 5 })) << name;
    }
    EXPECT_TRUE(tool::encode_for_name("x.tif", s).empty());
}

TEST(MenuGeometry, ItemsFitTheirPanesAndPanesFitTheFrame)
{
    // The origin is not zero, so a rectangle that leaves it out ends up in the wrong place and
    // fails.
    const plat::Point origin { 7, 33 };
    for (const CMenuPane& pane : CMenuPaneTable::Panes()) {
        plat::Rect p = tool::menu_pane_rect(pane, origin);
        EXPECT_LE(p.right, 800) << pane.m_pszKey;
        for (int k = 1; k <= pane.m_nItems; ++k) {
            // Items count from 1 and their rectangles are relative to the pane, not the frame.
            // That is why the right and bottom limits use the pane's width and height, less a 2
            // pixel border.
            plat::Rect item = tool::menu_item_rect(pane, k);
            EXPECT_EQ(item.left, 2);
            EXPECT_EQ(item.top, pane.ItemTop(k));
            EXPECT_EQ(item.height(), 18);
            EXPECT_LE(item.right, p.width() - 2) << pane.ItemKey(k);
            EXPECT_LE(item.bottom, p.height() - 2) << pane.ItemKey(k);
            if (k > 1) {
                EXPECT_GE(item.top, tool::menu_item_rect(pane, k - 1).bottom) << pane.ItemKey(k);
            }
        }
    }
    // Titles lie side by side one pixel apart, so title NN starts where top pane NN does.
    for (int n = 1; n <= 9; ++n) {
        // A title's bottom edge is the top of its pane, so the pane hangs directly below with no
        // gap.
        EXPECT_EQ(tool::menu_title_rect(n, origin).left, origin.x + CMenuPaneTable::TopPane(n)->m_nDx);
        EXPECT_EQ(tool::menu_title_rect(n, origin).bottom, origin.y + CMenuPaneTable::TopPane(n)->m_nDy);
    }
    // A sub-pane opens at the right edge of its top pane.
    const CMenuPane* p02 = CMenuPaneTable::Find("02");
    EXPECT_EQ(tool::menu_pane_rect(*p02, origin).right, tool::menu_pane_rect(*CMenuPaneTable::Find("02_21"), origin).left);
    // Unlike menu_item_rect, this one gives frame coordinates: with the origin at 33, the item
    // starts at 33 + 19 plus its offset within the pane.
    EXPECT_EQ(tool::menu_item_frame_rect(*p02, 21, origin).top, origin.y + 19 + p02->ItemTop(21));
}

// The catalogue takes its question texts and paper choices from whatever source the question
// tables give it.
TEST(SampleCatalogue, FollowsTheQuestionSource)
{
    // A stand-alone question source: odd numbers are scripted, and only 1001 and 1003 have steps.
    // Between them, the first three questions cover joined steps, the template text and a text
    // that must be cut.
    auto source = [](int n) {
        tool::QuestionBrief q;
        q.number = n;
        q.scripted = n % 2 == 1;
        q.frames = 3;
        if (n == 1001)
            q.steps = { "选择菜单项 01_02", "按 Ctrl+O", "在输入框中输入“20”" };
        if (n == 1003)
            q.steps = std::vector<std::string>(40, "在对话框中单击“确定”按钮并检查结果");
        // One step is 18 characters, or 36 bytes in GBK, so forty of them need 1440 bytes and
        // cannot fit the catalogue's 1021-byte line.
        return q;
    };
    tool::Catalogue c = tool::sample_catalogue(source);
    ASSERT_EQ(c.questions.size(), 400u);
    EXPECT_EQ(c.questions[0].requirement, "1. 选择菜单项 01_02；2. 按 Ctrl+O；3. 在输入框中输入“20”");
    EXPECT_NE(c.questions[1].requirement.find("模板题"), std::string::npos);
    const std::string& cut = c.questions[2].requirement;
    // The length of the ellipsis is taken from the string itself, as it spans several bytes and
    // not two.
    EXPECT_EQ(cut.substr(cut.size() - std::string("……").size()), "……");
    ASSERT_EQ(c.paper_entries.size(), 120u);
    for (const auto& e : c.paper_entries)
        EXPECT_EQ(e.number % 2, 1) << "papers take scripted questions only";
    // The writer throws on an overlong line or a broken link, so this also shows that the cut text
    // fits and the papers name existing questions.
    EXPECT_NO_THROW(tool::write_catalogue(c));
}

// The closing frame's banner stays clear of the finish picture the players lay over that frame (a
// gap between them), and still shows on the canvas (an exam, which shows no finish picture, ends on it).
TEST(EditorScreenPicture, DoneBannerKeepsClearOfTheFinishPicture)
{
    tool::EditorScreen screen;
    screen.done = true;
    plat::Surface picture = tool::paint_editor_screen(screen);
    // The banner is found by its exact opaque colour, red 40, green 150, blue 60, so a change to
    // the painter's colour must be made here too.
    const plat::Pixel banner = 0xFF000000u | (40u << 16) | (150u << 8) | 60u;
    int inside = 0, outside = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == banner)
                ++(tool::kFinishPictureRect.inflate(10, 10).contains({ x, y }) ? inside : outside);
    EXPECT_EQ(inside, 0);
    // A banner that was not drawn would also give zero inside. Asking for more than 10000 pixels
    // outside, an area above 100 by 100, rules that out.
    EXPECT_GT(outside, 10000);
}

} // namespace writers_test
