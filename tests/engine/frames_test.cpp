// Frame switching and the question's status, the finish box, the message to the player, the
// demonstration mode, set-up on first visit, and the automatic hint with its blinking.
#include "engine/CButtonST.h"
#include "engine/CFinishDlg.h"
#include "engine/CHelpDlg.h"
#include "engine/CHelpLine.h"
#include "engine_fixture.h"

namespace frames_test {

using namespace enginetest;

void MarkAllUsed(CFrameMgr* q, int uptoFrame)
{
    for (int f = 1; f <= uptoFrame; ++f)
        for (int m = 1; m <= q->GetHintLineCount(f); ++m)
            q->SetMethodUsed(f, m, true);
}
bool FinishShown(CFrameMgr* q)
{
    CFrame* last = q->m_arrFrames.back()->m_pFrame;
    return plat::is_window_visible(last->m_pFinishDlg->hwnd());
}

TEST_F(EngineTest, StatusAtFrameOneAndAtTheLastFrame)
{
    struct Case {
        const char* what;
        int frames;
        std::vector<int> lines;
        int usedUpTo; // frames whose lines are all marked used
        int exam, demo;
        int status, practice, exam_result;
        bool finish, posted;
    };
    const Case cases[] = {
        { "practice, a method unused", 3, { 1, 2, 1 }, 1, 0, 0, 1, 1, 0, true, true },
        { "practice, every earlier method used", 3, { 1, 2, 1 }, 2, 0, 0, 2, 1, 0, true, true },
        { "last frame's own lines do not count", 2, { 1, 3 }, 1, 0, 0, 2, 1, 0, true, true },
        { "exam", 3, { 1, 1, 0 }, 2, 1, 0, 2, 0, 1, false, true },
        { "demonstration", 3, { 1, 1, 0 }, 2, 0, 1, -1, 0, 0, true, false },
        { "demonstration in an exam", 2, { 1, 0 }, 0, 1, 1, -1, 0, 0, true, false },
        { "one frame: frame 1 is the last", 1, { 2 }, 0, 0, 0, 2, 1, 0, true, true },
    };
    for (const auto& c : cases) {
        WriteFrames(c.frames, c.lines);
        CTM* tm = AddRecord();
        tm->m_nStatus = 0;
        ASSERT_TRUE(OpenQuestion());
        q->m_bExam = c.exam;
        q->m_bDemo = c.demo;
        player.posted.clear();
        q->StartQuestion();
        if (c.frames > 1) {
            EXPECT_EQ(tm->m_nStatus, -1) << c.what;
            EXPECT_EQ(tm->m_bChanged, 1) << c.what;
        }
        MarkAllUsed(q, c.usedUpTo);
        tm->m_bChanged = 0;
        for (int n = 2; n <= c.frames; ++n)
            q->NextFrame();
        drv.run();
        EXPECT_EQ(q->m_nCurFrame, c.frames) << c.what;
        EXPECT_EQ(tm->m_nStatus, c.status) << c.what;
        EXPECT_EQ(tm->m_nPracticeCount, c.practice) << c.what;
        EXPECT_EQ(tm->m_nExamResult, c.exam_result) << c.what;
        EXPECT_EQ(FinishShown(q), c.finish) << c.what;
        EXPECT_EQ(player.Count(WM_EXER_LOADTM), c.posted ? 1u : 0u) << c.what;
        if (c.posted) {
            EXPECT_EQ(player.posted.back().wp, 0u);
        }
        EXPECT_EQ(q->m_bDemo, 0) << c.what << ": the last frame ends the demonstration";
        CloseQuestion();
        for (CTM* t : g_questionList)
            delete t;
        g_questionList.clear();
    }
}

TEST_F(EngineTest, ReopeningAndGoingBackSetStartedAgain)
{
    WriteFrames(2, { 1, 0 });
    CTM* tm = AddRecord();
    ASSERT_TRUE(OpenQuestion());
    q->StartQuestion();
    q->NextFrame();
    EXPECT_EQ(tm->m_nStatus, 1);
    q->GoToFrame(1);
    EXPECT_EQ(tm->m_nStatus, -1);
    q->GoToFrame(2);
    EXPECT_EQ(tm->m_nPracticeCount, 2);
    ASSERT_TRUE(OpenQuestion());
    q->StartQuestion();
    EXPECT_EQ(tm->m_nStatus, -1);
}

TEST_F(EngineTest, SwitchingRulesAndSetUpOnFirstVisit)
{
    WriteFrames(3);
    ASSERT_TRUE(OpenQuestion());
    q->StartQuestion();
    EXPECT_EQ(g_question_log.setups, (std::vector<int> { 0, 1 }));
    // The current frame again: nothing at all.
    q->GoToFrame(1);
    EXPECT_EQ(g_question_log.setups, (std::vector<int> { 0, 1 }));
    q->PrevFrame();
    EXPECT_EQ(q->m_nCurFrame, 1);
    q->NextFrame();
    EXPECT_EQ(g_pCurrentFrame, Frame(2));
    EXPECT_FALSE(plat::is_window_visible(Frame(1)->hwnd()));
    EXPECT_TRUE(plat::is_window_visible(Frame(2)->hwnd()));
    q->PrevFrame();
    q->NextFrame();
    EXPECT_EQ(g_question_log.setups, (std::vector<int> { 0, 1, 2 })) << "each frame is set up once";
    // A frame past the last is ignored: the frame on screen stays.
    q->GoToFrame(99);
    EXPECT_EQ(q->m_nCurFrame, 2);
    EXPECT_EQ(g_pCurrentFrame, Frame(2));
    EXPECT_TRUE(plat::is_window_visible(Frame(2)->hwnd()));
    CFrameMgr::AdvanceCurrentQuestion();
    EXPECT_EQ(q->m_nCurFrame, 3);
    q->NextFrame();
    EXPECT_EQ(q->m_nCurFrame, 3);
    // Frame 0 leaves the frame and shows none; the next frame after that is frame 1.
    q->GoToFrame(0);
    EXPECT_FALSE(plat::is_window_visible(Frame(3)->hwnd()));
    EXPECT_EQ(q->m_nCurFrame, 0);
    q->NextFrame();
    EXPECT_EQ(q->m_nCurFrame, 1);
    // Without a record nothing is written, but the finish box and the message still come.
    EXPECT_EQ(q->m_pTM, nullptr);
    q->GoToFrame(3);
    drv.run();
    EXPECT_TRUE(FinishShown(q));
    EXPECT_EQ(player.Count(WM_EXER_LOADTM), 2u);
}

TEST_F(EngineTest, SetUpRepositionsPopupsAndTheMainWindowMoveFollows)
{
    WriteFrames(2);
    static plat::Window* s_pane;
    g_question_log.on_setup = [](CFrameMgr*, int n, CFrame* f) {
        if (n != 1)
            return;
        auto* pane = new CBkDialog(f);
        pane->Create(129, f);
        plat::show_window(pane->hwnd(), plat::SW_SHOW);
        f->AddPopupAbsolute(pane, 30, 40);
        s_pane = pane;
    };
    ASSERT_TRUE(OpenQuestion());
    q->RepositionCurrentFrame(0, 0); // no frame yet: nothing
    q->StartQuestion();
    EXPECT_EQ(plat::get_window_rect(s_pane->hwnd()).top_left(), (plat::Point { 30, 42 }));
    plat::set_window_pos(s_pane->hwnd(), plat::HWND_TOP, 0, 0, 0, 0, plat::SWP_NOSIZE);
    q->RepositionCurrentFrame(5, 5);
    EXPECT_EQ(plat::get_window_rect(s_pane->hwnd()).top_left(), (plat::Point { 30, 42 }));
}

TEST_F(EngineTest, AutomaticHintOpensBlinksAndCloses)
{
    WriteFrames(3, { 2, 0, 1 }, "focus_1=<(255,0,0),4,10,20,110,60>\r\n");
    static CButtonST* s_button;
    g_question_log.on_setup = [](CFrameMgr*, int n, CFrame* f) {
        if (n != 1)
            return;
        s_button = new CButtonST();
        s_button->Create("", plat::WS_CHILD | plat::WS_VISIBLE, { 300, 300, 340, 320 }, f, 7);
        f->m_arrBlinkWnds.push_back(s_button);
    };
    ASSERT_TRUE(OpenQuestion());
    q->m_bAutoHelp = 1;
    q->StartQuestion();
    CHelpDlg* help = Frame(1)->m_pHelpDlg;
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(plat::is_window_visible(help->hwnd()));
    EXPECT_EQ(help->m_wndBrowser.GetLocationURL(), plat::join_path({ g_strAppDir, "pf_blue", ".help1.htm" }));
    // One blink step at once, then one every 800 ms.
    EXPECT_EQ(Frame(1)->m_bBlinkOn, 1);
    EXPECT_EQ(s_button->m_bHighlight, 1);
    std::vector<int> phases;
    for (int i = 0; i < 4; ++i) {
        drv.advance(800);
        phases.push_back(Frame(1)->m_bBlinkOn);
        EXPECT_EQ(s_button->m_bHighlight, Frame(1)->m_bBlinkOn);
    }
    EXPECT_EQ(phases, (std::vector<int> { 0, 1, 0, 1 }));
    // The outline shows over the picture while the phase is on.
    drv.run();
    EXPECT_EQ(plat::screen().pixel(10, 22 + 20), plat::argb(255, 0, 0));
    // Leaving: no more blinking, hint hidden, highlight off; frame 2 has no lines and no hint.
    q->NextFrame();
    drv.advance(2000);
    EXPECT_EQ(Frame(1)->m_bBlinkOn, 0);
    EXPECT_EQ(s_button->m_bHighlight, 0);
    EXPECT_FALSE(plat::is_window_visible(help->hwnd()));
    EXPECT_EQ(Frame(2)->m_pHelpDlg, nullptr);
    // The last frame never gets the automatic hint.
    q->NextFrame();
    EXPECT_EQ(Frame(3)->m_pHelpDlg, nullptr);
    // Back on frame 1: the same hint window again, re-navigated.
    q->GoToFrame(1);
    EXPECT_EQ(Frame(1)->m_pHelpDlg, help);
    EXPECT_EQ(help->m_wndBrowser.GetNavigateCount(), 3); // written once, shown twice
    EXPECT_TRUE(plat::is_window_visible(help->hwnd()));
}

TEST_F(EngineTest, AQuestionThatOutlivesItsPlayerReachesItsLastFrameSafely)
{
    // As a question whose deletion waits for its code to return can: the player object goes first.
    WriteFrames(2);
    auto other = std::make_unique<TestPlayer>();
    ASSERT_TRUE(qxvtest::create_test_window(*other));
    CloseQuestion();
    q = CreateQuestion(other.get(), 0, 2, 1, kQuestion);
    ASSERT_TRUE(q);
    q->StartQuestion();
    EXPECT_EQ(q->m_pOwner, other.get());
    other.reset();
    EXPECT_EQ(q->m_pOwner, nullptr);
    // The last frame would tell the player to load the next question: there is none to tell.
    q->GoToFrame(2);
    drv.run();
    EXPECT_EQ(q->m_nCurFrame, 2);
    EXPECT_EQ(player.Count(WM_EXER_LOADTM), 0u);
}

} // namespace frames_test
