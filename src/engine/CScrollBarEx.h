#pragma once
// A scroll bar of a question. Every request of the bar first moves the thumb, then calls the
// callback of the bar's direction, end-of-scroll included, so the callback always finds the new
// position set. From position p, with U the highest position (the range maximum, less the page
// size when there is one) and 0 the lowest:
//   line up / left p - 1 (at least 0)        line down / right p + 1 (at most U)
//   page up / left p - 6 (at least 0)        page down / right p + 6 (at most U)
//   thumb position and track: the request's 16-bit position
//   top 0, bottom U, any other request: p.
#include "engine/CControlScheme.h"
#include "platform/base/geometry.h"
#include "platform/controls/scrollbar.h"

class CScrollBarEx : public plat::ScrollBar {
public:
    CScrollBarEx();
    ~CScrollBarEx() override;

    bool Create(uint32_t dwStyle, const plat::Rect& rect, plat::Window* pParentWnd, int nID);
    void SetScrollRange(int nMinPos, int nMaxPos, int bRedraw = 1);
    int SetScrollPos(int nPos, int bRedraw = 1);
    int GetScrollPos() const;

    // The position a request moves the thumb to.
    int NewPosition(uint32_t nSBCode, int nThumbPos) const;

    ControlScheme::Callback m_pfnOnHScroll { nullptr };
    ControlScheme::Callback m_pfnOnVScroll { nullptr };

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    bool on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) override;

private:
    bool m_bRegistered { false };
};
