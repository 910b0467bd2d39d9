#pragma once
// A window placed relative to a picture window, or at a fixed place in its parent.
#include "engine/CObject.h"
#include "platform/base/handle.h"

class CPopupInfo : public CObject {
public:
    // Registers the record with the live question, which owns it.
    CPopupInfo();
    ~CPopupInfo() override = default;

    int m_nX { 0 };
    int m_nY { 0 };
    // The placed window, by handle: a window that is gone names nothing and is not moved.
    plat::Hwnd m_hWnd { plat::kNoWindow };
};
