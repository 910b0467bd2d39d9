#pragma once
// A caption that can be transparent: with the background colour -1 the parent's picture shows
// behind its text. The video player uses two; it never registers with a question and keeps its
// own font.
#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/controls/static_ctl.h"
#include "platform/draw/dc.h"

#include <string>

class CStaticTrans : public plat::Static {
public:
    static constexpr plat::ColorRef kTransparent = 0xFFFFFFFF;

    CStaticTrans() = default;
    ~CStaticTrans() override = default;

    bool Create(const std::string& strText, uint32_t dwStyle, const plat::Rect& rect, plat::Window* pParentWnd, int nID);
    void SetTextColor(plat::ColorRef crText);
    void SetBkColor(plat::ColorRef crBack);
    // Repaints the parent's area under the caption, 2 px in from its edges, without erasing.
    void RedrawParentArea();

    plat::ColorRef m_crText { 0 };
    plat::ColorRef m_crBack { kTransparent };
    plat::Brush m_brBack {};

protected:
    bool on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) override;
};
