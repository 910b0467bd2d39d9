#include "exam_fixture.h"

#include "shell/ShellMessages.h"

#include <filesystem>
#include <functional>
#include <random>
#include <set>

namespace exam_test {

using namespace shelltest;

class ExamListTest : public ExamTest {
protected:
    // A quick exam of question 1001 on a screen of 600 lines: the full-screen layout, without the
    // exam layout's mark.
    void StartQuickOnLowScreen()
    {
        UseScreen({ 1024, 600 });
        WritePacks({ 1001 });
        StartMain();
        StartQuick(AddPaper({ 1001 }));
        EXPECT_FALSE(main->IsInExamLayout());
    }
};
class ExamPlayTest : public ExamTest { };
class ExamPanelTest : public ExamTest { };
class ExamResultTest : public ExamTest { };

// The number cells of the paper list, in row order.
std::vector<std::string> PaperNames(html::Document& doc)
{
    std::vector<std::string> out;
    for (html::Element* td : doc.find_by_tag("td"))
        if (std::string t = td->text_content(); t.find("试卷") != std::string::npos)
            out.push_back(t);
    return out;
}

// The list shows each paper with its last result; score 60 is a pass, 59 is not, 119 s is one
// minute; a random paper reads "随机试卷n".
TEST_F(ExamListTest, ListsPapersWithTheirLastResults)
{
    StartMain();
    ASSERT_EQ(Subject().m_arrTests.size(), 3u);
    CTest* a = Subject().m_arrTests[0];
    a->m_nLastScore = 60;
    a->m_nTimeUsed = 119;
    a->m_tLastChange = plat::unix_time();
    CTest* b = Subject().m_arrTests[1];
    b->m_nLastScore = 59;
    b->m_nTimeUsed = 3000;
    b->m_tLastChange = plat::unix_time();
    AddPaper({ 1001 })->m_nType = 2;
    OpenPapers();
    EXPECT_TRUE(Visible(main->m_pLeftHtmlDlg));
    EXPECT_TRUE(main->m_pLeftHtmlDlg->GetCurrentUrl().ends_with(".left.htm"));
    EXPECT_NE(main->m_pLeftHtmlDlg->GetPage().document().find_by_id("btnRandom"), nullptr);
    EXPECT_EQ(PaperNames(PapersDoc()), (std::vector<std::string> { "试卷1", "试卷2", "试卷3", "随机试卷4" }));
    std::string page = PageFile(".test.htm");
    EXPECT_NE(page.find("img_r.png\"></th><td  align=\"center\"  width=\"100\">试卷1</td><td  align=\"center\" width=\"100\">60分"),
        std::string::npos);
    EXPECT_NE(page.find("1分钟"), std::string::npos);
    EXPECT_NE(page.find("img_w.png\"></th><td  align=\"center\"  width=\"100\">试卷2</td><td  align=\"center\" width=\"100\">59分"),
        std::string::npos);
    EXPECT_NE(page.find("50分钟"), std::string::npos);
    EXPECT_NE(page.find(CExerPlayDlg::FormatTime(a->m_tLastChange)), std::string::npos);
    EXPECT_NE(page.find("height:500px"), std::string::npos);
    EXPECT_TRUE(Boxes().empty());
}

// What a start does with the start box and the quick-exam option.
TEST_F(ExamListTest, StartChecksThePaperAndTheOptions)
{
    struct Case {
        const char* name;
        const char* seq;
        bool quick;
        const char* box; // the refusal, or empty
        bool examRuns;
        bool loginShown;
    } cases[] = {
        { "quick exam", "@quick", true, "", true, false },
        { "login first", "@quick", false, "", false, true },
        { "not a number", "x1", true, "请输入一个整数。", false, false },
        { "empty box", "", true, "请输入一个整数。", false, false },
        { "past the list", "99", true, "错误！您输入的试卷不存在！", false, false },
        { "zero", "0", true, "错误！您输入的试卷不存在！", false, false },
        { "empty paper", "@empty", true, "当前试卷没有题目，请重新选择！", false, false },
    };
    WritePacks({ 1001, 1002 });
    StartMain();
    CTest* quick = AddPaper({ 1001, 1002 });
    CTest* empty = AddPaper({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::clear_message_box_log();
        OpenPapers();
        Papers().m_bShowHelp = 0;
        PapersDoc().set_checked("login", c.quick);
        PapersDoc().set_checked("showhelp", true);
        std::string seq = c.seq;
        if (seq == "@quick")
            seq = std::to_string(PaperPosition(quick));
        else if (seq == "@empty")
            seq = std::to_string(PaperPosition(empty));
        PapersDoc().set_value("seq", seq);
        int lastPaper = Papers().m_nPaper;
        ASSERT_TRUE(Papers().GetPage().click_id("btnStart"));
        drv.run();
        EXPECT_EQ(LastBox(), c.box);
        EXPECT_EQ(g_pExamPanel != nullptr, c.examRuns);
        EXPECT_EQ(Visible(main->m_pTestPlayDlg), c.examRuns);
        EXPECT_EQ(Papers().m_pLoginDlg && Visible(Papers().m_pLoginDlg.get()), c.loginShown);
        if (*c.box) {
            EXPECT_TRUE(Visible(main->m_pExamDlg));
            if (std::string(c.box) == "请输入一个整数。") {
                // A start that stops at the start box takes nothing else from the page either.
                EXPECT_EQ(Papers().m_nPaper, lastPaper);
                EXPECT_EQ(Papers().m_bShowHelp, 0);
            }
        }
        if (c.examRuns) {
            EXPECT_EQ(Papers().m_bNeedLogin, 1);
            EXPECT_EQ(Papers().m_bShowHelp, 1);
            EXPECT_TRUE(main->IsInExamLayout());
            EXPECT_EQ(LiveNumber(), 1001);
            EXPECT_EQ(ExamPlayer().GetPaper(), quick);
            // The tool window: top edge at the middle of the screen, right edge at the screen's.
            plat::Rect r = plat::get_window_rect(g_pExamPanel->hwnd());
            EXPECT_EQ(r.right, 1280);
            EXPECT_EQ(r.top, 400);
            plat::Rect p = plat::get_window_rect(ExamPlayer().hwnd());
            EXPECT_EQ(p.width(), 800);
            EXPECT_EQ(p.height(), 600);
            // Closing the program is refused while the exam runs.
            main->OnCloseRequest();
            EXPECT_EQ(LastBox(), "请先交卷，再退出程序！");
            AnswerBoxes(plat::IDYES);
            Command(CTest4Dlg::IDC_HANDIN);
            plat::set_message_box_policy(nullptr);
            ASSERT_NE(Result(), nullptr);
            ASSERT_TRUE(Result()->GetPage().click_id("ButtonExit"));
            drv.run();
        }
        if (c.loginShown)
            Papers().m_pLoginDlg->OnLoginCancel();
        drv.run();
    }
    EXPECT_EQ(Cfg("Test", "NeedLogin"), "(none)");
    main->SaveSettings();
    EXPECT_EQ(Cfg("Test", "NeedLogin"), "1");
    EXPECT_EQ(Cfg("Test", "ShowHelp"), "1");
}

// The login page checks the lengths only; the second tick of the countdown starts the paper it
// holds, and the login window goes.
TEST_F(ExamListTest, LoginCountdownStartsTheExam)
{
    WritePacks({ 1001, 1002 });
    StartMain();
    CTest* t = AddPaper({ 1001, 1002 });
    CHtmlDlg* login = StartWithLogin(t);
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(Visible(main->m_pLeftHtmlDlg));
    EXPECT_FALSE(Visible(main->m_pExamDlg));
    EXPECT_EQ(login->m_pTest, t);
    EXPECT_EQ(plat::get_window_rect(login->hwnd()).width(), 1017);
    html::Document& doc = login->GetPage().document();
    EXPECT_EQ(doc.value("seat"), "12");
    doc.set_value("seat", "1");
    ASSERT_TRUE(login->GetPage().click_id("Login"));
    drv.run();
    EXPECT_EQ(LastBox(), "座位号为两位数字");
    doc.set_value("seat", "07");
    ASSERT_TRUE(login->GetPage().click_id("Login"));
    drv.advance(1000);
    drv.run();
    EXPECT_EQ(g_pExamPanel, nullptr);
    drv.advance(1000);
    drv.run();
    ASSERT_NE(g_pExamPanel, nullptr);
    EXPECT_FALSE(Visible(login));
    EXPECT_EQ(LiveNumber(), 1001);
    EXPECT_EQ(ExamPlayer().GetPaper(), t);
}

// The draw rule, the tiers of the pool and the authoring set, on catalogues of different sizes.
TEST_F(ExamListTest, RandomPaperAndAuthoringSet)
{
    StartMain();
    std::vector<CTM*> all = g_questionList;
    ASSERT_GE(all.size(), 400u);
    struct Case {
        const char* name;
        size_t questions;
        size_t open;     // how many have status 0 or -1 (the first ones)
        size_t done;     // then how many have status 1; the rest have 2
        size_t entries;
        size_t authoringPapers;
    } cases[] = {
        { "many open questions", 100, 60, 20, 40, 3 },
        { "open and done ones", 100, 30, 20, 40, 3 },
        { "small catalogue", 25, 25, 0, 25, 1 },
        { "exactly 400", 400, 400, 0, 40, 10 },
        { "41", 41, 41, 0, 40, 2 },
        { "empty catalogue", 0, 0, 0, 0, 0 },
    };
    std::mt19937 gen(7);
    randompaper::RandomSource random = [&] { return int(gen() % 32768); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CTM*> questions(all.begin(), all.begin() + std::ptrdiff_t(c.questions));
        for (size_t i = 0; i < questions.size(); ++i)
            questions[i]->m_nStatus = i < c.open ? (i % 2 ? -1 : 0) : i < c.open + c.done ? 1 : 2;
        int lastId = Subject().m_arrTests.back()->m_nTestId;
        CTest* t = randompaper::MakePaper(Subject(), questions, random);
        EXPECT_EQ(Subject().m_arrTests.back(), t);
        EXPECT_EQ(t->m_nTestId, lastId + 1);
        EXPECT_EQ(t->m_nType, 2);
        EXPECT_EQ(t->m_nLastScore, -1);
        ASSERT_EQ(t->m_arrEntries.size(), c.entries);
        std::set<int> drawn;
        for (size_t k = 0; k < t->m_arrEntries.size(); ++k) {
            const CTestTM* e = t->m_arrEntries[k];
            EXPECT_EQ(e->m_nIndex, int(k + 1));
            EXPECT_EQ(e->m_nTestId, t->m_nTestId);
            ASSERT_NE(e->m_pTM, nullptr);
            EXPECT_TRUE(drawn.insert(e->m_nTmId).second); // no question twice
            if (c.open + c.done >= 40) {
                EXPECT_LE(e->m_pTM->m_nStatus, 1); // no completed question while enough others exist
            }
            if (c.open >= 40) {
                EXPECT_LE(e->m_pTM->m_nStatus, 0);
            }
        }
        randompaper::AuthoringSet set = randompaper::MakeAuthoringSet(Subject().m_nID, questions, random);
        std::vector<int> order;
        size_t lines = 0;
        for (size_t at = 0; (at = set.txt.find("<tmid:", at)) != std::string::npos; ++at, ++lines)
            order.push_back(std::atoi(set.txt.c_str() + at + 6));
        EXPECT_EQ(lines, c.authoringPapers * 40);
        EXPECT_EQ(set.sql.rfind("delete from tb_test;\r\n", 0), 0u);
        // Every question comes once before any comes twice.
        std::set<int> first(order.begin(), order.begin() + std::ptrdiff_t(std::min(order.size(), c.questions)));
        EXPECT_EQ(first.size(), std::min(order.size(), c.questions));
        if (c.questions == 41) {
            // The second paper starts with the last question not yet drawn, then draws again from
            // the refilled pool, which lacks the one just drawn.
            std::set<int> firstPaper(order.begin(), order.begin() + 40);
            EXPECT_EQ(firstPaper.count(order[40]), 0u);
            EXPECT_NE(order[40], order[41]);
        }
    }
    EXPECT_EQ(randompaper::Draw(*std::make_unique<std::vector<CTM*>>(), random), nullptr);
    std::vector<CTM*> three(all.begin(), all.begin() + 3);
    EXPECT_EQ(randompaper::Draw(three, [] { return 32767; }), all[2]); // the top value takes the last one
    EXPECT_EQ(randompaper::Draw(three, [] { return 0; }), all[0]);
}

// The random-paper button of the paper menu: a new paper listed last, its tb_randomtest rows and
// both authoring files; a file that cannot be made is not written through.
TEST_F(ExamListTest, RandomPaperButton)
{
    OpenDatabase();
    StartMain();
    OpenPapers();
    std::filesystem::create_directories(dir / "pf_blue/.mnkc.sql"); // cannot be opened as a file
    ASSERT_TRUE(main->m_pLeftHtmlDlg->GetPage().click_id("btnRandom"));
    drv.run();
    ASSERT_EQ(Subject().m_arrTests.size(), 4u);
    EXPECT_EQ(PaperNames(PapersDoc()).back(), "随机试卷4");
    EXPECT_EQ(Count("select count(*) from tb_randomtest where f_testid = 4 and f_jifen = 1"), 40);
    EXPECT_EQ(PageFile(".mnkc.txt").substr(0, 40).find("<type:test><kmid:"), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "pf_blue/.mnkc.sql"));
    EXPECT_TRUE(Boxes().empty());
}

// The player plays the paper's entries in exam mode and writes one operation row per attempt it
// closes; numbers the paper does not have only close the live question.
TEST_F(ExamPlayTest, PlaysEntriesAndRecordsAttempts)
{
    OpenDatabase();
    CTest* t = StartExam();
    ASSERT_EQ(LiveNumber(), 1001);
    EXPECT_EQ(g_pCurrentQuestion->m_bExam, 1);
    EXPECT_EQ(g_pCurrentQuestion->m_pTM, Record(1001));
    EXPECT_EQ(t->m_arrEntries[0]->m_nStatus, 1);
    ClickFrame();
    ClickFrame();
    EXPECT_EQ(Record(1001)->m_nExamResult, 1);
    EXPECT_EQ(g_pCurrentQuestion->m_nCurFrame, 3); // stays on the last frame: the engine's message is ignored
    EXPECT_EQ(LiveNumber(), 1001);

    auto send = [&](uintptr_t w, intptr_t l) {
        plat::send_message(ExamPlayer().hwnd(), WM_TEST_LOADTM, w, l);
        drv.run();
    };
    send(0, 0);
    EXPECT_EQ(LiveNumber(), 1001);
    EXPECT_EQ(Count("select count(*) from tb_op_tm"), 0);
    send(2, 0);
    EXPECT_EQ(LiveNumber(), 1002);
    send(2, 0); // redo
    EXPECT_EQ(LiveNumber(), 1002);
    send(7, 0); // past the paper's three entries
    EXPECT_EQ(g_pCurrentQuestion, nullptr);
    send(kLoadTmCloseOnly, 0);
    EXPECT_EQ(Count("select count(*) from tb_op_tm"), 3);
    send(0, 1); // a demonstration's end arriving after the hand-in starts nothing
    EXPECT_EQ(g_pCurrentQuestion, nullptr);
    std::string opid = "test_" + std::to_string(t->m_nTestId) + "_" + CExerPlayDlg::FormatTime(t->m_tStart) + "_";
    EXPECT_EQ(Count("select count(*) from tb_op_tm where f_opid = '" + opid + "1001' and f_result = 1 and f_jifen = 1"), 1);
    EXPECT_EQ(Count("select count(*) from tb_op_tm where f_opid = '" + opid + "1002' and f_result = 0"), 2);
    // The states of the questions visited are stored as they change, in an exam too.
    EXPECT_EQ(Count("select count(*) from tb_st_tm"), 2);
}

// The clock: minutes left and progress every 5 s, no time-out at the deadline itself, and one
// second past it the time-out box and the result page.
TEST_F(ExamPanelTest, ClockCountsDownAndTimesOut)
{
    OpenDatabase();
    CTest* t = StartExam();
    CTest4Dlg* panel = g_pExamPanel;
    EXPECT_EQ(panel->m_nDeadlineMs, t->m_nStartMs + kExamMs);
    EXPECT_EQ(PanelText(CTest4Dlg::IDC_REMAINING), ExamRemainingText(kExamMinutes));
    // The first tick, a minute in, and the last whole minute.
    struct Tick {
        uint32_t advance;
        std::string text;
        int progress;
    } ticks[] = { { 5000, ExamRemainingText(kExamMinutes), 0 }, { 55000, ExamRemainingText(kExamMinutes - 1), 1 },
        { kExamMs - 60000, ExamRemainingText(0), kExamMinutes } };
    for (const Tick& k : ticks) {
        drv.advance(k.advance);
        drv.run();
        EXPECT_EQ(PanelText(CTest4Dlg::IDC_REMAINING), k.text);
        EXPECT_EQ(panel->m_ctlProgress.pos(), k.progress);
    }
    EXPECT_EQ(plat::now_ms(), panel->m_nDeadlineMs);
    EXPECT_TRUE(Boxes().empty());
    AnswerBoxes(plat::IDOK);
    drv.advance(5000);
    drv.run();
    EXPECT_EQ(Boxes(), std::vector<std::string> { "考试结束时间已到，您不能再答题!" });
    EXPECT_EQ(clockRanInBox, 0);
    EXPECT_EQ(g_pExamPanel, nullptr);
    EXPECT_FALSE(main->IsInExamLayout());
    ASSERT_NE(Result(), nullptr);
    EXPECT_TRUE(Visible(Result()));
    EXPECT_FALSE(Visible(main->m_pTestPlayDlg));
    EXPECT_EQ(g_pCurrentQuestion, nullptr);
    EXPECT_EQ(Count("select count(*) from tb_op_test"), 1);
    EXPECT_EQ(Count("select count(*) from tb_op_tm"), 1);
    drv.advance(60000); // the clock is gone with its window
    drv.run();
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Count("select count(*) from tb_op_test"), 1);
}

// A time-out that comes while the hand-in's question is being answered finishes the exam itself;
// the hand-in then stops whatever the answer: one finishing sequence, one result page, one
// tb_op_test row.
TEST_F(ExamPanelTest, TimeOutDuringTheHandInQuestionsFinishesOnce)
{
    OpenDatabase();
    StartExam();
    CTest4Dlg* panel = g_pExamPanel;
    plat::set_message_box_policy([&](const plat::MessageBoxRecord& box) {
        clockRanInBox += panel->IsClockRunning() ? 1 : 0;
        if (box.text == "考试时间未到,您确定要交卷吗") {
            // A tick delivered by the box's own loop, past the deadline.
            drv.advance(kExamMs + 5000);
            panel->OnTimer(CTest4Dlg::IDT_EXAM_CLOCK);
        }
        return plat::IDYES;
    });
    Command(CTest4Dlg::IDC_HANDIN);
    EXPECT_EQ(Boxes(), (std::vector<std::string> { "考试结束时间已到，您不能再答题!", "考试时间未到,您确定要交卷吗" }));
    EXPECT_EQ(clockRanInBox, 1); // the hand-in's question, asked with the clock running
    EXPECT_EQ(g_pExamPanel, nullptr);
    EXPECT_TRUE(Visible(Result()));
    EXPECT_EQ(Count("select count(*) from tb_op_test"), 1);
    EXPECT_EQ(Count("select count(*) from tb_op_tm"), 1);
}

// The clock keeps running while a box of the tool window is open: a box left open past the
// deadline is ended by the time-out (as declined), the time-out's own box follows, and the exam
// finishes once.
TEST_F(ExamPanelTest, TimeOutEndsABoxLeftOpen)
{
    OpenDatabase();
    WritePacks({ 1001, 1002, 1003 });
    StartMain();
    CTest* t = AddPaper({ 1001, 1002, 1003 });
    auto saved = plat::set_message_box_display(plat::MessageBoxDisplay::Window);
    struct Case {
        const char* name;
        int command;
        std::string box;
        int declined;
    } cases[] = {
        { "previous on entry 1", CTest4Dlg::IDC_PREV, "已经到第1题", plat::IDOK },
        { "the hand-in's time question", CTest4Dlg::IDC_HANDIN, "考试时间未到,您确定要交卷吗", plat::IDNO },
        { "candidate information", CTest4Dlg::IDC_CANDIDATE, "考试时显示考生信息", plat::IDOK },
    };
    int exams = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartQuick(t);
        CTest4Dlg* panel = g_pExamPanel;
        plat::clear_message_box_log();
        bool boxUp = false, clockRan = false;
        drv.batch([&] {
            drv.then([&] { plat::post_message(panel->hwnd(), plat::WM_COMMAND, uintptr_t(c.command), 0); });
            drv.then([&] {
                boxUp = !plat::is_window_enabled(panel->hwnd());
                clockRan = panel->IsClockRunning();
            });
            drv.advance(3010000); // the box stays open past the deadline
            drv.then([] {         // the time-out's box: OK
                plat::inject_key(plat::VK_RETURN, true);
                plat::inject_key(plat::VK_RETURN, false);
            });
        });
        EXPECT_TRUE(boxUp);
        EXPECT_TRUE(clockRan);
        EXPECT_EQ(Boxes(), (std::vector<std::string> { c.box, "考试结束时间已到，您不能再答题!" }));
        ASSERT_EQ(plat::message_box_log().size(), 2u);
        EXPECT_EQ(plat::message_box_log()[0].answer, c.declined);
        EXPECT_EQ(g_pExamPanel, nullptr);
        EXPECT_TRUE(panel->IsFinished());
        EXPECT_FALSE(main->IsInExamLayout());
        ASSERT_NE(Result(), nullptr);
        EXPECT_TRUE(Visible(Result()));
        EXPECT_EQ(Count("select count(*) from tb_op_test"), ++exams);
        EXPECT_EQ(Count("select count(*) from tb_op_tm"), exams);
        ASSERT_TRUE(Result()->GetPage().click_id("ButtonExit"));
        drv.run();
    }
    plat::set_message_box_display(saved);
}

// What SIGTERM, SIGINT and SIGHUP send: during an exam the paper is handed in as the time-out
// does (even with a box of the tool window open, which is declined), then the main window closes
// as an orderly close does, its settings written.
TEST_F(ExamPanelTest, StopRequestHandsInAndCloses)
{
    OpenDatabase();
    StartExam();
    main->m_pExerPlayDlg->m_nAutoNext = 1;
    auto saved = plat::set_message_box_display(plat::MessageBoxDisplay::Window);
    drv.batch([&] {
        drv.then([&] { plat::post_message(g_pExamPanel->hwnd(), plat::WM_COMMAND, uintptr_t(CTest4Dlg::IDC_PREV), 0); });
        drv.then([&] { plat::post_message(CStudioDlg::GetRunningWindow(), WM_STOP_RUN); });
    });
    plat::set_message_box_display(saved);
    EXPECT_EQ(Boxes(), std::vector<std::string> { "已经到第1题" });
    EXPECT_EQ(g_pExamPanel, nullptr);
    EXPECT_EQ(Count("select count(*) from tb_op_test"), 1);
    EXPECT_EQ(Count("select count(*) from tb_op_tm"), 1);
    EXPECT_TRUE(main->ended());
    EXPECT_EQ(Cfg("ExerPlay", "AutoNext"), "1");
}

// Hand-in: the time question before the deadline, the unfinished question while an entry is
// unvisited or marked; No keeps the exam running with its clock.
TEST_F(ExamPanelTest, HandInQuestions)
{
    struct Case {
        const char* name;
        uint32_t wait;      // ms after the start
        bool visitAll;
        bool markOne;
        int answer;
        std::vector<std::string> boxes;
        bool finished;
    } cases[] = {
        { "early, unvisited, no", 0, false, false, plat::IDNO, { "考试时间未到,您确定要交卷吗" }, false },
        { "early, all visited, yes", 0, true, false, plat::IDYES, { "考试时间未到,您确定要交卷吗" }, true },
        { "at the deadline, marked", kExamMs, true, true, plat::IDYES, { "您还有题目未完成,您确定要交卷吗" }, true },
        { "after the deadline, all done", kExamMs, true, false, plat::IDYES, {}, true },
        { "one second early", kExamMs - 1000, true, false, plat::IDYES, { "考试时间未到,您确定要交卷吗" }, true },
    };
    WritePacks({ 1001, 1002, 1003 });
    StartMain();
    CTest* t = AddPaper({ 1001, 1002, 1003 });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartQuick(t);
        CTest4Dlg* panel = g_pExamPanel;
        if (c.visitAll) {
            panel->GotoQuestion(2);
            panel->GotoQuestion(3);
        }
        if (c.markOne)
            Command(CTest4Dlg::IDC_MARK);
        // The clock is stopped here so that no tick times the exam out before the hand-in.
        panel->m_nDeadlineMs = plat::now_ms() + kExamMs;
        plat::kill_timer(panel->hwnd(), CTest4Dlg::IDT_EXAM_CLOCK);
        plat::set_timer(panel->hwnd(), CTest4Dlg::IDT_EXAM_CLOCK, 100000000);
        drv.advance(c.wait);
        plat::clear_message_box_log();
        clockRanInBox = 0;
        AnswerBoxes(c.answer);
        Command(CTest4Dlg::IDC_HANDIN);
        plat::set_message_box_policy(nullptr);
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(clockRanInBox, int(c.boxes.size())); // the questions are asked with the clock running
        EXPECT_EQ(g_pExamPanel == nullptr, c.finished);
        if (!c.finished) {
            EXPECT_TRUE(panel->IsClockRunning());
            EXPECT_FALSE(panel->IsFinishing());
            Command(CTest4Dlg::IDC_HANDIN);
            plat::clear_message_box_log();
        }
        ASSERT_EQ(g_pExamPanel, nullptr);
        ASSERT_TRUE(Result()->GetPage().click_id("ButtonExit"));
        drv.run();
    }
}

// Previous, next, redo, mark and the picker, bounded by the paper's real length.
TEST_F(ExamPanelTest, NavigationAndPicker)
{
    CTest* t = StartExam();
    Command(CTest4Dlg::IDC_PREV);
    EXPECT_EQ(LastBox(), "已经到第1题");
    EXPECT_EQ(plat::message_box_log().back().caption, "不能再向上一题");
    Command(CTest4Dlg::IDC_NEXT);
    EXPECT_EQ(LiveNumber(), 1002);
    EXPECT_EQ(plat::get_window_text(g_pExamPanel->hwnd()), "第2题");
    EXPECT_EQ(PanelText(CTest4Dlg::IDC_REQUIREMENT), Record(1002)->m_strNumber + RequirementToText(Record(1002)->m_strTmDesc));
    Command(CTest4Dlg::IDC_MARK);
    EXPECT_EQ(t->m_arrEntries[1]->m_nStatus, 2);
    Command(CTest4Dlg::IDC_NEXT);
    Command(CTest4Dlg::IDC_NEXT);
    EXPECT_EQ(LastBox(), "已经到最后一题");
    EXPECT_EQ(LiveNumber(), 1003);
    uint64_t before = g_pCurrentQuestion->GetSerial();
    Command(CTest4Dlg::IDC_REDO);
    EXPECT_NE(g_pCurrentQuestion->GetSerial(), before);
    EXPECT_EQ(LiveNumber(), 1003);

    // The picker offers the paper's three entries, coloured by visit state.
    Command(CTest4Dlg::IDC_SELECT);
    ASSERT_EQ(g_pExamPanel->m_arrPopups.size(), 1u);
    CHtmlDlg* picker = g_pExamPanel->m_arrPopups.back().get();
    EXPECT_TRUE(Visible(picker));
    EXPECT_EQ(plat::get_window_rect(picker->hwnd()).width(), 300);
    std::string page = PageFile(".SelectTM.htm");
    EXPECT_NE(page.find("background:green\" ID=\"1\">01<"), std::string::npos);
    EXPECT_NE(page.find("background:red\" ID=\"2\">02<"), std::string::npos);
    EXPECT_NE(page.find("background:green\" ID=\"3\">03<"), std::string::npos);
    EXPECT_EQ(page.find("ID=\"4\""), std::string::npos);
    picker->OnBtnSelTM(7); // a number the paper does not have
    EXPECT_EQ(LiveNumber(), 1003);
    EXPECT_FALSE(Visible(picker));

    Command(CTest4Dlg::IDC_SELECT);
    picker = g_pExamPanel->m_arrPopups.back().get();
    html::Element* two = picker->GetPage().document().find_by_id("2");
    ASSERT_NE(two, nullptr);
    picker->GetPage().click(*two);
    drv.run();
    EXPECT_EQ(LiveNumber(), 1002);
    EXPECT_EQ(g_pExamPanel->m_nCurrent, 2);
    EXPECT_EQ(t->m_arrEntries[1]->m_nStatus, 1); // marked, then visited again
    EXPECT_FALSE(Visible(picker));

    // Enter and Esc never close the tool window; keys reach the live question once.
    plat::set_focus(g_pExamPanel->hwnd());
    g_questions = QuestionLog {};
    drv.key(plat::VK_RETURN).key(plat::VK_ESCAPE).key('A');
    EXPECT_TRUE(plat::is_window_visible(g_pExamPanel->hwnd()));
    EXPECT_EQ(g_questions.keys, (std::vector<int> { plat::VK_RETURN, plat::VK_ESCAPE, 'A' }));
    // The window cannot be closed; the input-method menu has nothing to offer here.
    plat::send_message(g_pExamPanel->hwnd(), plat::WM_CLOSE, 0, 0);
    Command(CTest4Dlg::IDC_INPUT_METHOD);
    ASSERT_NE(g_pExamPanel, nullptr);
    EXPECT_TRUE(plat::is_window_visible(g_pExamPanel->hwnd()));
}

// A paper entry whose question the catalogue lacks is refused by the go-to and counted as 0.
TEST_F(ExamPanelTest, EntryWithoutRecord)
{
    OpenDatabase();
    WritePacks({ 1001 });
    StartMain();
    CTest* t = AddPaper({ 1001, 99999 });
    StartQuick(t);
    plat::clear_message_box_log();
    Command(CTest4Dlg::IDC_NEXT);
    EXPECT_EQ(LastBox(), "题目99999不存在，请与技术支持联系！");
    EXPECT_EQ(LiveNumber(), 1001);
    AnswerBoxes(plat::IDYES);
    Command(CTest4Dlg::IDC_HANDIN);
    EXPECT_EQ(LastBox(), "题目99999不存在");
    ASSERT_NE(Result(), nullptr);
    EXPECT_EQ(t->m_nLastScore, 0);
}

// Hints: without answers the tips page in the screen's corner; with them the step hint toggles.
TEST_F(ExamPanelTest, HintVariants)
{
    StartExam(false);
    EXPECT_FALSE(plat::is_window_visible(plat::get_dlg_item(g_pExamPanel->hwnd(), CTest4Dlg::IDC_DEMO)));
    EXPECT_EQ(PanelText(CTest4Dlg::IDC_HINT), "操作提示");
    Command(CTest4Dlg::IDC_HINT);
    ASSERT_EQ(g_pExamPanel->m_arrPopups.size(), 1u);
    CHtmlDlg* tips = g_pExamPanel->m_arrPopups.back().get();
    EXPECT_EQ(plat::get_window_rect(tips->hwnd()), plat::Rect::from_xywh(1280 - 350, 800 - 420, 350, 420));
    // They name the key that moves the keyboard between the exam's windows.
    EXPECT_NE(tips->GetPage().document().body()->text_content().find("按 F6 键"), std::string::npos);
    ASSERT_TRUE(tips->GetPage().click_id("CZTSCancel"));
    drv.run();
    EXPECT_FALSE(Visible(tips));

    Papers().m_bShowHelp = 1;
    Command(CTest4Dlg::IDC_HINT);
    ASSERT_NE(g_pCurrentFrame, nullptr);
    EXPECT_TRUE(g_pCurrentFrame->m_bHintShown);
    ASSERT_NE(g_pCurrentFrame->m_pHelpDlg, nullptr);
    EXPECT_TRUE(plat::is_window_visible(g_pCurrentFrame->m_pHelpDlg->hwnd()));
    Command(CTest4Dlg::IDC_HINT);
    EXPECT_FALSE(g_pCurrentFrame->m_bHintShown);
    EXPECT_FALSE(plat::is_window_visible(g_pCurrentFrame->m_pHelpDlg->hwnd()));
}

// The full demonstration hides the tool window, plays the question to its end through the
// engine's replay, and the player then starts it again and shows the tool window.
TEST_F(ExamPanelTest, FullDemonstration)
{
    OpenDatabase();
    StartExam(true);
    Command(CTest4Dlg::IDC_DEMO);
    EXPECT_FALSE(plat::is_window_visible(g_pExamPanel->hwnd()));
    for (int i = 0; i < 200 && CDemoReplay::Current(); ++i) {
        drv.advance(200);
        drv.run();
    }
    EXPECT_EQ(CDemoReplay::Current(), nullptr);
    drv.advance(1000);
    drv.run();
    ASSERT_NE(g_pExamPanel, nullptr);
    EXPECT_TRUE(plat::is_window_visible(g_pExamPanel->hwnd()));
    EXPECT_EQ(LiveNumber(), 1001);
    EXPECT_EQ(g_pCurrentQuestion->m_nCurFrame, 1);
    EXPECT_EQ(g_pCurrentQuestion->m_bDemo, 0);
    EXPECT_EQ(Record(1001)->m_nExamResult, 0); // the demonstration solves nothing
    EXPECT_GE(Count("select count(*) from tb_op_tm"), 2);
}

// Scoring: 2.5 points a solved question; odd sums show the half point and store without it.
TEST_F(ExamResultTest, ScoreForms)
{
    struct Case {
        int sum;
        const char* shown;
        int stored;
    } cases[] = { { 40, "100", 100 }, { 15, "37.5", 37 }, { 0, "0", 0 }, { 1, "2.5", 2 }, { 2, "5", 5 } };
    for (const Case& c : cases) {
        EXPECT_EQ(CTest5Dlg::ShownScore(c.sum), c.shown) << c.sum;
        EXPECT_EQ(CTest5Dlg::StoredScore(c.sum), c.stored) << c.sum;
    }
}

// The result of an exam with one question solved: page, paper state, tb_op_test, and the way back
// to the paper list (the new result listed); a second exam of the same paper starts afresh.
TEST_F(ExamResultTest, ScoresRecordsAndReturns)
{
    OpenDatabase();
    CTest* t = StartExam();
    Record(1003)->m_strTmDesc = "a<b\"c<BR>d";
    ClickFrame();
    ClickFrame();
    drv.advance(61000);
    AnswerBoxes(plat::IDYES);
    Command(CTest4Dlg::IDC_HANDIN);
    ASSERT_NE(Result(), nullptr);
    EXPECT_EQ(t->m_nLastScore, 2);
    EXPECT_EQ(t->m_nTimeUsed, 61);
    EXPECT_EQ(t->m_tLastChange, t->m_tEnd);
    EXPECT_EQ(t->m_bChanged, 0); // saved
    EXPECT_EQ(Count("select count(*) from tb_st_test where f_id = " + std::to_string(t->m_nTestId) + " and f_score = 2"), 1);
    EXPECT_EQ(Count("select count(*) from tb_op_test where f_kmid = 1000 and f_score = 2 and f_jifen = 1 and f_opid = 'test"
                  + CExerPlayDlg::FormatTime(t->m_tStart) + "'"),
        1);
    std::string page = PageFile(".testresult.htm");
    EXPECT_NE(page.find("本次考试得分为: 2.5 分"), std::string::npos);
    EXPECT_NE(page.find("用时:1分"), std::string::npos);
    EXPECT_NE(page.find("a&lt;b&quot;c<BR>d"), std::string::npos);
    EXPECT_NE(page.find("第03题"), std::string::npos);
    EXPECT_NE(page.find("ButtonReview"), std::string::npos);
    EXPECT_EQ(Result()->GetPage().document().find_by_class("row").size(), 3u);

    ASSERT_TRUE(Result()->GetPage().click_id("ButtonExit"));
    drv.run();
    EXPECT_FALSE(Result()->hwnd());
    EXPECT_TRUE(Visible(main->m_pExamDlg));
    EXPECT_TRUE(Visible(main->m_pLeftHtmlDlg));
    EXPECT_NE(PageFile(".test.htm").find("2分"), std::string::npos);

    // The same paper again: every entry unvisited, no question solved.
    StartQuick(t);
    EXPECT_EQ(Record(1001)->m_nExamResult, 0);
    EXPECT_EQ(t->m_arrEntries[0]->m_nStatus, 1);
    EXPECT_EQ(t->m_arrEntries[1]->m_nStatus, 0);
    EXPECT_EQ(t->m_arrEntries[2]->m_nStatus, 0);
}

// A result list wider than its block (a requirement holding a word longer than its column): the
// tilted wheel scrolls it across, as does the wheel with Shift held (turned towards the learner it
// moves right), and the plain wheel scrolls it down.
TEST_F(ExamResultTest, TheResultListScrollsAcrossWithTheTiltedOrShiftedWheel)
{
    OpenDatabase();
    StartExam();
    Record(1002)->m_strTmDesc = std::string(200, 'x');
    AnswerBoxes(plat::IDYES);
    Command(CTest4Dlg::IDC_HANDIN);
    plat::set_message_box_policy(nullptr);
    ASSERT_NE(Result(), nullptr);
    CDHtmlBrowser& browser = Result()->GetBrowser();
    auto blocks = browser.GetView().scroll_blocks();
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_GT(blocks[0].max_scroll_x, 0);
    plat::Point over = plat::client_to_screen(browser.hwnd(), { blocks[0].box.left + 200, blocks[0].box.top + 40 });
    auto across = [&](std::function<void()> turn) {
        drv.move(over).then(std::move(turn));
        drv.run();
        return browser.GetView().scroll_blocks()[0].scroll_x;
    };
    int one = across([] { plat::inject_mouse_hwheel(120); });
    EXPECT_GT(one, 0);
    EXPECT_EQ(across([] { plat::inject_mouse_hwheel(-120); }), 0);
    drv.key_down(plat::VK_SHIFT);
    EXPECT_EQ(across([] { plat::inject_mouse_wheel(-120); }), one);
    EXPECT_EQ(across([] { plat::inject_mouse_wheel(120); }), 0);
    EXPECT_EQ(across([] { plat::inject_mouse_wheel(-120); }), one);
    drv.key_up(plat::VK_SHIFT);
    EXPECT_EQ(across([] { plat::inject_mouse_wheel(-120); }), one);
}

// The review replays the unfinished questions in the exercise player; its stop returns to the
// paper list.
TEST_F(ExamResultTest, ReviewReplaysUnfinishedQuestions)
{
    StartExam();
    ClickFrame();
    ClickFrame();
    AnswerBoxes(plat::IDYES);
    Command(CTest4Dlg::IDC_HANDIN);
    ASSERT_NE(Result(), nullptr);
    ASSERT_TRUE(Result()->GetPage().click_id("ButtonReview"));
    drv.run();
    EXPECT_FALSE(Result()->hwnd());
    EXPECT_EQ(ExerTest::Numbers(Player().m_arrTM), (std::vector<int> { 1002, 1003 }));
    EXPECT_EQ(Player().m_nReturnPage, 1);
    EXPECT_TRUE(Visible(main->m_pExerPlayDlg));
    EXPECT_EQ(LiveNumber(), 1002);
    ASSERT_TRUE(ClickPlayer("ButtonStop"));
    EXPECT_TRUE(Visible(main->m_pExamDlg));
    EXPECT_FALSE(Visible(main->m_pExerPlayDlg));
}

// A result page that cannot be written: the exam is still scored and recorded, and the learner is
// taken back to the paper list.
TEST_F(ExamResultTest, UnwritablePageStillScoresAndReturns)
{
    OpenDatabase();
    CTest* t = StartExam();
    ClickFrame();
    ClickFrame();
    BlockPrivatePages();
    std::filesystem::create_directories(dir / "pf_blue/.testresult.htm");
    AnswerBoxes(plat::IDYES);
    Command(CTest4Dlg::IDC_HANDIN);
    EXPECT_EQ(LastBox(), "文件创建失败!\n“" + (dir / "pf_blue/.testresult.htm") + "”（同名的文件夹已存在）");
    EXPECT_EQ(t->m_nLastScore, 2);
    EXPECT_EQ(Count("select count(*) from tb_op_test"), 1);
    EXPECT_EQ(Count("select count(*) from tb_st_test"), 1);
    EXPECT_TRUE(Visible(main->m_pExamDlg));
    EXPECT_FALSE(Result() && Visible(Result()));
}

// A screen of 600 lines takes the full-screen layout without the exam flag; the tool window's top
// edge lies at the middle of the screen.
TEST_F(ExamListTest, LowScreenUsesTheFullScreenLayout)
{
    StartQuickOnLowScreen();
    EXPECT_EQ(plat::get_window_rect(main->hwnd()).left, -4);
    plat::Rect r = plat::get_window_rect(g_pExamPanel->hwnd());
    EXPECT_EQ(r.right, 1024);
    EXPECT_EQ(r.top, 300);
    EXPECT_TRUE(main->IsExamRunning());
    AnswerBoxes(plat::IDYES);
    Command(CTest4Dlg::IDC_HANDIN);
    ASSERT_NE(Result(), nullptr);
    EXPECT_FALSE(main->IsExamRunning());
    EXPECT_NE(PageFile(".testresult.htm").find("height:492px"), std::string::npos);
}

// A close asked of the main window while an exam runs is refused whichever pane shows: on a
// 600-line screen the exam has no flag of its own, and the tool window being up is what says the
// exam runs. Once it is handed in, the same close ends the program.
TEST_F(ExamListTest, ACloseDuringAnExamIsRefusedWhicheverPaneShows)
{
    StartQuickOnLowScreen();
    struct Case {
        const char* pane;
        plat::Window* window;
    } cases[] = {
        { "the exam player", main->m_pTestPlayDlg },
        { "the paper list", main->m_pExamDlg },
        { "the exercise list", main->m_pExerDlg },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        ASSERT_NE(c.window, nullptr);
        main->ShowOnlyPane(c.window);
        drv.run();
        plat::clear_message_box_log();
        plat::post_message(main->hwnd(), plat::WM_CLOSE);
        drv.run();
        EXPECT_FALSE(main->ended());
        EXPECT_EQ(Boxes(), std::vector<std::string> { "请先交卷，再退出程序！" });
    }
    AnswerBoxes(plat::IDYES);
    Command(CTest4Dlg::IDC_HANDIN);
    plat::clear_message_box_log();
    plat::post_message(main->hwnd(), plat::WM_CLOSE);
    drv.run();
    EXPECT_TRUE(main->ended());
    EXPECT_TRUE(Boxes().empty());
}

} // namespace exam_test
