/*
 * Feeds scripted input into the runtime through its idle hook, on a virtual clock. Input methods
 * wrap an inject call in a closure and append it to one deque; the hook takes one closure off each
 * time a message loop runs dry, so nested loops draw from the same script. A depth counter holds
 * back the run while a batch or a compound gesture is being queued. The constructor switches the
 * clock, starts the runtime and then installs the hook, and the destructor undoes these in
 * reverse.
 */
#include "platform/runtime/driver.h"

#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/runtime/backend.h"

namespace plat {

Driver::Driver(Size screen, int64_t epoch)
{
    use_virtual_clock(epoch);
    RuntimeOptions options;
    options.headless = true;
    options.screen = screen;
    init_runtime(options);
    start();
}

Driver::Driver(std::unique_ptr<Backend> backend, int64_t epoch)
{
    use_virtual_clock(epoch);
    RuntimeOptions options;
    options.headless = true;
    init_runtime_on(std::move(backend), options);
    start();
}

void Driver::start()
{
    m_saved_hook = set_idle_hook([this] {
        if (m_actions.empty())
            return false;
        auto action = std::move(m_actions.front());
        // The action leaves the deque before it runs, since it may start a nested loop that calls
        // this hook again and must find the next action.
        m_actions.pop_front();
        action();
        return true;
    });
}

Driver::~Driver()
{
    // The hook captures this, so it is taken out before the runtime shuts down.
    set_idle_hook(std::move(m_saved_hook));
    shutdown_runtime();
    use_real_clock();
}

Driver& Driver::queue(std::function<void()> action)
{
    m_actions.push_back(std::move(action));
    if (m_batch == 0)
        run();
    return *this;
}

void Driver::batch(const std::function<void()>& body)
{
    ++m_batch;
    try {
        body();
    } catch (...) {
        // Restores the depth for later calls; actions queued before the throw stay in the deque
        // for the next run.
        --m_batch;
        throw;
    }
    --m_batch;
    if (m_batch == 0)
        run();
}

void Driver::run()
{
    run_until_idle();
}

Driver& Driver::move(Point p)
{
    return queue([p] { inject_mouse_move(p); });
}

Driver& Driver::press(MouseButton b)
{
    return queue([b] { inject_mouse_button(b, true); });
}

Driver& Driver::release(MouseButton b)
{
    return queue([b] { inject_mouse_button(b, false); });
}

Driver& Driver::click(Point p, MouseButton b)
{
    // Raising the depth makes the three steps queue without running; only the outermost level then
    // runs them.
    ++m_batch;
    move(p);
    press(b);
    release(b);
    --m_batch;
    return m_batch == 0 ? (run(), *this) : *this;
}

Driver& Driver::double_click(Point p)
{
    ++m_batch;
    click(p);
    click(p);
    --m_batch;
    return m_batch == 0 ? (run(), *this) : *this;
}

Driver& Driver::drag(Point from, Point to, int steps)
{
    ++m_batch;
    move(from);
    press();
    // At least one step, as the loop divides by it. From x = 0 to 10 in 4 steps the moves go to 2,
    // 5, 7 and 10, ending exactly on the target.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i)
        move({ from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps });
    release();
    --m_batch;
    return m_batch == 0 ? (run(), *this) : *this;
}

Driver& Driver::key_down(uint32_t vk)
{
    return queue([vk] { inject_key(vk, true); });
}

Driver& Driver::key_up(uint32_t vk)
{
    return queue([vk] { inject_key(vk, false); });
}

Driver& Driver::chord(std::initializer_list<uint32_t> keys)
{
    std::vector<uint32_t> v(keys);
    // One action: the whole chord is in the queue before any of it is processed, as when a person
    // types it faster than the program reads it.
    return queue([v] {
        for (uint32_t k : v)
            inject_key(k, true);
        for (auto it = v.rbegin(); it != v.rend(); ++it)
            inject_key(*it, false);
    });
}

Driver& Driver::type(std::string_view utf8)
{
    // Converted now into a string the closure owns, as the caller's view may be gone when the
    // action runs.
    std::u32string text = utf8_to_u32(utf8);
    return queue([text] { inject_text(text); });
}

Driver& Driver::advance(uint32_t ms)
{
    return queue([ms] { allow_time(ms); });
}

Driver& Driver::then(std::function<void()> action)
{
    return queue(std::move(action));
}

} // namespace plat
