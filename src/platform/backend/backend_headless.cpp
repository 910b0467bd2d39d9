#include "platform/runtime/backend.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace plat {

namespace {

// No display: waits only for time to pass or for another thread to post.
class HeadlessBackend final : public Backend {
public:
    bool is_live() const override { return false; }
    void wait(uint32_t timeout_ms) override
    {
        std::unique_lock lock(m_mutex);
        auto pred = [&] { return m_woken; };
        if (timeout_ms == UINT32_MAX)
            m_cv.wait(lock, pred);
        else
            m_cv.wait_for(lock, std::chrono::milliseconds(timeout_ms), pred);
        m_woken = false;
    }
    void wake() override
    {
        std::lock_guard lock(m_mutex);
        m_woken = true;
        m_cv.notify_all();
    }

    // No display: the screen is the runtime's virtual one and it composes the windows itself
    // (screen()), so there is no pointer, frame or native window to show, and nothing is asked of
    // them (the runtime tells native windows only to a live backend).
    void set_cursor_shape(Cursor) override { }
    void set_software_cursor(std::optional<Point>) override { }
    std::optional<Size> screen_size() const override { return std::nullopt; }
    Rect frame_insets() override { return {}; }
    void create_window(Hwnd, const NativeSpec&) override { }
    void destroy_window(Hwnd) override { }
    void show_window(Hwnd, bool) override { }
    void set_window_rect(Hwnd, const Rect&) override { }
    void set_window_title(Hwnd, const std::string&) override { }
    void set_window_topmost(Hwnd, bool) override { }
    void set_window_owner(Hwnd, Hwnd) override { }
    void activate_window(Hwnd, uint32_t) override { }
    void restore_window(Hwnd, Hwnd) override { }
    bool minimize_window(Hwnd) override { return false; }
    void present_window(Hwnd, const Surface&, const std::vector<Rect>&) override { }
    void set_capture(bool) override { }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_woken { false };
};

} // namespace

std::unique_ptr<Backend> make_headless_backend()
{
    return std::make_unique<HeadlessBackend>();
}

} // namespace plat
