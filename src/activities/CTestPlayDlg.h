#pragma once
// The exam player: plays the entries of a mock paper over the static page "testplay.htm", one live
// question at a time, in exam mode (no hints of its own, no finish picture). It is driven only by
// WM_TEST_LOADTM from the exam tool window and from the end of a demonstration, records every
// attempt it closes as an operation row and never writes question states.
#include "activities/CPlayerDlg.h"

#include <cstdint>

class CFrameMgr;
class CTest;
class CTestTM;

class CTestPlayDlg : public CPlayerDlg {
public:
    static constexpr int IDD = 165;

    explicit CTestPlayDlg(plat::Window* pParent);
    ~CTestPlayDlg() override;

    int OnInitDialog() override;

    // Closes the live question (with its operation row) and plays entry n (1-based). A number
    // outside the paper only closes the live question.
    void LoadQuestion(int n);
    intptr_t OnTestLoadTM(uintptr_t wParam, intptr_t lParam);

    // The paper it plays, handed on by the exam start (CExamDlg::StartExam); the catalogue owns it.
    void SetPaper(CTest* pTest) { m_pTest = pTest; }
    CTest* GetPaper() const { return m_pTest; }
    // The number of entries of the paper (0 without one).
    int EntryCount() const;
    // Entry n (1-based) of the paper, or null outside it.
    CTestTM* Entry(int n) const;

    int m_nCurrent { 1 };

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

private:
    void CloseLiveQuestion();

    CTest* m_pTest { nullptr };
};
