/*
 * Keeps one process-wide clock that is either real or virtual; virtual time moves only through
 * advance_to. Worker threads are counted while they can run, and leave the count when they sleep
 * on the virtual clock, wait for the UI thread or end. A driver of virtual time can therefore wait
 * until the workers are idle, ask for the next wake time and advance to it. One mutex guards the
 * count, the lists and the listener, which is called after the lock is released.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

namespace plat {

namespace {

// Lives on the sleeping thread's stack while the list holds a pointer to it, so sleep_ms must
// remove it before returning.
struct Sleeper {
    uint64_t wake { 0 };
    bool woken { false };
};

struct ClockState {
    std::atomic<bool> is_virtual { false };
    std::atomic<uint64_t> virtual_now { 0 };
    int64_t epoch { 0 };
    std::chrono::steady_clock::time_point start { std::chrono::steady_clock::now() };
    int64_t start_unix { int64_t(std::time(nullptr)) };

    std::mutex mutex;
    std::condition_variable cv;
    int running { 0 };            // registered workers that can run
    std::list<Sleeper*> sleepers; // registered workers sleeping on the virtual clock
    std::list<uint64_t> blocked;  // tokens of workers waiting for the UI thread
    // Starts at 1 because token 0 means that nothing was blocked.
    uint64_t next_token { 1 };
    std::function<void()> listener;
};

// Built on the first call, and that moment is zero for the real clock.
ClockState& state()
{
    static ClockState s;
    return s;
}

thread_local bool t_registered_worker = false;

// Calls a copy outside the lock, so the listener may itself use clock functions that take this
// non-recursive mutex.
void notify_listener()
{
    std::function<void()> l;
    {
        std::lock_guard lock(state().mutex);
        l = state().listener;
    }
    if (l)
        l();
}

} // namespace

uint64_t now_ms()
{
    auto& s = state();
    if (s.is_virtual)
        return s.virtual_now.load();
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - s.start).count());
}

// Wraps to 0 after 2^32 ms, about 49.7 days; unsigned subtraction still gives correct shorter
// intervals.
uint32_t tick_count()
{
    return uint32_t(now_ms());
}

int64_t unix_time()
{
    auto& s = state();
    // Whole seconds only: 1999 virtual ms add 1 to the epoch.
    if (s.is_virtual)
        return s.epoch + int64_t(s.virtual_now.load() / 1000);
    return int64_t(std::time(nullptr));
}

std::tm local_time(int64_t unix_seconds)
{
    std::time_t t = std::time_t(unix_seconds);
    std::tm out {};
    localtime_r(&t, &out);
    return out;
}

void sleep_ms(uint32_t ms)
{
    auto& s = state();
    if (!s.is_virtual) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    if (!t_registered_worker) {
        // The UI thread (or an unregistered thread) sleeping: time simply moves on.
        clock_detail::advance_to(s.virtual_now.load() + ms);
        return;
    }
    Sleeper me { s.virtual_now.load() + ms, false };
    {
        std::unique_lock lock(s.mutex);
        // Listed and uncounted under one lock, so whoever sees the workers idle also finds this
        // wake time.
        s.sleepers.push_back(&me);
        --s.running;
        s.cv.notify_all();
    }
    notify_listener();
    std::unique_lock lock(s.mutex);
    s.cv.wait(lock, [&] { return me.woken || !s.is_virtual; });
    s.sleepers.remove(&me);
    // advance_to has already counted a woken sleeper; counting it here again would keep the
    // workers from ever looking idle.
    if (!me.woken)
        ++s.running; // the clock went real while we slept
}

void use_virtual_clock(int64_t epoch)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.epoch = epoch;
    s.virtual_now = 0;
    s.is_virtual = true;
}

void use_real_clock()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.is_virtual = false;
    // Ends virtual sleeps early and releases wait_workers_idle, since both wait for the mode to
    // change too.
    s.cv.notify_all();
}

bool clock_is_virtual()
{
    return state().is_virtual;
}

namespace clock_detail {

uint64_t block_begin()
{
    auto& s = state();
    if (!t_registered_worker)
        return 0;
    uint64_t token;
    {
        std::lock_guard lock(s.mutex);
        token = s.next_token++;
        s.blocked.push_back(token);
        --s.running;
        s.cv.notify_all();
    }
    notify_listener();
    return token;
}

// Counts the worker as running only if its token is still listed, so a repeated call changes
// nothing.
void unblock(uint64_t token)
{
    if (token == 0)
        return;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    for (auto it = s.blocked.begin(); it != s.blocked.end(); ++it) {
        if (*it == token) {
            s.blocked.erase(it);
            ++s.running;
            return;
        }
    }
}

bool workers_idle()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.running <= 0;
}

// UINT64_MAX means nobody is asleep. Woken sleepers may still be listed until their threads run,
// so they are skipped.
uint64_t next_worker_wake()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    uint64_t best = UINT64_MAX;
    for (auto* sl : s.sleepers)
        if (!sl->woken)
            best = std::min(best, sl->wake);
    return best;
}

// Time never goes back. With sleepers due at 1500 and 2000, advance_to(1600) wakes only the first.
void advance_to(uint64_t t)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (t > s.virtual_now)
        s.virtual_now = t;
    bool any = false;
    for (auto* sl : s.sleepers) {
        if (!sl->woken && sl->wake <= s.virtual_now) {
            sl->woken = true;
            ++s.running; // counted now, so nobody sees the workers idle before this one runs
            any = true;
        }
    }
    if (any)
        s.cv.notify_all();
}

void wait_workers_idle()
{
    auto& s = state();
    if (!s.is_virtual)
        return;
    std::unique_lock lock(s.mutex);
    s.cv.wait(lock, [&] { return s.running <= 0 || !s.is_virtual; });
}

void set_change_listener(std::function<void()> listener)
{
    std::lock_guard lock(state().mutex);
    state().listener = std::move(listener);
}

} // namespace clock_detail

struct Worker::State {
    std::thread thread;
    std::atomic<bool> finished { false };
};

Worker::Worker(std::function<void()> body)
    : m_state(std::make_shared<State>())
{
    {
        std::lock_guard lock(state().mutex);
        // Counted before the thread exists, so the workers cannot look idle between creation and
        // its first step.
        ++state().running;
    }
    // The thread shares the State, which therefore stays valid when the Worker is moved or the
    // thread is detached.
    auto st = m_state;
    m_state->thread = std::thread([st, body = std::move(body)] {
        t_registered_worker = true;
        body();
        {
            std::lock_guard lock(state().mutex);
            --state().running;
            st->finished = true;
            state().cv.notify_all();
        }
        notify_listener();
    });
}

Worker::Worker(Worker&&) noexcept = default;
Worker& Worker::operator=(Worker&& other) noexcept
{
    if (this != &other) {
        // The old thread must end first: destroying a std::thread that is still joinable
        // terminates the program.
        join();
        m_state = std::move(other.m_state);
    }
    return *this;
}

Worker::~Worker()
{
    join();
}

void Worker::join()
{
    if (m_state && m_state->thread.joinable()) {
        // A thread cannot join itself, so a Worker released from its own body is detached.
        if (m_state->thread.get_id() == std::this_thread::get_id())
            m_state->thread.detach();
        else
            m_state->thread.join();
    }
}

bool Worker::joinable() const
{
    return m_state && m_state->thread.joinable();
}

bool Worker::finished() const
{
    // A moved-from Worker has no state and counts as finished.
    return !m_state || m_state->finished;
}

} // namespace plat
