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
