#pragma once
// An edit box of a question. Its change callback runs after every change of its text, the text
// already changed; Enter as a character goes to its Enter callback when one is set (inside a
// frame window the Enter key never becomes a character). Colours: black text on white.
#include "engine/CControlScheme.h"
#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/controls/edit.h"
#include "platform/draw/dc.h"

#include <string>

class CEditEx : public plat::Edit {
public:
    CEditEx();
    ~CEditEx() override;

    bool Create(uint32_t dwStyle, const plat::Rect& rect, plat::Window* pParentWnd, int nID);
    void SetWindowText(const std::string& strText);
    std::string GetWindowText() const;

    ControlScheme::Callback m_pfnOnChange { nullptr };
    ControlScheme::Callback m_pfnOnEnter { nullptr };
    plat::ColorRef m_crText { 0 };
    plat::ColorRef m_crBack { plat::rgb(255, 255, 255) };
    plat::Brush m_brBack {};

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    bool on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) override;

private:
    bool m_bRegistered { false };
};
