#pragma once
// A rich edit box with change, kill-focus and update callbacks; nothing constructs it.
#include "engine/CControlWnd.h"

class CRichEditCtrlEx : public CControlWnd {
public:
    ControlScheme::Callback m_pfnOnChange { nullptr };
    ControlScheme::Callback m_pfnOnKillFocus { nullptr };
    ControlScheme::Callback m_pfnOnUpdate { nullptr };

protected:
    bool on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) override;
};
