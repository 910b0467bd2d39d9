#include "html/loader.h"
#include "html/render_markup.h"
#include "html/row_window.h"

#include <gtest/gtest.h>

namespace render_markup_test {

using namespace html;

std::string markup_of(std::string_view page)
{
    auto r = load_page(page);
    EXPECT_TRUE(r) << r.error;
    return build_render_markup(*r.document).html;
}

bool has(const std::string& hay, std::string_view needle) { return hay.find(needle) != std::string::npos; }

TEST(RenderMarkup, UnitlessLengthsBecomePixels)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        { "WIDTH:100;HEIGHT:26; margin-top:0px", "width:100px; height:26px; margin-top:0px" },
        { "WIDTH:25;background:green", "width:25px; background:green" },
        { "margin:0 5 2.5 auto", "margin:0 5px 2.5px auto" },
        { "line-height:1.5; z-index:3; width:50%", "line-height:1.5; z-index:3; width:50%" },
        { "overflow-y:auto; height:470px;", "overflow-y:auto; height:470px" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalize_inline_lengths(c.in), c.out) << c.in;

    EXPECT_EQ(css_length_from_attribute("730px"), "730px");
    EXPECT_EQ(css_length_from_attribute(" 100% "), "100%");
    EXPECT_EQ(css_length_from_attribute("25"), "25px");
    EXPECT_EQ(css_length_from_attribute("wide"), "");
    EXPECT_EQ(css_length_from_attribute("12em"), "");
}

TEST(RenderMarkup, PresentationalAttributesBecomeHints)
{
    std::string m = markup_of("<body background=\"img/main left.png\" bgcolor=white leftmargin=0 topmargin=\"5\">"
                              "<table cellpadding=0 border=1 align=center><tr valign=CENTER><td nowrap>x</td></tr></table>"
                              "<input type=text size=10><input type=checkbox></body>");
    EXPECT_TRUE(has(m, "background-image:url(&quot;img/main left.png&quot;);background-color:white;margin-left:0px;margin-top:5px;"))
        << m;
    EXPECT_TRUE(has(m, "border:1px outset #808080;margin-left:auto;margin-right:auto;")) << m;
    EXPECT_TRUE(has(m, "vertical-align:middle;")) << m;
    EXPECT_TRUE(has(m, "white-space:nowrap;padding:0px;border:1px inset #808080;")) << m;
    EXPECT_TRUE(has(m, "width:76px;height:18px;")) << m;
    EXPECT_TRUE(has(m, "width:13px;height:13px;")) << m;
}

// The engine makes a grid slot for every column a cell spans: spans are read as browsers read
// them and held to what browsers allow (1,000), so that a 55-byte page cannot ask for gigabytes.
TEST(RenderMarkup, CellSpansAreReadAndHeldAsBrowsersDo)
{
    struct Case {
        const char* value;
        const char* written;
    };
    const Case cases[] = {
        { "3", "3" },
        { " +7 ", "7" },
        { "12px", "12" },
        { "1000", "1000" },
        { "1001", "1000" },
        { "2147483647", "1000" },
        { "99999999999999999999999", "1000" },
        { "0", "1" },
        { "-4", "1" },
        { "x", "1" },
        { "", "1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::string m = markup_of(std::string("<table><tr><td colspan=\"") + c.value + "\" rowspan=\"" + c.value
            + "\">x</td></tr></table>");
        EXPECT_TRUE(has(m, std::string("colspan=\"") + c.written + "\"")) << m;
        EXPECT_TRUE(has(m, std::string("rowspan=\"") + c.written + "\"")) << m;
    }
}

TEST(RenderMarkup, ScrollingBlocksScriptsAndOddNames)
{
    std::string m = markup_of("<div style=\"overflow-y:auto; height:470px;\">a</div><div style=\"overflow:hidden\">b</div>"
                              "<script>var x = '</div>';</script><style>p{}</style>"
                              "<p a\"b=1 ok=\"q&quot;\">c &lt; d</p><x<y>e</x<y>");
    // The scrolling block is marked with the directions it scrolls (across too: overflow-x left
    // visible beside overflow-y auto computes to auto) and keeps its height but not its overflow.
    EXPECT_TRUE(has(m, "style=\"height:470px\" data-qxv-scroll=\"xy\">a</div>")) << m;
    // overflow:hidden stays with the engine.
    EXPECT_TRUE(has(m, "style=\"overflow:hidden\">b</div>")) << m;
    EXPECT_FALSE(has(m, "<script")) << m;
    EXPECT_FALSE(has(m, "var x")) << m;
    // A name that cannot be written back is dropped; values and text are escaped.
    EXPECT_FALSE(has(m, "a\"b")) << m;
    EXPECT_TRUE(has(m, "ok=\"q&quot;\"")) << m;
    EXPECT_TRUE(has(m, ">c &lt; d</p>")) << m;
    EXPECT_TRUE(has(m, "<span data-qxv=")) << m;
}

TEST(RenderMarkup, EveryElementMapsBackToTheDocument)
{
    auto r = load_page("<table id=t><tr><td id=a>1</td></tr></table><p id=b>2</p>");
    RenderMarkup m = build_render_markup(*r.document);
    for (size_t i = 0; i < m.elements.size(); ++i)
        EXPECT_TRUE(has(m.html, "<" + m.elements[i]->tag() + " data-qxv=\"" + std::to_string(i) + "\""));
    EXPECT_EQ(m.elements[0], &r.document->root());
}

TEST(RenderMarkup, WindowedTablesKeepTheirWindowBetweenSpacers)
{
    std::string page = "<table id=t>";
    for (int i = 0; i < 10; ++i)
        page += "<tr><td>row" + std::to_string(i) + "</td></tr>";
    auto r = load_page(page + "</table>");
    RowWindow w { 3, 6, 72, 96 };
    RenderMarkup m = build_render_markup(*r.document, { { r.document->find_by_id("t"), w } });
    EXPECT_FALSE(has(m.html, "row2"));
    EXPECT_TRUE(has(m.html, "row3"));
    EXPECT_TRUE(has(m.html, "row5"));
    EXPECT_FALSE(has(m.html, "row6"));
    EXPECT_LT(m.html.find("<div style=\"height:72px\"></div><table"), m.html.find("row3"));
    EXPECT_TRUE(has(m.html, "</table><div style=\"height:96px\"></div>"));
}

TEST(RowHeights, WindowsFollowMeasuredAndEstimatedHeights)
{
    RowHeights h;
    h.reset(100);
    EXPECT_EQ(h.estimate(), RowHeights::kDefaultHeight);
    EXPECT_EQ(h.offset(100), 2400);
    for (int k = 0; k < 10; ++k)
        h.set(k, 30);
    EXPECT_EQ(h.estimate(), 30);
    h.set(0, 50);   // re-measured
    EXPECT_EQ(h.height(0), 50);
    EXPECT_EQ(h.estimate(), 32);
    EXPECT_EQ(h.offset(1), 50);
    EXPECT_EQ(h.row_at(0), 0);
    EXPECT_EQ(h.row_at(49), 0);
    EXPECT_EQ(h.row_at(50), 1);
    EXPECT_EQ(h.row_at(1 << 20), 99);

    // [500, 700) with a 100-pixel margin: rows meeting [400, 800).
    RowWindow w = h.window(500, 700, 100, 1);
    EXPECT_EQ(w.first, h.row_at(400));
    EXPECT_EQ(w.last, h.row_at(800) + 1);
    EXPECT_EQ(w.above, h.offset(w.first));
    EXPECT_EQ(w.above + (h.offset(w.last) - h.offset(w.first)) + w.below, h.offset(100));
    // A minimum row count, kept inside the table at its end.
    RowWindow end = h.window(1 << 20, (1 << 20) + 10, 0, 40);
    EXPECT_EQ(end.last, 100);
    EXPECT_EQ(end.first, 60);
    EXPECT_EQ(end.below, 0);

    RowHeights empty;
    empty.reset(0);
    RowWindow none = empty.window(0, 100, 10, 5);
    EXPECT_EQ(none.first, 0);
    EXPECT_EQ(none.last, 0);
}

// A report's runs: lines (kind 0) each followed by a detail block (kind 1), hidden or open. Hidden
// blocks take no room and an open one does not change what an unmeasured line counts as.
TEST(RowHeights, KindsAreEstimatedApartAndHiddenRowsTakeNoRoom)
{
    RowHeights h;
    h.reset(10);
    for (int k = 1; k < 10; k += 2) {
        h.set_kind(k, 1);
        h.set_hidden(k);
    }
    h.set(0, 25);
    EXPECT_EQ(h.offset(10), 5 * 25);
    h.set(1, 300);   // opened
    EXPECT_EQ(h.height(8), 25);
    EXPECT_EQ(h.offset(10), 5 * 25 + 300);
    h.forget(3);     // shown, not measured yet: counts as the open block of its kind
    EXPECT_EQ(h.height(3), 300);
    h.set_hidden(1);
    h.set_hidden(3);
    EXPECT_EQ(h.offset(10), 5 * 25);
    EXPECT_EQ(h.row_at(25), 2);
}

} // namespace render_markup_test
