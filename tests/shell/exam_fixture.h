#pragma once
// The mock exam on the generated program folder: the main window started, a small paper of click
// questions, and helpers to drive the paper list, the tool window and the result page.
#include "exer_fixture.h"

#include "activities/CExamDlg.h"
#include "activities/ExamLength.h"
#include "activities/CTest4Dlg.h"
#include "activities/CTest5Dlg.h"
#include "activities/CTestPlayDlg.h"
#include "activities/RandomPaper.h"
#include "core/CTest.h"
#include "core/CTestTM.h"
#include "platform/base/winapi.h"

namespace shelltest {

// The exam's length on the virtual clock.
inline constexpr uint32_t kExamMs = uint32_t(kExamMinutes) * 60000;

class ExamTest : public ExerTest {
protected:
    void TearDown() override
    {
        plat::set_message_box_policy(nullptr);
        ExerTest::TearDown();
    }

    CExamDlg& Papers() { return *main->m_pExamDlg; }
    CTestPlayDlg& ExamPlayer() { return *main->m_pTestPlayDlg; }
    html::Document& PapersDoc() { return Papers().GetPage().document(); }
    CKM& Subject() { return *main->m_pCurKM; }

    // A paper of these questions appended to the subject (the catalogue frees it); numbers without
    // a record give entries without one.
    CTest* AddPaper(const std::vector<int>& numbers)
    {
        auto* t = new CTest;
        t->m_nKmId = Subject().m_nID;
        t->m_nTestId = Subject().m_arrTests.empty() ? 1 : Subject().m_arrTests.back()->m_nTestId + 1;
        int k = 0;
        for (int n : numbers) {
            auto* e = new CTestTM;
            e->m_nKmId = t->m_nKmId;
            e->m_nTestId = t->m_nTestId;
            e->m_nIndex = ++k;
            e->m_nTmId = n;
            e->m_pTM = Record(n);
            t->m_arrEntries.push_back(e);
        }
        Subject().m_arrTests.push_back(t);
        return t;
    }
    int PaperPosition(const CTest* t)
    {
        auto& list = Subject().m_arrTests;
        return int(std::find(list.begin(), list.end(), t) - list.begin()) + 1;
    }
    // The paper list shown by the toolbar's paper button.
    void OpenPapers()
    {
        ASSERT_TRUE(main->GetPage().click_id("ButtonTest"));
        drv.run();
        ASSERT_TRUE(Visible(main->m_pExamDlg));
    }
    // Enters paper t's place in the open list page and presses its start button.
    void PressStart(const CTest* t)
    {
        PapersDoc().set_value("seq", std::to_string(PaperPosition(t)));
        ASSERT_TRUE(Papers().GetPage().click_id("btnStart"));
        drv.run();
    }
    // Starts paper t from the list page with the quick-exam box ticked.
    void StartQuick(const CTest* t, bool showHelp = true)
    {
        OpenPapers();
        PapersDoc().set_checked("login", true);
        PapersDoc().set_checked("showhelp", showHelp);
        PressStart(t);
        ASSERT_NE(g_pExamPanel, nullptr);
    }
    // Starts paper t from the list page with the quick-exam box clear: the login window it opens,
    // or null.
    CHtmlDlg* StartWithLogin(const CTest* t)
    {
        OpenPapers();
        PapersDoc().set_checked("login", false);
        PressStart(t);
        return Papers().m_pLoginDlg.get();
    }
    // Three click questions on one paper, started; the boxes so far forgotten.
    CTest* StartExam(bool showHelp = true)
    {
        WritePacks({ 1001, 1002, 1003 });
        StartMain();
        CTest* t = AddPaper({ 1001, 1002, 1003 });
        StartQuick(t, showHelp);
        g_questions = QuestionLog {};
        plat::clear_message_box_log();
        return t;
    }
    void Command(int id)
    {
        ASSERT_NE(g_pExamPanel, nullptr);
        plat::post_message(g_pExamPanel->hwnd(), plat::WM_COMMAND, uintptr_t(id), 0);
        drv.run();
    }
    std::string PanelText(int id) const
    {
        return plat::get_window_text(plat::get_dlg_item(g_pExamPanel->hwnd(), id));
    }
    int LiveNumber() const { return g_pCurrentQuestion ? g_pCurrentQuestion->m_nID : 0; }
    CTest5Dlg* Result() { return Papers().m_pResultDlg.get(); }
    // Answers every box with `answer`, noting whether the exam clock was running while it was up.
    void AnswerBoxes(int answer)
    {
        plat::set_message_box_policy([this, answer](const plat::MessageBoxRecord&) {
            if (g_pExamPanel && g_pExamPanel->IsClockRunning())
                ++clockRanInBox;
            return answer;
        });
    }
    int clockRanInBox { 0 };
};

} // namespace shelltest
