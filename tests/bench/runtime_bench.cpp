// The runtime's share of opening a question and of a frame switch.
#include "platform/draw/dc.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "support/test_window.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace plat;

namespace {

class Painted : public Window {
public:
    ColorRef color { 0 };
    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        if (msg == WM_PAINT) {
            WindowDC dc = begin_paint(hwnd());
            dc->fill_rect(get_client_rect(hwnd()), color);
            return 0;
        }
        if (msg == WM_LBUTTONDOWN && on_click)
            on_click();
        return Window::window_proc(msg, wp, lp);
    }
    std::function<void()> on_click;
};

// A frame window of 800x600 with 20 child windows (buttons, panes, controls) composed to the screen.
void BM_ComposeFrameWith20Children(benchmark::State& state)
{
    Driver drv;
    Painted frame;
    frame.color = rgb(200, 200, 200);
    Hwnd f = qxvtest::make_window(&frame, kNoWindow, { 0, 0, 800, 600 }, WS_POPUP | WS_VISIBLE);
    std::vector<std::unique_ptr<Painted>> kids;
    for (int i = 0; i < 20; ++i) {
        kids.push_back(std::make_unique<Painted>());
        kids.back()->color = rgb(uint8_t(i * 10), 100, 50);
        qxvtest::make_window(kids.back().get(), f, Rect::from_xywh(10 + (i % 5) * 150, 40 + (i / 5) * 120, 120, 22 + i * 3), WS_CHILD | WS_VISIBLE);
    }
    drv.run();
    for (auto _ : state) {
        invalidate_rect(f, nullptr, false); // marks the frame's area for composition on paint
        update_window(f);
        benchmark::DoNotOptimize(screen().pixel(5, 5));
    }
}
BENCHMARK(BM_ComposeFrameWith20Children)->Unit(benchmark::kMicrosecond);

// From a click's input event to the composed screen showing another 800x600 frame.
void BM_ClickShowsAnotherFrame(benchmark::State& state)
{
    Driver drv;
    Painted a, b;
    a.color = rgb(255, 0, 0);
    b.color = rgb(0, 0, 255);
    Hwnd ha = qxvtest::make_window(&a, kNoWindow, { 0, 0, 800, 600 }, WS_POPUP | WS_VISIBLE);
    Hwnd hb = qxvtest::make_window(&b, kNoWindow, { 0, 0, 800, 600 }, WS_POPUP);
    a.on_click = [&] { show_window(hb, SW_SHOWNOACTIVATE); show_window(ha, SW_HIDE); };
    b.on_click = [&] { show_window(ha, SW_SHOWNOACTIVATE); show_window(hb, SW_HIDE); };
    drv.run();
    for (auto _ : state) {
        inject_mouse_move({ 400, 300 });
        inject_mouse_button(MouseButton::Left, true);
        inject_mouse_button(MouseButton::Left, false);
        drv.advance(600); // keeps clicks from pairing into double clicks
        benchmark::DoNotOptimize(screen().pixel(400, 300));
    }
}
BENCHMARK(BM_ClickShowsAnotherFrame)->Unit(benchmark::kMicrosecond);

} // namespace
