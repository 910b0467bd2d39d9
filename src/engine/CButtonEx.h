#pragma once
// A check box or radio button of a question. Its click callback runs after the button has changed
// its own state (an auto radio button has also cleared the others of its group).
#include "engine/CControlScheme.h"
#include "platform/base/geometry.h"
#include "platform/controls/button.h"

#include <string>

class CButtonEx : public plat::Button {
public:
    CButtonEx();
    ~CButtonEx() override;

    bool Create(const std::string& strCaption, uint32_t dwStyle, const plat::Rect& rect, plat::Window* pParentWnd, int nID);
    void SetCheck(int nCheck);
    int GetCheck() const;

    ControlScheme::Callback m_pfnOnClick { nullptr };

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    bool on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) override;

private:
    bool m_bRegistered { false };
};
