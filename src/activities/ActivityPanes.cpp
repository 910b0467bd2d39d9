#include "activities/ActivityPanes.h"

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
