#pragma once
// The base of the callback controls that no question constructs (list box, rich edit, slider, spin
// button, tab, tree, progress bar, IP address): the common scheme (registration, shared font) on a
// plain child window, since nothing needs a real control behind them.
#include "engine/CControlScheme.h"
#include "platform/base/geometry.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/window.h"

class CControlWnd : public plat::Window {
public:
    bool Create(uint32_t dwStyle, const plat::Rect& rect, plat::Window* pParentWnd, int nID);

protected:
    CControlWnd();
    ~CControlWnd() override;
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    // The notification a control sent its parent, reflected back to it.
    static const plat::NotifyHeader* Notify(uint32_t msg, intptr_t lparam);

private:
    bool m_bRegistered { false };
};
