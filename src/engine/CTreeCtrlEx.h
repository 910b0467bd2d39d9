#pragma once
// A tree control with a selection callback; nothing constructs it.
#include "engine/CControlWnd.h"

class CTreeCtrlEx : public CControlWnd {
public:
    static constexpr uint32_t TVN_SELCHANGED = uint32_t(-402);
    ControlScheme::Callback m_pfnOnSelChanged { nullptr };

protected:
    bool on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) override;
};
