#pragma once
// The help window of the list pages: a modal 763 x 562 window at a given screen point, with the
// caption "帮助" and a close box (the window manager's on a desktop, its own elsewhere), showing one
// page. Its page has no handlers.
#include "shell/CDHtmlDialog.h"

#include <string>

class CHtmlPopupDlg : public CDHtmlDialog {
public:
    static constexpr int kWidth = 763;
    static constexpr int kHeight = 562;
    static constexpr int kCaptionHeight = 24;

    // pParent is not used (callers pass none): the window's owner is the one DoModal is given.
    CHtmlPopupDlg(std::string strUrl, int x, int y, plat::Window* pParent, int bFlatScroll);
    ~CHtmlPopupDlg() override;

    int OnInitDialog() override;
    plat::Rect GetBrowserRect() const override;
    plat::Rect CloseBoxRect() const;
    // Whether it draws its caption and close box itself (nothing frames it).
    bool HasOwnCaption() const;

    std::string m_strUrl;
    int m_nX { 0 };
    int m_nY { 0 };

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
};
