// The quick tree builder against the full parser: wherever it builds a tree, the tree is the one
// the full parser builds; where it cannot be sure, it leaves the page to the full parser.
#include "html/conditional_comments.h"
#include "html/loader.h"
#include "html/page_fixtures.h"
#include "html/quick_parse.h"
#include "html/tree_dump.h"

#include <gtest/gtest.h>

namespace quick_parse_test {

using namespace html;
using html_fixtures::gbk;

std::string full_tree(std::string_view utf8)
{
    LoadResult r = load_page(utf8, {}, Parser::FullOnly);
    return r ? dump_tree(*r.document) : "error: " + r.error;
}

// The first line where the two dumps differ, with the lines around it.
std::string first_difference(const std::string& a, const std::string& b)
{
    size_t k = 0, line = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k])
        if (a[k++] == '\n')
            line = k;
    return "quick: " + a.substr(line, 200) + "\nfull:  " + b.substr(line, 200);
}

TEST(QuickParse, BuildsTheFullParsersTreeForThePagesTheProgramWrites)
{
    using namespace html_fixtures;
    const std::pair<const char*, std::string> pages[] = {
        { "exercise list", exercise_list(40) },
        { "short list", exercise_list(3, 200) },
        { "paper list", paper_list() },
        { "result page", result_page(true) },
        { "result page without review", result_page(false) },
        { "activity report", activity_report(5) },
        { "hint page", hint_page({ { "第一行", true }, { "第二行", false } }) },
        { "picker", picker_page(12) },
        { "home page", home_page() },
        { "left menu", left_menu("menu", { { 1, "选区" }, { 2, "图层" } }) },
        { "paper menu", paper_menu() },
    };
    for (const auto& [name, utf8] : pages) {
        std::string bytes = gbk(utf8);
        // These pages are what the quick builder is for: it must not leave them to the full parser.
        EXPECT_NE(quick_parse(resolve_conditional_comments(plat::gbk_to_utf8(bytes)), {}), nullptr) << name;
        LoadResult quick = load_page(bytes);
        LoadResult full = load_page(bytes, {}, Parser::FullOnly);
        ASSERT_TRUE(quick && full) << name;
        std::string a = dump_tree(*quick.document), b = dump_tree(*full.document);
        EXPECT_EQ(a, b) << name << "\n" << first_difference(a, b);
        EXPECT_EQ(quick.document->charset, full.document->charset) << name;
    }
}

TEST(QuickParse, TrickyMarkupGivesTheSameTreeOrIsLeftToTheFullParser)
{
    struct Case {
        const char* markup;
        bool quick;   // whether the quick builder should take it
    };
    const Case cases[] = {
        // Implied elements, blanks around the head, style put back into the head.
        { "", true },
        { "  \n", true },
        { "text", true },
        { "<!DOCTYPE html><html><head><title>a &amp; b&lt;c></title></head></html>", true },
        { "<title></title> <title>x</title><p><title>t &lt</title>", true },
        { "<html>\r\n<head>\r\n<meta name=a>\r\n</head>\r\n<style>p{}</style>\r\n<body>\r\nx</body>\r\n</html>\r\n", true },
        { "<head> <link rel=stylesheet href=a.css> x<p>y", true },
        { "<html lang=zh><body class=b>a</body> \n after</html> ", true },
        { "<body>a</body><!--c-->", false },
        { "</br>x", false },
        // Tables: implied body and row, blanks kept, stray end tags ignored, cells closed by cells.
        { "<table>\n<tr><td>a<td>b</td></td>\n<tr><th>c</table>x", true },
        { "<table><tbody><tr><td>a</tr></tbody><tfoot><tr><td>f</table>", true },
        { "<table><td><table><tr><td>in</table>out</td></table>", true },
        { "<table><tr><td><b>bold</td><td>plain</td></tr></table>", true },
        { "<table><!--a-->\n<!--b-->\n<tr><td>x</td></tr></table>", true },
        { "<table><input type=hidden name=h><tr><td>x</table>", true },
        { "<table>text<tr><td>x</table>", false },        // moved in front of the table
        { "<table><tr>text<td>x</table>", false },
        { "<table><caption>c</caption></table>", false },
        { "<table><input type=text></table>", false },
        { "<p>para<table><tr><td>x</table>", false },     // depends on the quirks mode
        // Text: references, comments splitting text, CR LF, '<' that opens nothing.
        { "a&nbsp;b &amp; c &lt;d&gt; &#20013;&#x6587; 1 < 2 & 3", true },
        { "a<!-- c -->b<!---->c", true },
        { "line\r\nnext\rlast", true },
        { "&copy &nbsp&nbsp;&amp<p title=\"&lt &gt\">", true },
        { "&nbspx", false },
        { "AT&T", false },
        { "<a href=\"?a=1&amp=2\">", false },
        { "&#0; &#x80;", false },
        { "<!-->", false },
        { "<? x ?>", false },
        { "</ x>", false },
        // Attributes: quoting, case, repeats, references, unquoted values.
        { "<a ID = \"7\" id=8 Class='row' href=x?a=1&amp;b=2 title=&quot;q&quot;/>link</a>", true },
        { "<img src=a.png alt=\"a & b\" width=10>", true },
        { "<img alt=\"a&b\">", false },
        { "<input value=a\"b>", false },
        { "<div a=\"1\"b=2 c='3'd>", true },
        { "<input checked>", true },
        // Lists, headings, paragraphs closed by blocks.
        { "<ul><li>a<li>b<p>c<li>d</ul><dl><dt>t<dd>d<dt>u</dl>", true },
        { "<p>a<div>b</div><p>c<h1>h</h1><p>d<hr>e", true },
        { "<p>a</p></p>", false },
        { "<h1>a<h2>b", false },
        { "<h4>a<span>b</span></h3>c<h2><p>d</h2>e", true },
        { "<h4>a<span>b</h4>", true },
        { "</h2>", false },
        { "<form id=f><input name=n></form><form></form>", true },
        // Formatting elements: properly nested, or left to the full rules.
        { "<b>a<i>b</i>c</b><font color=red>d</font><a href=1>e</a>", true },
        { "<b>a<i>b</b>c</i>", false },
        { "<a>1<a>2", false },
        { "<div><b>x</div>y", false },
        { "<p><b>x</p>y", false },
        { "<b><b><b>deep", false },
        { "<span>a<label>b</label></span><sup>1</sup><sub>2</sub>", true },
        { "<span>a</label>", false },
        { "<table><tr><td><BUTTON class=b STYLE=\"WIDTH:25\" ID=3>03</BUTTON></td></tr></table><p><button>x<p>y</button>z", true },
        { "<button>a<button>b", false },
        // Scripts and styles are taken as written.
        { "<script>if (a < b && c) x = '</p>';</script><style>a > b { }</style>", true },
        { "<script>var s = '<!--';</script>", false },
        { "<style>a{}</STYLE>x", true },
        { "<style>a{}</style >x", false },
        { "<style>a{}</styles></style>", true },
        { "<style>never closed", false },
        // Tags the quick builder does not know.
        { "<select><option>1</select>", false },
        { "<textarea>x</textarea>", false },
        { "<o:p>x</o:p>", false },
        { "<svg><rect/></svg>", false },
        { "\xEF\xBB\xBFx", false },
        { "a\x01z", false },
        // The same within long runs of plain text, within the eight-byte steps.
        { "<p>abcdefghijklmnopqrstuvwxyz0123456789\x7F" "abcdefghijklmnopqrstuvwxyz</p>", false },
        { "<p>abcdefghijklmnopqrstuvwxyz012345678\x1F" "9abcdefghijklmnopqrstuvwxyz</p>", false },
        { "<p>abcdefghijklmnopqrstuvwxyz01234567\t\f89abcdefghijklmnopqrstuvw\xC2\x80</p>", false },
        { "<p>abcdefghijklmnopqrstuvwxyz0123456\t\n\f第789abcdefghijklmnopqrstuvw~</p>", true },
    };
    for (const Case& c : cases) {
        std::string utf8 = c.markup;
        bool took = quick_parse(utf8, {}) != nullptr;
        EXPECT_EQ(took, c.quick) << c.markup;
        LoadResult r = load_page(utf8);
        ASSERT_TRUE(r) << c.markup;
        std::string a = dump_tree(*r.document), b = full_tree(utf8);
        EXPECT_EQ(a, b) << c.markup << "\n" << first_difference(a, b);
    }
}

// Hidden blocks of our own pages are kept as markup with notes of what they hold, and the lookups
// build only the blocks whose notes may hold what they look for. The blocks of a report repeat the
// same row and cell tags, which are read once and then recognised by their text: every block's
// notes must still name what it holds, a nested block must still count, and a tag with a '>' in a
// quoted value must still be read whole.
TEST(QuickParse, KeptHiddenBlocksFindWhatTheWholeTreeFinds)
{
    std::string page = "<html><body>";
    for (int b = 1; b <= 3; ++b) {
        std::string n = std::to_string(b);
        page += "<p id=run" + n + ">第" + n + "次</p><div id=\"d" + n + "\" style=\"display:none\"><table>";
        for (int r = 0; r < 3; ++r)
            page += "<tr class=\"row\" ><td align=\"center\">x</td><td title=\"a>b\" class=\"gt\">y</td></tr>";
        page += "<tr><td id=\"c" + n + "\" name=\"n" + n + "\">z</td></tr></table>"
            "<div class=\"inner\"><div class=\"inner\">w</div></div><p class=\"tail\">t</p></div>";
    }
    page += "<p id=after>完</p></body></html>";

    LoadLimits keep;
    keep.keep_hidden_blocks = true;
    auto whole = quick_parse(page, {});
    ASSERT_NE(whole, nullptr);
    // A fresh tree for each lookup: the first lookup must find everything by the notes alone.
    auto kept = [&] {
        auto doc = quick_parse(page, keep);
        EXPECT_NE(doc, nullptr);
        return doc;
    };
    for (const char* cls : { "row", "gt", "inner", "tail" })
        EXPECT_EQ(kept()->find_by_class(cls).size(), whole->find_by_class(cls).size()) << cls;
    EXPECT_EQ(whole->find_by_class("row").size(), 9u);
    for (const char* id : { "c1", "c2", "c3" })
        EXPECT_NE(kept()->find_by_id(id), nullptr) << id;
    EXPECT_EQ(kept()->radio_group("n3").size(), whole->radio_group("n3").size());
    EXPECT_EQ(kept()->find_by_tag("td").size(), whole->find_by_tag("td").size());
    auto doc = kept();
    Element* after = doc->find_by_id("after");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->parent(), doc->body());
    EXPECT_EQ(dump_tree(*doc), dump_tree(*whole));
}

TEST(QuickParse, LimitsAreLeftToTheFullParsersMessages)
{
    LoadLimits small;
    small.max_depth = 8;
    small.max_elements = 20;
    small.max_attributes = 3;
    std::string deep;
    for (int i = 0; i < 12; ++i)
        deep += "<div>";
    std::string many;
    for (int i = 0; i < 30; ++i)
        many += "<br>";
    for (const std::string& page : { deep, many, std::string("<p a=1 b=2 c=3 d=4>") }) {
        EXPECT_EQ(quick_parse(page, small), nullptr) << page;
        LoadResult r = load_page(page, small);
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error.empty());
    }
}

} // namespace quick_parse_test
