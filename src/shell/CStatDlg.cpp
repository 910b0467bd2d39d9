#include "shell/CStatDlg.h"

#include "platform/controls/msgbox.h"
#include "shell/PageText.h"
#include "shell/ShellTemplates.h"

CStatDlg::CStatDlg([[maybe_unused]] plat::Window* pParent)
    : CDHtmlDialog(IDD_STAT_DIALOG, 121)
{
    m_bFlatScroll = 1;
    GetEvents()
        .on_click_id("ButtonOK", [this](const html::Click&) { end_dialog(plat::IDOK); })
        .on_click_id("ButtonCancel", [this](const html::Click&) { end_dialog(plat::IDCANCEL); });
}

CStatDlg::~CStatDlg() = default;

// Only the page's buttons end the pane; Enter and Esc do not.
void CStatDlg::on_ok()
{
}

void CStatDlg::on_cancel()
{
}

int CStatDlg::OnInitDialog()
{
    // Its page starts empty rather than on its resource.
    Navigate("about:blank");
    return 1;
}

void CStatDlg::ShowStatPage()
{
    Navigate(StaticPagePath("stat.htm"));
}
