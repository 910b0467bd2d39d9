#pragma once
// A drop-down combo box of a question. Its callbacks run after the box has changed: the selection
// is already the new one when the selection callback runs.
#include "engine/CControlScheme.h"
#include "platform/base/geometry.h"
#include "platform/controls/combo.h"

#include <string>

class CComboBox_Ex : public plat::ComboBox {
public:
    CComboBox_Ex();
    ~CComboBox_Ex() override;

    // The rectangle includes the opened list.
    virtual bool Create(uint32_t dwStyle, const plat::Rect& rect, plat::Window* pParentWnd, int nID);
    int AddString(const std::string& strText);
    int SetCurSel(int nSelect);
    int GetCurSel() const;
    int GetCount() const;
    std::string GetLBText(int nIndex) const;

    ControlScheme::Callback m_pfnOnEditChange { nullptr };
    ControlScheme::Callback m_pfnOnSelChange { nullptr };
    ControlScheme::Callback m_pfnOnSelEndOk { nullptr };

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    bool on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) override;

private:
    bool m_bRegistered { false };
};
