#pragma once
// The simulated desktop's taskbar-and-start-menu properties window: three stacked picture windows,
// all hidden, each moved to (0, 0) of its parent: an outer window on the given parent, an inner
// window on the outer one, and the properties page (CTS_SMDlg) on the outer one too. Nothing here
// shows them.
//
// The object belongs to whoever creates it; its windows register with the live question, which
// destroys and deletes them. Without a live question nothing is built, since nothing would own
// the windows. The holder can outlive the question: its links then read null.
#include "engine/CObject.h"
#include "platform/runtime/window.h"

class CBkDialog;
class CTS_SMDlg;

class CTaskAndSM : public CObject {
public:
    explicit CTaskAndSM(plat::Window* pParentWnd);
    // Frees nothing: the windows belong to the question.
    ~CTaskAndSM() override;

    plat::WindowRef<plat::Window> m_pParentWnd;
    plat::WindowRef<CBkDialog> m_pOuterDlg;
    plat::WindowRef<CBkDialog> m_pInnerDlg;
    plat::WindowRef<CTS_SMDlg> m_pPageDlg;
};

// The last holder constructed; nothing reads it. Cleared when that holder is deleted.
extern CTaskAndSM* g_pTaskAndSM;
