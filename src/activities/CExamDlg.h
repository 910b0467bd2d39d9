#pragma once
// The paper list: the mock papers of the current subject with the result of their last exam,
// written as ".test.htm" in the main window's list pane, with the learner's two exam options
// (quick exam without the login page, answers visible during the exam) and the start of the
// chosen paper. It also runs the exam start, which hands the paper to the exam player, switches
// the main window's layout, opens the exam tool window and plays question 1, and it keeps the
// exam's windows (login, tool window, result page) between their uses.
//
// The exam's life, in order. Each class keeps its own part; this is where the parts meet.
//  1. Start. The list's start button (OnStartExam) checks the typed paper. Without the quick-exam
//     box it opens the login page (shell/CHtmlDlg), whose countdown comes back to StartExam through
//     the activities' hook. StartExam hands the paper on by the calls that say so: to the exam
//     player (CTestPlayDlg::SetPaper) and to a new tool window (CTest4Dlg's constructor, which makes
//     it g_pExamPanel); it sets the paper's m_tStart, switches the main window to the exam layout
//     (CStudioDlg::EnterExamLayout), shows the tool window and has the player play entry 1.
//  2. Play. The tool window's commands (previous, next, redo, pick, full demonstration) send
//     WM_TEST_LOADTM (n, 0) to the player, which records the live question's attempt (a tb_op_tm
//     row), ends it and plays entry n; CreateQuestion makes the new one live (the live question,
//     g_pCurrentQuestion, changes only through CFrameMgr::SetLiveQuestion / EndLiveQuestion). A
//     demonstration's end posts WM_TEST_LOADTM (0, kLoadTmDemoEnded): the current entry again.
//  3. Clock. The tool window's timer (IDT_EXAM_CLOCK, every 5 s) shows the minutes left of the
//     exam's kExamMinutes (activities/ExamLength.h, the one place that sets the exam's length);
//     the first tick past the deadline declines any box of the window still open, then shows the
//     time-out box.
//  4. Hand-in, once (CTest4Dlg::Finish), after the hand-in button's questions, after the time-out
//     box, or at a stop signal (WM_STOP_RUN to the main window: CTest4Dlg::EndExamNow, then the main
//     window closes). The clock stops; WM_TEST_LOADTM (kLoadTmCloseOnly, 0) is posted to the player,
//     which records and ends the live question once the result page is open; the main window's
//     layout comes back (CStudioDlg::LeaveExamLayout); OpenResultPage sets the paper's m_tEnd and opens the result page; the tool
//     window destroys itself.
//  5. Result. The result page (CTest5Dlg, given the paper by its constructor) scores the paper as
//     it opens and writes, once, the paper's row (tb_op_test), its state (tb_st_test) and the
//     session's end. Its exit button goes back to this list; its review button hands the unfinished
//     questions to the exercise player (WM_EXER_LOADTM (1, 0)).
// Who reaches whom: the tool window reaches the player through the main window (m_pTestPlayDlg),
// the player reaches the tool window through g_pExamPanel. tests/shell/exam_life_test.cpp runs the
// whole life, with each ending.
#include "shell/CDHtmlDialog.h"

#include <memory>
#include <string>

class CHtmlDlg;
class CTest;
class CTest4Dlg;
class CTest5Dlg;

class CExamDlg : public CDHtmlDialog {
public:
    static constexpr int IDD = 111;

    explicit CExamDlg(plat::Window* pParent);
    ~CExamDlg() override;

    int OnInitDialog() override;
    void DoDataExchange(html::Exchange& dx) override;

    // Writes ".test.htm" for the current subject and shows it.
    void BuildListPage();
    std::string BuildListHtml() const;

    int OnStartExam(html::Element* pElement);
    int OnHelpPage(html::Element* pElement);

    // The exam start with paper P; false (after a message) for a paper without entries.
    bool StartExam(CTest* pTest);
    // The result page of the exam just ended, over the main window's client area.
    CTest5Dlg* OpenResultPage(CTest* pTest);

    int m_bNeedLogin { 0 };
    int m_bShowHelp { 0 };
    int m_nPaper { 1 };

    std::unique_ptr<CHtmlDlg> m_pLoginDlg;
    std::unique_ptr<CTest4Dlg> m_pPanel;
    std::unique_ptr<CTest5Dlg> m_pResultDlg;

protected:
    void on_ok() override { }
    void on_cancel() override { }
};
