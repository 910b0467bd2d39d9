#pragma once
// The paper list: the mock papers of the current subject with the result of their last exam,
// written as ".test.htm" in the main window's list pane, with the learner's two exam options
// (quick exam without the login page, answers visible during the exam) and the start of the
// chosen paper. It also runs the exam start, which hands the paper to the exam player, switches
// the main window's layout, opens the exam tool window and plays question 1, and it keeps the
// exam's windows (login, tool window, result page) between their uses.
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
