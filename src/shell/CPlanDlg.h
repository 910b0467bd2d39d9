#pragma once
// The plan pane: created hidden with the other panes; no page of the program offers it.
#include "shell/CDHtmlDialog.h"

class CPlanDlg : public CDHtmlDialog {
public:
    // pParent is not used (callers pass none): the window gets its parent or owner when it is created.
    explicit CPlanDlg(plat::Window* pParent);
    ~CPlanDlg() override;

protected:
    void on_ok() override;
    void on_cancel() override;
};
