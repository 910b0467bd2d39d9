#pragma once
// The exercise player: plays the questions of its list one at a time over the static page
// "exerplay.htm" (requirement, position, navigation buttons). It owns the live question: it creates
// it, records every attempt when it closes it (an operation row, and when moving on the question's
// state row), deletes it, runs hints and demonstrations, and returns to the list it came from.
#include "activities/CPlayerDlg.h"

#include <cstdint>
#include <string>
#include <vector>

class CFrameMgr;
class CTM;

class CExerPlayDlg : public CPlayerDlg {
public:
    explicit CExerPlayDlg(plat::Window* pParent);
    ~CExerPlayDlg() override;

    void DoDataExchange(html::Exchange& dx) override;

    // The play list.
    void AddQuestion(CTM* pTM);
    void ClearQuestions();
    // Closes the live question (with its rows) and starts entry n (1-based). Positions outside
    // the list change nothing. False when the question could not be opened: its box has said so
    // and the list the run started from is back (m_nReturnPage), so a run's first question that
    // fails leaves no empty player.
    bool LoadQuestion(int n);
    void AutoNextQuestion();
    intptr_t OnExerLoadTM(uintptr_t wParam, intptr_t lParam);

    // Page commands.
    int OnButtonPrev(html::Element* pElement);
    int OnButtonNext(html::Element* pElement);
    int OnButtonRedo(html::Element* pElement);
    int OnButtonBack(html::Element* pElement);
    int OnButtonStop(html::Element* pElement);
    int OnButtonHelp(html::Element* pElement);
    int OnButtonGoto(html::Element* pElement);
    int OnButtonSlide(html::Element* pElement);
    int OnAutoNext(html::Element* pElement);
    int OnAutoHelp(html::Element* pElement);

    std::string m_strTmNo;
    std::string m_strTmTotal;
    std::string m_strTmGoto;
    int m_nAutoNext { 0 };
    int m_nAutoHelp { 0 };
    std::string m_strTmDesc;
    int m_nReturnPage { 1 };
    int m_nCurIndex { 0 };
    CTM* m_pCurTM { nullptr };
    std::vector<CTM*> m_arrTM;

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

private:
    // Writes the operation row of the live question (and, when moving on, its state row and the
    // session-log line), then deletes it. Nothing without a live question.
    void CloseLiveQuestion(bool bMovingOn);
    void LoadPlayerPage();

    bool m_bPageLoaded { false };
};
