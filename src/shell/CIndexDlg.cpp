#include "shell/CIndexDlg.h"

#include "platform/controls/msgbox.h"
#include "shell/PageText.h"
#include "shell/ShellTemplates.h"

CIndexDlg::CIndexDlg([[maybe_unused]] plat::Window* pParent)
    : CDHtmlDialog(IDD_INDEX_DIALOG, 127)
{
    m_bFlatScroll = 0;
    GetEvents()
        .on_click_id("ButtonOK", [this](const html::Click&) { end_dialog(plat::IDOK); })
        .on_click_id("ButtonCancel", [this](const html::Click&) { end_dialog(plat::IDCANCEL); });
}

CIndexDlg::~CIndexDlg() = default;

// Only the page's buttons end the pane; Enter and Esc do not.
void CIndexDlg::on_ok()
{
}

void CIndexDlg::on_cancel()
{
}
