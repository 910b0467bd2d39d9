// The litehtml view, headless: pages drawn into surfaces, checked by their pixels, and clicked
// at pixels. Screenshots go to the test's temporary folder, or to QXV_HTML_SHOTS when it is set.
#include "html/image_cache.h"
#include "html/page_fixtures.h"
#include "html/view.h"
#include "html/view_elements.h"

#include "platform/draw/image.h"
#include "support/gestures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace view_test {

using namespace html;
using html_fixtures::gbk;

const std::string kData = std::string(QXV_TEST_DATA) + "/html";

bool near(plat::Pixel p, int r, int g, int b, int tolerance = 12)
{
    return std::abs(int((p >> 16) & 0xFF) - r) <= tolerance && std::abs(int((p >> 8) & 0xFF) - g) <= tolerance
        && std::abs(int(p & 0xFF) - b) <= tolerance;
}

// Pixels of r that are clearly not the given background.
int ink(const plat::Surface& s, const plat::Rect& r, plat::Pixel background)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (!near(s.pixel(x, y), int((background >> 16) & 0xFF), int((background >> 8) & 0xFF),
                    int(background & 0xFF), 60))
                ++n;
    return n;
}

class ViewTest : public ::testing::Test {
protected:
    void show(const std::string& utf8_markup, plat::Size size = { 763, 562 })
    {
        ASSERT_TRUE(page.load_html(gbk(utf8_markup), kData)) << page.error();
        view.set_size(size);
        surface = plat::Surface(size.cx, size.cy);
        draw();
    }
    void draw() { view.draw(surface); }
    void shot(const std::string& name)
    {
        const char* env = std::getenv("QXV_HTML_SHOTS");
        std::string dir = env ? env : ::testing::TempDir();
        std::string error;
        EXPECT_TRUE(plat::write_png(surface, dir + "/" + name + ".png", &error)) << error;
    }
    Element& el(std::string_view id)
    {
        Element* e = page.document().find_by_id(id);
        EXPECT_NE(e, nullptr) << id;
        return *e;
    }
    plat::Rect box(const Element& e)
    {
        auto b = view.element_box(e);
        EXPECT_TRUE(b.has_value()) << e.tag() << " " << e.id();
        return b.value_or(plat::Rect {});
    }
    void click_at(plat::Point p)
    {
        view.mouse_down(p);
        view.mouse_up(p);
    }
    // The damage of a new layout: the whole view (a change repainted in place damages less).
    std::vector<plat::Rect> whole_view() const { return { plat::Rect::from_xywh(0, 0, view.size().cx, view.size().cy) }; }
    // The pixels the view draws (all of it) that a fresh layout of the same page at the same size
    // draws otherwise.
    int pixels_unlike_a_fresh_layout()
    {
        View fresh(page);
        fresh.set_size(view.size());
        plat::Surface mine(view.size().cx, view.size().cy), theirs(view.size().cx, view.size().cy);
        view.draw(mine);
        fresh.draw(theirs);
        int differ = 0;
        for (int y = 0; y < mine.height(); ++y)
            for (int x = 0; x < mine.width(); ++x)
                differ += mine.pixel(x, y) != theirs.pixel(x, y);
        return differ;
    }
    Element* row_at(plat::Point p)
    {
        Element* e = view.element_at(p);
        return e ? e->closest("tr") : nullptr;
    }

    Page page;
    View view { page };
    plat::Surface surface;
};

TEST_F(ViewTest, ListPageShowsChineseTextPicturesTheTableAndItsStyleSheet)
{
    show(html_fixtures::exercise_list(30));
    shot("list");
    auto rows = table_rows(el("tmtable"));
    // The header takes its colour from css/css_list.css, pulled in by @import.
    Element* header_cell = rows[0]->children()[0]->as_element();
    plat::Rect h = box(*header_cell);
    EXPECT_TRUE(near(surface.pixel(h.left + 3, h.top + 3), 0x5b, 0x83, 0xc9));
    // Its Chinese caption is drawn in white over it.
    EXPECT_GT(ink(surface, h.inflate(-2, -2), plat::argb(0x5b, 0x83, 0xc9)), 20);

    // Row 1: the status picture (a green disc) and the requirement text.
    plat::Rect icon = box(*page.document().find_by_tag("img")[0]);
    EXPECT_EQ(icon.width(), 16);
    EXPECT_TRUE(near(surface.pixel(icon.left + 2, icon.top + 8), 20, 150, 40));
    Element* requirement = rows[1]->children()[3]->as_element();
    EXPECT_GT(ink(surface, box(*requirement), plat::argb(255, 255, 255)), 200);

    // A <BR> in a requirement puts its second line below the first: ink in both halves of the cell.
    plat::Rect two_lines = box(*rows[3]->children()[3]->as_element());
    int mid = (two_lines.top + two_lines.bottom) / 2;
    EXPECT_GT(ink(surface, { two_lines.left, two_lines.top, two_lines.left + 150, mid }, plat::argb(255, 255, 255)), 60);
    EXPECT_GT(ink(surface, { two_lines.left, mid, two_lines.left + 150, two_lines.bottom }, plat::argb(255, 255, 255)), 60);

    // The start box shows its value in red; the start button is its picture.
    plat::Rect seq = box(el("seq"));
    bool red = false;
    for (int y = seq.top; y < seq.bottom; ++y)
        for (int x = seq.left; x < seq.right; ++x)
            red = red || near(surface.pixel(x, y), 255, 0, 0, 90);
    EXPECT_TRUE(red);
    plat::Rect start = box(el("btnStart"));
    EXPECT_EQ(start.width(), 80);
    EXPECT_EQ(start.height(), 26);
    EXPECT_TRUE(near(surface.pixel(start.left + 3, start.top + 3), 90, 140, 220, 30));
}

// A table wider than the range of int inside a right-aligned cell: its boxes end at a far edge
// instead of overflowing (the sanitizer build checks the sums), and the field inside it still has
// a box, a control and a place a click can reach without harm.
TEST_F(ViewTest, BoxesPastTheRangeOfIntStopAtAFarEdge)
{
    show("<table width=\"100\"><tr><td align=\"right\"><table width=\"888888888888888\"><tr><td>"
         "<input type=\"text\" id=\"x\"></td></tr></table></td></tr></table>",
        { 320, 240 });
    plat::Rect b = box(el("x"));
    EXPECT_GE(b.width(), 0);
    EXPECT_GE(b.height(), 0);
    (void)view.form_fields();
    click_at({ 50, 10 });
    view.wheel({ 50, 10 }, -2);
    draw();
}

// Borders, padding, spacing and margins at the end of the range of int: tables and scrolling
// blocks sum them with their boxes, for partial paints, hit tests, bars and scroll ranges, without
// overflowing (the sanitizer build checks the sums).
TEST_F(ViewTest, BordersPaddingSpacingAndMarginsAtTheEndOfTheRangeOfIntPaintAndHit)
{
    const char* pages[] = {
        "<table border=\"2147483647\"><tr><td>x</td><td>y</td></tr><tr><td>z</td></tr></table>",
        "<table><tr><td style=\"padding:2147483647px\">x</td><td>y</td></tr><tr><td>z</td></tr></table>",
        "<table cellspacing=\"2147483647\"><tr><td>x</td><td>y</td></tr><tr><td>z</td></tr></table>",
        "<div style=\"overflow:auto; height:100px; padding:2147483647px\">x<table cellspacing=\"2147483647\"><tr><td>y"
        "</td></tr></table></div>",
        "<div style=\"overflow:auto; height:100px\"><div style=\"margin-bottom:2147483647px; border-bottom:2147483647px "
        "solid\">x</div><p>y</p></div>",
        "<table cellspacing=\"2147483647\" cellpadding=\"2147483647\"><tr><td><div style=\"overflow:auto; "
        "height:2147483647px; border:2147483647px solid\">x</div></td></tr></table>",
    };
    for (const char* markup : pages) {
        SCOPED_TRACE(markup);
        show(markup, { 320, 240 });
        for (plat::Rect part : { plat::Rect { 0, 0, 320, 120 }, plat::Rect { 10, 100, 300, 240 } })
            view.draw(surface, {}, &part);
        click_at({ 50, 10 });
        view.wheel({ 50, 10 }, -2);
        view.wheel_across({ 50, 10 }, -2);
        (void)view.element_at({ 160, 200 });
        for (const ScrollBlock& b : view.scroll_blocks())
            view.set_block_scroll(*b.element, b.max_scroll);
        draw();
    }
}

// What a page's layout may cost is bounded. Tables nested in the markup are refused as the page
// loads (see the loader's tests); tables that style sheets make nest as deep, and their work stops
// at the layout's budget: the view shows the refusal in place of the page. The pages the program
// writes, and tables nested as deep as the loader lets through, lay out far below it.
TEST_F(ViewTest, ALayoutPastItsBudgetIsRefusedAndThePagesWeWriteStayFarBelowIt)
{
    auto nest = [](int n, const char* open, const char* close) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += open;
        s += "<span id=\"leaf\">x</span>";
        for (int i = 0; i < n; ++i)
            s += close;
        return s;
    };
    auto nested = [&](int n, const char* open, const char* close) {
        return "<html><body>" + nest(n, open, close) + "</body></html>";
    };
    const char* css_open = "<div style=\"display:table\"><div style=\"display:table-row\"><div style=\"display:table-cell\">";
    const char* css_close = "</div></div></div>";
    // The same nesting in a row of a long list, which is laid out a window of rows at a time.
    std::string list = "<div style=\"overflow-y:auto; height:300px\"><table>";
    for (int i = 0; i < 150; ++i)
        list += i == 0 ? "<tr><td>" + nest(20, css_open, css_close) + "</td></tr>" : "<tr><td>row</td></tr>";
    list += "</table></div>";
    for (const std::string& markup : { nested(20, css_open, css_close), list }) {
        show(markup);
        EXPECT_TRUE(view.layout_refused());
        // 3^20 cell layouts without the bound.
        EXPECT_LT(view.layout_work(), 1000000u);
        EXPECT_FALSE(view.element_box(el("leaf")));
        EXPECT_GT(ink(surface, plat::Rect { 0, 0, 763, 562 }, plat::argb(255, 255, 255)), 100);   // why, in words
        EXPECT_TRUE(view.form_fields().empty());
        (void)view.element_at({ 40, 40 });
        // A change to the page lays it out again, with the same outcome.
        el("leaf").set_attr("title", "t");
        EXPECT_TRUE(view.layout_refused());
    }

    const std::string ours[] = {
        nested(LoadLimits {}.max_table_depth, "<table><tr><td>", "</td></tr></table>"),
        html_fixtures::exercise_list(400),
        html_fixtures::paper_list(),
        html_fixtures::result_page(true),
        html_fixtures::activity_report(40),
        html_fixtures::home_page(),
    };
    for (const auto& markup : ours) {
        show(markup);
        EXPECT_FALSE(view.layout_refused()) << markup.substr(0, 200);
        int elements = 0;
        page.document().for_each_element([&](Element&) { return ++elements > 0; });
        EXPECT_LT(view.layout_work(), 40u * uint64_t(elements) + 20000) << markup.substr(0, 200);
    }
}

// A cell spanning 2147483647 columns in a 55-byte page: the engine gets a span of 1,000 and lays
// the page out with as many grid slots.
TEST_F(ViewTest, AHugeColumnSpanLaysOutAsAThousand)
{
    const std::string markup = "<table><tr><td colspan=\"2147483647\">x</td></tr></table>";
    ASSERT_EQ(markup.size(), 55u);
    show(markup, { 320, 240 });
    EXPECT_FALSE(view.layout_refused());
    // The cell spans 1,000 columns, each as narrow as the table's spacing lets it be.
    plat::Rect cell = box(*page.document().find_by_tag("td")[0]);
    EXPECT_GE(cell.width(), 1000);
    EXPECT_LE(cell.width(), 4000);
}

TEST_F(ViewTest, ClicksAtPixelsReachTheRightElements)
{
    show(html_fixtures::exercise_list(30));
    std::vector<std::string> clicked;
    page.events()
        .on_click_id("btnStart", [&](const Click&) { clicked.push_back("start"); })
        .on_click_class("filterrb", [&](const Click& c) { clicked.push_back("filter" + c.element.attr_or("value")); });

    // The link text of the third question row.
    Element* link = page.document().find_by_tag("a")[2];
    click_at(qxvtest::center(box(*link)));
    EXPECT_EQ(page.document().value("seq"), "3");
    auto rows = table_rows(el("tmtable"));
    EXPECT_EQ(rows[3]->attr_or("class"), "bgSelect");
    // The selected row is drawn blue behind its cells.
    draw();
    shot("list_selected");
    plat::Rect number_cell = box(*rows[3]->children()[1]->as_element());
    EXPECT_TRUE(near(surface.pixel(number_cell.left + 3, number_cell.top + 3), 0, 0, 255));

    click_at(qxvtest::center(box(el("btnStart"))));
    click_at(qxvtest::center(box(*page.document().radio_group("filter")[3])));
    EXPECT_EQ(clicked, (std::vector<std::string> { "start", "filter3" }));
    EXPECT_EQ(page.document().radio_index("filter"), 3);

    // Press on one element, release on another outside it: no click.
    view.mouse_down(qxvtest::center(box(el("btnStart"))));
    view.mouse_up(qxvtest::center(box(el("btnHelp"))));
    EXPECT_EQ(clicked.size(), 2u);
    // Outside the view: nothing there.
    EXPECT_EQ(view.element_at({ -1, 5 }), nullptr);
    EXPECT_EQ(view.element_at({ 763, 5 }), nullptr);
    EXPECT_TRUE(view.clickable_at(qxvtest::center(box(el("btnStart")))));
    EXPECT_EQ(view.tooltip_at(qxvtest::center(box(el("btnStart")))), "开始练习");
    EXPECT_EQ(view.tooltip_at(qxvtest::center(box(*page.document().find_by_tag("span")[0]))), "选区工具的使用");
}

TEST_F(ViewTest, TheListScrollsInsideItsBlockAndClipsWhatScrolledAway)
{
    show(html_fixtures::exercise_list(30));
    auto blocks = view.scroll_blocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].box.height(), 470);
    EXPECT_GT(blocks[0].max_scroll, 0);

    plat::Point probe { blocks[0].box.left + 300, blocks[0].box.top + 100 };
    Element* before = row_at(probe);
    ASSERT_NE(before, nullptr);
    // A notch moves three lines of the list's 12-pixel text; three notches three times that.
    EXPECT_TRUE(view.wheel(probe, -1));
    int notch = view.scroll_blocks()[0].scroll;
    EXPECT_GE(notch, 3 * 12);
    EXPECT_LE(notch, 3 * 20);
    EXPECT_TRUE(view.wheel(probe, -2));
    EXPECT_EQ(view.scroll_blocks()[0].scroll, 3 * notch);
    Element* after = row_at(probe);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    auto rows = table_rows(el("tmtable"));
    auto index = [&](Element* r) { return std::find(rows.begin(), rows.end(), r) - rows.begin(); };
    EXPECT_GT(index(after), index(before));

    // The header row has scrolled up under the filter row: the pixel above the block is the
    // filter table, not a list row.
    EXPECT_EQ(row_at({ probe.x, blocks[0].box.top - 3 })->closest("table")->id(), "");
    EXPECT_NE(row_at({ probe.x, blocks[0].box.top + 2 }), rows[0]);
    auto header_box = view.element_box(*rows[0]);
    ASSERT_TRUE(header_box.has_value());
    EXPECT_LT(header_box->bottom, blocks[0].box.top);

    // The bar: its lower arrow steps down, the wheel at the page's top does nothing else.
    plat::Rect b = view.scroll_blocks()[0].box;
    int s = view.scroll_blocks()[0].scroll;
    view.mouse_down({ b.right - 8, b.bottom - 8 });
    view.mouse_up({ b.right - 8, b.bottom - 8 });
    EXPECT_EQ(view.scroll_blocks()[0].scroll, s + View::kArrowStep);
    draw();
    shot("list_scrolled");
    EXPECT_FALSE(view.wheel({ 5, 5 }, -1));   // the page itself hides its overflow

    // Scrolling back to the top and beyond stops at 0.
    view.wheel(probe, 100);
    EXPECT_EQ(view.scroll_blocks()[0].scroll, 0);
    EXPECT_EQ(row_at(probe), before);
}

TEST_F(ViewTest, ALongListIsLaidOutAWindowAtATime)
{
    show(html_fixtures::exercise_list(400));
    auto rows = table_rows(el("tmtable"));
    ASSERT_EQ(rows.size(), 401u);
    EXPECT_TRUE(view.element_box(*rows[1]->children()[1]->as_element()).has_value());
    EXPECT_FALSE(view.element_box(*rows[400]->children()[1]->as_element()).has_value());

    auto block = view.scroll_blocks()[0];
    EXPECT_GT(block.max_scroll, 300 * 24);
    view.set_block_scroll(*block.element, 1 << 30);
    block = view.scroll_blocks()[0];
    EXPECT_EQ(block.scroll, block.max_scroll);
    draw();
    shot("list400_end");
    // The last row sits at the bottom of the block, and a click on it selects row 400.
    Element* last_cell = rows[400]->children()[1]->as_element();
    plat::Rect last = box(*last_cell);
    EXPECT_LE(last.bottom, block.box.bottom + 1);
    EXPECT_GT(last.bottom, block.box.bottom - 4);
    click_at(qxvtest::center(last));
    EXPECT_EQ(page.document().value("seq"), "400");

    // Half way: the rows shown follow each other without gaps.
    view.set_block_scroll(*block.element, block.max_scroll / 2);
    block = view.scroll_blocks()[0];
    Element* top_row = row_at({ block.box.left + 300, block.box.top + 5 });
    ASSERT_NE(top_row, nullptr);
    auto k = std::find(rows.begin(), rows.end(), top_row) - rows.begin();
    EXPECT_GT(k, 150);
    EXPECT_LT(k, 250);
    plat::Rect a = box(*rows[size_t(k + 1)]->children()[1]->as_element());
    plat::Rect b = box(*rows[size_t(k + 2)]->children()[1]->as_element());
    EXPECT_NEAR(b.top, a.bottom, 2);
}

// A report's runs: a scrolling block of many lines, each followed by its hidden detail block. They
// are laid out a window at a time too, yet where the learner looks it is exact: the lines sit at
// their pitch wherever the block is scrolled, the range ends at the last line, and opening a
// detail moves nothing above it and grows the range by the detail's height.
TEST_F(ViewTest, AScrollingBlockOfManyBlocksIsLaidOutAWindowAtATime)
{
    std::string runs;
    for (int k = 1; k <= 300; ++k) {
        std::string n = std::to_string(k);
        runs += "<table><tr><td id=run" + n + ">第" + n + "次</td><td><a id=link" + n + " href=\"javascript:hideaction(d"
            + n + ");\">详情</a></td></tr></table>\r\n<div id=d" + n
            + " style=\"overflow:auto;display:none\"><p id=p" + n + ">细节" + n + "</p><p>细节</p></div>\r\n";
    }
    show("<html><body><div style=\"overflow-y:auto; height:200px;\">" + runs
            + "</div><script>function hideaction(obj){ if(obj.style.display=='none'){ obj.style.display=''; } "
              "else { obj.style.display='none'; } }</script></body></html>",
        { 400, 300 });
    EXPECT_TRUE(view.element_box(el("run1")).has_value());
    EXPECT_FALSE(view.element_box(el("run300")).has_value());

    auto block = view.scroll_blocks()[0];
    const int top = box(el("run1")).top;
    const int pitch = box(el("run2")).top - top;
    ASSERT_GT(pitch, 10);
    const int height = block.box.height();
    EXPECT_EQ(block.max_scroll, 300 * pitch - height);
    view.set_block_scroll(*block.element, 1 << 30);
    block = view.scroll_blocks()[0];
    EXPECT_EQ(block.scroll, block.max_scroll);
    EXPECT_EQ(box(el("run300")).top, top + 299 * pitch - block.scroll);

    // Opening the detail of a run half way down shows it right under its line and moves nothing
    // above it.
    view.set_block_scroll(*block.element, block.max_scroll / 2 + 7);
    block = view.scroll_blocks()[0];
    Element* shown = view.element_at({ block.box.left + 20, block.box.top + 30 });
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->id().substr(0, 3), "run");
    int n = std::stoi(std::string(shown->id().substr(3)));
    EXPECT_GT(n, 100);
    EXPECT_LT(n, 200);
    EXPECT_EQ(box(el("run" + std::to_string(n))).top, top + (n - 1) * pitch - block.scroll);
    plat::Rect above = box(el("run" + std::to_string(n - 1)));
    plat::Rect line = box(el("run" + std::to_string(n)));
    click_at(qxvtest::center(box(el("link" + std::to_string(n)))));
    EXPECT_EQ(el("d" + std::to_string(n)).style_property("display"), "");
    EXPECT_EQ(box(el("run" + std::to_string(n))), line);
    EXPECT_EQ(box(el("run" + std::to_string(n - 1))), above);
    plat::Rect detail = box(el("p" + std::to_string(n)));
    EXPECT_GE(detail.top, line.bottom);
    EXPECT_LT(detail.top, line.bottom + 30);
    const int grown = box(el("run" + std::to_string(n + 1))).top - line.top - pitch;
    EXPECT_GT(grown, 2 * detail.height());
    auto opened = view.scroll_blocks()[0];
    EXPECT_EQ(opened.scroll, block.scroll);
    EXPECT_EQ(opened.max_scroll, block.max_scroll + grown);

    // At the end of the block the last run's detail opens below it, the line staying put.
    view.set_block_scroll(*block.element, 1 << 30);
    plat::Rect last = box(el("run300"));
    click_at(qxvtest::center(box(el("link300"))));
    EXPECT_EQ(box(el("run300")), last);
    EXPECT_EQ(box(el("p300")).top - last.top, detail.top - line.top);
    view.set_block_scroll(*block.element, 1 << 30);
    EXPECT_EQ(view.scroll_blocks()[0].max_scroll, opened.max_scroll + grown);
}

// What Tab reaches in a scrolling block is scrolled into sight by as little as it takes: a link
// below the block's bottom ends at the bottom, one above it starts at the top, and a row of a long
// list or a block of runs that is not laid out yet is laid out and shown. Before that, it can be
// reached where its block shows.
TEST_F(ViewTest, AnElementScrolledIntoViewShowsWholeInItsBlock)
{
    std::string runs;
    for (int k = 1; k <= 300; ++k) {
        std::string n = std::to_string(k);
        runs += "<table><tr><td>第" + n + "次</td><td><a id=link" + n + " href=\"javascript:void(0)\">详情</a></td></tr></table>\r\n"
            + "<div style=\"overflow:auto;display:none\"><p>细节</p></div>\r\n";
    }
    std::string report = "<html><body><div style=\"overflow-y:auto; height:200px;\">" + runs + "</div></body></html>";
    struct Case {
        std::string markup;
        plat::Size size;
        std::function<Element*(Document&)> far;   // a stop below what shows at first
        bool laid_out;                            // ... laid out before it is scrolled to
    } cases[] = {
        { html_fixtures::exercise_list(30), { 763, 562 }, [](Document& d) { return d.find_by_tag("a")[29]; }, true },
        { html_fixtures::exercise_list(400), { 763, 562 }, [](Document& d) { return d.find_by_tag("a")[399]; }, false },
        { report, { 400, 300 }, [](Document& d) { return d.find_by_id("link250"); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup.size());
        show(c.markup, c.size);
        Element* far = c.far(page.document());
        ASSERT_NE(far, nullptr);
        auto block = view.scroll_blocks()[0];
        const plat::Rect sight { block.box.left, block.box.top, block.box.right - View::kScrollBarWidth, block.box.bottom };
        EXPECT_EQ(view.element_box(*far).has_value(), c.laid_out);
        EXPECT_EQ(view.sight_of(*far), block.box);
        Element* first = page.document().find_by_tag("a")[c.markup == report ? 0 : 2];
        EXPECT_FALSE(view.scroll_into_view(*first));   // in sight already: nothing moves

        EXPECT_TRUE(view.scroll_into_view(*far));
        auto b = view.element_box(*far);
        ASSERT_TRUE(b.has_value());
        EXPECT_GE(b->top, sight.top);
        EXPECT_LE(b->bottom, sight.bottom);
        EXPECT_GT(b->bottom, sight.bottom - 30);   // by as little as it takes
        EXPECT_EQ(view.element_at(qxvtest::center(*b)), far);
        EXPECT_FALSE(view.scroll_into_view(*far));

        // Back up to the first: it shows at the block's top.
        EXPECT_TRUE(view.scroll_into_view(*first));
        b = view.element_box(*first);
        ASSERT_TRUE(b.has_value());
        EXPECT_GE(b->top, sight.top);
        EXPECT_LT(b->top, sight.top + 40);
    }
    // A hidden element cannot show; one outside any block shows where it is.
    show(report, { 400, 300 });
    page.document().find_by_id("link3")->parent()->set_attr("style", "display:none");
    EXPECT_FALSE(view.sight_of(el("link3")).has_value());
    show(html_fixtures::exercise_list(30));
    EXPECT_EQ(view.sight_of(el("btnStart")), box(el("btnStart")));
}

TEST_F(ViewTest, RolloversRepaintTheButton)
{
    show(html_fixtures::exercise_list(3));
    plat::Rect start = box(el("btnStart"));
    EXPECT_TRUE(view.mouse_move(qxvtest::center(start)));
    EXPECT_EQ(el("btnStart").attr_or("src"), "img/btn_start_in.png");
    draw();
    EXPECT_TRUE(near(surface.pixel(start.left + 3, start.top + 3), 250, 190, 80, 30));
    EXPECT_FALSE(view.mouse_move({ start.left + 5, start.top + 5 }));   // still on it: nothing new
    EXPECT_TRUE(view.mouse_leave());
    EXPECT_EQ(el("btnStart").attr_or("src"), "img/btn_start_out.png");
}

TEST_F(ViewTest, ReportDetailBlocksOpenFromTheirLink)
{
    show(html_fixtures::activity_report(4));
    shot("report_closed");
    EXPECT_FALSE(view.element_box(el("action2")).has_value());
    auto links = page.document().find_by_tag("a");
    plat::Rect third_before = box(*links[2]);
    click_at(qxvtest::center(box(*links[1])));
    EXPECT_EQ(el("action2").style_property("display"), "");
    draw();
    shot("report_open");
    plat::Rect detail = box(el("action2"));
    EXPECT_GT(detail.height(), 10);
    // The runs below moved down by the block's height.
    EXPECT_GE(box(*links[2]).top, third_before.top + detail.height() - 2);
    EXPECT_GT(ink(surface, detail, plat::argb(255, 255, 255)), 50);

    click_at(qxvtest::center(box(*links[1])));
    EXPECT_FALSE(view.element_box(el("action2")).has_value());
}

TEST_F(ViewTest, HintAndPickerPages)
{
    show(html_fixtures::hint_page({ { "选择“滤镜”菜单中的“模糊”命令", true }, { "按 Ctrl+F 重复上一次滤镜", false } }),
        { 300, 76 });
    shot("hint");
    // Light grey page, red 楷体 text, the tick after the used line.
    EXPECT_TRUE(near(surface.pixel(295, 70), 0xE0, 0xE0, 0xE0));
    plat::Rect tick = box(*page.document().find_by_tag("img")[0]);
    EXPECT_EQ(tick.height(), 16);
    EXPECT_TRUE(near(surface.pixel(tick.left + 2, tick.top + 8), 20, 150, 40));
    int red = 0;
    for (int x = 0; x < tick.left; ++x)
        for (int y = tick.top; y < tick.bottom; ++y)
            red += near(surface.pixel(x, y), 255, 0, 0, 80);
    EXPECT_GT(red, 20);

    std::vector<int> picked;
    bool back = false;
    page.events().on_click_class("btnSelTM", [&](const Click& c) { picked.push_back(c.number().value_or(-1)); });
    page.events().on_click_id("btnSelectTM", [&](const Click&) { back = true; });
    show(html_fixtures::picker_page(40), { 300, 167 });
    shot("picker");
    auto buttons = page.document().find_by_class("btnSelTM");
    ASSERT_EQ(buttons.size(), 40u);
    plat::Rect b5 = box(*buttons[4]);
    EXPECT_EQ(b5.width(), 25);   // "WIDTH:25", border and padding included
    EXPECT_TRUE(near(surface.pixel(b5.left + 4, b5.top + 4), 255, 0, 0));   // visited twice: red
    click_at(qxvtest::center(b5));
    click_at(qxvtest::center(box(*buttons[39])));
    click_at(qxvtest::center(box(el("btnSelectTM"))));
    EXPECT_EQ(picked, (std::vector<int> { 5, 40 }));
    EXPECT_TRUE(back);
}

TEST_F(ViewTest, HomeAndLeftMenuPages)
{
    std::vector<std::string> clicked;
    page.events()
        .on_click_id("ButtonExer", [&](const Click&) { clicked.push_back("exer"); })
        .on_click_id("ButtonHelp", [&](const Click&) { clicked.push_back("help"); })
        .on_click_class("btnExer", [&](const Click& c) { clicked.push_back("chapter" + std::to_string(c.number().value_or(-1))); })
        .on_click_id("btnRandom", [&](const Click&) { clicked.push_back("random"); });

    // Home: one set of picture buttons, each 100 x 26 from its unitless style, over the tiled body
    // picture; the footer sits below the 468-pixel spacer.
    show(html_fixtures::home_page(), { 1008, 560 });
    shot("home");
    EXPECT_EQ(page.document().find_by_tag("input").size(), 4u);
    plat::Rect exer = box(el("ButtonExer"));
    EXPECT_EQ(exer.width(), 100);
    EXPECT_EQ(exer.height(), 26);
    EXPECT_EQ(exer.top, 3);   // body margin-top:0px; the table's spacing and padding
    EXPECT_GT(box(el("ButtonHelp")).left, 1008 * 6 / 10);
    EXPECT_GT(box(el("ButtonDownload")).top, 468 + 26);
    ImageCache pictures;
    auto bg = pictures.get(kData + "/img/bg.jpg");
    ASSERT_NE(bg, nullptr);
    int same = 0;
    for (plat::Point p : { plat::Point { 5, 100 }, plat::Point { 700, 300 }, plat::Point { 1000, 450 } })
        same += surface.pixel(p.x, p.y) == bg->pixels().pixel(p.x % bg->width(), p.y % bg->height());
    EXPECT_EQ(same, 3);
    click_at(qxvtest::center(exer));
    click_at(qxvtest::center(box(el("ButtonHelp"))));
    auto before = page.document_ref();
    click_at(qxvtest::center(box(el("ButtonDownload"))));   // href="#": nothing happens
    EXPECT_EQ(page.document_ref(), before);
    EXPECT_EQ(view.tooltip_at(qxvtest::center(exer)), "我要练习");

    // Chapter menu: margins from the attributes put the list at the page's corner; a click on an
    // entry reaches the class handler with the entry's number.
    show(html_fixtures::left_menu("btnExer", { { 0, "全部章节" }, { 3, "3.第三章 选区" }, { 12, "12.第十二章 滤镜" } }),
        { 240, 300 });
    shot("left_menu");
    EXPECT_EQ(page.document().charset, "gbk");
    EXPECT_EQ(box(*page.document().body()).left, 0);
    plat::Rect list = box(*page.document().find_by_tag("ul")[0]);
    EXPECT_EQ(list.left, 0);
    EXPECT_EQ(list.top, 16);   // the list's own 1em margin, no body margin above it
    EXPECT_TRUE(near(surface.pixel(230, 290), 255, 255, 255));   // bgcolor white, its picture missing
    auto links = page.document().find_by_class("btnExer");
    for (Element* a : links)
        click_at(qxvtest::center(box(*a)));

    // Paper menu: the random-paper button below its spacer, with its rollover.
    show(html_fixtures::paper_menu(), { 240, 560 });
    plat::Rect random = box(el("btnRandom"));
    EXPECT_GE(random.top, 480);
    view.mouse_move(qxvtest::center(random));
    EXPECT_EQ(el("btnRandom").attr_or("src"), "img/btn_random_in.png");
    click_at(qxvtest::center(random));

    EXPECT_EQ(clicked, (std::vector<std::string> { "exer", "help", "chapter0", "chapter3", "chapter12", "random" }));
}

TEST_F(ViewTest, PositionedPanelOnAPageThatHidesItsOverflowWithCaptionSizedButtons)
{
    // The player's side panel: the body holds nothing but a positioned block, and hides its
    // overflow, which is the page's and must not clip the block away.
    std::string tall;
    for (int i = 0; i < 40; ++i)
        tall += "<p>第" + std::to_string(i) + "行</p>";
    show("<body style=\"margin:0; overflow:hidden; background:#1f5fb0\"><div id=panel style=\"position:absolute; "
         "left:200px; top:4px; width:90px; height:150px; background:#ff0000\"><input type=\"button\" id=\"ButtonGoto\" "
         "value=\"转到\"><input type=\"button\" id=\"ButtonStop\" value=\"结束练习\" style=\"width:80px\"></div>"
         + tall + "</body>",
        { 300, 200 });
    shot("panel");
    EXPECT_EQ(box(el("panel")), plat::Rect::from_xywh(200, 4, 90, 150));
    EXPECT_TRUE(near(surface.pixel(280, 140), 255, 0, 0));
    EXPECT_FALSE(view.wheel({ 20, 100 }, -2));   // the page still does not scroll

    // Buttons without a size take it from their caption; a given width stays.
    plat::Rect go = box(el("ButtonGoto")), stop = box(el("ButtonStop"));
    EXPECT_GT(go.width(), 30);
    EXPECT_GT(go.height(), 14);
    EXPECT_EQ(stop.width(), 80);
    EXPECT_EQ(stop.height(), go.height());
    EXPECT_GT(ink(surface, go.inflate(-3, -3), plat::argb(212, 208, 200)), 10);   // the caption
    bool clicked = false;
    page.events().on_click_id("ButtonGoto", [&](const Click&) { clicked = true; });
    click_at(qxvtest::center(go));
    EXPECT_TRUE(clicked);
}

TEST_F(ViewTest, FormFieldsReportTheirBoxesForRealControls)
{
    show("<html><body><div style=\"overflow-y:auto;height:60px\">"
         "<input type=text id=a value=\"abc\"><br><br><br><br><br><br><input type=checkbox id=b checked></div>"
         "<div style=\"display:none\"><input type=text id=hidden></div><input type=radio id=c name=g>"
         "<input type=password id=d></body></html>",
        { 300, 200 });
    auto fields = view.form_fields();
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0].element, &el("a"));
    EXPECT_EQ(fields[0].type, "text");
    EXPECT_FALSE(fields[0].visible.empty());
    EXPECT_EQ(fields[0].visible, fields[0].box);
    // The check box lies below the block's 60 pixels: laid out, but not shown.
    EXPECT_EQ(fields[1].type, "checkbox");
    EXPECT_TRUE(fields[1].visible.empty());
    EXPECT_TRUE(fields[2].box.empty() && fields[2].visible.empty());   // inside display:none
    EXPECT_EQ(fields[3].type, "radio");
    EXPECT_EQ(fields[4].type, "password");
    // The fields typed into alone, each as the full list gives it.
    auto typed = view.form_fields(true);
    ASSERT_EQ(typed.size(), 3u);
    for (auto [t, f] : { std::pair { 0, 0 }, { 1, 2 }, { 2, 4 } }) {
        EXPECT_EQ(typed[t].element, fields[f].element);
        EXPECT_EQ(typed[t].type, fields[f].type);
        EXPECT_EQ(typed[t].box, fields[f].box);
        EXPECT_EQ(typed[t].visible, fields[f].visible);
        EXPECT_EQ(typed[t].font, fields[f].font);
    }

    // Scrolled to its end, the block shows the check box and hides the text box.
    view.set_block_scroll(*view.scroll_blocks()[0].element, 1000);
    fields = view.form_fields();
    EXPECT_FALSE(fields[1].visible.empty());
    EXPECT_TRUE(fields[0].visible.empty());
    // A click on the drawn check box toggles it.
    click_at(qxvtest::center(fields[1].visible));
    EXPECT_FALSE(page.document().checked("b"));
}

TEST_F(ViewTest, ANewPageResetsScrollingAndAPageTallerThanTheViewScrolls)
{
    std::string tall = "<html><body>";
    for (int i = 0; i < 60; ++i)
        tall += "<p id=p" + std::to_string(i) + ">第" + std::to_string(i) + "段</p>";
    show(tall + "</body></html>", { 300, 200 });
    EXPECT_GT(view.content_size().cy, 1000);
    EXPECT_TRUE(view.wheel({ 100, 100 }, -2));
    EXPECT_GE(view.scroll().y, 2 * 3 * 16);   // three lines of the default 16-pixel text a notch
    EXPECT_LE(view.scroll().y, 2 * 3 * 24);
    // The first paragraph has scrolled out of the view.
    Element* first_seen = nullptr;
    for (int y = 0; y < 60 && !first_seen; ++y)
        if (Element* e = view.element_at({ 20, y }); e && e->is("p"))
            first_seen = e;
    ASSERT_NE(first_seen, nullptr);
    EXPECT_NE(first_seen->id(), "p0");
    EXPECT_NE(first_seen->id(), "p1");
    draw();
    shot("tall");
    // The page's own bar sits at the right edge.
    EXPECT_EQ(view.element_at({ 295, 100 }), nullptr);

    show(html_fixtures::exercise_list(2), { 763, 562 });
    EXPECT_EQ(view.scroll().y, 0);
    EXPECT_EQ(view.scroll_blocks()[0].scroll, 0);
}

TEST(View, AClickHandlerMayCloseTheView)
{
    Page page;
    ASSERT_TRUE(page.load_html("<button id=close style=\"width:80px;height:30px\">x</button>"));
    auto view = std::make_unique<View>(page);
    view->set_size({ 200, 100 });
    bool closed = false;
    page.events().on_click_id("close", [&](const Click&) {
        view.reset();
        closed = true;
    });
    auto b = view->element_box(*page.document().find_by_id("close"));
    ASSERT_TRUE(b.has_value());
    View* raw = view.get();
    raw->mouse_down(qxvtest::center(*b));
    EXPECT_TRUE(raw->mouse_up(qxvtest::center(*b)));
    EXPECT_TRUE(closed);
    EXPECT_EQ(view, nullptr);
}

TEST(View, OverflowHiddenClipsAndViewsDrawAtTheirPlace)
{
    Page page;
    ASSERT_TRUE(page.load_html("<body style=\"margin:0;background:white\"><div id=clip style=\"overflow:hidden;height:20px;width:50px\">"
                               "<div id=tall style=\"height:60px;background:#ff0000\"></div></div></body>"));
    View view(page);
    view.set_size({ 100, 80 });
    // Two views side by side on one surface: the second is drawn 120 pixels to the right.
    Page other;
    ASSERT_TRUE(other.load_html("<body style=\"margin:0;background:#0000ff\"></body>"));
    View second(other);
    second.set_size({ 100, 80 });
    plat::Surface s(240, 100, plat::argb(0, 255, 0));
    view.draw(s);
    second.draw(s, { 120, 10 });

    EXPECT_TRUE(near(s.pixel(10, 10), 255, 0, 0));        // inside the clip
    EXPECT_TRUE(near(s.pixel(10, 40), 255, 255, 255));    // the rest of the tall block is clipped
    EXPECT_EQ(view.element_at({ 10, 10 })->id(), "tall");
    EXPECT_NE(view.element_at({ 10, 40 }), page.document().find_by_id("tall"));
    EXPECT_TRUE(near(s.pixel(110, 50), 0, 255, 0));       // between the views: untouched
    EXPECT_TRUE(near(s.pixel(125, 15), 0, 0, 255));       // the second view's page
    EXPECT_TRUE(near(s.pixel(125, 5), 0, 255, 0));        // above it: untouched
    EXPECT_TRUE(near(s.pixel(230, 95), 0, 255, 0));       // beyond its size: untouched
}

// Dragging the thumb of the 400-row list moves the window of rows laid out, so the page is laid
// out again under the drag; the drag follows the block, not the old layout.
TEST_F(ViewTest, DraggingTheThumbSurvivesEveryReLayoutOnTheWay)
{
    show(html_fixtures::exercise_list(400));
    auto block = view.scroll_blocks()[0];
    int x = block.box.right - View::kScrollBarWidth / 2;
    plat::Point grip { x, block.box.top + View::kScrollBarWidth + 3 };
    view.mouse_down(grip);
    int last = 0;
    for (int dy = 5; dy <= 300; dy += 5) {
        EXPECT_TRUE(view.mouse_move({ x, grip.y + dy }));
        draw();
        int now = view.scroll_blocks()[0].scroll;
        EXPECT_GE(now, last) << dy;
        last = now;
    }
    EXPECT_GT(last, block.max_scroll / 2);
    // A row click in the middle of the drag (a page change) and a page replaced under it.
    page.click(*table_rows(el("tmtable"))[3]);
    EXPECT_TRUE(view.mouse_move({ x, grip.y + 320 }));
    EXPECT_GT(view.scroll_blocks()[0].scroll, last);
    show(html_fixtures::exercise_list(400));
    EXPECT_FALSE(view.mouse_move({ x, grip.y + 100 }));
    EXPECT_EQ(view.scroll_blocks()[0].scroll, 0);
    view.mouse_up({ x, grip.y + 100 });
}

// The wheel moves the innermost block under the pointer that can still move that way, then the
// page around it.
// The scrolling keys as a browser's: with nothing focused in a block, the page's tallest block
// that scrolls takes them (a long list laid out a window at a time included); End brings its last
// row into sight, PageDown steps by what shows less a line, Home goes back; a block at its end lets
// the key through to the page.
TEST_F(ViewTest, ScrollKeysMoveTheListBlockToItsEndsAndByPagesThenThePage)
{
    using Key = View::ScrollKey;
    for (int rows : { 30, 400 }) {
        SCOPED_TRACE(rows);
        show(html_fixtures::exercise_list(rows));
        Element* last = page.document().find_by_tag("a")[size_t(rows - 1)];
        ScrollBlock block = view.scroll_blocks()[0];
        ASSERT_GT(block.max_scroll, 0);
        EXPECT_FALSE(view.scroll_key(nullptr, Key::LineUp));   // at its top already
        EXPECT_TRUE(view.scroll_key(nullptr, Key::LineDown));
        int line = view.scroll_blocks()[0].scroll;
        EXPECT_GT(line, 8);
        EXPECT_LT(line, 40);
        EXPECT_TRUE(view.scroll_key(nullptr, Key::PageDown));
        // A line, then what shows less a line.
        EXPECT_EQ(view.scroll_blocks()[0].scroll, std::min(block.box.height(), view.scroll_blocks()[0].max_scroll));
        // (Read before the key: the two sides of a comparison may be evaluated in either order.)
        const bool short_of_end = view.scroll_blocks()[0].scroll < view.scroll_blocks()[0].max_scroll;
        EXPECT_EQ(view.scroll_key(nullptr, Key::End), short_of_end);
        auto b = view.element_box(*last);
        ASSERT_TRUE(b.has_value());
        EXPECT_LE(b->bottom, block.box.bottom);
        EXPECT_GE(b->top, block.box.top);
        EXPECT_EQ(view.scroll_blocks()[0].scroll, view.scroll_blocks()[0].max_scroll);
        EXPECT_FALSE(view.scroll_key(nullptr, Key::PageDown));   // at its end; the page does not scroll
        // PageDown from the top reaches the end in steps too.
        EXPECT_TRUE(view.scroll_key(nullptr, Key::Home));
        EXPECT_EQ(view.scroll_blocks()[0].scroll, 0);
        int presses = 0;
        while (view.scroll_key(nullptr, Key::PageDown) && presses < 200)
            ++presses;
        EXPECT_GT(presses, rows / 40);
        b = view.element_box(*last);
        ASSERT_TRUE(b.has_value());
        EXPECT_LE(b->bottom, block.box.bottom);
        // Focus on the start button, outside the block: the block still takes the keys.
        EXPECT_TRUE(view.scroll_key(&el("btnStart"), Key::Home));
        EXPECT_EQ(view.scroll_blocks()[0].scroll, 0);
    }

    // A focus in a block moves that block, then the page once it is at its end; with no block
    // around the focus, the page.
    std::string text = "<html><body style=\"margin:0\"><div id=inner style=\"overflow-y:auto;height:80px\">";
    for (int i = 0; i < 12; ++i)
        text += "<p><a id=in" + std::to_string(i) + " href=#>行" + std::to_string(i) + "</a></p>";
    text += "</div><div id=big style=\"overflow-y:auto;height:150px\">";
    for (int i = 0; i < 30; ++i)
        text += "<p>列" + std::to_string(i) + "</p>";
    text += "</div><a id=out href=#>外</a>";
    for (int i = 0; i < 40; ++i)
        text += "<p>段" + std::to_string(i) + "</p>";
    show(text + "</body></html>", { 300, 200 });
    auto block_of = [&](const char* id) {
        for (const ScrollBlock& b : view.scroll_blocks())
            if (b.element == &el(id))
                return b;
        ADD_FAILURE() << id;
        return ScrollBlock {};
    };
    auto scroll_of = [&](const char* id) { return block_of(id).scroll; };
    EXPECT_TRUE(view.scroll_key(&el("in0"), Key::End));
    EXPECT_GT(scroll_of("inner"), 0);
    EXPECT_EQ(scroll_of("big"), 0);
    EXPECT_EQ(view.scroll().y, 0);
    EXPECT_TRUE(view.scroll_key(&el("in0"), Key::PageDown));   // the block is at its end
    EXPECT_GT(view.scroll().y, 0);
    EXPECT_TRUE(view.scroll_key(nullptr, Key::PageDown));   // nothing focused: the taller block
    EXPECT_GT(scroll_of("big"), 0);
    view.set_scroll({ 0, 0 });
    EXPECT_TRUE(view.scroll_key(&el("out"), Key::End));   // a focus outside the blocks: the tallest
    EXPECT_EQ(scroll_of("big"), block_of("big").max_scroll);
    EXPECT_EQ(view.scroll().y, 0);
    EXPECT_TRUE(view.scroll_key(&el("out"), Key::End));   // ... then the page
    EXPECT_EQ(view.scroll().y, view.content_size().cy - 200);
}

TEST_F(ViewTest, WheelMovesTheInnermostBlockThatCanStillMoveThenThePage)
{
    std::string page_text = "<html><body style=\"margin:0\"><div id=inner style=\"overflow-y:auto;height:80px\">";
    for (int i = 0; i < 12; ++i)
        page_text += "<p>行" + std::to_string(i) + "</p>";
    page_text += "</div>";
    for (int i = 0; i < 40; ++i)
        page_text += "<p>段" + std::to_string(i) + "</p>";
    show(page_text + "</body></html>", { 300, 200 });
    plat::Point over { 40, 40 };
    EXPECT_FALSE(view.wheel(over, 1));   // both at their top
    int guard = 0;
    while (view.scroll_blocks()[0].scroll < view.scroll_blocks()[0].max_scroll && guard++ < 100) {
        EXPECT_TRUE(view.wheel(over, -1));
        EXPECT_EQ(view.scroll().y, 0);
    }
    EXPECT_TRUE(view.wheel(over, -1));   // the block is at its end: the page moves
    EXPECT_GT(view.scroll().y, 0);
    int page_y = view.scroll().y;
    // The block now shows higher up; turning back moves the block under the pointer first.
    plat::Point still_over { 40, std::max(5, 40 - page_y) };
    ASSERT_EQ(view.element_at(still_over)->closest("div")->id(), "inner");
    EXPECT_TRUE(view.wheel(still_over, 1));
    EXPECT_EQ(view.scroll().y, page_y);
    EXPECT_LT(view.scroll_blocks()[0].scroll, view.scroll_blocks()[0].max_scroll);
}

// A row's selection, a rollover picture and a check mark repaint just their boxes, with no new
// layout, and look exactly as a fresh layout of the changed page draws them.
TEST_F(ViewTest, RowClicksRolloversAndCheckMarksRepaintInPlace)
{
    show(html_fixtures::exercise_list(400));
    view.take_damage();
    auto rows = table_rows(el("tmtable"));
    auto rect_of = [&](std::initializer_list<Element*> els) {
        std::vector<plat::Rect> r;
        for (Element* e : els)
            r.push_back(box(*e));
        return r;
    };
    const std::vector<plat::Rect> full = whole_view();
    auto radios = page.document().radio_group("filter");
    page.document().set_radio_index("filter", 0);
    view.take_damage();
    struct Step {
        const char* name;
        std::function<void()> action;
        std::function<std::vector<plat::Rect>()> expected;
    };
    const Step steps[] = {
        // The selection script also writes the row's number into the start box.
        { "row 3 selected", [&] { page.click(*rows[3]); }, [&] { return rect_of({ rows[3], &el("seq") }); } },
        { "row 5 selected", [&] { page.click(*rows[5]); }, [&] { return rect_of({ rows[5], rows[3], &el("seq") }); } },
        { "rollover", [&] { view.mouse_move(qxvtest::center(box(el("btnStart")))); }, [&] { return rect_of({ &el("btnStart") }); } },
        { "radio", [&] { page.click(*radios[2]); }, [&] { return rect_of({ radios[0], radios[2] }); } },
        // However many clicks the list has taken, each one repaints in place.
        { "forty clicks later",
            [&] {
                for (int i = 0; i < 40; ++i) {
                    page.click(*rows[size_t(1 + i % 2)]);
                    EXPECT_NE(view.take_damage(), full) << "click " << i;
                }
                page.click(*rows[5]);
            },
            [&] { return rect_of({ rows[5], rows[2], &el("seq") }); } },
        { "a box moves", [&] { rows[7]->set_style_property("height", "80px"); }, [&] { return full; } },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.action();
        EXPECT_EQ(view.take_damage(), s.expected());
        EXPECT_TRUE(view.take_damage().empty());
        // (A new layout measures the rows a fresh view only estimates; its bar may differ.)
        if (s.expected() != full) {
            EXPECT_EQ(pixels_unlike_a_fresh_layout(), 0);
        }
    }
    EXPECT_EQ(rows[5]->attr_or("class"), "bgSelect");
    EXPECT_EQ(page.document().value("seq"), "5");
}

// Restyling in place remembers an element's styles by its class from one click to the next. What
// was remembered must not outlive a change around the element (the table's class), inside it (a
// cell's class, a field's value) or to its own other attributes (the field's value). Rules that
// look at siblings take a new layout: a row's class may restyle the rows after it.
TEST_F(ViewTest, RestyledRowsFollowChangesAroundInsideAndBesideThem)
{
    const std::string table = "<table id=t class=off cellpadding=4>"
                              "<tr id=r1><td id=c1>一二三四五六</td><td><input type=text id=f value=1></td></tr>"
                              "<tr id=r2><td>七八九</td><td>十</td></tr></table></body></html>";
    show("<html><head><style>tr.sel td { background-color: #0000ff } tr.sel + tr.sel td { background-color: #ffff00 }"
         "</style></head><body>" + table,
        { 300, 120 });
    view.take_damage();
    const std::vector<plat::Rect> full = whole_view();
    el("r2").set_attr("class", "sel");
    view.take_damage();
    el("r1").set_attr("class", "sel");
    EXPECT_EQ(view.take_damage(), full);
    plat::Surface drawn(300, 120);
    view.draw(drawn);
    EXPECT_TRUE(near(drawn.pixel(box(el("r2")).right - 2, box(el("r2")).top + 2), 255, 255, 0, 0));

    show("<html><head><style>"
         "tr.sel td { background-color: #0000ff }"
         "table.on tr.sel td { background-color: #ff0000 }"
         "td.mark { color: #00aa00 } tr.sel td.mark { color: #ff00ff }"
         "tr.sel input[value=\"7\"] { background-color: #00ffff }"
         "input.sel[value=\"7\"] { background-color: #00ff00 }"
         "</style></head><body>" + table,
        { 300, 120 });
    view.take_damage();
    auto set_class = [&](const char* id, const char* cls) { el(id).set_attr("class", cls); };
    const struct {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        { "around: the table's class", [&] { set_class("t", "on"); } },
        { "inside: a cell's class", [&] { set_class("c1", "mark"); } },
        { "inside and itself: a field's value", [&] { page.document().set_value("f", "7"); } },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // The styles of the rows and of the field are remembered for both classes after this.
        for (const char* id : { "r1", "r2", "f", "r1", "r2", "f" }) {
            set_class(id, "sel");
            EXPECT_NE(view.take_damage(), full);
            set_class(id, "");
            EXPECT_NE(view.take_damage(), full);
        }
        s.change();
        EXPECT_NE(view.take_damage(), full);
        for (const char* id : { "f", "r2", "r1" }) {
            set_class(id, "sel");
            EXPECT_NE(view.take_damage(), full) << id;
            EXPECT_EQ(pixels_unlike_a_fresh_layout(), 0) << id;
        }
        set_class("r1", "");
        set_class("r2", "");
        set_class("t", "off");
        set_class("c1", "");
        set_class("f", "");
        page.document().set_value("f", "1");
        EXPECT_NE(view.take_damage(), full);
        EXPECT_EQ(pixels_unlike_a_fresh_layout(), 0);
    }
}

// A class change from a remembered class to another sets what going from the one to the other
// changes, and only that: the same new class reached from another class changes other things.
TEST_F(ViewTest, RowsTakeWhatEachClassChangeChangesWhereverTheyComeFrom)
{
    show("<html><head><style>tr.a td { background-color: #ff0000 } tr.b td { color: #00aa00 }"
         "tr.s td { background-color: #0000ff } tr.t td { color: #ff00ff; background-color: #ffff00 }"
         "</style></head><body><table id=t cellpadding=4>"
         "<tr id=r1 class=a><td>一二三四五六</td><td>七八九</td></tr>"
         "<tr id=r2><td>十一十二</td></tr></table></body></html>",
        { 300, 120 });
    view.take_damage();
    const std::vector<plat::Rect> full = whole_view();
    // Each class reached from each other one, twice (the second time from the memo).
    const char* classes[] = { "s", "b", "s", "t", "s", "", "s", "a", "b", "t", "a", "" };
    for (int round = 0; round < 2; ++round)
        for (const char* cls : classes) {
            SCOPED_TRACE(std::string(round ? "again: " : "") + "to " + (*cls ? cls : "none"));
            el("r1").set_attr("class", cls);
            EXPECT_NE(view.take_damage(), full);
            EXPECT_EQ(pixels_unlike_a_fresh_layout(), 0);
        }
}

// The layout engine's answers for inherited properties are kept per element while no style
// changes. A row's class that changes the colour its cells' text inherits (through a cell, a span
// and a bold run, and through "inherit") must reach that text, and going back must too.
TEST_F(ViewTest, TextTakesTheColourItInheritsAfterEachClassChangeAround)
{
    show("<html><head><style>tr.red { color: #ff0000 } tr.blue { color: #0000ff } td.pass { color: inherit }"
         "</style></head><body><table id=t cellpadding=4>"
         "<tr id=r1><td><span><b>一二三四五六</b></span></td><td class=pass>七八九</td></tr>"
         "<tr id=r2><td><span><b>十一十二</b></span></td></tr></table></body></html>",
        { 300, 120 });
    view.take_damage();
    auto inked = [&](const char* id, int r, int g, int b) {
        plat::Surface drawn(300, 120);
        view.draw(drawn);
        plat::Rect row = box(el(id));
        int n = 0;
        for (int y = row.top; y < row.bottom; ++y)
            for (int x = row.left; x < row.right; ++x)
                n += near(drawn.pixel(x, y), r, g, b, 40);
        return n;
    };
    EXPECT_EQ(inked("r1", 255, 0, 0), 0);
    const std::vector<plat::Rect> full = whole_view();
    for (const char* cls : { "red", "blue", "", "red", "", "blue" }) {
        SCOPED_TRACE(cls);
        el("r1").set_attr("class", cls);
        EXPECT_NE(view.take_damage(), full);   // repainted in place, the layout kept
        std::string c = cls;
        EXPECT_EQ(inked("r1", 255, 0, 0) > 20, c == "red");
        EXPECT_EQ(inked("r1", 0, 0, 255) > 20, c == "blue");
        EXPECT_EQ(inked("r2", 255, 0, 0) + inked("r2", 0, 0, 255), 0);
        EXPECT_EQ(pixels_unlike_a_fresh_layout(), 0);
    }
}

// Our elements read their styles with code of their own (values remembered by their text, the
// properties by element). What they read must lay out and paint as what the engine's own reading
// gives, on pages that use every property it reads, in the forms it knows.
TEST_F(ViewTest, ElementsReadTheStylesTheEnginesOwnReadingGives)
{
    const std::string varied = "<html><head><style>"
        "body { font-size: 13px; line-height: 1.4 } .box { position: relative; left: 1em; top: -3px; z-index: 2 }"
        "div.abs { position: absolute; right: 10%; bottom: 4px; width: 80px; height: 2em; overflow: hidden }"
        "p { text-align: center; text-indent: 2em; margin: 0.5em auto; padding: 2% 3px 1em 0; white-space: nowrap }"
        "p.pre { white-space: pre; text-align: right; line-height: 20px }"
        "span.ib { display: inline-block; width: 30%; min-width: 40px; max-width: 120px; vertical-align: middle;"
        "  border: thick dashed #c03; border-radius: 4px 2px }"
        ".fl { float: left; width: 50px; height: 30px; border-left: 3px solid rgb(10, 200, 30);"
        "  border-top: thin dotted red; margin-right: 1em } .fr { float: right; box-sizing: border-box;"
        "  width: 60px; padding: 5px; border: medium double blue } .cl { clear: both; min-height: 24px;"
        "  max-height: 40px; visibility: hidden } .inh { color: inherit; text-align: inherit; line-height: 150% }"
        "ul { list-style-type: square; list-style-position: inside } ol { list-style-type: decimal }"
        "li.none { list-style-type: none } td { vertical-align: top; padding: 3px; width: calc(10px) }"
        "td.b { vertical-align: bottom; border-bottom: 2px groove #888; white-space: pre-wrap }"
        ".hid { display: none } .big { font-size: 150%; line-height: normal } em { font-style: italic }"
        ".ti { text-indent: 3em; white-space: nowrap; visibility: visible }"
        ".fr, .bg2 { background-color: #e0ffe0 } p { background-color: rgb(240, 240, 255) }"
        ".bg { background: #fafafa url(img/img_w.png) no-repeat right 1em; height: 40px }"
        ".imp { color: #c00000 !important; text-align: right; font-size: 20px !important }"
        "p.imp { color: #0000c0; text-align: left !important; font-size: 10px }"
        ".bg.pos { background-position: 5px 3px } .bgem { background: url(img/img_w.png) no-repeat 2em 0; height: 40px }"
        "</style></head><body>"
        "<div class=box>盒子<span class=ib>一二三 四五六</span>尾</div>"
        "<div style='position: relative; height: 60px'><div class=abs>绝对定位的块和很长的文字</div></div>"
        "<p>居中的段落，有缩进。</p><p class=pre>  预   格式\n第二行</p>"
        "<div class=fl>左</div><div class=fr>右</div><div class=cl>清除</div>"
        "<div class=inh style='margin-left: 2em; border-right: 1px solid; padding-top: 0.5em'>继承<em>强调</em></div>"
        "<ul><li>一<li class=none>二<li style='list-style-type: circle'>三</ul><ol><li>甲<li>乙</ol>"
        "<table border=1 cellpadding=2><tr><td>上<br>下</td><td class=b>底 部</td><td class=hid>藏</td></tr></table>"
        "<div class=ti style='width: 300px'><div>继承的缩进和对齐</div></div>"
        "<p class=imp style='color: #00c000; font-size: 12px'>重要的声明</p>"
        "<div class=bg>背景</div><div class='bg pos'>背景</div><div class=bgem>背景</div>"
        "<div class='bgem big'>大的背景</div><div class=bg2>绿</div>"
        "<div class=big>大字<span style='vertical-align: super; font-size: 70%'>上标</span></div>"
        "</body></html>";
    for (const std::string& markup : { html_fixtures::exercise_list(30), varied }) {
        ASSERT_TRUE(page.load_html(gbk(markup), kData)) << page.error();
        auto laid_out = [&](bool engine_only, plat::Surface& drawn, std::vector<std::optional<plat::Rect>>& boxes) {
            view::style_values::set_engine_only(engine_only);
            View v(page);
            v.set_size({ 500, 700 });
            v.draw(drawn);
            page.document().for_each_built_element([&](Element& e) {
                boxes.push_back(v.element_box(e));
                return true;
            });
            view::style_values::set_engine_only(false);
        };
        plat::Surface theirs(500, 700), mine(500, 700);
        std::vector<std::optional<plat::Rect>> their_boxes, my_boxes;
        laid_out(true, theirs, their_boxes);
        laid_out(false, mine, my_boxes);
        EXPECT_EQ(my_boxes, their_boxes);
        int differ = 0;
        for (int y = 0; y < mine.height(); ++y)
            for (int x = 0; x < mine.width(); ++x)
                differ += mine.pixel(x, y) != theirs.pixel(x, y);
        EXPECT_EQ(differ, 0);
        EXPECT_GT(ink(mine, plat::Rect::from_xywh(0, 0, 500, 700), mine.pixel(499, 699)), 500);
    }
}

// A click asks for the element under the same point several times; what the last hit test found
// is taken again only while nothing under the point can have moved: no scroll of the page or of
// a block, no new width.
// Attribute names and their keyword values are read whatever their case, with or without quotes:
// a cell written ALIGN="RIGHT" with an unquoted width (as the lesson list writes its start row)
// puts its content at the right, as align="right" does; VALIGN and the table's ALIGN likewise.
TEST_F(ViewTest, AlignmentAttributesAreReadWhateverTheirCase)
{
    struct Case {
        const char* table; // the table's own attributes
        const char* cell;  // the cell's
        bool right;        // the content lies at the right of the cell
        bool bottom;       // and at its bottom
        bool centred;      // the table is centred in the body
    } cases[] = {
        { "width=300", "align=\"right\"", true, false, false },
        { "width=300", "ALIGN=\"RIGHT\" VALIGN=\"CENTER\" width=260px", true, false, false },
        { "WIDTH=300px", "ALIGN=RIGHT", true, false, false },
        { "width=300", "Align='Right' VAlign='Bottom'", true, true, false },
        { "width=300", "align=\" right \" VALIGN=BOTTOM", true, true, false },
        { "width=300 ALIGN=CENTER", "ALIGN=LEFT", false, false, true },
        { "width=300 Align=Center", "", false, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " / " + c.cell);
        show(std::string("<html><body style=\"margin:0\"><table id=t cellpadding=0 cellspacing=0 ") + c.table
                + "><tr><td id=c height=60 " + c.cell + ">从第<span id=x>1</span>节</td><td width=20></td></tr>"
                  "</table></body></html>",
            { 500, 100 });
        plat::Rect cell = box(el("c"));
        plat::Rect x = box(el("x"));
        plat::Rect table = box(el("t"));
        EXPECT_EQ(table.left, c.centred ? 100 : 0);
        if (c.right)
            EXPECT_GT(x.left - cell.left, cell.right - x.right) << "cell " << cell.left << ".." << cell.right << ", text at " << x.left;
        else
            EXPECT_LT(x.left - cell.left, cell.right - x.right) << "cell " << cell.left << ".." << cell.right << ", text at " << x.left;
        if (c.bottom)
            EXPECT_GT(x.top - cell.top, cell.bottom - x.bottom) << "cell " << cell.top << ".." << cell.bottom << ", text at " << x.top;
        else
            EXPECT_LT(x.top - cell.top, cell.bottom - x.top) << "cell " << cell.top << ".." << cell.bottom << ", text at " << x.top;
    }
}

TEST_F(ViewTest, HitTestsFollowScrollsAndNewWidths)
{
    std::string rows;
    for (int i = 0; i < 10; ++i)
        rows += "<tr id=r" + std::to_string(i) + " style=\"height:20px\"><td>第" + std::to_string(i) + "行</td></tr>";
    show("<html><body style=\"margin:0\"><div id=blk style=\"overflow-y:auto;height:60px;width:200px\">"
         "<table cellpadding=0 cellspacing=0 width=180>" + rows + "</table></div><div style=\"height:400px\">下</div>"
         "</body></html>",
        { 300, 150 });
    auto row_id = [&](plat::Point p) {
        Element* e = row_at(p);
        return e ? std::string(e->id()) : std::string("none");
    };
    const plat::Point p { 10, 10 };
    EXPECT_EQ(row_id(p), "r0");
    EXPECT_EQ(row_id(p), "r0");
    ASSERT_TRUE(view.set_block_scroll(el("blk"), 20));
    EXPECT_EQ(row_id(p), "r1");
    view.set_scroll({ 0, 20 });
    ASSERT_EQ(view.scroll().y, 20);
    EXPECT_EQ(row_id(p), "r2");

    show("<html><body style=\"margin:0\"><table cellpadding=0 cellspacing=0 width=\"100%\"><tr>"
         "<td id=a width=\"50%\">左</td><td id=b>右</td></tr></table></body></html>",
        { 200, 100 });
    const plat::Point q { 120, 5 };
    EXPECT_EQ(view.element_at(q), &el("b"));
    view.set_size({ 400, 100 });
    EXPECT_EQ(view.element_at(q), &el("a"));
}

// A partial repaint draws the cells whose content can reach the damaged rows: a glyph far taller
// than its line inks well into the rows above and below its own (here past empty rows 70 pixels
// high), and a repaint of such a row draws it as a fresh layout does, also once a new width has
// wrapped the tall line in five (what a cell reaches is worked out again for each layout).
TEST_F(ViewTest, InkThatReachesPastItsRowIsRepaintedWithTheRowsItFallsOn)
{
    show("<html><head><style>tr.sel td { color: #ff0000 }</style></head><body style=\"margin:0\">"
         "<table cellpadding=0 cellspacing=0 width=\"100%\">"
         "<tr id=up><td align=right>一二</td></tr>"
         "<tr style=\"height:70px\"><td></td></tr>"
         "<tr><td style=\"font-size:180px;line-height:8px\">国国国国国</td></tr>"
         "<tr style=\"height:70px\"><td></td></tr>"
         "<tr id=down><td align=right>一二</td></tr></table></body></html>",
        { 1000, 320 });
    for (plat::Size size : { plat::Size { 1000, 320 }, plat::Size { 320, 320 } }) {
        SCOPED_TRACE(size.cx);
        view.set_size(size);
        view.take_damage();
        plat::Surface mine(size.cx, size.cy), theirs(size.cx, size.cy);
        view.draw(mine);
        for (const char* id : { "up", "down" }) {
            SCOPED_TRACE(id);
            // The ideograph's ink reaches into the row, left of the row's own text.
            plat::Rect r = box(el(id));
            ASSERT_GT(ink(mine, { r.left, r.top, r.left + 150, r.bottom }, plat::argb(255, 255, 255)), 0);
            el(id).set_attr("class", el(id).attr_or("class") == "sel" ? "" : "sel");
            auto damage = view.take_damage();
            ASSERT_EQ(damage, std::vector<plat::Rect> { r });
            view.draw(mine, {}, &damage[0]);
            View fresh(page);
            fresh.set_size(view.size());
            fresh.draw(theirs);
            int differ = 0;
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x)
                    differ += mine.pixel(x, y) != theirs.pixel(x, y);
            EXPECT_EQ(differ, 0);
        }
    }
}

// Strips of a table painted on their own draw what the whole paint draws there: the rows a strip
// does not meet are passed by, but not a row whose cell spans down into it, nor one whose glyphs
// ink into it from a line far shorter than they are; and not by where the rows were before a new
// width moved them.
TEST_F(ViewTest, PartialPaintsOfATableDrawWhatTheWholePaintDrawsThere)
{
    show("<html><body style=\"margin:0\"><table cellpadding=0 cellspacing=0 width=\"100%\">"
         "<tr style=\"background-color:#0000ff\"><td rowspan=3 valign=bottom style=\"background-color:#00ff00\">"
         "底下的字</td><td>一二三四五六七八九十一二三四五六七八九十</td></tr>"
         "<tr><td style=\"height:40px\">二</td></tr>"
         "<tr style=\"background-color:#ffff00\"><td>三</td></tr>"
         "<tr><td colspan=2 align=center style=\"font-size:150px;line-height:8px\">国国</td></tr>"
         "<tr><td colspan=2 style=\"height:60px\">五</td></tr></table></body></html>",
        { 600, 400 });
    for (int width : { 600, 200 }) {
        SCOPED_TRACE(width);
        view.set_size({ width, 400 });
        view.take_damage();
        plat::Surface whole(width, 400), strips(width, 400);
        view.draw(whole);
        ASSERT_GT(ink(whole, { 0, 0, width, 400 }, plat::argb(255, 255, 255)), 0);
        for (int top = 0; top < 400; top += 7) {
            plat::Rect strip { 0, top, width, top + 7 };
            view.draw(strips, {}, &strip);
        }
        int differ = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < width; ++x)
                differ += whole.pixel(x, y) != strips.pixel(x, y);
        EXPECT_EQ(differ, 0);
    }
}

// What a cell draws in the parts of a paint for blocks and for floats is drawn, whether the cell
// holds it from the start or a class change turns what it holds into a block.
TEST_F(ViewTest, CellsDrawTheirBlocksFloatsAndInlineTables)
{
    show("<html><head><style>span.block { display:block; background-color:#ff0000 }</style></head>"
         "<body style=\"margin:0\"><table cellpadding=0 cellspacing=0 width=\"100%\">"
         "<tr><td id=block>一<div style=\"background-color:#00ff00\">二</div></td></tr>"
         "<tr><td id=float>一<span style=\"float:right;background-color:#0000ff\">二</span></td></tr>"
         "<tr><td id=itable>一<table style=\"display:inline-table\"><tr><td style=\"background-color:#ffff00\">二"
         "</td></tr></table></td></tr>"
         "<tr><td id=later>一<span id=span>二</span></td></tr></table></body></html>",
        { 400, 300 });
    auto count = [&](const char* id, int r, int g, int b) {
        plat::Rect area = box(el(id));
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += near(surface.pixel(x, y), r, g, b, 8);
        return n;
    };
    EXPECT_GT(count("block", 0, 255, 0), 0);
    EXPECT_GT(count("float", 0, 0, 255), 0);
    EXPECT_GT(count("itable", 255, 255, 0), 0);
    EXPECT_EQ(count("later", 255, 0, 0), 0);
    el("span").set_attr("class", "block");
    view.take_damage();
    draw();
    EXPECT_GT(count("later", 255, 0, 0), 0);
}

// A block whose content is taller than it gives its bar's width from the content, as a browser
// does: a full-width table inside stays clear of the bar; in a block that fits, it spans it all.
TEST_F(ViewTest, TheBarTakesItsWidthFromTheContentOfABlockThatScrolls)
{
    std::string rows;
    for (int i = 0; i < 20; ++i)
        rows += "<tr><td>第" + std::to_string(i) + "行</td></tr>";
    show("<html><body style=\"margin:0\"><div style=\"overflow-y:auto;height:100px;width:300px\"><table id=long "
         "width=\"100%\">" + rows + "</table></div><div style=\"overflow-y:auto;height:100px;width:300px\">"
         "<table id=short width=\"100%\"><tr><td>一行</td></tr></table></div></body></html>",
        { 400, 300 });
    auto blocks = view.scroll_blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_GT(blocks[0].max_scroll, 0);
    EXPECT_EQ(blocks[0].box.width(), 300);
    EXPECT_EQ(box(el("long")).right, blocks[0].box.right - View::kScrollBarWidth);
    EXPECT_EQ(blocks[1].max_scroll, 0);
    EXPECT_EQ(box(el("short")).right, blocks[1].box.right);
}

// The result list as the result page writes it: a 1000-pixel block that scrolls down, around a
// table whose columns add up to more than the block has beside its bar.
std::string result_list(int rows)
{
    std::string s = "<html><body style=\"margin:0;overflow:hidden\"><div id=list style=\"overflow-y:auto;width:1000px; "
                    "height:492px;\"><table id =\"tmtable\" width=980px  cellpadding=\"0\" cellspacing=\"0\">"
                    "<tr><th align=\"center\" width=\"50px\">状态</th><th align=\"center\"  width=\"150px\">序号</th>"
                    "<th align=\"center\"  width=\"50px\">题号</th><th align=\"center\" width=\"750\">题目要求</th>";
    for (int i = 0; i < rows; ++i)
        s += html_fixtures::format("<tr class=\"row\" ><th align=\"center\" width=\"50\">&nbsp;</th><td align=\"center\" "
                                   "width=\"150\">第%02d题</td><td  align=\"center\" width=\"50\">%d</td><td id=req%d "
                                   "align=\"left\" width=\"750\">选择工具箱中的移动工具，然后单击标出的位置，再从标出的起点拖动到终点</td>",
            i + 1, 1001 + i, i);
    return s + "</table></div></body></html>";
}

TEST_F(ViewTest, ABlockScrollsAcrossWhenItsContentIsWiderAndOneOverflowDirectionImpliesTheOther)
{
    // Every character of the result list can be brought into view: the table is wider than the
    // block beside its side bar, so a bar along the bottom scrolls it across.
    show(result_list(30), { 1018, 600 });
    auto blocks = view.scroll_blocks();
    ASSERT_EQ(blocks.size(), 1u);
    ScrollBlock list = blocks[0];
    EXPECT_EQ(list.box.width(), 1000);
    EXPECT_EQ(list.box.height(), 492);
    EXPECT_GT(list.max_scroll, 0);
    ASSERT_GT(list.max_scroll_x, 0);
    plat::Rect shown { list.box.left, list.box.top, list.box.right - View::kScrollBarWidth,
        list.box.bottom - View::kScrollBarWidth };
    EXPECT_GT(box(el("req0")).right, shown.right);
    // The bar's right arrow steps across; the track beyond the thumb pages to the end.
    plat::Point right_arrow { shown.right - 6, list.box.bottom - 8 };
    click_at(right_arrow);
    EXPECT_EQ(view.scroll_blocks()[0].scroll_x, std::min(list.max_scroll_x, View::kArrowStep));
    view.set_block_scroll_x(el("list"), 100000);
    EXPECT_EQ(view.scroll_blocks()[0].scroll_x, list.max_scroll_x);
    EXPECT_LE(box(el("req0")).right, shown.right);
    EXPECT_GE(box(el("req0")).right, shown.right - 2);
    // Scrolled across and down, a click still reaches the row under the pointer.
    view.set_block_scroll(el("list"), 100000);
    plat::Rect last = box(el("req29"));
    ASSERT_LE(last.bottom, shown.bottom);
    EXPECT_EQ(view.element_at({ last.right - 5, last.top + 5 }), &el("req29"));
    draw();
    shot("result_list_scrolled_across");
    // The bottom bar is drawn under the list, its thumb at the end of the track.
    EXPECT_FALSE(near(surface.pixel(shown.left + 40, shown.bottom + 8), 255, 255, 255));
    EXPECT_FALSE(near(surface.pixel(shown.right - 30, shown.bottom + 8), 255, 255, 255));

    // The sideways wheel moves the block under the pointer across, and not down, within its ends.
    view.set_block_scroll(el("list"), 0);
    view.set_block_scroll_x(el("list"), 0);
    plat::Point over { shown.left + 300, shown.top + 100 };
    EXPECT_FALSE(view.wheel_across(over, -1));   // already at its left end
    EXPECT_TRUE(view.wheel_across(over, 1));
    int notch = view.scroll_blocks()[0].scroll_x;
    EXPECT_GT(notch, 0);
    EXPECT_EQ(view.scroll_blocks()[0].scroll, 0);
    view.wheel_across(over, 1000);
    EXPECT_EQ(view.scroll_blocks()[0].scroll_x, list.max_scroll_x);
    EXPECT_FALSE(view.wheel_across(over, 1));
    EXPECT_TRUE(view.wheel_across(over, -1));
    EXPECT_EQ(view.scroll_blocks()[0].scroll_x, list.max_scroll_x - notch);
    EXPECT_FALSE(view.wheel_across({ shown.left + 300, list.box.bottom + 20 }, -1));   // below the block

    // The rule in other blocks: a direction left visible scrolls when the other one is not
    // visible; one that is hidden clips.
    struct Case {
        const char* style;
        int table_width;
        int rows;
        bool scrolls;   // the view scrolls the block (else the engine clips it)
        bool across;
        bool down;
    };
    const Case cases[] = {
        { "overflow-x:hidden;overflow-y:auto;width:300px;height:100px", 500, 20, true, false, true },
        { "overflow-x:auto;width:300px;height:100px", 200, 20, true, false, true },
        { "overflow:auto;width:300px", 500, 20, true, true, false },
        { "overflow-y:auto;width:300px;height:100px", 280, 2, true, false, false },
        { "overflow-y:scroll;overflow:hidden;width:300px;height:100px", 500, 20, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        std::string rows;
        for (int i = 0; i < c.rows; ++i)
            rows += "<tr><td>第" + std::to_string(i) + "行</td></tr>";
        show(html_fixtures::format("<html><body style=\"margin:0\"><div id=b style=\"%s\"><table id=t width=%d>",
                 c.style, c.table_width)
                + rows + "</table></div></body></html>",
            { 400, 300 });
        auto b = view.scroll_blocks();
        ASSERT_EQ(b.size(), c.scrolls ? 1u : 0u);
        if (b.empty())
            continue;
        EXPECT_EQ(b[0].max_scroll_x > 0, c.across);
        EXPECT_EQ(b[0].max_scroll > 0, c.down);
        // The sideways wheel moves what scrolls across, whether or not it scrolls down too.
        plat::Point centre { (b[0].box.left + b[0].box.right) / 2, (b[0].box.top + b[0].box.bottom) / 2 };
        EXPECT_EQ(view.wheel_across(centre, 1), c.across);
        if (c.across && std::string(c.style).find("height") == std::string::npos) {
            // A block of automatic height grows by the bar rather than hiding its last row under it.
            EXPECT_EQ(b[0].box.height(), box(el("t")).height() + View::kScrollBarWidth);
        }
    }
}

TEST_F(ViewTest, LinesAreTheFontsOwnLineSpacingApartUnlessThePageSetsAHeight)
{
    struct Case {
        const char* face;
        const char* line_height;
        int pitch;   // pixels from one line to the next at 16 pixels
    };
    // Song and Hei faces ask for their ascent, descent and line gap, at least 1.2 em.
    const Case cases[] = {
        { "宋体", "", 19 },
        { "黑体", "", 22 },
        { "宋体", "line-height:18px;", 18 },
        { "黑体", "line-height:16px;", 16 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + c.line_height);
        show(html_fixtures::format("<html><body style=\"margin:0\"><div id=text style=\"font-family:%s;font-size:16px;%s\">"
                                   "第一行<br>第二行<br><a href=\"#\">第三行</a><br>第四行</div></body></html>",
                 c.face, c.line_height),
            { 300, 200 });
        EXPECT_EQ(box(el("text")).height(), 4 * c.pitch);
        if (!*c.line_height) {
            EXPECT_EQ(plat::Font::create(c.face, -16)->normal_line_height(), c.pitch);
        }
    }
}

TEST_F(ViewTest, FieldsReportTheLookThePageGivesThem)
{
    show("<html><body style=\"margin:0;color:#203040;font-family:宋体\">"
         "<input style=\"width:50px;color:red\" value=\"1\" type=\"text\" id=\"seq\">"
         "<input type=text id=plain size=4>"
         "<input type=text id=styled style=\"background-color:#ffff00;font-family:黑体;font-size:20px;width:120px\">"
         "</body></html>",
        { 400, 100 });
    struct Case {
        const char* id;
        int width;   // -1: from the size attribute
        plat::ColorRef text;
        plat::ColorRef background;
        const char* face;
        int em;
    };
    const Case cases[] = {
        { "seq", 50, plat::rgb(255, 0, 0), plat::rgb(255, 255, 255), "宋体", 13 },
        { "plain", 4 * 7 + 6, plat::rgb(0x20, 0x30, 0x40), plat::rgb(255, 255, 255), "宋体", 13 },
        { "styled", 120, plat::rgb(0x20, 0x30, 0x40), plat::rgb(255, 255, 0), "黑体", 20 },
    };
    auto fields = view.form_fields();
    ASSERT_EQ(fields.size(), 3u);
    for (size_t i = 0; i < fields.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.id);
        ASSERT_EQ(fields[i].element, &el(c.id));
        EXPECT_EQ(fields[i].box.width(), c.width);
        EXPECT_EQ(fields[i].text_color, c.text);
        EXPECT_EQ(fields[i].background, c.background);
        ASSERT_TRUE(fields[i].font);
        EXPECT_EQ(fields[i].font, plat::Font::create(c.face, -c.em));
    }
    // Drawn in place (before a window puts a real control there), the field wears the same look.
    plat::Rect seq = fields[0].box.inflate(-3, -3);
    int red = 0;
    for (int y = seq.top; y < seq.bottom; ++y)
        for (int x = seq.left; x < seq.right; ++x)
            red += near(surface.pixel(x, y), 255, 0, 0, 90) ? 1 : 0;
    EXPECT_GT(red, 4);
    EXPECT_TRUE(near(surface.pixel(fields[2].box.left + 4, fields[2].box.top + 4), 255, 255, 0));
}

TEST_F(ViewTest, NoLineStartsWithClosingPunctuationOrEndsWithOpeningPunctuation)
{
    // Five 16-pixel characters fit a line of the 80-pixel block; the rule carries the fifth over
    // when the character after it may not begin a line, or when it may not end one.
    struct Case {
        const char* text;
        int first_line_chars;
    };
    const Case cases[] = {
        { "一二三四五六七八", 5 },
        { "一二三四五；六七", 4 },
        { "一二三四五。六七", 4 },
        { "一二三四五」六七", 4 },
        { "一二三四五）六七", 4 },
        { "一二三四五,六七", 4 },
        { "一二三四（五六七", 4 },
        { "一二三四「五六七", 4 },
        // Across elements: the punctuation after a link or a bold run keeps to its last character.
        { "一二三四<a href=\"#\">五</a>；六七", 4 },
        { "一二三<b>四五</b>。六七", 4 },
        { "一二三四「<a href=\"#\">五</a>」六", 4 },
        { "一二三四<span>（</span>五六七", 4 },
        // A blank before closing punctuation, or after opening punctuation, is no place to break.
        { "一二三四五 ；六七", 4 },
        { "一二三四<a href=\"#\">五</a> ，六七", 4 },
        { "一二三四（ 五六七", 4 },
        { "一二三四五 六七", 5 },
        { "一二三四<a href=\"#\">五</a>六七", 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        show(std::string("<html><body style=\"margin:0\"><div id=t style=\"width:80px;font-family:宋体;font-size:16px\">")
                + c.text + "</div></body></html>",
            { 200, 100 });
        // The ink of the first line ends in the last character cell it holds.
        int right = -1;
        for (int y = 2; y < 14; ++y)
            for (int x = 0; x < 100; ++x)
                if (!near(surface.pixel(x, y), 255, 255, 255, 60))
                    right = std::max(right, x);
        EXPECT_GT(right, (c.first_line_chars - 1) * 16);
        EXPECT_LT(right, c.first_line_chars * 16);
    }

    // What is kept together sits on the line like the text around it: on the second line of
    // "一二三四二；二二", the kept "二；" and the free "二" after it cover the same rows.
    const std::pair<const char*, int> pitches[] = { { "", 19 }, { "line-height:26px;", 26 } };
    for (const auto& entry : pitches) {
        const char* line_height = entry.first;
        const int pitch = entry.second;
        SCOPED_TRACE(line_height);
        show(std::string("<html><body style=\"margin:0\"><div style=\"width:80px;font-family:宋体;font-size:16px;")
                + line_height + "\">一二三四二；二二</div></body></html>",
            { 200, 100 });
        auto rows = [&](int x0, int x1) {
            int top = -1, bottom = -1;
            for (int y = pitch + 3; y < 2 * pitch + 3; ++y)   // the second line, clear of the first's ink
                for (int x = x0; x < x1; ++x)
                    if (!near(surface.pixel(x, y), 255, 255, 255, 60)) {
                        top = top < 0 ? y : top;
                        bottom = y;
                    }
            return std::make_pair(top, bottom);
        };
        auto kept = rows(0, 16), free = rows(32, 48);
        EXPECT_GT(kept.first, 0);
        EXPECT_EQ(kept, free);
    }

    // A run wider than its line stays whole and overflows it, as a word too long for its line
    // does: "二；" share the second line of a block one character wide, and "三" has the third.
    show("<html><body style=\"margin:0\"><div style=\"width:16px;font-family:宋体;font-size:16px\">"
         "一二；三</div></body></html>",
        { 200, 100 });
    EXPECT_GT(ink(surface, { 16, 19 + 2, 32, 19 + 15 }, 0xFFFFFF), 0);
    EXPECT_EQ(ink(surface, { 16, 38 + 2, 32, 38 + 15 }, 0xFFFFFF), 0);
    EXPECT_GT(ink(surface, { 0, 38 + 2, 16, 38 + 15 }, 0xFFFFFF), 0);
}

// List items are blocks of the view's own; an ordered list still numbers them, from its start.
TEST_F(ViewTest, OrderedListItemsAreNumbered)
{
    show("<html><body style=\"margin:0\"><ol start=\"8\" style=\"margin:0;padding-left:40px;line-height:20px\">"
         "<li>一</li><li>二</li><li>三</li></ol></body></html>",
        { 200, 100 });
    shot("ordered_list");
    // "8.", "9." and "10." stand left of the items, each wider than the one before.
    int prev_left = 40;
    for (int row = 0; row < 3; ++row) {
        int left = 40;
        for (int y = row * 20; y < row * 20 + 20; ++y)
            for (int x = 0; x < 38; ++x)
                if (!near(surface.pixel(x, y), 255, 255, 255, 60))
                    left = std::min(left, x);
        EXPECT_LT(left, 38) << row;
        if (row == 2) {
            EXPECT_LT(left, prev_left - 3);
        }
        prev_left = left;
    }
    int differ = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 38; ++x)
            differ += surface.pixel(x, y) != surface.pixel(x, y + 20) ? 1 : 0;
    EXPECT_GT(differ, 10);
}

} // namespace view_test
