/*
 * Thin wrappers over the runtime's window calls: one registers a class unless its name is taken,
 * the other packs its arguments into the creation parameters of a child window.
 */
#include "platform/controls/control_class.h"

#include "platform/base/winapi.h"
#include "platform/runtime/window.h"

#include <string>

namespace plat {

void register_control_class(std::string_view name, uint32_t class_style, Cursor cursor)
{
    if (!find_class(name))
        register_class({ std::string(name), class_style, cursor, {}, false });
}

Hwnd create_child_control(Window* handler, std::string_view class_name, Hwnd parent, Rect rect, uint32_t style,
    int id, std::string_view text, uint32_t ex_style)
{
    CreateParams p(WindowKind::child());
    p.class_name = std::string(class_name);
    p.handler = handler;
    p.parent = parent;
    p.style = style | WS_CHILD;
    p.ex_style = ex_style;
    p.rect = rect;
    // An owned copy, so the parameters do not point into the caller's buffer.
    p.text = std::string(text);
    p.id = id;
    return create_window(p);
}

} // namespace plat
