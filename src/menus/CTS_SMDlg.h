#pragma once
// The taskbar-and-start-menu properties page of the simulated desktop: a picture dialog (template
// 137) whose background is a picture of the real page, with the template's buttons and radio
// buttons as real controls. Six of the buttons are picture buttons drawn by their owner.
//
// A click is compared with the action the current question step expects (m_nExpectedAction): the
// expected click moves the live question on one frame, Cancel moves it back one; a wrong choice does
// nothing. Nothing in the page or its owner sets the expected action; whoever shows the page for a
// step sets it with SetExpectedAction.
//
// The six buttons are parts of the page: they stay out of the question's window list (which deletes
// its entries) and go with the page object; their windows go with the page's window.
#include "engine/CBkDialog.h"
#include "engine/CButtonST.h"

class CTS_SMDlg : public CBkDialog {
public:
    static constexpr int IDD = 137;
    // Items of template 137.
    static constexpr int IDC_RADIO_STARTMENU = 1001; // first of the radio group
    static constexpr int IDC_RADIO_CLASSIC = 1002;
    static constexpr int IDC_CUSTOMIZE = 1003;
    static constexpr int IDC_CUSTOMIZE_CLASSIC = 1004;
    static constexpr int IDC_HELP_PICTURE = 1011;
    static constexpr int IDC_CLOSE_PICTURE = 1012;
    static constexpr int IDC_OK = 1013;
    static constexpr int IDC_CANCEL = 1014;
    static constexpr int IDC_APPLY = 1015;

    // A picture button that is a part of the page: it keeps out of the question's window list, and
    // after its own click work (focus, callback) it lets the page see the click as a command.
    class PageButton : public CButtonST {
    public:
        PageButton()
            : CButtonST(0)
        {
        }

    protected:
        bool on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) override;
    };

    // Registers with the live question as every picture dialog does; create it with Create(parent).
    explicit CTS_SMDlg(plat::Window* pParent = nullptr);
    ~CTS_SMDlg() override;

    // Disables the classic Customize button, gives the other its tooltip and the title-bar pictures
    // their pictures. TRUE.
    int OnInitDialog() override;
    // Attaches the six picture buttons to their items (once) and exchanges the radio group with
    // m_nStartMenuStyle: into the field when bSaveAndValidate, into the controls otherwise.
    void DoDataExchange(bool bSaveAndValidate);
    // The dialog class's endings: OK reads the controls first; both hide the page.
    void OnOK();
    void OnCancel();

    void SetExpectedAction(int nAction) { m_nExpectedAction = nAction; }
    void on_ok() override { OnOK(); }
    void on_cancel() override { OnCancel(); }

    PageButton m_btnCancel;
    PageButton m_btnOK;
    PageButton m_btnHelp;
    PageButton m_btnClose;
    PageButton m_btnCustomize;
    PageButton m_btnCustomizeClassic;
    int m_nStartMenuStyle { 0 }; // 0 start menu, 1 classic start menu, -1 neither chosen
    int m_nExpectedAction { 0 };

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

private:
    void OnCommand(int nID);
    void OnStartMenu();
    void OnClassicStartMenu();
    void OnCustomize();
    void OnHelpPicture();
    void OnOKButton();
    void OnCancelButton();
    void EnableItem(int nID, bool bEnable);

    bool m_bAttached { false };
};
