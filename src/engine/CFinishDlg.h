#pragma once
// The finish box of a question's last frame: a picture shown when the question is finished.
#include "engine/CBkDialog.h"

class CFinishDlg : public CBkDialog {
public:
    explicit CFinishDlg(plat::Window* pParent = nullptr) : CBkDialog(pParent) { }
    CFinishDlg(int nIDTemplate, plat::Window* pParent) : CBkDialog(nIDTemplate, pParent) { } // not used
    ~CFinishDlg() override = default;
};
