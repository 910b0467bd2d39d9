#pragma once
// Class registration and window creation shared by the standard controls.
#include "platform/geometry.h"
#include "platform/handle.h"
#include "platform/runtime.h"

#include <cstdint>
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

} // namespace plat
