#pragma once
// The exam tool window: a small window on top at the right edge of the screen that accompanies one
// mock exam. It shows the current question's requirement, the minutes left and a progress bar of
// the exam's minutes (kExamMinutes, activities/ExamLength.h), and offers the exam's commands (previous, next, redo, mark, pick a question,
// hand in, candidate information, hints, input method, full demonstration). It drives the exam
// player with WM_TEST_LOADTM, keeps the exam clock, and at the hand-in or the time-out closes the
// exam and opens the result page.
//
// The clock keeps running while one of this window's message boxes is open: a time-out answers
// such a box as declined and then tells the learner. Once the exam is finishing (a time-out, a
// confirmed hand-in, the program told to stop) nothing else can start a finishing sequence, and the
// sequence runs once: one result page, one tb_op_test row.
#include "activities/ExamLength.h"
#include "platform/base/winapi.h"
#include "platform/controls/dialog.h"
#include "platform/controls/progress.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFrameMgr;
class CHtmlDlg;
class CTest;
class CTestTM;
class CTestPlayDlg;
class CTest4Dlg;

// The live exam tool window; null when no exam runs.
extern CTest4Dlg* g_pExamPanel;

class CTest4Dlg : public plat::Dialog {
public:
    static constexpr int IDD = 158;
    static constexpr uintptr_t IDT_EXAM_CLOCK = 32790;
    static constexpr uint32_t kClockPeriod = 5000;
    static constexpr int64_t kExamSeconds = int64_t(kExamMinutes) * 60;

    enum : int {
        IDC_PREV = 1101, IDC_NEXT = 1102, IDC_REDO = 1103, IDC_MARK = 1095, IDC_SELECT = 1105,
        IDC_REQUIREMENT = 1111, IDC_HANDIN = 1106, IDC_CANDIDATE = 1107, IDC_HINT = 1108, IDC_DEMO = 1160,
        IDC_REMAINING = 1110, IDC_PROGRESS = 1094, IDC_INPUT_METHOD = 1109
    };

    // The window of the exam of paper pTest (the catalogue owns it), made by the exam start.
    CTest4Dlg(plat::Window* pParent, CTest* pTest);
    ~CTest4Dlg() override;

    // Creation from template 158 as a popup the main window owns (runs OnInitDialog).
    bool Create(plat::Window* pParent);

    int OnInitDialog();
    void OnPrevQuestion();
    void OnNextQuestion();
    void OnRedoQuestion();
    void OnMarkQuestion();
    void OnSelectQuestion();
    void OnHandIn();
    void OnCandidateInfo();
    void OnAnswerHint();
    void OnInputMethod();
    void OnFullDemo();
    void OnTimer(uintptr_t nIDEvent);
    // Hands the paper in at once, as the time-out does but without its box: the program was told
    // to stop. Open boxes of this window are answered as declined.
    void EndExamNow();
    // Makes entry n current and has the exam player play it; numbers outside the paper do nothing.
    void GotoQuestion(int n);

    // The picker page for the paper's entries as they stand.
    std::string BuildPickerPage() const;
    // Pushes the two texts into their controls.
    void UpdateData();

    int EntryCount() const;
    CTestTM* Entry(int n) const;
    bool IsFinishing() const { return m_bFinishing; }
    bool IsFinished() const { return m_bFinished; }
    bool IsClockRunning() const { return m_bClockRunning; }

    plat::ProgressBar m_ctlProgress;
    std::string m_strRemaining { ExamRemainingText(kExamMinutes) };
    std::string m_strRequirement;
    int m_nCurrent { 1 };
    // The end of the exam's time on the monotonic clock (plat::now_ms): the wall clock set back or
    // forward during the exam neither lengthens nor shortens it.
    uint64_t m_nDeadlineMs { 0 };
    // The picker and tips windows opened by this window (they go with it).
    std::vector<std::unique_ptr<CHtmlDlg>> m_arrPopups;

protected:
    bool on_init_dialog() override { return OnInitDialog() != 0; }
    void on_ok() override { }
    void on_cancel() override { }
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    bool pre_translate_message(plat::Message& msg) override;

private:
    // The time-out box is shown from this message once the box a time-out ended has gone.
    static constexpr uint32_t WM_EXAM_TIMEOUT = plat::WM_APP + 0x107;

    // A message box of this window (the clock runs on while it is open).
    int Box(const std::string& text, const char* caption, unsigned type);
    void StartClock();
    void StopClock();
    void OnClockTick();
    void OnTimeOut();
    // Records and closes the live question, opens the result page and destroys this window; once.
    void Finish();
    CTestPlayDlg* Player() const;
    bool ShowHelpFlag() const;

    CTest* const m_pTest;
    bool m_bFinishing { false };
    bool m_bFinished { false };
    bool m_bClockRunning { false };
};
