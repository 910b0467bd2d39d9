#include "html/conditional_comments.h"
#include "html/loader.h"
#include "html/page_fixtures.h"

#include <gtest/gtest.h>

namespace conditional_comments_test {

using namespace html;

TEST(ConditionalComments, ConditionsAreAnsweredAsVersionSeven)
{
    struct Case {
        const char* condition;
        bool holds;
    };
    const Case cases[] = {
        { " lte IE 6", false },
        { " gte IE 7", true },
        { " IE", true },
        { " IE 7", true },
        { " IE 6", false },
        { " IE 7.0", true },
        { " IE 7.5", false },
        { " lt IE 7", false },
        { " lt IE 8", true },
        { " gt IE 6", true },
        { " gt IE 7", false },
        { " gte IE 7.5", false },
        { " lte IE 7", true },
        { " !IE", false },
        { " !(IE 6)", true },
        { " (gt IE 5)&(lt IE 8)", true },
        { " (IE 6)|(IE 7)", true },
        { " IE 6 | IE 8", false },
        { " mso", false },
        { " !mso", true },
        { " gte mso 9", false },
        { " true", true },
        { " lte IE", false },
        { " (IE 7", false },     // malformed
        { " IE 7 junk", false }, // malformed
        { " ((((((((((((((((((((((((((((((((((((IE))))))))))))))))))))))))))))))))))))", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(evaluate_condition(c.condition), c.holds) << "[if" << c.condition << "]";
}

TEST(ConditionalComments, KeepsTheNewBlockAndDropsTheOld)
{
    std::string in = "<td><!--[if lte IE 6]>\r\n<input id=\"btnStart\" src=\"a.jpg\"/><![endif]-->\r\n"
                     "<!--[if gte IE 7]>\r\n<input id=\"btnStart\" src=\"a.png\"/><![endif]-->\r\n</td>";
    EXPECT_EQ(resolve_conditional_comments(in), "<td>\r\n\r\n<input id=\"btnStart\" src=\"a.png\"/>\r\n</td>");
}

TEST(ConditionalComments, EdgeForms)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        // Upper-case markers, as some writers spell them.
        { "a<!--[IF gte IE 7]>b<![ENDIF]-->c", "abc" },
        // Revealed form: shown unless the condition fails.
        { "a<![if !IE]>b<![endif]>c", "ac" },
        { "a<![if IE]>b<![endif]>c", "abc" },
        // The "<!-->" idiom for non-IE content inside a revealed block.
        { "a<!--[if !IE]><!-->b<!--<![endif]-->c", "ac" },
        { "a<!--[if IE]><!-->b<!--<![endif]-->c", "abc" },
        // An ordinary comment that merely mentions a marker stays one comment.
        { "a<!-- note: <!--[if IE]> -->b", "a<!-- note: <!--[if IE]> -->b" },
        // Unterminated blocks: a failing one hides the rest, a holding one is unwrapped.
        { "a<!--[if lte IE 6]>b", "a" },
        { "a<!--[if gte IE 7]>b", "ab" },
        // Not a condition at all.
        { "a<!--[iffy]>b", "a<!--[iffy]>b" },
        { "a<!--[if gte IE 7", "a<!--[if gte IE 7" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolve_conditional_comments(c.in), c.out) << c.in;
}

TEST(ConditionalComments, ListPageKeepsOneSetOfButtonsWithPngPictures)
{
    auto r = load_page(html_fixtures::gbk(html_fixtures::result_page(true)));
    ASSERT_TRUE(r) << r.error;
    auto inputs = r.document->find_by_tag("input");
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0]->id(), "ButtonReview");
    EXPECT_EQ(inputs[0]->attr_or("src"), "img/btn_doerror_out.png");
    EXPECT_EQ(inputs[1]->id(), "ButtonExit");
    // The newer block names its exit picture differently, and that is the one shown.
    EXPECT_EQ(inputs[1]->attr_or("src"), "img/btn_exit_out.png");
}

} // namespace conditional_comments_test
