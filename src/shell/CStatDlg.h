#pragma once
// The statistics pane: created hidden with the other panes; no page of the program offers it.
#include "shell/CDHtmlDialog.h"

class CStatDlg : public CDHtmlDialog {
public:
    // pParent is not used (callers pass none): the window gets its parent or owner when it is created.
    explicit CStatDlg(plat::Window* pParent);
    ~CStatDlg() override;

    int OnInitDialog() override;
    // Shows "stat.htm" of the page folder.
    void ShowStatPage();

protected:
    void on_ok() override;
    void on_cancel() override;
};
