#include "html/charset.h"
#include "html/loader.h"
#include "html/quick_parse.h"
#include "html/page_fixtures.h"

#include "platform/base/codepage.h"
#include "platform/base/files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace loader_test {

using namespace html;
using html_fixtures::gbk;

std::shared_ptr<Document> parse(std::string_view bytes)
{
    LoadResult r = load_page(bytes);
    EXPECT_TRUE(r) << r.error;
    return r.document;
}

std::string text_of(Document& doc, std::string_view id)
{
    Element* e = doc.find_by_id(id);
    return e ? e->text_content() : "<missing>";
}

TEST(Charset, UndeclaredPagesAreGbkAndDeclaredCharsetsWin)
{
    struct Case {
        std::string bytes;
        Charset expected;
    };
    const Case cases[] = {
        { gbk("<html><body>练习</body></html>"), Charset::Gbk },
        { "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head>", Charset::Gbk },
        { "<meta charset=\"utf-8\">", Charset::Utf8 },
        { "<META HTTP-EQUIV=content-type CONTENT='text/html;charset=UTF-8'>", Charset::Utf8 },
        { "<meta charset=iso-8859-1>", Charset::Windows1252 },
        { "<meta charset=\"klingon\"><p>", Charset::Gbk },
        { "<!-- <meta charset=utf-8> --><p>", Charset::Gbk },
        { "\xEF\xBB\xBF<p>", Charset::Utf8 },
        { "\xFF\xFE<\0p\0", Charset::Utf16Le },
        { "<meta charset=utf-16>", Charset::Utf8 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(detect_charset(c.bytes), c.expected) << c.bytes;
}

TEST(Charset, DecodingNeverFailsAndYieldsUtf8)
{
    EXPECT_EQ(decode_to_utf8(gbk("菜单“编辑”"), Charset::Gbk), "菜单“编辑”");
    EXPECT_EQ(decode_to_utf8("a\xFF" "b", Charset::Utf8), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(decode_to_utf8("\xEF\xBB\xBFok", Charset::Utf8), "ok");
    EXPECT_EQ(decode_to_utf8(std::string("\xFF\xFEO\0K\0", 6), Charset::Utf16Le), "OK");
    EXPECT_EQ(decode_to_utf8(std::string("\x00\xD8", 2), Charset::Utf16Le), "\xEF\xBF\xBD");   // lone surrogate
    EXPECT_EQ(decode_to_utf8("caf\xE9 \x80", Charset::Windows1252), "café €");
}

// Large pages are decoded through a table; the platform's converter is the reference for every
// byte sequence, good or broken: single bytes, every two-byte code, every four-byte code form, all
// run together so that a broken code must resynchronise exactly where the converter does. (The
// first, long input builds the table; the short ones after it use it.)
TEST(Charset, GbkTableDecodesEveryCodeAsThePlatformConverterDoes)
{
    auto same = [](const std::string& bytes, const char* what) {
        std::string mine = decode_to_utf8(bytes, Charset::Gbk);
        std::string ref = plat::gbk_to_utf8(bytes);
        if (mine == ref)
            return true;
        size_t at = std::mismatch(mine.begin(), mine.end(), ref.begin(), ref.end()).first - mine.begin();
        ADD_FAILURE() << what << ": first difference at output byte " << at;
        return false;
    };
    std::string pairs;
    for (int lead = 0; lead < 256; ++lead)
        for (int trail = 0; trail < 256; ++trail)
            pairs += { char(lead), char(trail) };
    ASSERT_TRUE(same(pairs, "every two-byte sequence"));
    // Each pair on a line of its own: a line end is neither a trail byte nor part of a four-byte
    // code, so every pair is read as if alone. One call per lead keeps the converter calls few.
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        std::string lines;
        for (int trail = 0; trail < 256; ++trail)
            lines += { char(lead), char(trail), '\n' };
        ASSERT_TRUE(same(lines, "two-byte sequences alone")) << lead;
    }

    std::string singles;
    for (int b = 0; b < 256; ++b) {
        std::string one(1, char(b));
        ASSERT_TRUE(same(one, "a byte alone")) << b;
        singles += one + "A";
    }
    ASSERT_TRUE(same(singles, "single bytes between letters"));

    // Four-byte codes: every third byte under every lead, the digits turning with it; every code
    // of the leads where the codes reach the two-byte plane's gaps (0x81, 0x84) and the planes past
    // it (0x90, 0xE3). The converter reads these slowly, so the whole space would take minutes.
    for (int b1 = 0x81; b1 <= 0xFE; ++b1) {
        const bool every = b1 == 0x81 || b1 == 0x84 || b1 == 0x90 || b1 == 0xE3;
        std::string quads;
        for (int b2 = '0'; b2 <= '9'; ++b2)
            for (int b3 = 0x81; b3 <= 0xFE; ++b3)
                for (int b4 = '0'; b4 <= '9'; ++b4)
                    if (every || (b2 - '0' == b3 % 10 && b4 - '0' == (b3 / 10 + b1) % 10))
                        quads += { char(b1), char(b2), char(b3), char(b4) };
        ASSERT_TRUE(same(quads, "four-byte codes")) << b1;
        // Cut short or broken in every place.
        ASSERT_TRUE(same({ char(b1), '5' }, "a four-byte code cut short")) << b1;
        ASSERT_TRUE(same({ char(b1), '5', char(0x90) }, "a four-byte code cut short")) << b1;
        ASSERT_TRUE(same({ char(b1), '5', 'A', '5' }, "a broken four-byte code")) << b1;
        ASSERT_TRUE(same({ char(b1), '5', char(0x90), 'A' }, "a broken four-byte code")) << b1;
    }

    // Byte soup: mostly lead and trail bytes with digits and ASCII among them.
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    std::string soup;
    for (int i = 0; i < 1 << 18; ++i) {
        uint32_t r = next() >> 8;
        switch (r % 4) {
        case 0: soup += char(0x81 + (r >> 4) % 126); break;
        case 1: soup += char('0' + (r >> 4) % 10); break;
        case 2: soup += char(0x40 + (r >> 4) % 192); break;
        default: soup += char((r >> 4) % 256); break;
        }
    }
    EXPECT_TRUE(same(soup, "byte soup"));
}

TEST(Loader, GeneratedGbkPageAndDeclaredUtf8Page)
{
    auto doc = parse(gbk("<html><body><span id=\"t\">题目要求</span></body></html>"));
    EXPECT_EQ(doc->charset, "gbk");
    EXPECT_EQ(text_of(*doc, "t"), "题目要求");

    auto utf = parse("<html><head><meta charset=\"utf-8\"></head><body><span id=\"t\">题目要求</span></body></html>");
    EXPECT_EQ(utf->charset, "utf-8");
    EXPECT_EQ(text_of(*utf, "t"), "题目要求");

    // Line ends as the parser reads them: CR LF and a CR alone are one LF, however they meet.
    auto lines = parse(gbk("<html><body><pre id=\"p\">\r\r\n题\r\n\n目\r要\r\r求\r</pre></body></html>"));
    EXPECT_EQ(text_of(*lines, "p"), "\n题\n\n目\n要\n\n求\n");
}

TEST(Loader, ToleratesTheWritersQuirks)
{
    auto doc = parse(gbk(
        "<HTML><BODY BACKGROUND=img/bg.jpg><TABLE WIDTH=100% id =\"tab\"><TR width=100%\r\n><TD id=c1>a</td></td>"
        "<td><a class=\"row\" id = \"1001\"/>link text</a></td></TR></TABLE>"
        "<h4 id=h>head</h3><p id=after>x&nbsp y &ampz</p></BODY></HTML>"));
    Element* table = doc->find_by_id("tab");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->tag(), "table");
    EXPECT_EQ(table->attr_or("width"), "100%");
    EXPECT_EQ(doc->body()->attr_or("background"), "img/bg.jpg");

    // "<a .../>" opens the anchor; the text after it is its content.
    Element* a = doc->find_by_id("1001");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag(), "a");
    EXPECT_EQ(a->text_content(), "link text");
    EXPECT_TRUE(a->has_class("row"));

    // A stray end tag leaves the row with its two cells; a line break inside a tag is a blank.
    Element* tr = doc->find_by_id("c1")->parent();
    ASSERT_TRUE(tr->is("tr"));
    EXPECT_EQ(tr->attr_or("width"), "100%");
    EXPECT_EQ(tr->children().size(), 2u);

    // "<h4>…</h3>" still ends the heading; "&nbsp" without its ';' is a no-break space.
    EXPECT_EQ(text_of(*doc, "h"), "head");
    EXPECT_EQ(text_of(*doc, "after"), "x\xC2\xA0 y &z");
}

TEST(Loader, RefusesWhatHostileBytesCouldInflate)
{
    LoadLimits small;
    small.max_bytes = 1000;
    small.max_depth = 20;
    small.max_attributes = 8;
    small.max_elements = 50;

    struct Case {
        std::string bytes;
        const char* why;
    };
    std::string deep, many_attrs = "<p", many;
    for (int i = 0; i < 30; ++i)
        deep += "<div>";
    for (int i = 0; i < 9; ++i)
        many_attrs += " a" + std::to_string(i) + "=x";
    many_attrs += ">";
    for (int i = 0; i < 60; ++i)
        many += "<br>";
    // Unclosed formatting elements are re-opened after every block; few bytes, many nodes.
    std::string reopened;
    for (int i = 0; i < 10; ++i)
        reopened += "<b id=" + std::to_string(i) + ">";
    for (int i = 0; i < 40; ++i)
        reopened += "<p>x";
    const Case cases[] = {
        { std::string(1001, ' '), "larger" },
        { deep, "nest deeper" },
        { many_attrs, "attributes" },
        { many, "elements" },
        { reopened, "elements" },
    };
    for (const auto& c : cases) {
        LoadResult r = load_page(c.bytes, small);
        EXPECT_FALSE(r) << c.why;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
    }

    // The same limits let an ordinary small page through.
    EXPECT_TRUE(load_page("<table><tr><td><a href=#>x</a></td></tr></table>", small));
}

// Pages within the quick builder's exact limits that the tag scan refuses (repeated attributes,
// formatting elements and spans left open in cells that close them): the quick builder counts the
// tags as the scan does and refuses them the same way. Where the two read tags differently (a raw
// text's "</titlex", "<script/>") the scan runs as before.
TEST(Loader, PagesTheQuickBuilderBuildsAreRefusedAsTheScanRefusesThem)
{
    LoadLimits limits;
    limits.max_depth = 10;   // the scan allows 40 open elements
    limits.max_attributes = 8;
    limits.max_elements = 200;   // the scan allows 800 start tags and re-opened formatting elements

    auto rows = [](int n, const char* cell) {
        std::string s = "<table>";
        for (int i = 0; i < n; ++i)
            s += std::string("<tr><td>") + cell + "x</td></tr>";
        return s + "</table>";
    };
    std::string spans;
    for (int i = 0; i < 41; ++i)
        spans += "<span>";
    struct Case {
        std::string page;
        const char* why;   // null: loads
    };
    const Case cases[] = {
        { "<div a0=x a0=x a1=x a2=x a3=x a4=x a5=x a6=x a7=x>x</div>", "more than 8 attributes" },
        { "<div a0=x a1=x a2=x a3=x a4=x a5=x a6=x a7=x>x</div>", nullptr },
        { rows(23, "<b>"), "too many elements" },
        { rows(22, "<b>"), nullptr },
        { rows(41, "<span>"), "nest deeper than 10" },
        { rows(39, "<span>"), nullptr },
        { "<title>a</titlex>" + spans + "</title>x", "nest deeper than 10" },
        { "<script/>" + spans + "</script>x", "nest deeper than 10" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page.substr(0, 60));
        ASSERT_NE(quick_parse(c.page, limits), nullptr);
        LoadResult quick = load_page(c.page, limits);
        LoadResult full = load_page(c.page, limits, Parser::FullOnly);
        EXPECT_EQ(quick.error, full.error);
        if (!c.why) {
            EXPECT_TRUE(quick);
            continue;
        }
        EXPECT_FALSE(quick);
        EXPECT_EQ(quick.failure, LoadFailure::TooComplex);
        EXPECT_NE(quick.error.find(c.why), std::string::npos) << quick.error;
    }
}

// Tables in tables multiply the layout's work (each lays its cells out three times): twenty make a
// 661-byte page that would lay out for hours. Both tree builders refuse past the limit, however the
// tables are spelled; tables side by side, or the tables of our own pages, are not nested.
TEST(Loader, TablesNestedPastTheLimitAreRefusedByBothBuilders)
{
    auto nested = [](int n, const char* open, const char* close) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += open;
        s += "x";
        for (int i = 0; i < n; ++i)
            s += close;
        return s;
    };
    const int limit = LoadLimits {}.max_table_depth;
    struct Case {
        std::string page;
        bool refused;
    };
    const Case cases[] = {
        { nested(20, "<table><tr><td>", "</td></tr></table>"), true },
        { nested(limit + 1, "<TABLE><TR><TD>", "</TD></TR></TABLE>"), true },
        { nested(limit + 1, "<table><td>", ""), true },   // unclosed, rows and ends implied
        { nested(limit, "<table><tr><td>", "</td></tr></table>"), false },
        { nested(limit, "<table><tr><th><div>", "</div></th></tr></table>"), false },
        { nested(3 * limit, "<table><tr><td>x</td></tr></table>", ""), false },   // side by side
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page.substr(0, 60));
        LoadResult quick = load_page(c.page);
        LoadResult full = load_page(c.page, {}, Parser::FullOnly);
        EXPECT_EQ(bool(quick), !c.refused);
        EXPECT_EQ(quick.error, full.error);
        if (c.refused) {
            EXPECT_EQ(quick.failure, LoadFailure::TooComplex);
            EXPECT_EQ(quick.error, "tables nest deeper than " + std::to_string(limit));
        }
    }
    ASSERT_EQ(nested(20, "<table><tr><td>", "</td></tr></table>").size(), 661u);
}

TEST(Loader, DeepNestingWithinLimitsIsAcceptedWithoutRecursionTrouble)
{
    std::string deep;
    for (int i = 0; i < 240; ++i)
        deep += "<span>";
    deep += "<b id=leaf>x</b>";
    auto doc = parse(deep);
    EXPECT_NE(doc->find_by_id("leaf"), nullptr);
}

TEST(Loader, FilesAreFoundCaseInsensitivelyAndFailuresAreReported)
{
    qxvtest::TempDir tmp { "qxv_html_loader" };
    const std::filesystem::path dir = tmp.path();
    std::filesystem::create_directories(dir / "Pf_Blue");
    ASSERT_TRUE(plat::write_file((dir / "Pf_Blue" / ".Exer.htm").string(), gbk("<p id=x>列表</p>")));

    LoadResult r = load_page_file((dir / "pf_blue" / ".exer.htm").string());
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.document->base_folder, (dir / "Pf_Blue").string());
    EXPECT_EQ(text_of(*r.document, "x"), "列表");

    LoadResult missing = load_page_file((dir / "nothing.htm").string());
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("no such page"), std::string::npos);

    LoadLimits tiny;
    tiny.max_bytes = 4;
    EXPECT_NE(load_page_file((dir / "pf_blue" / ".exer.htm").string(), tiny).error.find("larger"), std::string::npos);
}

// The size and element limits guard against hostile pages; a page the program wrote itself is
// shown whatever its size, while it is still the file that was written.
TEST(Loader, OwnPagesAreNeverRefusedForTheirSizeOthersAre)
{
    qxvtest::TempDir tmp { "qxv_html_own" };
    const std::string path = tmp / ".analysis.htm";
    std::string rows;
    for (int i = 0; i < 200; ++i)
        rows += "<tr><td>第" + std::to_string(i) + "次</td></tr>";
    ASSERT_TRUE(plat::write_file(path, gbk("<table id=t>" + rows + "</table><p id=end>完</p>")));
    LoadLimits small;
    small.max_bytes = 1000;
    small.max_elements = 100;

    LoadResult foreign = load_page_file(path, small);
    EXPECT_FALSE(foreign);
    EXPECT_EQ(foreign.failure, LoadFailure::TooLarge);
    EXPECT_EQ(failure_text(foreign.failure), "该网页文件太大，为安全起见不予显示。");

    note_own_page(path);
    LoadResult own = load_page_file(path, small);
    ASSERT_TRUE(own) << own.error;
    EXPECT_EQ(text_of(*own.document, "end"), "完");

    // Written again by someone else (another size), it is a foreign page again; so is the same
    // text under another name.
    ASSERT_TRUE(plat::write_file(path, gbk("<table>" + rows + rows + "</table>")));
    EXPECT_EQ(load_page_file(path, small).failure, LoadFailure::TooLarge);
    ASSERT_TRUE(plat::write_file(tmp / "copy.htm", gbk("<table id=t>" + rows + "</table>")));
    EXPECT_FALSE(load_page_file(tmp / "copy.htm", small));
}

} // namespace loader_test
