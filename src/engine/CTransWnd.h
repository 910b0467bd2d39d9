#pragma once
// A tinted copy of a part of the screen that follows the mouse; nothing constructs it. It registers
// with the live question like the picture windows do.
#include "platform/base/geometry.h"
#include "platform/draw/surface.h"
#include "platform/runtime/window.h"

class CTransWnd : public plat::Window {
public:
    using Callback = int (*)();

    explicit CTransWnd(plat::Window* pParentWnd);
    ~CTransWnd() override;

    // A visible child "Trans" over rc of the parent, holding a copy of the screen there (cut to the
    // screen's size).
    bool Create(const plat::Rect& rc);

    Callback m_pfnCallback { nullptr };
    plat::Point m_ptTarget {}; // nothing sets it
    int m_bCrossCursor { 0 };

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

private:
    void Rebuild(plat::Point cursor);

    plat::Hwnd m_hParentWnd { plat::kNoWindow };
    int m_bRegistered { 0 };
    plat::Surface m_capture;
    plat::Surface m_tinted;
};
