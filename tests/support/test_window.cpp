/*
 * Fills in the runtime's creation parameters for a test's windows; create_test_window is
 * make_window with a visible popup style and no owner.
 */
#include "support/test_window.h"

namespace qxvtest {

plat::Hwnd make_window(plat::Window* handler, plat::Hwnd parent, plat::Rect r, uint32_t style, const std::string& class_name)
{
    // The kind is the same for popups; the style set below tells them apart.
    plat::CreateParams p(plat::WindowKind::child());
    p.class_name = class_name;
    p.handler = handler;
    p.parent = parent;
    p.style = style;
    p.rect = r;
    return plat::create_window(p);
}

plat::Hwnd create_test_window(plat::Window& window, plat::Rect r)
{
    return make_window(&window, plat::kNoWindow, r, plat::WS_POPUP | plat::WS_VISIBLE);
}

} // namespace qxvtest
