/*
 * Connects the main window to the activity panes through the table g_studioActivities, which
 * InstallStudioActivities fills with functions. The pane hook makes a pane by its number and
 * leaves a plain pointer to it in the main window. The list and settings hooks work through those
 * pointers and test them first, since a pane may not have been made yet. The exam hooks go through
 * g_pExamPanel instead, and the random paper hook runs the drawing code on the global question
 * list.
 */
#include "activities/StudioActivities.h"

#include "activities/ActivityPanes.h"
#include "activities/CErrorDlg.h"
#include "activities/CExamDlg.h"
#include "activities/CExerDlg.h"
#include "activities/CExerPlayDlg.h"
#include "activities/CTest4Dlg.h"
#include "activities/CTestPlayDlg.h"
#include "activities/CVideoDlg.h"
#include "activities/CVideoPlayDlg.h"
#include "activities/RandomPaper.h"
#include "core/CKM.h"
#include "core/Globals.h"
#include "engine/CFrameMgr.h"
#include "platform/base/clock.h"
#include "shell/CStudioDlg.h"
#include "shell/StudioActivities.h"

#include <memory>

namespace {

template <class T>
T* Add(CStudioDlg& main, int nPane, const char* pszLog)
{
    // The plain pointer is taken before the move, because AddPane receives the ownership. It is
    // returned even when Create fails; AddPane is told of the failure through bCreated.
    auto pane = std::make_unique<T>(nullptr);
    T* raw = pane.get();
    bool bCreated = raw->Create(main.PaneParent());
    main.AddPane(nPane, std::move(pane), bCreated, pszLog);
    return raw;
}

void CreatePane(CStudioDlg& main, int nPane)
{
    switch (nPane) {
    case CStudioDlg::PaneVideo: main.m_pVideoDlg = Add<CVideoDlg>(main, nPane, "Globals::m_pVideoDlg();!"); break;
    case CStudioDlg::PaneVideoPlay: main.m_pVideoPlayDlg = Add<CVideoPlayDlg>(main, nPane, "Globals::m_pVideoPlayDlg();!"); break;
    case CStudioDlg::PaneExer: main.m_pExerDlg = Add<CExerDlg>(main, nPane, "Globals::m_pExerDlg();!"); break;
    case CStudioDlg::PaneExam: main.m_pExamDlg = Add<CExamDlg>(main, nPane, "Globals::m_pExamDlg();!"); break;
    case CStudioDlg::PaneTestPlay: main.m_pTestPlayDlg = Add<CTestPlayDlg>(main, nPane, "Globals::m_pTestPlayDlg();!"); break;
    case CStudioDlg::PaneExerPlay: main.m_pExerPlayDlg = Add<CExerPlayDlg>(main, nPane, "Globals::m_pExerPlayDlg();!"); break;
    case CStudioDlg::PaneError: main.m_pErrorDlg = Add<CErrorDlg>(main, nPane, "Globals::m_pErrorDlg();!"); break;
    default: break;
    }
}

} // namespace

void InstallStudioActivities()
{
    CStudioActivityHooks& h = g_studioActivities;
    h.m_pfnCreatePane = CreatePane;
    h.m_pfnReadSettings = [](CStudioDlg& main, int& nAutoNext, int& nAutoHelp) {
        nAutoNext = main.m_pExerPlayDlg ? main.m_pExerPlayDlg->m_nAutoNext : 0;
        nAutoHelp = main.m_pExerPlayDlg ? main.m_pExerPlayDlg->m_nAutoHelp : 0;
        // The exam options live in the paper list once it exists.
        if (main.m_pExamDlg) {
            // Without a paper list, the main window's own two values stay as they are, whereas the
            // two exercise settings above fall back to 0.
            main.m_bNeedLogin = main.m_pExamDlg->m_bNeedLogin;
            main.m_bShowHelp = main.m_pExamDlg->m_bShowHelp;
        }
    };
    h.m_pfnOpenExerChapter = [](CStudioDlg& main, int nChapter) {
        CExerDlg* list = main.m_pExerDlg;
        if (!list)
            return;
        // The match text, sequence and filter are reset before the page is built, so those of an
        // earlier visit do not carry over to the new chapter.
        list->m_strMatch.clear();
        list->m_strSeq = "1";
        list->m_nFilter = 0;
        list->UpdateData(false);
        list->BuildListPage(nChapter);
    };
    h.m_pfnOpenVideoChapter = [](CStudioDlg& main, int nChapter) {
        CVideoDlg* list = main.m_pVideoDlg;
        if (!list)
            return;
        list->m_strSeq = "1";
        list->BuildListPage(nChapter);
    };
    h.m_pfnRebuildExerList = [](CStudioDlg& main) {
        if (main.m_pExerDlg)
            main.m_pExerDlg->BuildListPage(main.m_pExerDlg->m_nChapter);
    };
    h.m_pfnRebuildExamList = [](CStudioDlg& main) {
        if (main.m_pExamDlg)
            main.m_pExamDlg->BuildListPage();
    };
    h.m_pfnRebuildErrorList = [](CStudioDlg& main) {
        if (main.m_pErrorDlg)
            main.m_pErrorDlg->BuildListPage();
    };
    h.m_pfnStartExam = [](CStudioDlg& main, CTest* pTest) {
        if (main.m_pExamDlg)
            main.m_pExamDlg->StartExam(pTest);
    };
    h.m_pfnExamRunning = [] {
        CTest4Dlg* panel = g_pExamPanel;
        // A panel counts as running only while it has a window and is not finished; the two hooks
        // below ask for the window alone.
        return panel && panel->hwnd() && !panel->IsFinished();
    };
    h.m_pfnEndExamNow = [] {
        if (CTest4Dlg* panel = g_pExamPanel; panel && panel->hwnd())
            panel->EndExamNow();
    };
    h.m_pfnGotoExamEntry = [](int n) {
        // Entries count from 1; a number outside the paper is ignored.
        if (CTest4Dlg* panel = g_pExamPanel; panel && panel->hwnd() && n >= 1 && n <= panel->EntryCount())
            panel->GotoQuestion(n);
    };
    h.m_pfnFocusQuestion = [](CStudioDlg& main) {
        // A stop of the player's own (its page's buttons, the picture) keeps the keys it had.
        CFrameMgr* q = g_pCurrentQuestion;
        // The owner is looked up afresh on each call, as the current question may be null or have
        // no window. False means the focus was left where it is.
        plat::Window* owner = q ? q->m_pOwner.get() : nullptr;
        plat::Hwnd focus = plat::get_focus();
        if (owner && owner->hwnd() && focus && plat::is_child(owner->hwnd(), focus))
            return false;
        return FocusQuestionPicture(main.hwnd());
    };
    h.m_pfnSwitchExamWindow = [](uint32_t vk, plat::Hwnd target) {
        // A key state below zero means the key is down, so Ctrl, Alt or Shift held with the key
        // stops the test before SwitchExamWindow is called.
        return vk == kExamWindowKey && plat::get_key_state(plat::VK_CONTROL) >= 0 && plat::get_key_state(plat::VK_MENU) >= 0
            && plat::get_key_state(plat::VK_SHIFT) >= 0 && SwitchExamWindow(target);
    };
    h.m_pfnMakeRandomPaper = [](CKM& km) {
        randompaper::Seed(unsigned(plat::unix_time()));
        randompaper::MakePaper(km, g_questionList, randompaper::Next);
        // Seeding again makes the authoring set's numbers independent of how many draws the paper
        // took. The set's write result is dropped, so a failed file does not affect the paper,
        // which the subject already holds.
        randompaper::Seed(unsigned(plat::unix_time()));
        randompaper::WriteAuthoringSet(randompaper::MakeAuthoringSet(km.m_nID, g_questionList, randompaper::Next));
    };
}

void RemoveStudioActivities()
{
    // A default table replaces the hooks, so nothing reaches these functions through it
    // afterwards.
    g_studioActivities = CStudioActivityHooks {};
}
