// How the lists look on the generated program folder: rows as high as their wrapped text with a
// border between rows, the last column clear of the list's scroll bar, a readable selected row,
// and the home page's footer hidden under the panes.
#include "exer_fixture.h"

#include "platform/draw/surface.h"

namespace list_look_test {

using namespace shelltest;

plat::Rect OnScreen(CDHtmlBrowser& b, const plat::Rect& r) { return r.offset(plat::client_to_screen(b.hwnd(), {})); }

int Brightness(plat::Pixel p) { return int(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3; }

TEST_F(ExerTest, ListRowsFollowTheirTextAndStayClearOfTheScrollBar)
{
    OpenList();
    CDHtmlBrowser& browser = List().GetBrowser();
    html::View& view = browser.GetView();
    auto block = view.scroll_blocks().at(0);
    ASSERT_GT(block.max_scroll, 0);
    auto rows = html::table_rows(*ListDoc().find_by_id("tmtable"));
    ASSERT_GT(rows.size(), 12u);
    int wrapped = 0;
    std::optional<plat::Rect> previous;
    for (size_t k = 1; k < 12; ++k) {
        SCOPED_TRACE(k);
        auto row = view.element_box(*rows[k]);
        html::Element* cell = rows[k]->children().back()->as_element();
        ASSERT_NE(cell, nullptr);
        html::Element* text = cell->closest("td");
        for (const auto& c : cell->children())
            if (html::Element* e = c->as_element(); e && e->is("a"))
                text = e;
        auto text_box = view.element_box(*text);
        ASSERT_TRUE(row && text_box);
        // The requirement stays inside its own row, however many lines it takes.
        EXPECT_GE(text_box->top, row->top);
        EXPECT_LE(text_box->bottom, row->bottom);
        if (text_box->height() > 24)
            ++wrapped;
        if (previous) {
            EXPECT_GE(row->top, previous->bottom - 1);
        }
        previous = row;
        // The last column ends left of the bar.
        EXPECT_LE(row->right, block.box.right - html::View::kScrollBarWidth);
    }
    EXPECT_GT(wrapped, 0) << "the sample holds requirements of more than one line";

    // A selected row is light text on a dark highlight.
    ClickOnScreen(List(), rows[3]);
    ASSERT_EQ(rows[3]->attr_or("class"), "bgSelect");
    plat::Rect row = *view.element_box(*rows[3]);
    plat::Surface s(view.size().cx, view.size().cy);
    view.draw(s);
    int light = 0, dark = 0;
    for (int y = row.top + 1; y < row.bottom - 1; ++y)
        for (int x = row.left + 1; x < row.right - 1; ++x)
            (Brightness(s.pixel(x, y)) > 200 ? light : dark)++;
    EXPECT_GT(dark, 4 * light);   // a dark background
    EXPECT_GT(light, 50);         // with light text on it

    // The home page's footer line lies in the band the panes cover.
    CDHtmlBrowser& home = main->GetBrowser();
    auto footer = home.GetView().element_box(*main->GetPage().document().find_by_id("ButtonDownload"));
    ASSERT_TRUE(footer.has_value());
    plat::Rect pane = plat::get_window_rect(List().hwnd());
    EXPECT_TRUE(pane.contains({ OnScreen(home, *footer).left, OnScreen(home, *footer).bottom - 1 }));
    EXPECT_TRUE(pane.contains({ OnScreen(home, *footer).left, OnScreen(home, *footer).top }));
}

TEST_F(ExerTest, TheStartBoxWearsTheInlineStyleThePageGivesIt)
{
    // The start box is written style="width:50px;color:red": the real edit box on it is 50 pixels
    // wide (inside the field's border) and shows its number in red on white.
    OpenList();
    CDHtmlBrowser& browser = List().GetBrowser();
    html::Element* seq = ListDoc().find_by_id("seq");
    ASSERT_NE(seq, nullptr);
    seq->set_attr("value", "18");
    browser.SyncFields();
    drv.run();
    plat::Edit* edit = browser.FieldEdit(*seq);
    ASSERT_NE(edit, nullptr);
    plat::Rect r = plat::get_window_rect(edit->hwnd());
    EXPECT_EQ(r.width(), 50 - 2);
    plat::Surface s = plat::capture_screen(r);
    int red = 0, other = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            plat::Pixel p = s.pixel(x, y);
            int cr = int((p >> 16) & 0xFF), cg = int((p >> 8) & 0xFF), cb = int(p & 0xFF);
            if (cr > 150 && cg < 110 && cb < 110)
                ++red;
            else if (cr < 120 && Brightness(p) < 160)
                ++other;   // dark ink that is not red
        }
    EXPECT_GT(red, 3);
    EXPECT_EQ(other, 0);
    EXPECT_GT(Brightness(s.pixel(s.width() - 3, s.height() / 2)), 240);
}

} // namespace list_look_test
