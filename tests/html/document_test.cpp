/*
 * Loads small pages and list fixtures with load_page and checks the Document that comes out:
 * lookups by id, class and radio name, form values, inner text and inline styles. The Exchange
 * tests then move plain variables to and from the same kinds of element, and check the page or the
 * variables afterwards. Each test loads its own document, so changes made in one do not reach
 * another. Elements are held as raw pointers into that document, so its shared pointer stays in
 * scope while they are used.
 */
#include "html/exchange.h"
#include "html/loader.h"
#include "html/page_fixtures.h"

#include <gtest/gtest.h>

namespace document_test {

using namespace html;
using html_fixtures::gbk;

std::shared_ptr<Document> exercise_list(int rows = 4)
{
    // A failed load is recorded with EXPECT because ASSERT returns without a value and cannot be
    // used in a function that returns one.
    LoadResult r = load_page(gbk(html_fixtures::exercise_list(rows)));
    EXPECT_TRUE(r) << r.error;
    return r.document;
}

TEST(Document, IdLookupReturnsTheFirstElementInDocumentOrder)
{
    auto doc = exercise_list();
    // The row and its link share the question number; the row comes first.
    Element* e = doc->find_by_id("1001");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->tag(), "tr");
    // Five radio buttons share the id "filter".
    Element* f = doc->find_by_id("filter");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->attr_or("value"), "0");
    // The group and class lookups return all five buttons where the id lookup stops at the first.
    EXPECT_EQ(doc->radio_group("filter").size(), 5u);
    EXPECT_EQ(doc->find_by_class("filterrb").size(), 5u);
    EXPECT_EQ(doc->find_by_id("nothing"), nullptr);
    EXPECT_EQ(doc->find_by_id(""), nullptr);
}

// Answers given before follow every change that moves an id: an id taken away or given, an
// element added, a block's content replaced. Other attribute changes keep them.
TEST(Document, IdLookupsFollowTheChangesOfThePage)
{
    auto doc = exercise_list();
    Element* row = doc->find_by_id("1001");
    ASSERT_NE(row, nullptr);
    // The id lookup gives the row, so the link with the same id has to be found through its tag.
    Element* link = nullptr;
    for (Element* e : doc->find_by_tag("a"))
        if (e->id() == "1001")
            link = e;
    ASSERT_NE(link, nullptr);
    row->set_attr("class", "bgSelect");
    EXPECT_EQ(doc->find_by_id("1001"), row);
    // Once the row gives up the number, the link is the first element left that carries it.
    row->set_attr("id", "x");
    EXPECT_EQ(doc->find_by_id("1001"), link);
    EXPECT_EQ(doc->find_by_id("x"), row);
    row->remove_attr("id");
    EXPECT_EQ(doc->find_by_id("x"), nullptr);
    Element& late = doc->body()->append_element("div");
    // The failed lookup comes before the id is given on purpose: a remembered "not found" must not
    // outlive the change.
    EXPECT_EQ(doc->find_by_id("late"), nullptr);
    late.set_parsed_attributes({ { "id", "late" } });
    EXPECT_EQ(doc->find_by_id("late"), &late);
    // From here on the document is asked by id only; row, link and late are not followed any more.
    doc->body()->clear_children();
    EXPECT_EQ(doc->find_by_id("1001"), nullptr);
    EXPECT_EQ(doc->find_by_id("late"), nullptr);
}

// Leading blanks and a sign are accepted, and a number too large for an int stops at INT_MAX. Text
// without digits reads as 0, whereas an empty or absent id gives no number at all.
TEST(Document, IdNumbersReadLikeTheListHandlersReadThem)
{
    auto doc = load_page("<a id=12>a</a><a id=' 7x'>b</a><a id=abc>c</a><a id=''>d</a><a>e</a><a id=-3>f</a>"
                         "<a id=99999999999>g</a>")
                   .document;
    auto links = doc->find_by_tag("a");
    ASSERT_EQ(links.size(), 7u);
    EXPECT_EQ(links[0]->id_number(), 12);
    EXPECT_EQ(links[1]->id_number(), 7);
    EXPECT_EQ(links[2]->id_number(), 0);
    EXPECT_EQ(links[3]->id_number(), std::nullopt);
    EXPECT_EQ(links[4]->id_number(), std::nullopt);
    EXPECT_EQ(links[5]->id_number(), -3);
    EXPECT_EQ(links[6]->id_number(), INT_MAX);
}

TEST(Document, ValuesOfTextBoxesCheckBoxesAndRadioGroups)
{
    auto doc = load_page(gbk(html_fixtures::paper_list())).document;
    EXPECT_EQ(doc->value("seq"), "1");
    EXPECT_TRUE(doc->set_value("seq", "第二"));
    EXPECT_EQ(doc->value("seq"), "第二");

    EXPECT_FALSE(doc->checked("login"));
    EXPECT_TRUE(doc->set_checked("login", true));
    EXPECT_TRUE(doc->checked("login"));
    EXPECT_FALSE(doc->checked("showhelp"));

    // Missing elements: skipped on write, empty on read.
    EXPECT_FALSE(doc->set_value("nothing", "x"));
    EXPECT_EQ(doc->value("nothing"), "");
    EXPECT_FALSE(doc->set_checked("nothing", true));
    EXPECT_FALSE(doc->checked("nothing"));
    // An element that is no form field has no value and takes none.
    EXPECT_FALSE(doc->set_value("test-r", "x"));
    EXPECT_EQ(doc->value("test-r"), "");
}

// Indexes count from 0 within the group, and -1 means that no button is checked.
TEST(Document, RadioGroupsGoByName)
{
    auto doc = exercise_list();
    EXPECT_EQ(doc->radio_index("filter"), -1);
    EXPECT_TRUE(doc->set_radio_index("filter", 3));
    EXPECT_EQ(doc->radio_index("filter"), 3);
    EXPECT_TRUE(doc->set_radio_index("filter", 1));
    EXPECT_EQ(doc->radio_index("filter"), 1);
    // Checking button 1 has to take the attribute off button 3, or two buttons of one group would
    // be checked.
    EXPECT_EQ(doc->radio_group("filter")[3]->has_attr("checked"), false);
    // Out of range clears the group.
    EXPECT_TRUE(doc->set_radio_index("filter", 7));
    EXPECT_EQ(doc->radio_index("filter"), -1);
    EXPECT_FALSE(doc->set_radio_index("nogroup", 0));
    EXPECT_EQ(doc->radio_index("nogroup"), -1);
}

TEST(Document, InnerTextTurnsLineBreaksIntoBrAndKeepsMarkupAsText)
{
    auto doc = load_page("<div id=tmdesc>old <b>text</b></div>").document;
    EXPECT_EQ(doc->inner_text("tmdesc"), "old text");
    ASSERT_TRUE(doc->set_inner_text("tmdesc", "1-2.打开<b>文件</b>\r\n第二行\n第三行"));
    Element* div = doc->find_by_id("tmdesc");
    // Three lines make text, br, text, br, text: the "\r\n" pair counts as one break, and so does
    // the lone "\n". Reading back writes both as "\r\n", so a lone "\n" does not come back as it
    // went in.
    ASSERT_EQ(div->children().size(), 5u);
    EXPECT_TRUE(div->children()[1]->as_element()->is("br"));
    EXPECT_TRUE(doc->find_by_tag("b").empty());   // the markup stayed text
    EXPECT_EQ(doc->inner_text("tmdesc"), "1-2.打开<b>文件</b>\r\n第二行\r\n第三行");
    EXPECT_EQ(doc->inner_text("nothing"), "");
    EXPECT_FALSE(doc->set_inner_text("nothing", "x"));
}

TEST(Document, InlineStyleDeclarationsAreReadAndRewritten)
{
    auto doc = load_page("<div id=d style=\"overflow:auto;DISPLAY:none ; color:red\"></div>").document;
    Element* d = doc->find_by_id("d");
    EXPECT_EQ(d->style_property("display"), "none");
    // An empty value removes the declaration, found here although the page spells it in capitals.
    // The remaining ones are written out again joined by "; ", which is why the expected text has
    // a space the page did not have.
    d->set_style_property("display", "");
    EXPECT_EQ(d->style_property("display"), "");
    EXPECT_EQ(d->attr_or("style"), "overflow:auto; color:red");
    d->set_style_property("Display", "none");
    EXPECT_EQ(d->style_property("display"), "none");
    EXPECT_EQ(d->style_property("color"), "red");
}

TEST(Exchange, BothDirectionsWithMissingElementsTolerated)
{
    auto doc = load_page(gbk(html_fixtures::paper_list())).document;
    // The two variables for missing elements start at 1 and "keep", so that the read further down
    // can be seen to overwrite them.
    int paper = 3, login = 1, showhelp = 0, missing_check = 1;
    std::string missing_text = "keep";
    {
        Exchange dx(*doc, Exchange::Direction::ToPage);
        dx.integer("seq", paper);
        dx.check("login", login);
        dx.check("showhelp", showhelp);
        dx.text("nothing", missing_text);
    }
    EXPECT_EQ(doc->value("seq"), "3");
    EXPECT_TRUE(doc->checked("login"));

    // The blanks around the digit are ignored by the integer read, which gives 2.
    doc->set_value("seq", " 2 ");
    doc->set_checked("showhelp", true);
    Exchange dx(*doc, Exchange::Direction::FromPage);
    dx.integer("seq", paper);
    dx.check("login", login);
    dx.check("showhelp", showhelp);
    dx.check("nothing", missing_check);
    dx.text("nothing", missing_text);
    // A missing check box or text field reads as 0 or empty text and does not count as a failure;
    // only then can the exchange go on past it.
    EXPECT_FALSE(dx.failed());
    EXPECT_EQ(paper, 2);
    EXPECT_EQ(login, 1);
    EXPECT_EQ(showhelp, 1);
    EXPECT_EQ(missing_check, 0);
    EXPECT_EQ(missing_text, "");
}

TEST(Exchange, IntegerReadFailureStopsTheRestOfTheExchange)
{
    // The whole text must be one number that fits an int, so empty text, trailing characters, a
    // fraction, an overflow and a sign alone all fail. This is stricter than id_number, which
    // stops at INT_MAX instead of refusing.
    for (const char* text : { "", "abc", "2x", "1.5", "99999999999", "-" }) {
        auto doc = load_page(gbk(html_fixtures::paper_list())).document;
        doc->set_value("seq", text);
        doc->set_checked("login", true);
        // The box is checked on the page while login starts at 0, so a login still 0 at the end
        // proves that the check box was not read. Likewise paper keeps its 5 because a failed read
        // leaves the variable alone.
        int paper = 5, login = 0;
        Exchange dx(*doc, Exchange::Direction::FromPage);
        dx.integer("seq", paper);
        dx.check("login", login);
        EXPECT_TRUE(dx.failed()) << text;
        EXPECT_EQ(dx.failed_id(), "seq");
        EXPECT_EQ(paper, 5) << text;
        EXPECT_EQ(login, 0) << text;   // not read after the failure
    }
    int v = 0;
    EXPECT_TRUE(parse_exchange_int(" -12 ", v));
    EXPECT_EQ(v, -12);
    EXPECT_TRUE(parse_exchange_int("+7", v));
    EXPECT_EQ(v, 7);
    // The lower limit is accepted, and the value one above INT_MAX is refused below.
    EXPECT_TRUE(parse_exchange_int("-2147483648", v));
    EXPECT_EQ(v, INT_MIN);
    EXPECT_FALSE(parse_exchange_int("2147483648", v));
}

TEST(Exchange, RadioAndInnerTextRoundTrip)
{
    // The block for the inner text is appended after the fixture's own markup, to be filled and
    // read by the exchange.
    auto doc = load_page(gbk(html_fixtures::exercise_list(2)) + "<div id=tmdesc></div>").document;
    int filter = 2;
    // The line break is "\r\n" because that is the form inner text is read back in; with a lone
    // "\n" the last comparison would fail.
    std::string desc = "1-1.第一行\r\n第二行", match = "图层";
    Exchange out(*doc, Exchange::Direction::ToPage);
    out.radio("filter", filter);
    out.text("match", match);
    out.inner_text("tmdesc", desc);

    // Neither a button's index nor the -1 of an unchecked group, so a read that left the variable
    // untouched would show.
    int filter_back = -5;
    std::string desc_back, match_back;
    Exchange in(*doc, Exchange::Direction::FromPage);
    in.radio("filter", filter_back);
    in.text("match", match_back);
    in.inner_text("tmdesc", desc_back);
    EXPECT_EQ(filter_back, 2);
    EXPECT_EQ(match_back, "图层");
    EXPECT_EQ(desc_back, desc);
}

} // namespace document_test
