/*
 * Shared steps for the activity panes and exam windows: registering a pane's dialog template,
 * writing the head of a list page, opening help, putting a player on show and steering the
 * keyboard. The focus functions read the global question, frame and exam panel afresh at each call
 * and do nothing when a window they need is absent, hidden or disabled. SwitchExamWindow goes
 * through FocusQuestionPicture on its way back to the main window. The one state kept between
 * calls is the set of template ids already registered.
 */
#include "activities/ActivityPanes.h"

#include "activities/CTest4Dlg.h"
#include "engine/CFrame.h"
#include "engine/CFrameMgr.h"
#include "platform/base/winapi.h"
#include "platform/controls/dialog.h"
#include "shell/CHtmlDlg.h"
#include "shell/CHtmlPopupDlg.h"
#include "shell/CStudioDlg.h"
#include "shell/PageText.h"

#include <mutex>
#include <set>

void RegisterPaneTemplate(int nIDD)
{
    // The lock is held through the registration as well as the set lookup, so a second caller with
    // the same id returns only once the template is in place.
    static std::mutex lock;
    static std::set<int> done;
    std::lock_guard hold(lock);
    if (!done.insert(nIDD).second)
        return;
    plat::DialogTemplate t(plat::WindowKind::child());
    t.style = plat::WS_CHILD | plat::WS_CLIPCHILDREN | plat::DS_CONTROL;
    plat::register_dialog_template(nIDD, t);
}

void ShowHelpPopup(plat::Window& pane, const char* page)
{
    plat::Point at = plat::client_to_screen(pane.hwnd(), { 0, 0 });
    CHtmlPopupDlg popup(StaticPagePath(page), at.x, at.y, nullptr, 1);
    popup.DoModal(AfxGetMainWnd());
}

std::string ListPageHead(bool bOlderSpelling)
{
    if (bOlderSpelling)
        return "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head></head>\r\n"
               "<style type=\"text/css\">.bgOver{background-color: yellow} .bgOut {background-color: white} .bgSelect "
               "{background-color: blue}</style>\r\n"
               "<style type=\"text/css\" media=\"all\">@import \"css/css_list.css\";</style>\r\n"
               "<body  style=\"overflow:hidden\" >\r\n";
    return "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head></head>\r\n"
           "<style type=\"text/css\">.bgOver{background-color:yellow;}.bgOut{background-color:white;}"
           ".bgSelect{background-color:blue;}</style>\r\n"
           "<style type=\"text/css\" media=\"all\">@import \"css/css_list.css\";</style>\r\n"
           "<body style=\"overflow:hidden\">\r\n";
}

void ShowPlayerPane(CStudioDlg& main, plat::Window& player)
{
    main.ShowPane(CStudioDlg::PaneLeft, false);
    main.ShowOnlyPane(&player);
    plat::invalidate_rect(player.hwnd(), nullptr, true);
}

void GiveKeysToStartBox(CDHtmlDialog* pList)
{
    if (!pList || !pList->hwnd() || !plat::is_window_visible(pList->hwnd()) || !pList->GetBrowser().hwnd())
        return;
    // When the start box does not take the focus, the browser window gets the keys instead.
    if (!pList->GetBrowser().FocusStop("seq"))
        plat::set_focus(pList->GetBrowser().hwnd());
}

bool FocusQuestionPicture(plat::Hwnd top)
{
    CFrameMgr* q = g_pCurrentQuestion;
    CFrame* frame = g_pCurrentFrame;
    plat::Hwnd picture = frame ? frame->hwnd() : plat::kNoWindow;
    // A question waiting for deletion may still be the current one, so it is refused here. The
    // picture must belong to `top` itself and be a tab stop.
    if (!top || !q || q->IsDeletePending() || !picture || plat::get_top_level(picture) != top
        || !plat::is_window_visible(picture) || !plat::is_window_enabled(picture)
        || !(plat::get_style(picture) & plat::WS_TABSTOP))
        return false;
    if (plat::get_focus() != picture)
        plat::set_focus(picture);
    // The focus is read back, so true means that the picture really holds the keys.
    return plat::get_focus() == picture;
}

bool SwitchExamWindow(plat::Hwnd target)
{
    CTest4Dlg* panel = g_pExamPanel;
    CStudioDlg* main = AfxGetMainWnd();
    if (!panel || !main || !panel->hwnd() || !main->hwnd() || panel->IsFinishing() || panel->IsFinished() || !target)
        return false;
    plat::Hwnd tool = panel->hwnd();
    plat::Hwnd top = plat::get_top_level(target);
    if (top == tool) {
        if (!plat::is_window_visible(main->hwnd()) || !plat::is_window_enabled(main->hwnd()))
            return false;
        plat::set_active_window(main->hwnd());
        // The result is ignored: activating the main window already counts as the switch, even
        // when no picture can take the keys.
        FocusQuestionPicture(main->hwnd());
        return true;
    }
    if (top != main->hwnd() || !plat::is_window_visible(tool) || !plat::is_window_enabled(tool))
        return false;
    // The tool window gives the keys back to the control that had them last (its first button
    // the first time).
    plat::set_active_window(tool);
    return true;
}
