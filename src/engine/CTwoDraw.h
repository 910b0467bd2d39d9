#pragma once
// The drawing overlay: on a frame where the learner draws a line or an ellipse, the question's
// left-button-down hook creates it near the drawing's anchor. While the button is held, every
// mouse move shows the frame picture again and lets the question's paint callback draw the shape;
// on release the question's release callback judges the end point and the overlay removes itself.
//
// The overlay holds the mouse from creation to release, so a release anywhere ends it, lies above
// every sibling, and deletes itself whenever its window goes (with its frame, too). It never
// registers with the question.
#include "platform/base/geometry.h"
#include "platform/draw/dc.h"
#include "platform/runtime/window.h"

#include <optional>

class CTwoDraw : public plat::Window {
public:
    using PaintCallback = int (*)(plat::DC* pDC);
    using Callback = int (*)();
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    CTwoDraw() = default;
    ~CTwoDraw() override = default;

    // A visible child over (0, 0, 800, 600) of the parent that keeps a copy of what shows there.
    bool Create(plat::Window* pParentWnd);

    PaintCallback m_pfnOnPaint { nullptr };
    Callback m_pfnOnRelease { nullptr };
    plat::Point m_ptStart {};
    plat::Point m_ptTarget {}; // nothing sets it: the cross shows near the overlay's corner
    int m_bCrossCursor { 0 };
    std::optional<plat::DC> m_dcSnapshot;
    plat::Hwnd m_hParentWnd { plat::kNoWindow };

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    void post_nc_destroy() override;

private:
    void OnMouseMove();
    void OnLButtonUp();
    bool m_bReleasing { false };
};
