#pragma once
// A desktop of a test's own: a live backend that shows nothing and writes down every call the
// runtime makes of it, so a headless test sees which native windows the runtime asks for (kind,
// owner, always-on-top, title), in what order, and which pixels it hands each of them. Waiting and
// waking are the headless backend's; with the virtual clock the runtime presents whenever its
// loop runs out of work, as it does before it waits on a real desktop.
//
//   auto desk = std::make_unique<qxvtest::RecordingBackend>(plat::Size { 1024, 768 });
//   qxvtest::RecordingBackend& rb = *desk;
//   plat::Driver drv(std::move(desk));
//   ... make windows, drv.run() ...
//   rb.ops(hwnd)   // { "create", "show", "present 0,0,200,100" }
#include "platform/draw/surface.h"
#include "platform/runtime/backend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qxvtest {

struct NativeCall {
    plat::Hwnd hwnd { plat::kNoWindow }; // none for the pointer capture
    std::string op;                      // as ops() gives it
    plat::NativeSpec spec;               // create: as asked
    uint32_t input_time { 0 };           // activate: the input's desktop time it came with
};

class RecordingBackend : public plat::Backend {
public:
    // A desktop of that size whose window manager puts `frame` (left, top, right, bottom) around a
    // captioned window.
    explicit RecordingBackend(plat::Size screen = { 1280, 800 }, plat::Rect frame = { 4, 24, 4, 4 });

    // A native window as the runtime last described it.
    struct Native {
        plat::NativeSpec spec;
        bool shown { false };
        bool minimized { false };
        plat::Surface picture; // the pixels given so far (transparent where none were)
    };

    // The calls about one window, in order: "create", "destroy", "show", "hide", "place L,T,R,B",
    // "title TEXT", "topmost 0|1", "owner HWND" (0: none), "activate", "minimize", "restore",
    // "present L,T,R,B[ L,T,R,B...]" (window coordinates); the pointer's are "capture 0|1" under
    // kNoWindow. A restore is noted
    // as "restore" for the window and "activate" for the one it gives the keyboard.
    std::vector<std::string> ops(plat::Hwnd hwnd) const;
    // The first call made about a window since the last clear, or null.
    const NativeCall* created(plat::Hwnd hwnd) const;
    // The windows in the order they were created since the last clear.
    std::vector<plat::Hwnd> creation_order() const;
    // The window as the desktop has it now; null when it has none.
    const Native* native(plat::Hwnd hwnd) const;
    void clear() { calls.clear(); }

    // What the window manager does on its own, told to the runtime as a desktop backend tells it:
    // the window moved; the window got another size (its picture is lost and asked for again).
    void desktop_moved(plat::Hwnd hwnd, plat::Point screen_top_left);
    void desktop_resized(plat::Hwnd hwnd, plat::Size client);
    // The user minimised the window from the desktop (true), or brought it back (false).
    void desktop_minimized(plat::Hwnd hwnd, bool minimized);

    std::vector<NativeCall> calls;

    bool is_live() const override { return true; }
    void wait(uint32_t timeout_ms) override { m_idle->wait(timeout_ms); }
    void wake() override { m_idle->wake(); }
    void set_cursor_shape(plat::Cursor) override { }
    void set_software_cursor(std::optional<plat::Point>) override { }
    std::optional<plat::Size> screen_size() const override { return m_screen; }
    std::optional<plat::Size> display_size() const override { return display; }
    // The whole monitor when the desktop's panels take part of it (the screen is then less).
    std::optional<plat::Size> display;
    plat::Rect frame_insets() override { return m_frame; }

    void create_window(plat::Hwnd h, const plat::NativeSpec& spec) override;
    void destroy_window(plat::Hwnd h) override;
    void show_window(plat::Hwnd h, bool show) override;
    void set_window_rect(plat::Hwnd h, const plat::Rect& rect) override;
    void set_window_title(plat::Hwnd h, const std::string& title) override;
    void set_window_topmost(plat::Hwnd h, bool topmost) override;
    void set_window_owner(plat::Hwnd h, plat::Hwnd owner) override;
    void activate_window(plat::Hwnd h, uint32_t input_time) override;
    void restore_window(plat::Hwnd window, plat::Hwnd focus) override;
    bool minimize_window(plat::Hwnd h) override;
    void present_window(plat::Hwnd h, const plat::Surface& pixels, const std::vector<plat::Rect>& areas) override;
    void set_capture(bool on) override;

private:
    void note(plat::Hwnd h, std::string op);

    plat::Size m_screen;
    plat::Rect m_frame;
    std::unique_ptr<plat::Backend> m_idle;
    std::map<plat::Hwnd, Native> m_windows;
};

// "L,T,R,B"
std::string rect_text(const plat::Rect& r);

} // namespace qxvtest
