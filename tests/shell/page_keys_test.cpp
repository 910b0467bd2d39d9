// Keys in pages, as a learner uses them: Tab and Shift+Tab move through a page's fields, links and
// buttons in document order, a field reached so takes what is typed, and Enter on a focused button
// clicks it.
#include "exam_fixture.h"

#include "activities/CErrorDlg.h"

#include "html/document.h"
#include "shell/ShellTemplates.h"
#include "activities/ActivityPanes.h"
#include "support/gestures.h"

#include <set>

#include <iostream>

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
    // The page opens with the keys in 座位号; Tab goes round its four stops and no others (the
    // toolbar under the page is no stop).
    ASSERT_EQ(FocusedId(browser), "seat");
    EXPECT_EQ(Walk(drv, browser, { kTab, kTab, kTab, kTab, kShift, kTab, kShift, kTab, kShift, kTab, kShift, kTab }),
        (std::vector<std::string> { "sfzid", "Login", "LoginCancel", "seat", "LoginCancel", "Login", "sfzid", "seat" }));
    ClickInto(drv, browser, "seat");
    ASSERT_EQ(Walk(drv, browser, { kTab }), (std::vector<std::string> { "sfzid" }));

    // The field reached with Tab takes the keys in place of its text.
    drv.type("110101199001011234");
    drv.run();
    EXPECT_EQ(login.GetPage().document().value("sfzid"), "110101199001011234");
    EXPECT_EQ(login.GetPage().document().value("seat"), "12");

    // Enter in 座位号 does not log in; in 身份证号 it does, as 登录 does.
    EXPECT_EQ(Walk(drv, browser, { kShift, kTab, plat::VK_RETURN }), (std::vector<std::string> { "seat", "seat" }));
    EXPECT_TRUE(login.GetCurrentUrl().ends_with("TestLogin.htm"));
    EXPECT_EQ(Walk(drv, browser, { kTab }), (std::vector<std::string> { "sfzid" }));
    drv.key(plat::VK_RETURN);
    drv.run();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(login.GetCurrentUrl().ends_with("TestProgress.htm"));
    EXPECT_EQ(login.m_strSfzid, "110101199001011234");
    EXPECT_FALSE(login.ended());
}

TEST_F(PageKeysTest, LoginCancelReachedWithTabClosesOnEnterAndEscLeavesItOpen)
{
    CHtmlDlg& login = OpenLogin();
    CDHtmlBrowser& browser = login.GetBrowser();
    ClickInto(drv, browser, "seat");
    EXPECT_EQ(Walk(drv, browser, { kTab, kTab, kTab, plat::VK_ESCAPE }),
        (std::vector<std::string> { "sfzid", "Login", "LoginCancel", "LoginCancel" }));
    EXPECT_FALSE(login.ended());
    drv.key(plat::VK_RETURN);
    drv.run();
    EXPECT_TRUE(login.ended());
    EXPECT_EQ(login.result(), plat::IDCANCEL);
    EXPECT_TRUE(Visible(main->m_pExamDlg)); // back to the paper list
}

// A press on a field's border, beside its edit box, gives the field the keys typed next.
TEST_F(PageKeysTest, PressOnAFieldsBorderTakesTheKeysToTheField)
{
    OpenList();
    CDHtmlBrowser& browser = List().GetBrowser();
    std::optional<plat::Rect> box = browser.GetView().element_box(*ListDoc().find_by_id("seq"));
    ASSERT_TRUE(box.has_value());
    drv.click(plat::client_to_screen(browser.hwnd(), { box->left, (box->top + box->bottom) / 2 }));
    drv.run();
    drv.type("7");
    drv.run();
    EXPECT_EQ(FocusedId(browser), "seq");
    EXPECT_EQ(ListDoc().value("seq"), "7");
}

// Ctrl+A in a start box selects its text, so what is typed next replaces it.
TEST_F(PageKeysTest, CtrlAInAStartBoxSelectsItsText)
{
    OpenList();
    CDHtmlBrowser& browser = List().GetBrowser();
    ListDoc().set_value("seq", "12");
    List().GetBrowser().SyncFields();
    ClickInto(drv, browser, "seq");
    drv.key(plat::VK_END);
    drv.chord({ plat::VK_CONTROL, 'A' });
    drv.type("7");
    drv.run();
    EXPECT_EQ(ListDoc().value("seq"), "7");
}

// The exercise list: the filter group is one stop, the keyword and start boxes take what is typed,
// and Enter on the focused search button searches with the typed keyword.
TEST_F(PageKeysTest, ExerciseListTabsThroughFilterKeywordAndStartBoxes)
{
    OpenList();
    CDHtmlBrowser& browser = List().GetBrowser();
    ClickInto(drv, browser, "seq");
    ASSERT_EQ(FocusedId(browser), "seq");
    // Past the last stop the focus leaves the page (for the toolbar), and comes back with Shift+Tab.
    EXPECT_EQ(Walk(drv, browser, { kTab, kTab, kTab, kShift, kTab, kShift, kTab, kShift, kTab, kShift, kTab }),
        (std::vector<std::string> { "btnStart", "btnHelp", "(none)", "btnHelp", "btnStart", "seq", "ButtonSearch" }));

    EXPECT_EQ(Walk(drv, browser, { kShift, kTab, kTab }), (std::vector<std::string> { "match", "ButtonSearch" }));
    EXPECT_EQ(Walk(drv, browser, { kTab }), (std::vector<std::string> { "seq" }));
    drv.type("7");
    drv.run();
    EXPECT_EQ(ListDoc().value("seq"), "7");

    EXPECT_EQ(Walk(drv, browser, { kShift, kTab, kShift, kTab }), (std::vector<std::string> { "ButtonSearch", "match" }));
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

namespace page_keys_test {

using namespace shelltest;

// The main window's pages by the names a learner would give them: where the keyboard focus is
// ("toolbar:ButtonExer", "list:seq"; the name alone for a browser that holds it without an element).
class PaneKeysTest : public ExamTest {
protected:
    std::vector<std::pair<std::string, CDHtmlDialog*>> Panes()
    {
        return { { "toolbar", main.get() }, { "left", main->m_pLeftHtmlDlg }, { "right", main->m_pRightHtmlDlg },
            { "list", main->m_pExerDlg }, { "papers", main->m_pExamDlg }, { "review", main->m_pErrorDlg },
            { "result", Result() } };
    }
    std::string Where()
    {
        plat::Hwnd focus = plat::get_focus();
        for (auto& [name, dlg] : Panes()) {
            if (!dlg || !dlg->GetBrowser().hwnd())
                continue;
            CDHtmlBrowser& b = dlg->GetBrowser();
            if (focus != b.hwnd() && !plat::is_child(b.hwnd(), focus))
                continue;
            const html::Element* el = b.FocusedElement();
            return el ? name + ":" + (el->id().empty() ? std::string(el->tag()) : std::string(el->id())) : name;
        }
        return "elsewhere";
    }
    // Presses Tab (Shift+Tab with `back`) n times and notes where the focus went each time.
    std::vector<std::string> Tabs(int n, bool back = false)
    {
        std::vector<std::string> seen;
        for (int i = 0; i < n; ++i) {
            if (back)
                drv.chord({ plat::VK_SHIFT, plat::VK_TAB });
            else
                drv.key(plat::VK_TAB);
            drv.run();
            seen.push_back(Where());
        }
        return seen;
    }
};

// Each pane the toolbar opens: Tab from the toolbar's button goes on through the toolbar, into the
// left pane's page and the pane's page (each from its first stop), and from the last back to the
// toolbar; Shift+Tab walks the same round backwards. The home page's footer link lies under the
// pane then, and is no stop.
TEST_F(PaneKeysTest, TabGoesFromTheToolbarThroughThePagesOfThePaneAndBack)
{
    const std::vector<std::string> toolbar { "toolbar:ButtonVideo", "toolbar:ButtonExer", "toolbar:ButtonTest",
        "toolbar:ButtonErrors", "toolbar:ButtonUpdate", "toolbar:ButtonHelp" };
    struct Case {
        const char* button;
        std::vector<std::string> pages; // the stops after the toolbar's, in order
    } cases[] = {
        { "ButtonExer", { "left:0", "left:1", "left:2", "left:3", "left:4", "left:5", "left:6", "left:7", "left:8", "left:9",
                            "left:10", "list:filter", "list:match", "list:ButtonSearch", "list:seq", "list:btnStart",
                            "list:btnHelp" } },
        { "ButtonTest", { "left:btnRandom", "papers:showhelp", "papers:login", "papers:seq", "papers:btnStart", "papers:btnHelp" } },
        { "ButtonErrors", { "review:seq", "review:btnStart", "review:btnHelp" } },
    };
    WritePacks({ 1001, 1002 });
    StartMain();
    AddPaper({ 1001, 1002 });
    for (const Case& c : cases) {
        // The round of stops, starting after the clicked button.
        std::vector<std::string> round = toolbar;
        round.insert(round.end(), c.pages.begin(), c.pages.end());
        auto at = std::find(round.begin(), round.end(), std::string("toolbar:") + c.button);
        std::rotate(round.begin(), at + 1, round.end());
        ClickOnScreen(*main, main->GetPage().document().find_by_id(c.button));
        ASSERT_EQ(Where(), std::string("toolbar:") + c.button);
        EXPECT_EQ(Tabs(int(round.size())), round) << c.button;
        std::vector<std::string> back(round.rbegin() + 1, round.rend());
        back.push_back(round.back());
        EXPECT_EQ(Tabs(int(round.size()), true), back) << c.button;
    }
}

// The home page, as the program opens it: the toolbar's page holds the keyboard (the window's first
// stop), so Tab with nothing clicked reaches the toolbar's buttons, and Enter opens the focused one.
TEST_F(PaneKeysTest, HomePageTakesTheKeysWithoutAClick)
{
    StartMain();
    EXPECT_EQ(Where(), "toolbar");
    EXPECT_EQ(Tabs(3), (std::vector<std::string> { "toolbar:ButtonVideo", "toolbar:ButtonExer", "toolbar:ButtonTest" }));
    drv.key(plat::VK_RETURN);
    drv.run();
    EXPECT_TRUE(Visible(main->m_pExamDlg));
    EXPECT_EQ(Tabs(2), (std::vector<std::string> { "toolbar:ButtonErrors", "toolbar:ButtonUpdate" }));
}

// Enter in a list's start box starts as its start button does: the exercise and review lists
// play from the row typed, the paper list opens its login page.
TEST_F(PaneKeysTest, EnterInAListsStartBoxStarts)
{
    struct Case {
        const char* button;
        std::function<CDHtmlDialog*()> list;
        std::function<bool()> started;
    } cases[] = {
        { "ButtonExer", [&] { return main->m_pExerDlg; }, [&] { return Visible(main->m_pExerPlayDlg); } },
        { "ButtonErrors", [&] { return main->m_pErrorDlg; }, [&] { return Visible(main->m_pExerPlayDlg); } },
        { "ButtonTest", [&] { return main->m_pExamDlg; }, [&] { return Papers().m_pLoginDlg != nullptr; } },
    };
    for (const Case& c : cases) {
        WritePacks({ 1001, 1002 });
        StartMain();
        AddPaper({ 1001, 1002 });
        Record(1001)->m_nStatus = -1; // a question to review
        ASSERT_TRUE(main->GetPage().click_id(c.button));
        drv.run();
        CDHtmlDialog* list = c.list();
        ASSERT_TRUE(Visible(list)) << c.button;
        if (c.list() == main->m_pExamDlg)
            PapersDoc().set_checked("login", false);
        ClickInto(drv, list->GetBrowser(), "seq");
        ASSERT_EQ(FocusedId(list->GetBrowser()), "seq");
        EXPECT_FALSE(c.started()) << c.button;
        drv.key(plat::VK_RETURN);
        drv.run();
        EXPECT_TRUE(c.started()) << c.button;
        EXPECT_TRUE(Boxes().empty()) << c.button;
    }
}

// The review list and the result page hold long requirement texts: their tables fit beside the
// list's bar on the low screen, so no bar along the bottom (which no key reaches) is needed.
TEST_F(PaneKeysTest, ReviewListAndResultPageFitTheirPanes)
{
    UseScreen({ 1024, 600 });
    WritePacks({ 1001, 1002, 1003 });
    StartMain();
    std::string longest(60, 'x');
    for (CTM* tm : g_questionList) {
        tm->m_nStatus = -1;
        tm->m_strTmDesc = "1. 选择菜单项 01_02；2. 单击标出的位置；3. 在输入框中输入“20”，然后单击标出的位置；4. 选择菜单项 02_21_01" + longest;
    }
    ASSERT_TRUE(main->GetPage().click_id("ButtonErrors"));
    drv.run();
    CTest* t = AddPaper({ 1001, 1002, 1003, 1001, 1002, 1003, 1001, 1002, 1003, 1001, 1002, 1003, 1001, 1002, 1003, 1001, 1002, 1003, 1001, 1002 });
    StartQuick(t);
    AnswerBoxes(plat::IDYES);
    Command(CTest4Dlg::IDC_HANDIN);
    ASSERT_NE(Result(), nullptr);
    for (CDHtmlDialog* page : { static_cast<CDHtmlDialog*>(main->m_pErrorDlg), static_cast<CDHtmlDialog*>(Result()) }) {
        auto blocks = page->GetBrowser().GetView().scroll_blocks();
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_GT(blocks[0].max_scroll, 0);
        EXPECT_EQ(blocks[0].max_scroll_x, 0);
    }
}

// Enter on a focused button of the exam's tool window presses it; on anything else it presses
// nothing, and never ends the window.
TEST_F(PaneKeysTest, EnterPressesTheFocusedButtonOfTheToolWindow)
{
    CTest* t = StartExam();
    struct Case {
        int control;
        int live;   // the question playing after Enter
        int status; // the visit state of entry 2 after Enter
    } cases[] = {
        { CTest4Dlg::IDC_NEXT, 1002, 1 },
        { CTest4Dlg::IDC_MARK, 1002, 2 },
        { CTest4Dlg::IDC_NEXT, 1003, 2 },
        { CTest4Dlg::IDC_PREV, 1002, 1 },
        { CTest4Dlg::IDC_REQUIREMENT, 1002, 1 }, // the requirement text: no button
    };
    for (const Case& c : cases) {
        plat::set_focus(plat::get_dlg_item(g_pExamPanel->hwnd(), c.control));
        drv.key(plat::VK_RETURN);
        drv.run();
        ASSERT_NE(g_pExamPanel, nullptr);
        EXPECT_TRUE(plat::is_window_visible(g_pExamPanel->hwnd())) << c.control;
        EXPECT_EQ(LiveNumber(), c.live) << c.control;
        EXPECT_EQ(t->m_arrEntries[1]->m_nStatus, c.status) << c.control;
    }
    EXPECT_TRUE(plat::message_box_log().empty());
    // 结束考试 asks; answered No, the exam goes on.
    AnswerBoxes(plat::IDNO);
    plat::set_focus(plat::get_dlg_item(g_pExamPanel->hwnd(), CTest4Dlg::IDC_HANDIN));
    drv.key(plat::VK_RETURN);
    drv.run();
    EXPECT_EQ(LastBox(), "考试时间未到,您确定要交卷吗");
    ASSERT_NE(g_pExamPanel, nullptr);
}

// The result page takes the keys once the exam is handed in: Tab reaches its buttons, and Enter on
// 退出 goes back to the paper list (Esc leaves the page where it is).
TEST_F(PaneKeysTest, ResultPageIsLeftWithTheKeyboard)
{
    struct Case {
        std::vector<uint32_t> keys;
        std::vector<std::string> seen; // where the focus is after each key but the last
    } cases[] = {
        { { plat::VK_TAB, plat::VK_TAB, plat::VK_RETURN }, { "result:ButtonReview", "result:ButtonExit" } },
        { { plat::VK_ESCAPE, plat::VK_SHIFT, plat::VK_RETURN }, { "result", "result:ButtonExit" } },
    };
    for (const Case& c : cases) {
        if (!main)
            StartExam();
        else
            StartQuick(AddPaper({ 1001, 1002, 1003 }));
        AnswerBoxes(plat::IDYES);
        Command(CTest4Dlg::IDC_HANDIN);
        ASSERT_NE(Result(), nullptr);
        EXPECT_EQ(Where(), "result");
        std::vector<std::string> seen;
        for (uint32_t k : c.keys) {
            if (k == plat::VK_SHIFT)
                drv.chord({ plat::VK_SHIFT, plat::VK_TAB });
            else
                drv.key(k);
            drv.run();
            if (Result() && Result()->hwnd())
                seen.push_back(Where());
        }
        EXPECT_EQ(seen, c.seen);
        EXPECT_TRUE(!Result() || !Result()->hwnd());
        EXPECT_TRUE(Visible(main->m_pExamDlg));
    }
}

// Enter and Esc from every stop of a list page, and from the page with nothing on it focused,
// leave the page as it was: they close no pane (the review list and the result page closed on
// Esc, and the review list gave way to the home page). Enter presses no stop that is no button.
TEST_F(PaneKeysTest, EnterAndEscKeepEveryListPage)
{
    WritePacks({ 1001, 1002, 1003 });
    StartMain();
    CTest* t = AddPaper({ 1001, 1002, 1003 });
    Record(1001)->m_nStatus = -1; // a question to review
    auto byToolbar = [&](const char* button, std::function<CDHtmlDialog*()> pane) {
        return [this, button, pane]() -> CDHtmlDialog* {
            EXPECT_TRUE(main->GetPage().click_id(button));
            drv.run();
            return pane();
        };
    };
    struct Case {
        std::string name; // the page's name in Where()
        std::function<CDHtmlDialog*()> open;
        std::set<std::string> acting; // stops Enter presses or starts from: Esc only
    } cases[] = {
        { "list", byToolbar("ButtonExer", [&] { return static_cast<CDHtmlDialog*>(main->m_pExerDlg); }),
            { "ButtonSearch", "seq", "btnStart", "btnHelp" } },
        { "papers", byToolbar("ButtonTest", [&] { return static_cast<CDHtmlDialog*>(main->m_pExamDlg); }),
            { "seq", "btnStart", "btnHelp" } },
        { "review", byToolbar("ButtonErrors", [&] { return static_cast<CDHtmlDialog*>(main->m_pErrorDlg); }),
            { "seq", "btnStart", "btnHelp" } },
        { "result",
            [&]() -> CDHtmlDialog* {
                StartQuick(t);
                AnswerBoxes(plat::IDYES);
                Command(CTest4Dlg::IDC_HANDIN);
                return Result();
            },
            { "ButtonReview", "ButtonExit" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDHtmlDialog* page = c.open();
        ASSERT_TRUE(Visible(page));
        plat::clear_message_box_log();
        CDHtmlBrowser& browser = page->GetBrowser();
        plat::set_focus(browser.hwnd());
        for (uint32_t key : { plat::VK_ESCAPE, plat::VK_RETURN }) {
            drv.key(key);
            drv.run();
            EXPECT_TRUE(Visible(page)) << key;
            EXPECT_EQ(Where(), c.name) << key;
        }
        std::vector<std::string> stops;
        for (std::string at = (drv.key(plat::VK_TAB), drv.run(), Where()); at.starts_with(c.name + ":") && stops.size() < 20;
             at = (drv.key(plat::VK_TAB), drv.run(), Where()))
            stops.push_back(at);
        EXPECT_GE(stops.size(), 2u);
        for (const std::string& stop : stops) {
            std::string id = stop.substr(c.name.size() + 1);
            for (uint32_t key : { plat::VK_ESCAPE, plat::VK_RETURN }) {
                if (key == plat::VK_RETURN && c.acting.count(id))
                    continue;
                EXPECT_TRUE(browser.FocusStop(id)) << stop;
                drv.key(key);
                drv.run();
                EXPECT_TRUE(Visible(page)) << stop << " " << key;
                EXPECT_EQ(Where(), stop) << key;
            }
        }
        EXPECT_TRUE(plat::message_box_log().empty());
    }
}

// Enter on a focused button of the practice and review players presses it, as a click does; Esc
// presses nothing. A question starting in the active window has its picture take the keys, and
// the list the player goes back to has its start box take them.
TEST_F(PaneKeysTest, EnterPressesTheFocusedButtonOfThePlayers)
{
    WritePacks({ 1001, 1002, 1003 });
    StartMain();
    struct Case {
        int returnPage; // 0: the exercise list, 2: the review list
        const char* button;
        std::function<bool()> pressed;
    } cases[] = {
        { 0, "ButtonNext", [&] { return LiveNumber() == 1003; } },
        { 0, "ButtonPrev", [&] { return LiveNumber() == 1001; } },
        { 0, "ButtonStop", [&] { return Visible(main->m_pExerDlg) && !Visible(main->m_pExerPlayDlg) && Where() == "list:seq"; } },
        { 2, "ButtonNext", [&] { return LiveNumber() == 1003; } },
        { 2, "ButtonStop", [&] { return Visible(main->m_pErrorDlg) && !Visible(main->m_pExerPlayDlg) && Where() == "review:seq"; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Play({ 1001, 1002, 1003 }, 2);
        Player().m_nReturnPage = c.returnPage;
        ASSERT_EQ(LiveNumber(), 1002);
        ASSERT_NE(g_pCurrentFrame, nullptr);
        EXPECT_EQ(plat::get_focus(), g_pCurrentFrame->hwnd());
        ASSERT_TRUE(Player().GetBrowser().FocusStop(c.button));
        drv.key(plat::VK_ESCAPE);
        drv.run();
        EXPECT_EQ(LiveNumber(), 1002);
        EXPECT_TRUE(Visible(main->m_pExerPlayDlg));
        drv.key(plat::VK_RETURN);
        drv.run();
        EXPECT_TRUE(c.pressed());
    }
    EXPECT_TRUE(plat::message_box_log().empty());
}

// The long pages scroll by key with nothing focused on them (the result page as it opens, a list
// after a click on a row): End and PageDown bring the last row into sight, Home goes back.
TEST_F(PaneKeysTest, LongPagesScrollByKeyToTheirLastRow)
{
    std::vector<int> numbers;
    for (int i = 0; i < 40; ++i)
        numbers.push_back(1001 + i % 3);
    WritePacks({ 1001, 1002, 1003 });
    StartMain();
    CTest* t = AddPaper(numbers);
    for (CTM* tm : g_questionList)
        tm->m_nStatus = -1;
    struct Case {
        std::string name;
        std::function<CDHtmlDialog*()> open;
        uint32_t key;
    } cases[] = {
        { "review End", [&]() -> CDHtmlDialog* { EXPECT_TRUE(main->GetPage().click_id("ButtonErrors")); drv.run(); return main->m_pErrorDlg; }, plat::VK_END },
        { "list PageDown", [&]() -> CDHtmlDialog* { EXPECT_TRUE(main->GetPage().click_id("ButtonExer")); drv.run(); return main->m_pExerDlg; }, plat::VK_NEXT },
        { "result End", [&]() -> CDHtmlDialog* { StartQuick(t); AnswerBoxes(plat::IDYES); Command(CTest4Dlg::IDC_HANDIN); return Result(); }, plat::VK_END },
        { "result Space", [&]() -> CDHtmlDialog* { StartQuick(t); AnswerBoxes(plat::IDYES); Command(CTest4Dlg::IDC_HANDIN); return Result(); }, plat::VK_SPACE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDHtmlDialog* page = c.open();
        ASSERT_TRUE(Visible(page));
        plat::clear_message_box_log();
        CDHtmlBrowser& browser = page->GetBrowser();
        std::vector<html::Element*> rows = page->GetPage().document().find_by_class("row");
        ASSERT_GT(rows.size(), 20u);
        if (page != Result())
            ClickOnScreen(*page, rows.front());
        ASSERT_EQ(plat::get_focus(), browser.hwnd());
        auto blocks = browser.GetView().scroll_blocks();
        ASSERT_EQ(blocks.size(), 1u);
        ASSERT_GT(blocks[0].max_scroll, 0);
        auto shows = [&](html::Element* row) {
            auto b = browser.GetView().element_box(*row);
            return b && b->top >= blocks[0].box.top && b->bottom <= blocks[0].box.bottom;
        };
        EXPECT_FALSE(shows(rows.back()));
        for (int i = 0; i < 60 && !shows(rows.back()); ++i) {
            drv.key(c.key);
            drv.run();
        }
        EXPECT_TRUE(shows(rows.back()));
        EXPECT_TRUE(Visible(page));
        drv.key(plat::VK_HOME);
        drv.run();
        EXPECT_EQ(browser.GetView().scroll_blocks()[0].scroll, 0);
        EXPECT_TRUE(plat::message_box_log().empty());
        if (page == Result()) {
            ASSERT_TRUE(page->GetPage().click_id("ButtonExit"));
            drv.run();
        }
    }
}

// The exam's own key moves the keyboard from the main window to the tool window and back to the
// question's picture; the main window activated some other way gives its keys to the picture too.
TEST_F(PaneKeysTest, TheExamKeyMovesTheKeyboardBetweenTheExamsWindows)
{
    InstallStudioShell(*app);
    StartExam();
    plat::Hwnd tool = g_pExamPanel->hwnd();
    plat::set_active_window(tool);
    plat::set_focus(plat::get_dlg_item(tool, CTest4Dlg::IDC_NEXT));
    drv.run();
    for (int round = 0; round < 2; ++round) {
        drv.key(kExamWindowKey);
        drv.run();
        EXPECT_EQ(plat::get_active_window(), main->hwnd());
        ASSERT_NE(g_pCurrentFrame, nullptr);
        EXPECT_EQ(plat::get_focus(), g_pCurrentFrame->hwnd());
        drv.key(kExamWindowKey);
        drv.run();
        EXPECT_EQ(plat::get_active_window(), tool);
        EXPECT_EQ(plat::get_focus(), plat::get_dlg_item(tool, CTest4Dlg::IDC_NEXT));
    }
    // The main window taken with nothing in it focused (the window manager's switcher).
    plat::set_focus(main->GetBrowser().hwnd());
    plat::set_active_window(tool);
    plat::set_active_window(main->hwnd());
    drv.run();
    EXPECT_EQ(plat::get_focus(), g_pCurrentFrame->hwnd());
    EXPECT_EQ(LiveNumber(), 1001);
    EXPECT_TRUE(plat::message_box_log().empty());
}

} // namespace page_keys_test
