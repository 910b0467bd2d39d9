#pragma once
// When the pointer shows that the program is busy: once the UI thread has been away from its wait
// for input for longer than a moment (a click whose work takes that long, a report of years of
// history), until it waits again. The watch only decides; the X11 backend's watcher thread shows
// the busy pointer over the program's windows, and the UI thread puts its own pointer back.
// Every call takes the watch's lock, so the watcher sees the UI thread's last word.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace plat {

class BusyWatch {
public:
    using Clock = std::chrono::steady_clock;
    // Work shorter than this shows no busy pointer: a learner reads a pointer that changes at every
    // click as flicker.
    static constexpr std::chrono::milliseconds kAfter { 300 };

    explicit BusyWatch(Clock::time_point now) : m_left(now) { }

    // The UI thread: it starts to wait for input. True when the busy pointer was shown since it
    // left its last wait: the UI thread then puts its own pointer back.
    bool entering_wait()
    {
        std::lock_guard lock(m_mutex);
        m_waiting = true;
        bool shown = m_shown;
        m_shown = false;
        return shown;
    }
    // The UI thread: it has input (or a timer) to handle and goes to work.
    void leaving_wait(Clock::time_point now)
    {
        std::lock_guard lock(m_mutex);
        m_waiting = false;
        m_left = now;
        m_cv.notify_all();
    }
    // The watcher thread's loop, until stop(): shows the busy pointer (`show`, run under the lock,
    // so the UI thread cannot come back to its wait and put its pointer back in the middle of it)
    // each time it falls due, and sleeps in between (nothing runs while the program is idle).
    template <class Show>
    void watch(Show show)
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            if (m_waiting || m_shown) {
                m_cv.wait(lock);
            } else if (Clock::time_point now = Clock::now(); !due_locked(now)) {
                m_cv.wait_until(lock, m_left + kAfter);
            } else {
                show();
                m_shown = true;
            }
        }
    }
    void stop()
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_cv.notify_all();
    }
    // Whether the busy pointer is due at `now` (and not yet shown).
    bool due(Clock::time_point now)
    {
        std::lock_guard lock(m_mutex);
        return due_locked(now);
    }
    // Marks the busy pointer shown, as watch() does after showing it.
    void shown()
    {
        std::lock_guard lock(m_mutex);
        m_shown = true;
    }

private:
    bool due_locked(Clock::time_point now) const { return !m_waiting && !m_shown && now - m_left >= kAfter; }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_stop { false };
    bool m_waiting { false };
    bool m_shown { false };
    Clock::time_point m_left;
};

} // namespace plat
