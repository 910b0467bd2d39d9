#include "menus/CTaskAndSM.h"

#include "core/CKM.h"
#include "core/Globals.h"
#include "engine/CBkDialog.h"
#include "engine/CFrameMgr.h"
#include "menus/CTS_SMDlg.h"
#include "menus/MenuParts.h"
#include "platform/controls/dialog_templates.h"
#include "platform/runtime/runtime.h"

CTaskAndSM* g_pTaskAndSM = nullptr;

namespace {

// Creates a constructed window as a child of parent, hidden, with its background, fitted to it and
// moved to (0, 0) of the parent.
void Place(CBkDialog* dlg, int nTemplate, plat::Window* parent, const char* picture)
{
    if (!dlg->Create(nTemplate, parent))
        return;
    plat::show_window(dlg->hwnd(), plat::SW_HIDE);
    dlg->SetBkBitmap(SubjectPicture(picture), 1, 1, 0, 0);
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
    if (!g_pCurrentQuestion || !pParentWnd || !pParentWnd->hwnd())
        return;
    auto* outer = new CBkDialog(pParentWnd);
    m_pOuterDlg = outer;
    Place(outer, plat::IDD_PICTURE_CHILD, pParentWnd, "TaskAndSM\\bk_sm.jpg");
    auto* inner = new CBkDialog(outer);
    m_pInnerDlg = inner;
    Place(inner, plat::IDD_PICTURE_CHILD, outer, "TaskAndSM\\bk_sm.jpg");
    auto* page = new CTS_SMDlg(outer);
    m_pPageDlg = page;
    Place(page, CTS_SMDlg::IDD, outer, "TaskAndSM\\bk_task.jpg");
}

CTaskAndSM::~CTaskAndSM()
{
    if (g_pTaskAndSM == this)
        g_pTaskAndSM = nullptr;
}
