/*
 * Runs a properties page whose look is a picture: clicks reach window_proc as commands, OnCommand
 * routes them by item number, and the handlers decide whether the live question changes frame. A
 * picture button does its own click work first, and PageButton then lets the same notification
 * through to the page. DoDataExchange links the radio buttons with m_nStartMenuStyle and attaches
 * the picture buttons on its first run, so it needs an existing window. Handlers that close the
 * page do so before they switch frames.
 */
#include "menus/CTS_SMDlg.h"

#include "core/CKM.h"
#include "core/Globals.h"
#include "engine/CFrameMgr.h"
#include "engine/CQuestionCallback.h"
#include "menus/MenuParts.h"
#include "platform/base/control_codes.h"
#include "platform/runtime/runtime.h"

namespace {

// What attaching an existing item to a picture button does: the button records the item's type and
// flags from its style and makes it drawn by its owner.
void AttachPictureButton(CButtonST& button)
{
    plat::Hwnd h = button.hwnd();
    if (!h)
        return;
    // The flags come from the style the item was created with, so they are read before set_style
    // below replaces the type bits.
    uint32_t style = plat::get_style(h);
    button.m_nButtonType = int(style & CButtonST::kTypeBits);
    if (style & plat::BS_CHECKBOX)
        button.m_bCheckBoxMode = 1;
    if ((style & plat::BS_TYPEMASK) == plat::BS_DEFPUSHBUTTON)
        button.m_bDefaultButton = 1;
    plat::set_style(h, (style & ~plat::BS_TYPEMASK) | plat::BS_OWNERDRAW);
    plat::invalidate_rect(h, nullptr, true);
}

// The radio group that starts at item 1001, in order.
constexpr int kRadioGroup[] = { CTS_SMDlg::IDC_RADIO_STARTMENU, CTS_SMDlg::IDC_RADIO_CLASSIC };

} // namespace

bool CTS_SMDlg::PageButton::on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result)
{
    bool handled = CButtonST::on_child_notify(msg, wparam, lparam, result);
    // The click is the button's first and then the page's command.
    if (msg == plat::WM_COMMAND && plat::Hwnd(lparam) == hwnd() && plat::hi_word(wparam) == plat::BN_CLICKED)
        return false;
    // Notifications other than this button's own click keep the base class's answer.
    return handled;
}

CTS_SMDlg::CTS_SMDlg(plat::Window* pParent)
    : CBkDialog(IDD, pParent)
{
    // Binding only pairs item numbers with member objects; the change to owner drawing waits for
    // the first DoDataExchange.
    bind_control(IDC_CANCEL, m_btnCancel);
    bind_control(IDC_OK, m_btnOK);
    bind_control(IDC_HELP_PICTURE, m_btnHelp);
    bind_control(IDC_CLOSE_PICTURE, m_btnClose);
    bind_control(IDC_CUSTOMIZE, m_btnCustomize);
    bind_control(IDC_CUSTOMIZE_CLASSIC, m_btnCustomizeClassic);
    m_nStartMenuStyle = 0;
}

CTS_SMDlg::~CTS_SMDlg()
{
    // The buttons' windows are children of the page's: they go first, while their objects live.
    destroy_window();
}

void CTS_SMDlg::DoDataExchange(bool bSaveAndValidate)
{
    // Leaving before m_bAttached is set keeps the attachment open for a later call, when the
    // window exists.
    if (!hwnd())
        return;
    // A second pass would read the button type from a style already changed to BS_OWNERDRAW, hence
    // the flag.
    if (!m_bAttached) {
        m_bAttached = true;
        for (CButtonST* b : { &m_btnCancel, &m_btnOK, &m_btnHelp, &m_btnClose, &m_btnCustomize, &m_btnCustomizeClassic })
            AttachPictureButton(*b);
    }
    if (bSaveAndValidate) {
        // Stays -1 when neither radio is checked; with item 1002 checked the loop stores 1.
        m_nStartMenuStyle = -1;
        for (int i = 0; i < int(std::size(kRadioGroup)); ++i) {
            plat::Hwnd radio = plat::get_dlg_item(hwnd(), kRadioGroup[i]);
            if (radio && plat::send_message(radio, plat::BM_GETCHECK) == plat::BST_CHECKED) {
                m_nStartMenuStyle = i;
                break;
            }
        }
    } else {
        // Both radios are written, so the one that does not match is cleared; -1 clears both.
        for (int i = 0; i < int(std::size(kRadioGroup)); ++i)
            if (plat::Hwnd radio = plat::get_dlg_item(hwnd(), kRadioGroup[i]))
                plat::send_message(radio, plat::BM_SETCHECK, i == m_nStartMenuStyle ? plat::BST_CHECKED : 0);
    }
}

int CTS_SMDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    // Checks the radio for m_nStartMenuStyle, which is 0 after construction; disabling the classic
    // Customize button next agrees with that choice.
    DoDataExchange(false);
    EnableItem(IDC_CUSTOMIZE_CLASSIC, false);
    m_btnCustomize.SetTipText("允许", 1);
    // Both states get the same picture, so the button does not change its look under the pointer.
    m_btnHelp.SetStateBitmaps(SubjectPicture("TaskAndSM\\btn_help_in.jpg"), 0, SubjectPicture("TaskAndSM\\btn_help_in.jpg"), 0);
    m_btnClose.SetStateBitmaps(SubjectPicture("TaskAndSM\\btn_exit_in.jpg"), 0, SubjectPicture("TaskAndSM\\btn_exit_in.jpg"), 0);
    return 1;
}

void CTS_SMDlg::OnOK()
{
    DoDataExchange(true);
    end_dialog(plat::IDOK);
}

void CTS_SMDlg::OnCancel()
{
    end_dialog(plat::IDCANCEL);
}

void CTS_SMDlg::EnableItem(int nID, bool bEnable)
{
    if (plat::Hwnd item = hwnd() ? plat::get_dlg_item(hwnd(), nID) : plat::kNoWindow)
        plat::enable_window(item, bEnable);
}

intptr_t CTS_SMDlg::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    // lparam is nonzero only when a control sent the command, so other commands go to the base
    // class. A click from items 1001 to 1015 ends here even if OnCommand does nothing with it.
    if (msg == plat::WM_COMMAND && lparam && plat::hi_word(wparam) == plat::BN_CLICKED) {
        int id = int(plat::lo_word(wparam));
        if (id >= IDC_RADIO_STARTMENU && id <= IDC_APPLY) {
            OnCommand(id);
            return 0;
        }
    }
    return CBkDialog::window_proc(msg, wparam, lparam);
}

void CTS_SMDlg::OnCommand(int nID)
{
    // The question (and with it this page) stays alive until the command is done.
    CQuestionCallback guard;
    switch (nID) {
    case IDC_RADIO_STARTMENU:
        OnStartMenu();
        break;
    case IDC_RADIO_CLASSIC:
        OnClassicStartMenu();
        break;
    case IDC_CUSTOMIZE:
        OnCustomize();
        break;
    case IDC_HELP_PICTURE:
        OnHelpPicture();
        break;
    case IDC_OK:
        OnOKButton();
        break;
    case IDC_CANCEL:
        OnCancelButton();
        break;
    default: // the close picture, the classic Customize button and Apply do nothing
        break;
    }
}

void CTS_SMDlg::OnStartMenu()
{
    EnableItem(IDC_CUSTOMIZE, true);
    EnableItem(IDC_CUSTOMIZE_CLASSIC, false);
}

void CTS_SMDlg::OnClassicStartMenu()
{
    EnableItem(IDC_CUSTOMIZE_CLASSIC, true);
    EnableItem(IDC_CUSTOMIZE, false);
}

// Frame switching goes to the live question; without one the page only ends.
namespace {

int CurrentFrame()
{
    // The 0 given without a question matches neither frame 2 nor frame 3, which the handlers ask
    // for.
    return g_pCurrentQuestion ? g_pCurrentQuestion->m_nCurFrame : 0;
}

void NextFrame()
{
    if (CFrameMgr* q = g_pCurrentQuestion)
        q->NextFrame();
}

void PrevFrame()
{
    if (CFrameMgr* q = g_pCurrentQuestion)
        q->PrevFrame();
}

} // namespace

void CTS_SMDlg::OnCustomize()
{
    // Actions 1022 to 1030 accept this click in any frame, 1045 only in frame 3.
    bool expected = (m_nExpectedAction >= 1022 && m_nExpectedAction <= 1030)
        || (m_nExpectedAction == 1045 && CurrentFrame() == 3);
    if (!expected)
        return;
    OnOK();
    NextFrame();
}

void CTS_SMDlg::OnHelpPicture()
{
    // This click belongs to frame 2 of action 1045; OnCustomize takes the same action in frame 3.
    // The page stays open in between.
    if (m_nExpectedAction != 1045 || CurrentFrame() != 2)
        return;
    plat::set_cursor(plat::Cursor::SizeAll);
    NextFrame();
}

void CTS_SMDlg::OnOKButton()
{
    // Clicking a radio does not update m_nStartMenuStyle, so it is read here before the test. With
    // action 1021 and the first radio checked it becomes 0, and the page stays open.
    DoDataExchange(true);
    if (m_nExpectedAction != 1021 || m_nStartMenuStyle != 1)
        return;
    OnOK();
    NextFrame();
}

void CTS_SMDlg::OnCancelButton()
{
    // Cancel does not look at m_nExpectedAction: it closes the page and goes back in every step.
    OnCancel();
    PrevFrame();
}
