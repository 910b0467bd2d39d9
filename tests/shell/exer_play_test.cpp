#include "exer_fixture.h"
#include "engine/CFigure.h"
#include "platform/runtime/runtime.h"

#include "activities/CErrorDlg.h"
#include "activities/CExerDlg.h"

namespace exer_play_test {

using namespace shelltest;

class ExerPlayTest : public ExerTest {
protected:
    // Three click questions of three frames each (frames 1 and 2 with one hint line), played from
    // position `start`, auto-next as given.
    void Start(int start = 1, bool autoNext = false)
    {
        WritePacks({ 1001, 1002, 1003 });
        StartMain();
        Play({ 1001, 1002, 1003 }, start);
        SetAutoNext(autoNext);
        Forget();
    }
    // The player moved to position `at`; what was seen so far is forgotten.
    void LoadAt(int at)
    {
        Player().LoadQuestion(at);
        drv.run();
        Forget();
    }
    // The questions opened and the boxes shown so far.
    static void Forget()
    {
        g_questions = QuestionLog {};
        plat::clear_message_box_log();
    }
    void SetAutoNext(bool on)
    {
        if (PlayerDoc().checked("autonext") != on)
            ClickPlayer("autonext");
        ASSERT_EQ(Player().m_nAutoNext, on ? 1 : 0);
    }
    int CurFrame() const { return g_pCurrentQuestion ? g_pCurrentQuestion->m_nCurFrame : -1; }
    // Two accepted clicks reach the last frame (which may move on to the next question).
    void Finish()
    {
        ClickFrame();
        ClickFrame();
    }
    // Question objects can reuse an address; their serial names them.
    static uint64_t Serial() { return g_pCurrentQuestion ? g_pCurrentQuestion->GetSerial() : 0; }
};

struct NavCase {
    const char* name;
    int start;
    const char* button;
    const char* gotoText; // typed into "tmgoto" before the click
    int expectedPos;
    const char* box;      // the refusal, or empty
};

TEST_F(ExerPlayTest, NavigationAndItsBounds)
{
    const NavCase cases[] = {
        { "previous at the first", 1, "ButtonPrev", nullptr, 1, "已到第一题!" },
        { "previous", 2, "ButtonPrev", nullptr, 1, "" },
        { "next at the last", 3, "ButtonNext", nullptr, 3, "已到最后一题!" },
        { "next", 1, "ButtonNext", nullptr, 2, "" },
        { "go to 3x", 1, "ButtonGoto", "3x", 3, "" },
        { "go to the current one", 2, "ButtonGoto", "2", 2, "" },
        { "go to nothing", 1, "ButtonGoto", "", 1, "您要跳转到的题目超出范围!" },
        { "go to letters", 1, "ButtonGoto", "abc", 1, "您要跳转到的题目超出范围!" },
        { "go past the end", 1, "ButtonGoto", "4", 1, "您要跳转到的题目超出范围!" },
    };
    Start();
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadAt(c.start);
        if (c.gotoText)
            PlayerDoc().set_value("tmgoto", c.gotoText);
        ASSERT_TRUE(ClickPlayer(c.button));
        EXPECT_EQ(Player().m_nCurIndex, c.expectedPos);
        EXPECT_EQ(PlayerDoc().value("tmno"), std::to_string(c.expectedPos));
        EXPECT_EQ(PlayerDoc().value("tmtotal"), "3");
        if (*c.box) {
            ASSERT_EQ(plat::message_box_log().size(), 1u);
            EXPECT_EQ(plat::message_box_log()[0].text, c.box);
            EXPECT_EQ(plat::message_box_log()[0].caption, "重要提示");
            EXPECT_TRUE(g_questions.numbers.empty()); // the question on screen stays as it was
        } else {
            EXPECT_TRUE(Boxes().empty());
            EXPECT_EQ(g_questions.numbers, std::vector<int> { 1000 + c.expectedPos });
            EXPECT_EQ(PlayerDoc().value("tmgoto"), "");
        }
    }
}

TEST_F(ExerPlayTest, RequirementShowsWithItsLineBreaks)
{
    WritePacks({ 1001 });
    StartMain();
    Record(1001)->m_strTmDesc = "第一行<BR>第二行 <b>x</b><br>第三行";
    Play({ 1001 });
    EXPECT_EQ(Player().m_strTmDesc, Record(1001)->m_strNumber + ".第一行\r\n第二行 <b>x</b>\r\n第三行");
    EXPECT_EQ(PlayerDoc().inner_text("tmdesc"), Player().m_strTmDesc);
    EXPECT_TRUE(PlayerDoc().find_by_tag("b").empty());
}

TEST_F(ExerPlayTest, RedoAndStepBack)
{
    Start();
    ClickFrame();
    ASSERT_EQ(CurFrame(), 2);
    ASSERT_TRUE(ClickPlayer("ButtonBack"));
    EXPECT_EQ(CurFrame(), 1);
    EXPECT_TRUE(g_questions.numbers.empty());
    ASSERT_TRUE(ClickPlayer("ButtonBack"));
    EXPECT_EQ(Boxes(), std::vector<std::string> { "当前是第一步，不能后退!" });
    EXPECT_EQ(CurFrame(), 1);

    Finish();
    ASSERT_EQ(CurFrame(), 3);
    EXPECT_EQ(Record(1001)->m_nStatus, 2);
    uint64_t finished = Serial();
    ASSERT_TRUE(ClickPlayer("ButtonRedo"));
    EXPECT_NE(Serial(), finished);
    EXPECT_EQ(g_questions.numbers, std::vector<int> { 1001 });
    EXPECT_EQ(CurFrame(), 1);
    EXPECT_EQ(Record(1001)->m_nStatus, -1);
    EXPECT_EQ(Player().m_nCurIndex, 1);
}

struct LoadCase {
    const char* name;
    bool autoNext;
    int start;
    bool finish;     // the learner reaches the last frame (the engine posts (0, 0))
    uintptr_t wParam; // otherwise this message is posted
    intptr_t lParam;
    int expectedPos;
    bool rebuilt;     // a question was made
    const char* box;
};

TEST_F(ExerPlayTest, LoadMessageAndAutoNext)
{
    const LoadCase cases[] = {
        { "finished, auto-next on", true, 1, true, 0, 0, 2, true, "" },
        { "finished, auto-next off", false, 1, true, 0, 0, 1, false, "" },
        { "last finished, auto-next on", true, 3, true, 0, 0, 3, false, "已到最后一题!" },
        { "(1, 0) loads position 1", false, 2, false, 1, 0, 1, true, "" },
        { "(0, 1) reloads the current one", false, 2, false, 0, 1, 2, true, "" },
        { "(0, 0) with auto-next off", false, 2, false, 0, 0, 2, false, "" },
        { "(9, 0) is no position of the list", false, 2, false, 9, 0, 2, false, "" },
    };
    Start();
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetAutoNext(c.autoNext);
        LoadAt(c.start);
        if (c.finish)
            Finish();
        else
            Post(WM_EXER_LOADTM, c.wParam, c.lParam);
        EXPECT_EQ(Player().m_nCurIndex, c.expectedPos);
        EXPECT_EQ(g_questions.numbers.size(), c.rebuilt ? 1u : 0u);
        if (c.rebuilt) {
            EXPECT_EQ(CurFrame(), 1);
        }
        EXPECT_EQ(LastBox(), c.box);
    }
}

TEST_F(ExerPlayTest, HintToggleBlinksOnTheVirtualClock)
{
    Start();
    CFrame* f = g_pCurrentFrame;
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->m_pHelpDlg, nullptr);
    int phase = f->m_bBlinkOn;

    ASSERT_TRUE(ClickPlayer("ButtonHelp"));
    EXPECT_EQ(f->m_bHintShown, 1);
    ASSERT_NE(f->m_pHelpDlg, nullptr);
    EXPECT_TRUE(plat::is_window_visible(f->m_pHelpDlg->hwnd()));
    EXPECT_TRUE(plat::file_exists(Globals::PageFilePath(".help1.htm")));
    EXPECT_NE(f->m_bBlinkOn, phase); // one step at once
    phase = f->m_bBlinkOn;
    drv.advance(799);
    EXPECT_EQ(f->m_bBlinkOn, phase);
    drv.advance(1);
    EXPECT_NE(f->m_bBlinkOn, phase);
    drv.advance(800);
    EXPECT_EQ(f->m_bBlinkOn, phase);

    ASSERT_TRUE(ClickPlayer("ButtonHelp"));
    EXPECT_EQ(f->m_bHintShown, 0);
    EXPECT_FALSE(plat::is_window_visible(f->m_pHelpDlg->hwnd()));
    EXPECT_EQ(f->m_bBlinkOn, 0);
    drv.advance(2400);
    EXPECT_EQ(f->m_bBlinkOn, 0); // the timer is gone

    // Turned off with the outline drawn or between two blinks, the hint leaves no outline on the
    // picture, now or later.
    f->m_arrFigures.push_back(new CFigure(100, 100, 300, 200, plat::rgb(255, 0, 0))); // the live question owns it
    const plat::Point origin = plat::get_window_rect(f->hwnd()).top_left();
    const plat::Point edge { origin.x + 200, origin.y + 100 };
    drv.run();
    const plat::Pixel picture = plat::screen().pixel(edge.x, edge.y);
    ASSERT_NE(picture, plat::argb(255, 0, 0));
    for (int steps : { 0, 1, 2, 3 }) {
        SCOPED_TRACE(std::to_string(steps) + " blink steps after the first");
        ASSERT_TRUE(ClickPlayer("ButtonHelp"));
        drv.advance(800 * steps);
        drv.run();
        EXPECT_EQ(plat::screen().pixel(edge.x, edge.y) == plat::argb(255, 0, 0), steps % 2 == 0);
        ASSERT_TRUE(ClickPlayer("ButtonHelp"));
        EXPECT_EQ(f->m_bBlinkOn, 0);
        drv.advance(2400);
        drv.run();
        EXPECT_EQ(f->m_bBlinkOn, 0);
        EXPECT_EQ(plat::screen().pixel(edge.x, edge.y), picture) << "the outline stayed";
    }

    // The automatic hint follows the check box into the live question.
    ClickPlayer("autohelp");
    EXPECT_EQ(g_pCurrentQuestion->m_bAutoHelp, Player().m_nAutoHelp);
    EXPECT_EQ(Player().m_nAutoHelp, 1);

    // The last frame carries the finish picture: no hint there.
    Finish();
    ASSERT_EQ(CurFrame(), 3);
    CFrame* last = g_pCurrentFrame;
    ASSERT_TRUE(ClickPlayer("ButtonHelp"));
    EXPECT_EQ(last->m_bHintShown, 0);
    EXPECT_EQ(last->m_pHelpDlg, nullptr);
}

// The demonstration replays the question's steps on the runtime clock, completes it without
// recording it as the learner's work, and the question is then loaded afresh.
TEST_F(ExerPlayTest, DemonstrationCompletesAndReloads)
{
    OpenDatabase();
    Start();
    ASSERT_TRUE(ClickPlayer("ButtonSlide"));
    CFrameMgr* demo = g_pCurrentQuestion;
    ASSERT_NE(demo, nullptr);
    uint64_t demoSerial = Serial();
    EXPECT_EQ(demo->m_bDemo, 1);
    ASSERT_NE(CDemoReplay::Current(), nullptr);
    ASSERT_NE(g_pCurrentFrame->m_pHelpDlg, nullptr);
    EXPECT_TRUE(plat::is_window_visible(g_pCurrentFrame->m_pHelpDlg->hwnd()));
    EXPECT_EQ(g_questions.numbers, std::vector<int> { 1001 });
    EXPECT_EQ(Count("select count(*) from tb_op_tm"), 1);

    // Pressed again while it runs: nothing.
    ASSERT_TRUE(ClickPlayer("ButtonSlide"));
    EXPECT_EQ(Serial(), demoSerial);

    std::vector<int> frames;
    for (int i = 0; i < 60 && CDemoReplay::Current(); ++i) {
        drv.advance(100);
        if (Serial() == demoSerial && (frames.empty() || frames.back() != demo->m_nCurFrame))
            frames.push_back(demo->m_nCurFrame);
    }
    EXPECT_EQ(CDemoReplay::Current(), nullptr);
    EXPECT_EQ(frames, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(g_questions.numbers, (std::vector<int> { 1001, 1001 }));
    ASSERT_NE(g_pCurrentQuestion, nullptr);
    EXPECT_EQ(g_pCurrentQuestion->m_bDemo, 0);
    EXPECT_EQ(CurFrame(), 1);
    EXPECT_EQ(Player().m_nCurIndex, 1);
    // The demonstrated run is recorded with the status the record had then; it did not finish it.
    EXPECT_EQ(Count("select count(*) from tb_op_tm"), 2);
    EXPECT_EQ(Count("select count(*) from tb_op_tm where f_result = 2"), 0);
    EXPECT_EQ(Count("select count(*) from tb_op_tm_detail"), 0);
    EXPECT_TRUE(Boxes().empty());
}

// Moving on during a demonstration ends it at once: nothing of it reaches the question that
// plays next, not even the messages already on their way.
TEST_F(ExerPlayTest, MovingOnEndsTheDemonstration)
{
    Start();
    ASSERT_TRUE(ClickPlayer("ButtonSlide"));
    drv.advance(150);
    ASSERT_NE(CDemoReplay::Current(), nullptr);
    ASSERT_TRUE(ClickPlayer("ButtonRedo"));
    EXPECT_EQ(CDemoReplay::Current(), nullptr);
    ASSERT_NE(g_pCurrentQuestion, nullptr);
    uint64_t fresh = Serial();
    EXPECT_EQ(g_pCurrentQuestion->m_bDemo, 0);
    size_t built = g_questions.numbers.size();

    plat::post_message(Player().hwnd(), WM_DEMO_GOTOFRAME, 2, 0);
    plat::post_message(Player().hwnd(), WM_DEMO_GOTOFRAME, 0, 0);
    plat::post_message(Player().hwnd(), WM_DEMO_SETTEXT, 12345, 0);
    drv.advance(3000);
    EXPECT_EQ(Serial(), fresh);
    EXPECT_EQ(CurFrame(), 1);
    EXPECT_EQ(g_questions.numbers.size(), built);

    // Stopping during a demonstration: no reload arrives afterwards.
    ASSERT_TRUE(ClickPlayer("ButtonSlide"));
    drv.advance(150);
    ASSERT_TRUE(ClickPlayer("ButtonStop"));
    EXPECT_EQ(CDemoReplay::Current(), nullptr);
    built = g_questions.numbers.size();
    drv.advance(3000);
    // An end-of-demonstration reload that was already on its way finds nothing to reload.
    Post(WM_EXER_LOADTM, 0, 1);
    EXPECT_EQ(g_pCurrentQuestion, nullptr);
    EXPECT_EQ(g_questions.numbers.size(), built);
    EXPECT_TRUE(Visible(main->m_pExerDlg));
}

// Every visit of a question is one operation row; moving on also writes the question's state row
// and the session-log line. Values are bound, so any text goes in as it is.
TEST_F(ExerPlayTest, OperationAndStateRowsWhenMovingBetweenQuestions)
{
    OpenDatabase();
    app->m_strSessionId = "qxv'20260101";
    Start();
    int64_t t0 = g_pCurrentQuestion->m_tStart;
    drv.advance(5000);
    ClickFrame();
    ASSERT_TRUE(ClickPlayer("ButtonNext"));

    {
        db::Recordset rs(*g_pConnection, "select * from tb_op_tm");
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.get_text("f_userid").value_or(""), "default");
        EXPECT_EQ(rs.get_text("f_sessionid").value_or(""), "qxv'20260101");
        EXPECT_EQ(rs.get_text("f_opid").value_or(""), "op" + CExerPlayDlg::FormatTime(t0));
        EXPECT_EQ(rs.get_int("f_kmid").value_or(0), Record(1001)->m_nKmId);
        EXPECT_EQ(rs.get_int("f_zjid").value_or(0), 1);
        EXPECT_EQ(rs.get_int("f_zsdid").value_or(0), Record(1001)->m_pZSD->m_nID);
        EXPECT_EQ(rs.get_int("f_id").value_or(0), 1001);
        EXPECT_EQ(rs.get_int("f_jifen").value_or(0), 1);
        EXPECT_EQ(rs.get_int("f_result").value_or(0), -1);
        double days = rs.get_double("f_end").value_or(0) - rs.get_double("f_start").value_or(0);
        EXPECT_NEAR(days * 86400, 5.0, 0.01);
    }
    EXPECT_EQ(Count("select count(*) from tb_st_tm where f_id = 1001 and f_status = -1"), 1);
    std::string line = "insert into tb_op_tm (f_userid,f_sessionid,f_opid,f_kmid,f_zjid,f_zsdid,f_id,f_start,f_end,"
                       "f_jifen,f_result) values('default','qxv''20260101','op"
        + CExerPlayDlg::FormatTime(t0) + "'," + std::to_string(Record(1001)->m_nKmId) + ",1,"
        + std::to_string(Record(1001)->m_pZSD->m_nID) + ",1001,'" + CExerPlayDlg::FormatTime(t0) + "','"
        + CExerPlayDlg::FormatTime(t0 + 5) + "',1,-1)";
    EXPECT_NE(SessionLog().find(line + "\r\n"), std::string::npos) << SessionLog();

    // Back to the first question, finished this time: its state row is updated, not doubled.
    ASSERT_TRUE(ClickPlayer("ButtonPrev"));
    Finish();
    ASSERT_EQ(CurFrame(), 3);
    ASSERT_TRUE(ClickPlayer("ButtonRedo"));
    EXPECT_EQ(Count("select count(*) from tb_op_tm"), 3);
    EXPECT_EQ(Count("select count(*) from tb_op_tm where f_id = 1001 and f_result = 2"), 1);
    EXPECT_EQ(Count("select count(*) from tb_st_tm where f_id = 1001"), 1);
    // The redo started it again: its stored status follows at once.
    EXPECT_EQ(Count("select f_status from tb_st_tm where f_id = 1001"), -1);
    EXPECT_EQ(Count("select count(*) from tb_st_tm where f_id = 1002"), 1);

    // The stop writes the operation row only.
    auto logLines = [&] {
        std::string log = SessionLog();
        size_t n = 0;
        for (size_t at = log.find("insert into tb_op_tm"); at != std::string::npos;
             at = log.find("insert into tb_op_tm", at + 1))
            ++n;
        return n;
    };
    size_t lines = logLines();
    EXPECT_EQ(lines, 3u);
    ASSERT_TRUE(ClickPlayer("ButtonStop"));
    EXPECT_EQ(Count("select count(*) from tb_op_tm"), 4);
    EXPECT_EQ(Count("select f_status from tb_st_tm where f_id = 1001"), -1);
    EXPECT_EQ(logLines(), lines);
    EXPECT_EQ(g_pCurrentQuestion, nullptr);
    EXPECT_TRUE(Visible(main->m_pExerDlg));
    EXPECT_FALSE(Visible(main->m_pExerPlayDlg));

    // A stop with nothing live writes nothing and still returns.
    main->ShowOnlyPane(&Player());
    ASSERT_TRUE(ClickPlayer("ButtonStop"));
    EXPECT_EQ(Count("select count(*) from tb_op_tm"), 4);
    EXPECT_TRUE(Visible(main->m_pExerDlg));
}

TEST_F(ExerPlayTest, WithoutDatabaseTheLogLineIsStillWritten)
{
    Start();
    ASSERT_EQ(g_pConnection, nullptr);
    ASSERT_TRUE(ClickPlayer("ButtonNext"));
    EXPECT_NE(SessionLog().find("insert into tb_op_tm"), std::string::npos);
    EXPECT_EQ(Player().m_nCurIndex, 2);
}

// A question that cannot be made leaves nothing live; the commands that act on the live question
// then do nothing, and the list commands still work.
TEST_F(ExerPlayTest, CommandsAfterAFailedLoad)
{
    WritePacks({ 1001 });
    StartMain();
    ASSERT_EQ(FindQuestionClass(1300), nullptr);
    Play({ 1001, 1300 }, 2);
    EXPECT_EQ(g_pCurrentQuestion, nullptr);
    EXPECT_EQ(Player().m_nCurIndex, 2);
    EXPECT_EQ(PlayerDoc().value("tmno"), "2");
    for (const char* id : { "ButtonBack", "ButtonHelp", "ButtonSlide", "ButtonRedo", "autohelp" })
        ASSERT_TRUE(ClickPlayer(id)) << id;
    Post(WM_EXER_LOADTM, 0, 1);
    Post(WM_DEMO_GOTOFRAME, 2, 0);
    drv.advance(3000);
    EXPECT_EQ(g_pCurrentQuestion, nullptr);
    EXPECT_EQ(CDemoReplay::Current(), nullptr);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_TRUE(ClickPlayer("ButtonPrev"));
    EXPECT_NE(g_pCurrentQuestion, nullptr);
    EXPECT_EQ(Player().m_nCurIndex, 1);
}

// A question whose pack is damaged leaves no empty view behind: after the pack's own box the
// learner reads which question cannot be opened, nothing is recorded for it, and the list is back.
TEST_F(ExerPlayTest, ABrokenPackSaysWhichQuestionAndGoesBackToTheList)
{
    WritePacks({ 1001, 1002 });
    qxvtest::write_bytes(dir / "dat/tmdb/1002.dat", std::string(300, '\x5a'));
    OpenDatabase();
    OpenList();
    Play({ 1001, 1002 });
    ASSERT_NE(g_pCurrentQuestion, nullptr);
    plat::clear_message_box_log();
    ASSERT_TRUE(ClickPlayer("ButtonNext"));
    std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find(Globals::AppFilePath("dat/tmdb/1002.dat")), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[1], "第2题（" + Record(1002)->m_strNumber + "）无法打开，返回题目列表。");
    EXPECT_EQ(g_pCurrentQuestion, nullptr);
    EXPECT_TRUE(Visible(main->m_pExerDlg));
    EXPECT_FALSE(Visible(&Player()));
    EXPECT_EQ(Count("select count(*) from tb_op_tm where f_id=1002"), 0);
}

// The first question of a run that cannot be opened, started from the exercise list or from the
// review list, goes back as a later one does: after the pack's box the learner reads which
// question it was, and the list the run started from is back, never an empty player. Nothing is
// recorded for it, and the list starts the next run.
TEST_F(ExerPlayTest, AFirstQuestionThatCannotBeOpenedGoesBackToItsList)
{
    WritePacks({ 1001, 1002 });
    qxvtest::write_bytes(dir / "dat/tmdb/1001.dat", std::string(300, '\x5a'));
    OpenDatabase();
    StartMain();
    for (CTM* tm : g_questionList)
        tm->m_nStatus = 0;
    Record(1001)->m_nStatus = -1;
    Record(1002)->m_nStatus = -1;
    struct Case {
        const char* name;
        const char* toolbar;
        CDHtmlDialog* (*list)(CStudioDlg&);
    } cases[] = {
        { "exercise list", "ButtonExer", [](CStudioDlg& m) -> CDHtmlDialog* { return m.m_pExerDlg; } },
        { "review list", "ButtonErrors", [](CStudioDlg& m) -> CDHtmlDialog* { return m.m_pErrorDlg; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(main->GetPage().click_id(c.toolbar));
        drv.run();
        CDHtmlDialog* list = c.list(*main);
        ASSERT_TRUE(Visible(list));
        plat::clear_message_box_log();
        list->GetPage().document().set_value("seq", "1");
        ASSERT_TRUE(list->GetPage().click_id("btnStart"));
        drv.run();
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back(), "第1题（" + Record(1001)->m_strNumber + "）无法打开，返回题目列表。");
        EXPECT_EQ(g_pCurrentQuestion, nullptr);
        EXPECT_TRUE(Visible(list));
        EXPECT_FALSE(Visible(&Player())) << "an empty player";
        EXPECT_EQ(g_bExerStarting, 0);
        EXPECT_EQ(Count("select count(*) from tb_op_tm where f_id = 1001"), 0);

        list->GetPage().document().set_value("seq", "2");
        ASSERT_TRUE(list->GetPage().click_id("btnStart"));
        drv.run();
        EXPECT_TRUE(Visible(&Player()));
        EXPECT_NE(g_pCurrentQuestion, nullptr);
        EXPECT_EQ(PlayerDoc().value("tmno"), "2");
        ASSERT_TRUE(ClickPlayer("ButtonStop"));
        EXPECT_TRUE(Visible(list));
    }
}

// Keys reach the live question's key hook once each; Enter and Esc never close the player.
TEST_F(ExerPlayTest, KeysGoToTheQuestion)
{
    Start();
    plat::set_focus(Player().GetBrowser().hwnd());
    drv.key((plat::VK_F1 + 4));
    drv.chord({ plat::VK_CONTROL, 'A' });
    drv.key(plat::VK_RETURN);
    drv.key(plat::VK_ESCAPE);
    EXPECT_EQ(g_questions.keys,
        (std::vector<int> { int((plat::VK_F1 + 4)), int(plat::VK_CONTROL), 'A', int(plat::VK_RETURN), int(plat::VK_ESCAPE) }));
    EXPECT_TRUE(Visible(main->m_pExerPlayDlg));
    EXPECT_NE(g_pCurrentQuestion, nullptr);
}

TEST_F(ExerPlayTest, SettingsComeFromCfgIni)
{
    WritePacks({ 1001, 1002 });
    std::string cfg = Globals::AppFilePath("cfg.ini");
    plat::write_private_profile_string("ExerPlay", "AutoNext", "1", cfg);
    plat::write_private_profile_string("ExerPlay", "AutoHelp", "1x", cfg);
    StartMain();
    EXPECT_EQ(Player().m_nAutoNext, 1);
    EXPECT_EQ(Player().m_nAutoHelp, 1);
    Play({ 1001, 1002 });
    EXPECT_TRUE(PlayerDoc().checked("autonext"));
    EXPECT_TRUE(PlayerDoc().checked("autohelp"));
    ASSERT_NE(g_pCurrentQuestion, nullptr);
    EXPECT_EQ(g_pCurrentQuestion->m_bAutoHelp, 1);
    Finish();
    EXPECT_EQ(Player().m_nCurIndex, 2);
}

} // namespace exer_play_test
