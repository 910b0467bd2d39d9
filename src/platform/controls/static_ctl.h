#pragma once
// The static text control. It asks its parent for colours (WM_CTLCOLORSTATIC) at every paint; a
// null brush in the answer leaves its background unpainted, so what lies below shows through.
// Without SS_NOTIFY it is transparent to the mouse, as the window system's statics are; with it, a
// press sends STN_CLICKED.
#include "platform/base/geometry.h"
#include "platform/runtime/window.h"

#include <string_view>

namespace plat {

class Static : public Window {
public:
    Hwnd create(Hwnd parent, Rect rect, uint32_t style, int id, std::string_view text = {}, uint32_t ex_style = 0);

    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

    static constexpr const char* kClassName = "Static";
    static void register_class();
};

} // namespace plat
