/*
 * Forwards registration to CFrameMgr and gives controls one shared way to set their font, run a
 * callback and redraw the parent behind them.
 */
#include "engine/CControlScheme.h"

#include "engine/CFrameMgr.h"
#include "engine/CQuestionCallback.h"
#include "platform/runtime/runtime.h"

namespace ControlScheme {

bool Register(plat::Window* pControl)
{
    return CFrameMgr::RegisterControl(pControl) != nullptr;
}

void Unregister(plat::Window* pControl)
{
    CFrameMgr::UnregisterControl(pControl);
}

void ApplySharedFont(plat::Hwnd hWnd)
{
    if (hWnd)
        plat::set_font(hWnd, g_pSharedFont, true);
}

void Call(Callback pfn)
{
    if (!pfn)
        return;
    // Must stand before the call, as its scope has to span the whole of pfn().
    CQuestionCallback guard;
    pfn();
}

void InvalidateParentArea(plat::Hwnd hWnd)
{
    plat::Hwnd parent = plat::get_parent(hWnd);
    if (!parent)
        return;
    // The window rectangle is in screen coordinates, while invalidation needs the parent's client
    // coordinates. A 100 x 20 control at (10, 10) in the parent invalidates (12, 12) to (108, 28).
    plat::Rect r = plat::get_window_rect(hWnd);
    plat::Point tl = plat::screen_to_client(parent, r.top_left());
    plat::Rect area = plat::Rect::from_xywh(tl.x, tl.y, r.width(), r.height()).inflate(-2, -2);
    plat::invalidate_rect(parent, &area, false);
}

} // namespace ControlScheme
