#include "menus/CTaskAndSM.h"

#include "core/CKM.h"
#include "core/Globals.h"
#include "engine/CBkDialog.h"
#include "engine/CFrameMgr.h"
#include "menus/CTS_SMDlg.h"
#include "platform/dialog_templates.h"
#include "platform/runtime.h"

CTaskAndSM* g_pTaskAndSM = nullptr;

namespace {

plat::ImageRef Picture(const char* name)
{
    CKM* subject = g_pCurrentSubject;
    return subject ? subject->GetImage(name) : nullptr;
}

// Creates a constructed window as a child of parent, hidden, with its background, fitted to it and
// moved to (0, 0) of the parent.
void Place(CBkDialog* dlg, int nTemplate, plat::Window* parent, const char* picture)
{
    if (!dlg->Create(nTemplate, parent))
        return;
    plat::show_window(dlg->hwnd(), plat::SW_HIDE);
    dlg->SetBkBitmap(Picture(picture), 1, 1, 0, 0);
    dlg->FitToBkBitmap();
    plat::set_window_pos(dlg->hwnd(), plat::HWND_TOP, 0, 0, 0, 0,
        plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
}

} // namespace

CTaskAndSM::CTaskAndSM(plat::Window* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    g_pTaskAndSM = this;
    // Windows built without a question would belong to nobody.
    if (!g_pCurrentQuestion || !m_pParentWnd || !m_pParentWnd->hwnd())
        return;
    m_pOuterDlg = new CBkDialog(m_pParentWnd);
    Place(m_pOuterDlg, plat::IDD_PICTURE_CHILD, m_pParentWnd, "TaskAndSM\\bk_sm.jpg");
    m_pInnerDlg = new CBkDialog(m_pOuterDlg);
    Place(m_pInnerDlg, plat::IDD_PICTURE_CHILD, m_pOuterDlg, "TaskAndSM\\bk_sm.jpg");
    m_pPageDlg = new CTS_SMDlg(m_pOuterDlg);
    Place(m_pPageDlg, CTS_SMDlg::IDD, m_pOuterDlg, "TaskAndSM\\bk_task.jpg");
}

CTaskAndSM::~CTaskAndSM()
{
    if (g_pTaskAndSM == this)
        g_pTaskAndSM = nullptr;
}
