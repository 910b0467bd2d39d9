#pragma once
// The click ring of a demonstration: a small square child of the frame, centred on the cursor,
// that shows growing red circles before the replay presses a button. The player creates it on the
// first ring message and passes the ring messages on; the end message removes it. It never
// registers with the question and deletes itself when its window goes.
#include "platform/base/geometry.h"
#include "platform/draw/dc.h"
#include "platform/runtime/window.h"

#include <optional>

class CTransCycleWnd : public plat::Window {
public:
    CTransCycleWnd() = default;
    ~CTransCycleWnd() override = default;

    // A visible child over the square centre +- half size, keeping a copy of what shows there.
    bool Create(plat::Window* pParentWnd);

    plat::Point m_ptCenter { 300, 400 }; // in the parent's client coordinates
    int m_nHalfSize { 20 };
    std::optional<plat::DC> m_dcSnapshot;
    plat::Hwnd m_hParentWnd { plat::kNoWindow };

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    void post_nc_destroy() override;
};

// The player's side of the ring messages (WM_DEMO_CIRCLE, WM_DEMO_CIRCLE_END): the ring is held
// by its handle, so a ring that went with its frame (the question was deleted during the ring) is
// simply gone, and the next ring message makes a new one.
class CDemoRing {
public:
    // Creates the ring at the cursor over g_pCurrentFrame when there is none, then draws radius r.
    void OnDemoCircle(uintptr_t wParam, intptr_t lParam);
    void OnDemoCircleEnd();
    plat::Hwnd GetRingWnd() const;

private:
    plat::Hwnd m_hRing { plat::kNoWindow };
};
