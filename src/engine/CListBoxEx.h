#pragma once
// A list box with a selection callback; nothing constructs it.
#include "engine/CControlWnd.h"

class CListBoxEx : public CControlWnd {
public:
    static constexpr uint32_t LBN_SELCHANGE = 1;
    ControlScheme::Callback m_pfnOnSelChange { nullptr };

protected:
    bool on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) override;
};
