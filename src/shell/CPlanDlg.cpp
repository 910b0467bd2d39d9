#include "shell/CPlanDlg.h"

#include "platform/controls/msgbox.h"
#include "shell/PageText.h"
#include "shell/ShellTemplates.h"

CPlanDlg::CPlanDlg([[maybe_unused]] plat::Window* pParent)
    : CDHtmlDialog(IDD_PLAN_DIALOG, 125)
{
    m_bFlatScroll = 1;
    GetEvents()
        .on_click_id("ButtonOK", [this](const html::Click&) { end_dialog(plat::IDOK); })
        .on_click_id("ButtonCancel", [this](const html::Click&) { end_dialog(plat::IDCANCEL); });
}

CPlanDlg::~CPlanDlg() = default;

// Only the page's buttons end the pane; Enter and Esc do not.
void CPlanDlg::on_ok()
{
}

void CPlanDlg::on_cancel()
{
}
