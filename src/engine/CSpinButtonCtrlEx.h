#pragma once
// A spin button that steps the number in its buddy window; nothing constructs it.
#include "engine/CControlWnd.h"

#include <string>

class CSpinButtonCtrlEx : public CControlWnd {
public:
    static constexpr uint32_t UDN_DELTAPOS = uint32_t(-722);
    struct NMUPDOWN {
        plat::NotifyHeader hdr;
        int iPos { 0 };
        int iDelta { 0 };
    };

    void SetBuddy(plat::Hwnd hBuddy) { m_hBuddy = hBuddy; }
    // The position is about to change by iDelta: the callback, then the buddy's number follows
    // (for a change of +1, -1 or 0 and a buddy that shows text). Always 0: the change is allowed.
    int OnDeltaPos(int iDelta);

    ControlScheme::Callback m_pfnOnDeltaPos { nullptr };
    std::string m_strFormat { "%d" };

protected:
    bool on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) override;

private:
    plat::Hwnd m_hBuddy { plat::kNoWindow };
};
