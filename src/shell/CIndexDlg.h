#pragma once
// The index pane: created hidden with the other panes; no page of the program offers it.
#include "shell/CDHtmlDialog.h"

class CIndexDlg : public CDHtmlDialog {
public:
    // pParent is not used (callers pass none): the window gets its parent or owner when it is created.
    explicit CIndexDlg(plat::Window* pParent);
    ~CIndexDlg() override;

protected:
    void on_ok() override;
    void on_cancel() override;
};
