#pragma once
// Class registration, window creation and paint-message handling shared by the standard controls
// and the runtime's own popups.
#include "platform/base/geometry.h"
#include "platform/base/handle.h"
#include "platform/base/winapi.h"
#include "platform/runtime/runtime.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace plat {

class Window;

// Registers a control's window class unless it exists already (a class registered first, by a
// test or a program, is kept).
void register_control_class(std::string_view name, uint32_t class_style, Cursor cursor = Cursor::Arrow);

// Creates a child window of class class_name whose messages go to handler (null: the class's own
// handling): rect in the parent's client coordinates, WS_CHILD added to style.
Hwnd create_child_control(Window* handler, std::string_view class_name, Hwnd parent, Rect rect, uint32_t style,
    int id, std::string_view text = {}, uint32_t ex_style = 0);

// The paint messages of a window that draws the whole of its update area itself with draw(dc):
// WM_ERASEBKGND erases nothing (the paint covers it, so nothing flickers) and WM_PAINT draws.
// Answers those two messages; nullopt for every other one.
template <class Draw>
std::optional<intptr_t> paint_whole(Hwnd self, uint32_t msg, Draw&& draw)
{
    if (msg == WM_ERASEBKGND)
        return 1;
    if (msg != WM_PAINT)
        return std::nullopt;
    WindowDC dc = begin_paint(self);
    draw(dc.dc());
    return 0;
}

} // namespace plat
