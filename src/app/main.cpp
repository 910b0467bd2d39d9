// Varnok: a desktop training program for the raster image editor module of the computer-skills exam.
//
// For now the program opens its main window on the virtual screen and closes on Esc or when the
// window is closed. It runs in a real window when a display is available, headless otherwise.
#include "platform/runtime.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class MainWindow : public plat::Window {
public:
    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        switch (msg) {
        case plat::WM_KEYDOWN:
            if (wp == plat::VK_ESCAPE)
                destroy_window();
            return 0;
        case plat::WM_DESTROY:
            plat::post_quit_message(0);
            return 0;
        default:
            return plat::Window::window_proc(msg, wp, lp);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    plat::RuntimeOptions options;
    options.headless = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            ++i; // the program folder; read by the application core
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: varnok [--root DIR] [--headless]");
            return 0;
        }
    }
    plat::init_runtime(options);

    MainWindow main_window;
    plat::CreateParams p;
    p.class_name = "Dialog";
    p.handler = &main_window;
    p.style = plat::WS_POPUP | plat::WS_VISIBLE;
    plat::Size screen = plat::screen_size();
    p.rect = plat::Rect::from_xywh((screen.cx - 1017) / 2, (screen.cy - 688) / 2, 1017, 688);
    p.text = "Varnok";
    if (!plat::create_window(p)) {
        std::fputs("varnok: cannot create the main window\n", stderr);
        return 1;
    }
    plat::run_loop(nullptr);
    plat::shutdown_runtime();
    return 0;
}
