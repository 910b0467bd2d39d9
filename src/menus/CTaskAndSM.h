#pragma once
// The simulated desktop's taskbar-and-start-menu properties window: three stacked picture windows,
// all hidden, each moved to (0, 0) of its parent: an outer window on the given parent, an inner
// window on the outer one, and the properties page (CTS_SMDlg) on the outer one too. Nothing here
// shows them.
//
// The object belongs to whoever creates it; its windows register with the live question, which
// destroys and deletes them. Without a live question nothing is built, since nothing would own
// the windows.
#include "engine/CObject.h"

class CBkDialog;
class CTS_SMDlg;

namespace plat {
class Window;
}

class CTaskAndSM : public CObject {
public:
    explicit CTaskAndSM(plat::Window* pParentWnd);
    // Frees nothing: the windows belong to the question.
    ~CTaskAndSM() override;

    plat::Window* m_pParentWnd { nullptr };
    CBkDialog* m_pOuterDlg { nullptr };
    CBkDialog* m_pInnerDlg { nullptr };
    CTS_SMDlg* m_pPageDlg { nullptr };
};

// The last holder constructed; nothing reads it. Cleared when that holder is deleted.
extern CTaskAndSM* g_pTaskAndSM;
