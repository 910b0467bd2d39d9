// A popup menu of 20 items opened from a frame's right-button press, as the question hooks do, and
// an item chosen: by a click on it, and with the keys.
#include "platform/popups/menu.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "support/test_window.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace plat;

namespace {

// The ids are 33000 to 33019. The separator takes position 10, so items 10 to 19 sit one position
// later than their number.
Menu twenty_items()
{
    Menu m;
    for (uint32_t i = 0; i < 20; ++i) {
        if (i == 10)
            m.append(Menu::separator());
        m.append(Menu::item(33000 + i, "菜单项 " + std::to_string(i) + "   B"));
    }
    return m;
}

class Frame : public Window {
public:
    Menu menu { twenty_items() };
    uint32_t result { 0 };
    // TPM_RETURNCMD makes the call return the chosen id instead of posting a command, so the
    // choice lands in result, where the benchmarks check it. The menu opens one pixel below the
    // cursor.
    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        if (msg == WM_RBUTTONDOWN) {
            Point c = get_cursor_pos();
            result = track_popup_menu(menu, TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD, c.x, c.y + 1, hwnd());
            return 0;
        }
        return Window::window_proc(msg, wp, lp);
    }
};

// The driver is declared first, so it exists before the frame and outlives it.
struct Scene {
    Driver drv;
    Frame frame;
    Scene()
    {
        qxvtest::create_test_window(frame, { 0, 0, 800, 600 });
        drv.run();
    }
};

void BM_PopupMenuOpenAndClickItem(benchmark::State& state)
{
    Scene s;
    for (auto _ : state) {
        s.drv.batch([&] {
            s.drv.advance(1000); // no double click with the previous round
            s.drv.right_click({ 200, 150 });
            // This step needs the popup open: it is queued along with the right click because
            // track_popup_menu returns only after a choice.
            s.drv.then([] {
                // Position 15 counts the separator, so it is item 14, id 33014.
                Rect r = open_popup_menus().at(0).items.at(15).rect;
                inject_mouse_move({ r.left + 10, r.top + 5 });
                inject_mouse_button(MouseButton::Left, true);
                inject_mouse_button(MouseButton::Left, false);
            });
        });
        if (s.frame.result != 33014)
            state.SkipWithError("wrong command");
        benchmark::DoNotOptimize(s.frame.result);
    }
}
BENCHMARK(BM_PopupMenuOpenAndClickItem);

void BM_PopupMenuOpenAndChooseByKeys(benchmark::State& state)
{
    Scene s;
    for (auto _ : state) {
        s.drv.batch([&] {
            s.drv.advance(1000);
            s.drv.right_click({ 200, 150 });
            s.drv.then([] {
                // The first press selects item 0 and the separator is skipped: ten presses reach
                // item 9, twelve reach item 11, id 33011.
                for (int i = 0; i < 12; ++i) {
                    inject_key(VK_DOWN, true);
                    inject_key(VK_DOWN, false);
                }
                inject_key(VK_RETURN, true);
                inject_key(VK_RETURN, false);
            });
        });
        if (s.frame.result != 33011)
            state.SkipWithError("wrong command");
        benchmark::DoNotOptimize(s.frame.result);
    }
}
BENCHMARK(BM_PopupMenuOpenAndChooseByKeys);

} // namespace
