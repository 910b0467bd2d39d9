// The Tab stops of a page: which elements take the focus, in what order, and the radio group as
// one stop.
#include "html/focus_order.h"
#include "html/page.h"
#include "html/page_fixtures.h"

#include <gtest/gtest.h>

namespace focus_order_test {

using namespace html;

std::string IdOf(const Element* el)
{
    return el ? std::string(el->id()) : std::string("(none)");
}

TEST(FocusOrder, StopsInDocumentOrderSkippingWhatCannotTakeTheFocus)
{
    Page page;
    ASSERT_TRUE(page.load_html(html_fixtures::gbk(
        "<html><body>"
        "<a id=plain>no address</a><a id=link href='#'>link</a>"
        "<input type=hidden id=hid><input type=text id=off disabled>"
        "<input type=radio name=g id=r1><input type=radio name=g id=r2 checked><input type=radio name=g id=r3>"
        "<span id=skip><input type=text id=gone></span>"
        "<textarea id=area></textarea><input type=image id=img src=x.png><button id=btn>b</button>"
        "<input type=radio id=lone>"
        "</body></html>")));
    const Document& doc = page.document();
    auto shown = [](const Element& el) { return el.id() != "gone"; };
    std::vector<std::string> forward, backward;
    const Element* at = nullptr;
    for (int i = 0; i < 7; ++i)
        forward.push_back(IdOf(at = next_focus_stop(doc, at, false, shown)));
    at = nullptr;
    for (int i = 0; i < 7; ++i)
        backward.push_back(IdOf(at = next_focus_stop(doc, at, true, shown)));
    EXPECT_EQ(forward, (std::vector<std::string> { "link", "r2", "area", "img", "btn", "lone", "link" }));
    EXPECT_EQ(backward, (std::vector<std::string> { "lone", "btn", "img", "area", "r2", "link", "lone" }));

    // From a radio button that is not its group's stop (the learner clicked it), Tab goes on.
    EXPECT_EQ(IdOf(next_focus_stop(doc, doc.find_by_id("r3"), false, shown)), "area");
    // A link's text is inside the link: the press there focuses the link.
    Element* text_holder = doc.find_by_id("link");
    EXPECT_EQ(focus_stop_of(text_holder), text_holder);
    EXPECT_EQ(focus_stop_of(doc.find_by_id("skip")), nullptr);
    // No stops at all.
    Page empty;
    ASSERT_TRUE(empty.load_html("<html><body><p>text</p></body></html>"));
    EXPECT_EQ(next_focus_stop(empty.document(), nullptr, false, shown), nullptr);
}

} // namespace focus_order_test
