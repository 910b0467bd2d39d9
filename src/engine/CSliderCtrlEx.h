/*
 * Declares a slider that overrides both its own messages and the notifications handed back by its
 * parent, with one callback slot for the end of a drag and one for scrolling.
 */
#pragma once
// A slider with capture-released and scroll callbacks; nothing constructs it.
#include "engine/CControlWnd.h"

class CSliderCtrlEx : public CControlWnd {
public:
    // Notification codes are negative numbers held unsigned: -16 becomes 0xFFFFFFF0.
    static constexpr uint32_t NM_RELEASEDCAPTURE = uint32_t(-16);
    static constexpr uint32_t TRBN_THUMBPOSCHANGING = uint32_t(-1502);
    ControlScheme::Callback m_pfnOnReleasedCapture { nullptr };
    ControlScheme::Callback m_pfnOnScroll { nullptr };

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    bool on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) override;
};
