// Keys in pages, as a learner uses them: Tab and Shift+Tab move through a page's fields, links and
// buttons in document order, a field reached so takes what is typed, and Enter on a focused button
// clicks it.
#include "exam_fixture.h"

#include "html/document.h"
#include "shell/ShellTemplates.h"
#include "support/gestures.h"

namespace page_keys_test {

using namespace shelltest;

std::string FocusedId(const CDHtmlBrowser& browser)
{
    const html::Element* el = browser.FocusedElement();
    return el ? std::string(el->id()) : std::string("(none)");
}

// Clicks into a page's text field where the learner sees it.
void ClickInto(plat::Driver& drv, CDHtmlBrowser& browser, const char* id)
{
    plat::Edit* edit = browser.FieldEdit(*browser.GetPage().document().find_by_id(id));
    ASSERT_NE(edit, nullptr) << id;
    drv.click(qxvtest::center_of(edit->hwnd()));
    drv.run();
}

// Presses each key (a Shift entry holds Shift for the next key) and notes where the focus is after
// every press but Shift.
std::vector<std::string> Walk(plat::Driver& drv, const CDHtmlBrowser& browser, std::initializer_list<uint32_t> keys)
{
    std::vector<std::string> seen;
    bool shift = false;
    for (uint32_t k : keys) {
        if (k == plat::VK_SHIFT) {
            shift = true;
            continue;
        }
        if (shift)
            drv.chord({ plat::VK_SHIFT, k });
        else
            drv.key(k);
        drv.run();
        shift = false;
        seen.push_back(FocusedId(browser));
    }
    return seen;
}

constexpr uint32_t kTab = plat::VK_TAB;
constexpr uint32_t kShift = plat::VK_SHIFT;

class PageKeysTest : public ExamTest {
protected:
    // The login window as the paper list opens it when the quick exam is off.
    CHtmlDlg& OpenLogin()
    {
        WritePacks({ 1001, 1002 });
        StartMain();
        CHtmlDlg* login = StartWithLogin(AddPaper({ 1001, 1002 }));
        EXPECT_NE(login, nullptr);
        return *login;
    }
};

TEST_F(PageKeysTest, LoginPageTabsThroughItsFieldsAndButtonsAndEnterLogsIn)
{
    CHtmlDlg& login = OpenLogin();
    CDHtmlBrowser& browser = login.GetBrowser();
    ClickInto(drv, browser, "seat");
    ASSERT_EQ(FocusedId(browser), "seat");

    EXPECT_EQ(Walk(drv, browser, { kTab, kTab, kTab, kTab, kShift, kTab, kShift, kTab, kShift, kTab }),
        (std::vector<std::string> { "sfzid", "Login", "LoginCancel", "seat", "LoginCancel", "Login", "sfzid" }));

    // The field reached with Tab takes the keys in place of its text.
    drv.type("110101199001011234");
    drv.run();
    EXPECT_EQ(login.GetPage().document().value("sfzid"), "110101199001011234");
    EXPECT_EQ(login.GetPage().document().value("seat"), "12");

    // Enter in a field does not log in; on the focused login button it does.
    drv.key(plat::VK_RETURN);
    drv.run();
    EXPECT_TRUE(login.GetCurrentUrl().ends_with("TestLogin.htm"));
    EXPECT_EQ(Walk(drv, browser, { kTab }), (std::vector<std::string> { "Login" }));
    drv.key(plat::VK_RETURN);
    drv.run();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(login.GetCurrentUrl().ends_with("TestProgress.htm"));
    EXPECT_EQ(login.m_strSfzid, "110101199001011234");
    EXPECT_FALSE(login.ended());
}

TEST_F(PageKeysTest, LoginCancelReachedWithShiftTabClosesOnEnterAndEscLeavesItOpen)
{
    CHtmlDlg& login = OpenLogin();
    CDHtmlBrowser& browser = login.GetBrowser();
    ClickInto(drv, browser, "seat");
    EXPECT_EQ(Walk(drv, browser, { kShift, kTab, plat::VK_ESCAPE }), (std::vector<std::string> { "LoginCancel", "LoginCancel" }));
    EXPECT_FALSE(login.ended());
    drv.key(plat::VK_RETURN);
    drv.run();
    EXPECT_TRUE(login.ended());
    EXPECT_EQ(login.result(), plat::IDCANCEL);
    EXPECT_TRUE(Visible(main->m_pExamDlg)); // back to the paper list
}

// The exercise list: the filter group is one stop, the keyword and start boxes take what is typed,
// and Enter on the focused search button searches with the typed keyword.
TEST_F(PageKeysTest, ExerciseListTabsThroughFilterKeywordAndStartBoxes)
{
    OpenList();
    CDHtmlBrowser& browser = List().GetBrowser();
    ClickInto(drv, browser, "seq");
    ASSERT_EQ(FocusedId(browser), "seq");
    EXPECT_EQ(Walk(drv, browser, { kTab, kTab, kTab, kTab, kTab, kTab, kShift, kTab }),
        (std::vector<std::string> { "btnStart", "btnHelp", "filter", "match", "ButtonSearch", "seq", "ButtonSearch" }));

    EXPECT_EQ(Walk(drv, browser, { kShift, kTab, kTab }), (std::vector<std::string> { "match", "ButtonSearch" }));
    EXPECT_EQ(Walk(drv, browser, { kTab }), (std::vector<std::string> { "seq" }));
    drv.type("7");
    drv.run();
    EXPECT_EQ(ListDoc().value("seq"), "7");

    EXPECT_EQ(Walk(drv, browser, { kTab, kTab, kTab, kTab }), (std::vector<std::string> { "btnStart", "btnHelp", "filter", "match" }));
    drv.type("1003");
    drv.run();
    EXPECT_EQ(Walk(drv, browser, { kTab }), (std::vector<std::string> { "ButtonSearch" }));
    drv.key(plat::VK_RETURN);
    drv.run();
    EXPECT_EQ(List().m_strMatch, "1003");
    EXPECT_EQ(PageRows(), (std::vector<int> { 1003 }));
    EXPECT_TRUE(Boxes().empty());
}

} // namespace page_keys_test
