#pragma once
// The general HTML dialog of the study shell. One class serves five roles, decided by its creator:
// the left and right panes of the main window, the exam login window, the exam's question picker
// and the exam's tips window. All of them share one event map, so a link of a handled class or id
// does the same in whichever of these windows its page is shown.
#include "shell/CDHtmlDialog.h"

#include <optional>
#include <string>

class CTest;

class CHtmlDlg : public CDHtmlDialog {
public:
    static constexpr uintptr_t IDT_START_COUNTDOWN = 1000;

    // pParent is not used (callers pass none): the window gets its parent or owner when it is created.
    CHtmlDlg(plat::Window* pParent, int bFlatScroll);
    ~CHtmlDlg() override;

    int OnInitDialog() override;
    void DoDataExchange(html::Exchange& dx) override;

    // Class handlers take the clicked element's id as a number (nothing happens without an id).
    void OnBtnKSJS(int n);
    void OnBtnKSDG(int n);
    void OnBtnVideo(int n);
    void OnBtnExer(int n);
    void OnBtnHelp(int n);
    void OnBtnAna(int n);
    void OnBtnSelTM(int n);
    // Id handlers.
    void OnLogin();
    void OnLoginCancel();
    void OnCZTSCancel();
    void OnBtnSelectTM();
    void MakeRandomTest();
    void OnTimer(uintptr_t nIDEvent);

    // The study reports (".analysis.htm" in the main window's right pane); the fourth does nothing.
    void WriteStudyTimeReport();
    void WriteActivityReport();
    void WriteProgressReport();
    void WriteReport4();

    // Ends the dialog: OK reads the page into the members first, Cancel does not.
    void CloseAsOK();
    void CloseAsCancel();

    CTest* m_pTest { nullptr };
    std::string m_strSeat { "12" };
    std::string m_strSfzid { "123456789012345678" };
    int m_nTimerTicks { 0 };

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    // Enter and Esc never end these windows; their handlers end them explicitly.
    void on_ok() override { }
    void on_cancel() override { }

private:
    void SetupEvents();
    // Navigates the main window's right pane to a page of the page folder.
    static void ShowInRightPane(const std::string& strName);
    // The exam start after the login's countdown.
    void RunExamStart();
};
