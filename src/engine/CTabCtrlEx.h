#pragma once
// A tab control with a selection callback; nothing constructs it.
#include "engine/CControlWnd.h"

class CTabCtrlEx : public CControlWnd {
public:
    static constexpr uint32_t TCN_SELCHANGE = uint32_t(-551);
    ControlScheme::Callback m_pfnOnSelChange { nullptr };

protected:
    bool on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) override;
};
