#include "html/page.h"
#include "html/page_fixtures.h"

#include "platform/base/files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace page_test {

using namespace html;
using html_fixtures::gbk;

struct Recorded {
    std::string entry;
    std::string tag;
    std::optional<int> number;
};

class PageTest : public ::testing::Test {
protected:
    void load(const std::string& utf8_markup) { ASSERT_TRUE(page.load_html(gbk(utf8_markup))) << page.error(); }
    Element& el(std::string_view id)
    {
        Element* e = page.document().find_by_id(id);
        EXPECT_NE(e, nullptr) << id;
        return *e;
    }
    ClickHandler record(std::string name)
    {
        return [this, name](const Click& c) { clicks.push_back({ name, c.element.tag(), c.number() }); };
    }

    Page page;
    std::vector<Recorded> clicks;
};

TEST_F(PageTest, ClassEntriesPassTheClickedElementAndItsNumber)
{
    load("<ul class=\"chaptertype\"><li class=\"title1\"><a href=\"#\" id=\"3\" class=\"btnExer\">3.第三章</a></li>"
         "<li class=\"title1\"><a href=\"#\" id=\"x\" class=\"btnExer\">bad id</a></li>"
         "<li class=\"title1\"><a href=\"#\" class=\"btnExer\"><b id=inner>no id</b></a></li></ul>");
    page.events().on_click_class("btnExer", record("btnExer"));
    auto links = page.document().find_by_class("btnExer");
    ASSERT_EQ(links.size(), 3u);
    for (Element* a : links)
        page.click(*a);
    // A click on something inside the link reaches the link's entry with the link as element.
    page.click(el("inner"));
    // A click beside the links reaches nothing.
    page.click(*page.document().find_by_class("title1")[0]);

    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks[0].number, 3);
    EXPECT_EQ(clicks[0].tag, "a");
    EXPECT_EQ(clicks[1].number, 0);
    EXPECT_EQ(clicks[2].number, std::nullopt);
    EXPECT_EQ(clicks[3].tag, "a");
    EXPECT_EQ(clicks[3].number, std::nullopt);
}

TEST_F(PageTest, IdEntriesMatchTheTargetOrItsAncestorAndRunInMapOrder)
{
    load(html_fixtures::exercise_list(3));
    page.events()
        .on_click_id("btnStart", record("start"))
        .on_click_id("btnHelp", record("help"))
        .on_click_class("btnStart", record("start-class"))
        .on_click_id("1002", record("row"));
    EXPECT_TRUE(page.click_id("btnStart"));
    EXPECT_TRUE(page.click_id("btnHelp"));
    // A click in the knowledge-point cell of row 1002 reaches the entry for the row's id.
    page.click(*page.document().find_by_tag("span")[1]);
    EXPECT_FALSE(page.click_id("ButtonNothing"));

    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks[0].entry, "start");
    EXPECT_EQ(clicks[1].entry, "start-class");
    EXPECT_EQ(clicks[2].entry, "help");
    EXPECT_EQ(clicks[3].entry, "row");
    EXPECT_EQ(clicks[3].tag, "tr");
}

TEST_F(PageTest, CheckBoxesAndRadioButtonsChangeBeforeTheHandlerReadsThem)
{
    load(html_fixtures::exercise_list(2) + "<input type=checkbox id=autonext><input type=checkbox id=off disabled>");
    std::vector<int> filters;
    std::vector<bool> autonext;
    page.events().on_click_class("filterrb", [&](const Click&) { filters.push_back(page.document().radio_index("filter")); });
    page.events().on_click_id("autonext", [&](const Click&) { autonext.push_back(page.document().checked("autonext")); });
    page.events().on_click_id("off", [&](const Click&) { autonext.push_back(true); });

    auto radios = page.document().radio_group("filter");
    page.click(*radios[2]);
    page.click(*radios[4]);
    page.click(*radios[4]);
    page.click_id("autonext");
    page.click_id("autonext");
    page.click_id("off");   // disabled: no toggle, no handler

    EXPECT_EQ(filters, (std::vector<int> { 2, 4, 4 }));
    EXPECT_EQ(autonext, (std::vector<bool> { true, false }));
    EXPECT_FALSE(page.document().checked("off"));
}

TEST_F(PageTest, RowSelectionWritesTheRowIndexAndResetsThePreviousRow)
{
    load(html_fixtures::exercise_list(4));
    ASSERT_EQ(page.scripts().row_selections.size(), 1u);
    EXPECT_EQ(page.scripts().row_selections[0].table_id, "tmtable");
    EXPECT_EQ(page.scripts().row_selections[0].seq_id, "seq");
    auto rows = table_rows(el("tmtable"));
    ASSERT_EQ(rows.size(), 5u);

    // A click on the link inside the third question row bubbles to its row.
    Element* link = page.document().find_by_tag("a")[2];
    page.click(*link);
    EXPECT_EQ(page.document().value("seq"), "3");
    EXPECT_EQ(rows[3]->attr_or("class"), "bgSelect");

    page.click(*rows[1]);
    EXPECT_EQ(page.document().value("seq"), "1");
    EXPECT_EQ(rows[1]->attr_or("class"), "bgSelect");
    EXPECT_EQ(rows[3]->attr_or("class"), "bgOut");

    // The same row again: marked, then reset as "the previous row", so it ends up bgOut while the
    // box keeps its index.
    page.click(*rows[1]);
    EXPECT_EQ(rows[1]->attr_or("class"), "bgOut");
    EXPECT_EQ(page.document().value("seq"), "1");

    // The header row is row 0.
    page.click(*rows[0]->children()[0]->as_element());
    EXPECT_EQ(page.document().value("seq"), "0");
    EXPECT_EQ(rows[0]->attr_or("class"), "bgSelect");

    // Clicks outside the table leave the selection alone.
    page.click_id("match");
    EXPECT_EQ(page.document().value("seq"), "0");
}

TEST_F(PageTest, RowSelectionFollowsRowsAddedAndTakenAway)
{
    load(html_fixtures::exercise_list(4));
    auto rows = table_rows(el("tmtable"));
    ASSERT_EQ(rows.size(), 5u);
    page.click(*rows[2]);
    EXPECT_EQ(page.document().value("seq"), "2");

    // A row added after the others is the sixth.
    Element& group = *rows[4]->parent();
    Element& added = group.append_element("tr");
    page.click(added);
    EXPECT_EQ(page.document().value("seq"), "5");
    EXPECT_EQ(added.attr_or("class"), "bgSelect");
    EXPECT_EQ(rows[2]->attr_or("class"), "bgOut");

    // The rows replaced by two new ones: the second of them is row 1 (or row 1 after a header
    // row kept elsewhere in the table).
    group.clear_children();
    group.append_element("tr");
    Element& second = group.append_element("tr");
    auto now = table_rows(el("tmtable"));
    ASSERT_FALSE(now.empty());
    page.click(second);
    EXPECT_EQ(page.document().value("seq"), std::to_string(now.size() - 1));
    EXPECT_EQ(second.attr_or("class"), "bgSelect");
}

TEST_F(PageTest, ResultPageSelectsRowsWithoutABox)
{
    load(html_fixtures::result_page(false));
    ASSERT_EQ(page.scripts().row_selections.size(), 1u);
    EXPECT_EQ(page.scripts().row_selections[0].seq_id, "");
    auto rows = table_rows(el("tmtable"));
    page.click(*rows[2]);
    EXPECT_EQ(rows[2]->attr_or("class"), "bgSelect");
    page.click(*rows[1]);
    EXPECT_EQ(rows[2]->attr_or("class"), "bgOut");
    // Without the review button only the exit button is left.
    EXPECT_EQ(page.document().find_by_id("ButtonReview"), nullptr);
    EXPECT_NE(page.document().find_by_id("ButtonExit"), nullptr);
}

TEST_F(PageTest, HideactionLinksToggleTheirDetailBlock)
{
    load(html_fixtures::activity_report(3));
    EXPECT_TRUE(page.scripts().defines_hideaction);
    Element& block = el("action2");
    EXPECT_EQ(block.style_property("display"), "none");
    // The click lands on the picture inside the link.
    Element* icon = page.document().find_by_tag("img")[1];
    page.click(*icon);
    EXPECT_EQ(block.style_property("display"), "");
    EXPECT_EQ(block.style_property("overflow"), "auto");
    page.click(*icon);
    EXPECT_EQ(block.style_property("display"), "none");
    EXPECT_EQ(el("action1").style_property("display"), "none");
}

TEST_F(PageTest, HideactionWithoutTheFunctionOrTheTargetDoesNothing)
{
    load("<a id=l href=\"javascript:hideaction(box)\">x</a><div id=box style=\"display:none\">y</div>"
         "<a id=m href=\"javascript:hideaction(nobox)\">z</a>");
    page.click_id("l");
    EXPECT_EQ(el("box").style_property("display"), "none");
    page.click_id("m");   // no crash, nothing to toggle
}

TEST_F(PageTest, RolloversSwapThePictureOnEnterAndLeave)
{
    load(html_fixtures::exercise_list(1));
    Element& start = el("btnStart");
    page.hover(&start);
    EXPECT_EQ(start.attr_or("src"), "img/btn_start_in.png");
    page.hover(&el("btnHelp"));
    EXPECT_EQ(start.attr_or("src"), "img/btn_start_out.png");
    EXPECT_EQ(el("btnHelp").attr_or("src"), "img/btn_czsm_in.png");
    page.hover(nullptr);
    EXPECT_EQ(el("btnHelp").attr_or("src"), "img/btn_czsm_out.png");
    EXPECT_EQ(page.hovered(), nullptr);
}

TEST_F(PageTest, DocumentCompletePushesValuesIntoEachNewPage)
{
    qxvtest::TempDir tmp { "qxv_html_page" };
    const std::filesystem::path dir = tmp.path();
    std::filesystem::create_directories(dir / "pf_blue");
    std::string path = (dir / "pf_blue" / ".exer.htm").string();
    ASSERT_TRUE(plat::write_file(path, gbk(html_fixtures::exercise_list(5))));

    // The dialog's members, pushed at every document-complete.
    int filter = 3;
    std::string match = "图层", seq = "4";
    int completes = 0;
    page.on_document_complete = [&] {
        ++completes;
        page.exchange(Exchange::Direction::ToPage, [&](Exchange& dx) {
            dx.radio("filter", filter);
            dx.text("match", match);
            dx.text("seq", seq);
        });
    };
    EXPECT_TRUE(page.navigate("file://" + (dir / "PF_BLUE").string() + "\\.exer.htm"));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(page.document().radio_index("filter"), 3);
    EXPECT_EQ(page.document().value("match"), "图层");
    EXPECT_EQ(page.document().value("seq"), "4");
    EXPECT_EQ(page.document().base_folder, (dir / "pf_blue").string());

    // A page that cannot be loaded still completes (with an error page) and the push skips the
    // fields it lacks.
    EXPECT_FALSE(page.navigate((dir / "pf_blue" / "missing.htm").string()));
    EXPECT_EQ(completes, 2);
    EXPECT_NE(page.error().find("no such page"), std::string::npos);
    EXPECT_EQ(page.document().find_by_id("seq"), nullptr);

    EXPECT_TRUE(page.navigate("about:blank"));
    EXPECT_EQ(completes, 3);
    EXPECT_NE(page.document().body(), nullptr);
}

TEST_F(PageTest, AHandlerMayRebuildItsOwnPage)
{
    load(html_fixtures::exercise_list(3));
    int second = 0;
    // The first handler replaces the document; the clicked element must survive until the
    // dispatch ends (AddressSanitizer watches), and later entries of the old page do not run.
    page.events().on_click_class("filterrb", [&](const Click& c) {
        page.load_html(gbk(html_fixtures::exercise_list(1)));
        EXPECT_EQ(c.element.attr_or("class"), "filterrb");
    });
    page.events().on_click_class("filterrb", [&](const Click&) { ++second; });
    page.click(*page.document().radio_group("filter")[1]);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(table_rows(*page.document().find_by_id("tmtable")).size(), 2u);

    // An element of the old document no longer takes clicks.
    auto old = page.document_ref();
    page.load_html(gbk(html_fixtures::exercise_list(1)));
    page.click(*old->find_by_id("btnStart"));
    EXPECT_EQ(second, 0);
}

TEST_F(PageTest, AHandlerMayRewriteTheClickedElementsParent)
{
    load("<div id=box><a id=go href=\"other.htm\">go</a></div>");
    bool navigated = false;
    page.on_document_complete = [&] { navigated = true; };
    page.events().on_click_id("go", [&](const Click&) { page.document().set_inner_text("box", "gone"); });
    page.click_id("go");
    // The link was destroyed by its own handler, so its own action does not follow.
    EXPECT_FALSE(navigated);
    EXPECT_EQ(page.document().inner_text("box"), "gone");
}

TEST(Page, AHandlerMayDestroyItsPageAndDeferredWorkWaitsForTheDispatch)
{
    auto page = std::make_unique<Page>();
    ASSERT_TRUE(page->load_html("<button id=close>x</button><button id=later>y</button>"));
    std::vector<std::string> log;
    Page* raw = page.get();
    raw->events().on_click_id("later", [&](const Click&) {
        raw->defer([&] { log.push_back("deferred"); });
        log.push_back("handler");
        EXPECT_TRUE(raw->dispatching());
    });
    raw->events().on_click_id("close", [&](const Click&) { page.reset(); });
    raw->events().on_click_id("close", [&](const Click&) { log.push_back("must not run"); });

    raw->click_id("later");
    EXPECT_EQ(log, (std::vector<std::string> { "handler", "deferred" }));
    EXPECT_FALSE(raw->dispatching());
    raw->click_id("close");
    EXPECT_EQ(page, nullptr);
    EXPECT_EQ(log.size(), 2u);
}

TEST(Page, PlainLinksOpenTheirFileAfterTheHandlers)
{
    qxvtest::TempDir tmp { "qxv_html_link" };
    const std::filesystem::path dir = tmp.path();
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(plat::write_file((dir / "a.htm").string(), "<a id=go href=\"b.htm#top\">b</a><a id=stay href=\"#\">#</a>"));
    ASSERT_TRUE(plat::write_file((dir / "b.htm").string(), "<p id=here>b</p>"));
    Page page;
    ASSERT_TRUE(page.navigate((dir / "a.htm").string()));
    page.click_id("stay");
    EXPECT_NE(page.document().find_by_id("go"), nullptr);
    page.click_id("go");
    EXPECT_NE(page.document().find_by_id("here"), nullptr);
}

TEST(Page, HookKeys)
{
    EXPECT_TRUE(is_question_hook_key(0x70, false));    // F1
    EXPECT_TRUE(is_question_hook_key(0x7B, false));    // F12
    EXPECT_TRUE(is_question_hook_key('P', true));      // Ctrl+P never prints
    EXPECT_FALSE(is_question_hook_key(0x0D, false));   // Enter reaches the page
    EXPECT_FALSE(is_question_hook_key('A', false));
    EXPECT_FALSE(is_question_hook_key(0x7C, false));   // F13
}

} // namespace page_test
