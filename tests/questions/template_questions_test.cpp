// Questions 1260 to 1400: each number builds its own class, shows its frames, and no key, click,
// release or double click on any frame records a method or changes the frame.
#include "question_fixture.h"

#include "questions/QuestionBanks.h"
#include "questions/bank3/TemplateQuestions.h"

#include <typeinfo>
#include <vector>

namespace template_questions_test {

using namespace qtest;

class TemplateQuestions : public QuestionFixture {
protected:
    void SetUp() override
    {
        QuestionFixture::SetUp();
        AddScriptedQuestionClasses();
    }
    void TearDown() override
    {
        Close();
        QuestionFixture::TearDown();
    }

    CFrameMgr* Build(int nID)
    {
        Close();
        WriteSmallPack(nID);
        tq = CreateQuestion(&player, 0, 2, 1, nID);
        return tq;
    }
    void Close()
    {
        qxvtest::close_question(tq);
        tq = nullptr;
    }
    // A pack of three frames with one hint line each and small pictures: 141 packs are opened, and
    // what is tested does not depend on the pictures.
    void WriteSmallPack(int nID)
    {
        qxvtest::FramePack pack;
        pack.frames = 3;
        pack.lines = { 1, 1, 1 };
        pack.picture = [](int) { return qxvtest::cached_solid_jpeg(8, 6, plat::rgb(40, 60, 90)); };
        ASSERT_TRUE(qxvtest::write_frame_pack(dir / ("dat/tmdb/" + std::to_string(nID) + ".dat"), pack));
    }
    CFrame* Wnd(int n) const { return tq->m_arrFrames[size_t(n - 1)]->m_pFrame; }
    static bool HasAnyHook(const CFrame* w)
    {
        return w->m_pfnLButtonDblClkHook || w->m_pfnRButtonDownHook || w->m_pfnRButtonUpHook || w->m_pfnLButtonDownHook
            || w->m_pfnLButtonUpHook || w->m_pfnMouseMoveHook;
    }
    static bool HasDefaultHooks(const CFrame* w)
    {
        return w->m_pfnLButtonDblClkHook && w->m_pfnRButtonDownHook && w->m_pfnRButtonUpHook && w->m_pfnLButtonDownHook
            && w->m_pfnLButtonUpHook && !w->m_pfnMouseMoveHook;
    }

    // What a learner might try on the frame on screen: a click, a right click and a double click in
    // the middle, and a few keys; `everywhere` adds the corners and more keys.
    void TryEverything(bool everywhere)
    {
        const int n = tq->m_nCurFrame;
        plat::set_focus(Wnd(n)->hwnd());
        std::vector<plat::Point> points { { 400, 300 } };
        if (everywhere)
            points.insert(points.end(), { { 0, 0 }, { 799, 599 } });
        for (plat::Point p : points) {
            plat::Point s = plat::client_to_screen(Wnd(n)->hwnd(), p);
            drv.click(s);
            drv.advance(2 * plat::double_click_time());
            drv.right_click(s);
            drv.double_click(s);
            drv.advance(2 * plat::double_click_time());
        }
        drv.chord({ plat::VK_CONTROL, plat::VK_SHIFT, 'G' });
        drv.key(plat::VK_RETURN);
        if (everywhere) {
            drv.chord({ plat::VK_MENU, 'F' });
            drv.key(plat::VK_ESCAPE);
            drv.key(plat::VK_DELETE);
        }
    }

    CFrameMgr* tq { nullptr };
};

TEST_F(TemplateQuestions, EveryNumberHasItsOwnClassAndNoTable)
{
    ASSERT_EQ(TemplateQuestionClasses().size(), 141u);
    for (int n = kFirstTemplateQuestion; n <= kLastTemplateQuestion; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(FindQuestionClass(n), nullptr);
        // The walks, the driver and the content generator read tables; a template has none.
        EXPECT_EQ(FindQuestionScript(n), nullptr);
        std::unique_ptr<CFrameMgr> made(FindQuestionClass(n)());
        CFrameMgr::SetLiveQuestion(nullptr);
        const CFrameMgr& object = *made;
        EXPECT_NE(std::string(typeid(object).name()).find("CTM" + std::to_string(n)), std::string::npos)
            << typeid(object).name();
        EXPECT_EQ(dynamic_cast<CScriptedQuestion*>(made.get()), nullptr);
    }
    EXPECT_EQ(FindQuestionClass(kLastTemplateQuestion + 1), nullptr);
}

TEST_F(TemplateQuestions, EveryQuestionShowsItsFramesAndAcceptsNothing)
{
    for (int n = kFirstTemplateQuestion; n <= kLastTemplateQuestion; ++n) {
        SCOPED_TRACE(n);
        player.posted.clear();
        ASSERT_NE(Build(n), nullptr);
        ASSERT_EQ(tq->m_arrFrames.size(), 3u);
        tq->SetOwner(&player);
        tq->StartQuestion();
        drv.run();
        ASSERT_EQ(tq->m_nCurFrame, 1);
        EXPECT_NE(tq->m_pfnKeyHook, nullptr);
        EXPECT_TRUE(HasDefaultHooks(Wnd(1)));
        // Every class shares the same hooks: the first, a middle and the last number are tried in
        // full and on every frame, the others on frame 1.
        const bool full = n == kFirstTemplateQuestion || n == 1330 || n == kLastTemplateQuestion;
        TryEverything(full);
        EXPECT_EQ(tq->m_nCurFrame, 1);
        EXPECT_TRUE(Records().empty());
        EXPECT_TRUE(Boxes().empty());
        // Nothing told the player that the question was finished.
        EXPECT_EQ(player.Count(WM_EXER_LOADTM), 0u);
        // The later frames, shown by the engine, are set up the same way and accept nothing either.
        for (int k : { 2, 3 }) {
            tq->GoToFrame(k);
            drv.run();
            ASSERT_EQ(tq->m_nCurFrame, k);
            EXPECT_TRUE(HasDefaultHooks(Wnd(k)));
            if (!full)
                continue;
            TryEverything(true);
            EXPECT_EQ(tq->m_nCurFrame, k);
        }
        EXPECT_TRUE(Records().empty());
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST_F(TemplateQuestions, SetUpOutsideTheFramesInstallsNothing)
{
    ASSERT_NE(Build(1333), nullptr);
    // The engine's SetupFrame(0) has run while building.
    EXPECT_EQ(tq->m_pfnKeyHook, nullptr);
    for (int bad : { 0, -1, 4, 1000 })
        tq->SetupFrame(bad);
    EXPECT_EQ(tq->m_pfnKeyHook, nullptr);
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(HasAnyHook(Wnd(k))) << k;
    tq->SetupFrame(2);
    EXPECT_NE(tq->m_pfnKeyHook, nullptr);
    EXPECT_FALSE(HasAnyHook(Wnd(1)));
    EXPECT_TRUE(HasDefaultHooks(Wnd(2)));
    EXPECT_FALSE(HasAnyHook(Wnd(3)));
}

} // namespace template_questions_test
