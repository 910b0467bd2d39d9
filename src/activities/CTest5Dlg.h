#pragma once
// The result page of a mock exam: scores the paper from its questions' exam results (2.5 points a
// solved question), records the score in the paper, the state store and an operation row, and
// shows ".testresult.htm" with one row per question, the score, the time used and two buttons:
// back to the paper list, or (when a question was not finished) replay the unfinished questions
// in the exercise player.
#include "shell/CDHtmlDialog.h"

#include <string>

class CTest;

class CTest5Dlg : public CDHtmlDialog {
public:
    static constexpr int IDD = 159;

    // The result page of the exam of paper pTest just ended (the catalogue owns the paper).
    CTest5Dlg(plat::Window* pParent, CTest* pTest);
    ~CTest5Dlg() override;

    int OnInitDialog() override;
    int OnReviewWrong(html::Element* pElement);
    int OnButtonExit(html::Element* pElement);

    // The score of sum solved questions as shown ("%d" for an even sum, "%0.1f" for an odd one)
    // and as stored (the half point dropped).
    static std::string ShownScore(int nSum);
    static int StoredScore(int nSum);
    // The page for the paper as scored; sets whether the review button is offered.
    std::string BuildResultPage(int nSum, bool bReview) const;

    int m_nSum { 0 };
    bool m_bReviewWanted { false };

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    // Enter and Esc never close the page (its buttons leave it).
    void on_ok() override { }
    void on_cancel() override { }

private:
    // Scores the paper and records the result (paper record, operation row, state store).
    void ScoreAndRecord();
    // Takes the window off the screen now and destroys it once the current message is done.
    void Leave();

    CTest* const m_pTest;
};
