#pragma once
// A tooltip: a small topmost popup that shows a tool's text when the mouse rests over the tool.
// Its owner relays the mouse messages of the tool windows (relay_event), as the window system's
// tooltips expect. The popup never takes the mouse itself.
//
// - a tool is a window and a rectangle of its client area (empty: the whole client area);
// - after the mouse has rested over a tool for the initial delay the text shows below the cursor,
//   word-wrapped at the maximum width when one is set; it hides when the mouse leaves the tool, on
//   any button press, after the auto-pop time, or when the tooltip is deactivated.
#include "platform/base/geometry.h"
#include "platform/runtime/window.h"

#include <string>
#include <string_view>
#include <vector>

namespace plat {

class DC;
struct Message;

class Tooltip : public Window {
public:
    // Creates the (hidden) popup, owned by owner's top-level window.
    Hwnd create(Hwnd owner);

    void add_tool(Hwnd window, uint32_t id, std::string_view text, Rect rect = {});
    void set_tool_text(Hwnd window, uint32_t id, std::string_view text);
    bool has_tool(Hwnd window, uint32_t id) const;
    void activate(bool active);
    bool active() const { return m_active; }
    // A width at which the text wraps; -1 for none.
    void set_max_width(int pixels);
    int max_width() const { return m_max_width; }
    void relay_event(const Message& msg);

    bool showing() const;
    std::string shown_text() const;

    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

    static constexpr const char* kClassName = "Tooltip";
    static constexpr uint32_t kInitialMs = 500;
    static constexpr uint32_t kAutoPopMs = 5000;
    static void register_class();

private:
    struct Tool {
        Hwnd window { 0 };
        uint32_t id { 0 };
        std::string text;
        Rect rect {};
    };
    int tool_at(Hwnd window, Point client) const;
    bool cursor_on(int tool) const;
    void show_tool(int tool);
    void hide();
    void paint(DC& dc);

    std::vector<Tool> m_tools;
    bool m_active { true };
    int m_max_width { -1 };
    int m_pending { -1 };
    int m_shown { -1 };
    int m_suppressed { -1 }; // a press hid this tool's tip: not again until the mouse leaves it
};

} // namespace plat
