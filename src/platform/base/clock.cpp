/*
 * Gives the program one clock that is either real or virtual, with events and worker threads that
 * obey it. On the virtual clock, time stands still while registered workers can run and jumps to
 * the next wake time once they are all parked. The count `running` decides this: a worker lowers
 * it when it parks, and whoever wakes the worker raises it at once. One mutex guards the count,
 * the lists and the events' signals, and one condition variable serves all waiters, so changes are
 * announced with notify_all.
 */
#include "platform/base/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

namespace plat {

struct Event::State {
    bool manual { false };
    bool signalled { false };
};

namespace {

// A registered worker waiting on the virtual clock: sleeping until `wake`, or waiting on events
// until one is set or `wake` (UINT64_MAX: never) comes.
struct Sleeper {
    // Lives on the waiting thread's stack while the list points to it, so the thread must take it
    // off the list before it returns.
    uint64_t wake { 0 };
    bool woken { false };
    std::span<Event* const> events {};
};

struct ClockState {
    std::atomic<bool> is_virtual { false };
    std::atomic<uint64_t> virtual_now { 0 };
    int64_t epoch { 0 };
    std::atomic<int64_t> wall_offset { 0 }; // the virtual wall clock's distance from virtual time
    std::chrono::steady_clock::time_point start { std::chrono::steady_clock::now() };

    std::mutex mutex;
    std::condition_variable cv;
    int running { 0 };            // registered workers that can run
    std::list<Sleeper*> sleepers; // registered workers sleeping on the virtual clock
    std::list<uint64_t> blocked;  // tokens of workers waiting for the UI thread
    uint64_t next_token { 1 };
    std::function<void()> listener;
};

ClockState& clock_state()
{
    static ClockState s;
    return s;
}

// Set at the start of a Worker's thread. Only such threads are counted in `running`; others must
// not change the count.
thread_local bool t_registered_worker = false;

void notify_listener()
{
    std::function<void()> l;
    {
        // The listener is copied under the lock and called outside it, so it may call back into
        // the clock; the mutex is not recursive.
        std::lock_guard lock(clock_state().mutex);
        l = clock_state().listener;
    }
    if (l)
        l();
}

} // namespace

uint64_t now_ms()
{
    auto& s = clock_state();
    if (s.is_virtual)
        return s.virtual_now.load();
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - s.start).count());
}

uint32_t tick_count()
{
    // Keeps the low 32 bits, so it wraps to 0 after about 49.7 days.
    return uint32_t(now_ms());
}

int64_t unix_time()
{
    auto& s = clock_state();
    // With an epoch of 1000, an offset of 60 and 2500 ms of virtual time, this gives 1062.
    if (s.is_virtual)
        return s.epoch + s.wall_offset.load() + int64_t(s.virtual_now.load() / 1000);
    return int64_t(std::time(nullptr));
}

int64_t unix_time_after(int64_t start, uint64_t start_ms)
{
    uint64_t now = now_ms();
    // Whole seconds passed since start_ms are added: from 5000 to 7500 ms adds 2. A clock now
    // behind start_ms adds nothing, where the unsigned difference would wrap round.
    return start + (now > start_ms ? int64_t((now - start_ms) / 1000) : 0);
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
    auto& s = clock_state();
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
        // Listing the sleeper and lowering the count happen under one lock, so nobody sees the
        // worker idle without also seeing its wake time.
        s.sleepers.push_back(&me);
        --s.running;
        s.cv.notify_all();
    }
    notify_listener();
    std::unique_lock lock(s.mutex);
    // A wake that comes before this wait is not lost, because `woken` stays set and is tested
    // first.
    s.cv.wait(lock, [&] { return me.woken || !s.is_virtual; });
    s.sleepers.remove(&me);
    if (!me.woken)
        ++s.running; // the clock went real while we slept
}

namespace {

// Wakes the sleepers due by the virtual time now. Called with the clock's mutex held.
void wake_due_locked(ClockState& s)
{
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

// The earliest wake time among sleepers not yet woken, or UINT64_MAX when none has one.
uint64_t next_wake_locked(const ClockState& s)
{
    uint64_t best = UINT64_MAX;
    for (auto* sl : s.sleepers)
        if (!sl->woken)
            best = std::min(best, sl->wake);
    return best;
}

// Takes the first set event (resetting an auto-reset one). Called with the clock's mutex held.
int take_set_locked(std::span<Event* const> events, Event::State* (*state_of)(Event*))
{
    // Goes by position in the list, not by which event was set first; null entries are skipped.
    for (size_t i = 0; i < events.size(); ++i) {
        Event::State* st = events[i] ? state_of(events[i]) : nullptr;
        if (st && st->signalled) {
            if (!st->manual)
                st->signalled = false;
            return int(i);
        }
    }
    return -1;
}

} // namespace

void use_virtual_clock(int64_t epoch)
{
    auto& s = clock_state();
    std::lock_guard lock(s.mutex);
    s.epoch = epoch;
    s.wall_offset = 0;
    s.virtual_now = 0;
    // Set last, so a thread that sees the virtual clock also sees its epoch and its time at zero.
    s.is_virtual = true;
}

void set_virtual_wall_clock_offset(int64_t seconds)
{
    clock_state().wall_offset = seconds;
}

void use_real_clock()
{
    auto& s = clock_state();
    std::lock_guard lock(s.mutex);
    s.is_virtual = false;
    // Waits on the virtual clock also test is_virtual, so this ends them; sleepers not marked
    // woken then count themselves as running again.
    s.cv.notify_all();
}

bool clock_is_virtual()
{
    return clock_state().is_virtual;
}

namespace clock_detail {

// Takes a worker out of the running count while it waits for something other than this clock. The
// token goes to unblock(); 0 means the thread is not counted and there is nothing to undo.
uint64_t block_begin()
{
    auto& s = clock_state();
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

void unblock(uint64_t token)
{
    if (token == 0)
        return;
    // The token is removed when found, so a second call with it cannot raise the count twice.
    auto& s = clock_state();
    std::lock_guard lock(s.mutex);
    for (auto it = s.blocked.begin(); it != s.blocked.end(); ++it) {
        if (*it == token) {
            s.blocked.erase(it);
            ++s.running;
            return;
        }
    }
}

uint64_t next_worker_wake()
{
    auto& s = clock_state();
    std::lock_guard lock(s.mutex);
    return next_wake_locked(s);
}

void advance_to(uint64_t t)
{
    auto& s = clock_state();
    std::lock_guard lock(s.mutex);
    // Virtual time does not go back: an earlier t leaves it as it is.
    if (t > s.virtual_now)
        s.virtual_now = t;
    wake_due_locked(s);
}

void wait_workers_idle()
{
    auto& s = clock_state();
    if (!s.is_virtual)
        return;
    std::unique_lock lock(s.mutex);
    // Returns when no registered worker can run, or when the clock turns real.
    s.cv.wait(lock, [&] { return s.running <= 0 || !s.is_virtual; });
}

void set_change_listener(std::function<void()> listener)
{
    std::lock_guard lock(clock_state().mutex);
    clock_state().listener = std::move(listener);
}

} // namespace clock_detail

// --- Events ------------------------------------------------------------------------------------------

Event::Event(bool manual_reset, bool initially_set)
    : m_state(std::make_unique<State>(State { manual_reset, initially_set }))
{
}

Event::~Event() = default;

void Event::set()
{
    auto& s = clock_state();
    std::lock_guard lock(s.mutex);
    m_state->signalled = true;
    // Waiters on the virtual clock count as running again from now on.
    for (auto* sl : s.sleepers) {
        if (sl->woken)
            continue;
        for (Event* e : sl->events) {
            if (e && e->m_state.get() == m_state.get()) {
                // The waiter is counted as running before its thread wakes, so time cannot jump in
                // between. It takes the signal itself in wait_any().
                sl->woken = true;
                ++s.running;
                break;
            }
        }
    }
    s.cv.notify_all();
}

void Event::reset()
{
    std::lock_guard lock(clock_state().mutex);
    m_state->signalled = false;
}

bool Event::is_set() const
{
    std::lock_guard lock(clock_state().mutex);
    return m_state->signalled;
}

bool Event::wait(uint32_t timeout_ms)
{
    Event* self = this;
    return wait_any(std::span<Event* const>(&self, 1), timeout_ms) == 0;
}

// Returns the index of the event taken, or -1 on timeout. An empty list returns -1 at once,
// whatever the timeout.
int wait_any(std::span<Event* const> events, uint32_t timeout_ms)
{
    auto& s = clock_state();
    auto state_of = [](Event* e) { return e->m_state.get(); };
    std::unique_lock lock(s.mutex);
    int got = take_set_locked(events, state_of);
    if (got >= 0 || timeout_ms == 0 || events.empty())
        return got;

    if (!s.is_virtual) {
        auto ready = [&] {
            got = take_set_locked(events, state_of);
            return got >= 0;
        };
        if (timeout_ms == kWaitForever)
            s.cv.wait(lock, ready);
        else
            s.cv.wait_for(lock, std::chrono::milliseconds(timeout_ms), ready);
        return got;
    }

    uint64_t deadline = timeout_ms == kWaitForever ? UINT64_MAX : s.virtual_now.load() + timeout_ms;
    if (!t_registered_worker) {
        // The UI thread (or an unregistered one): nothing else moves the clock while it waits, so
        // time goes on whenever every worker is blocked.
        for (;;) {
            got = take_set_locked(events, state_of);
            if (got >= 0)
                return got;
            if (s.virtual_now >= deadline)
                return -1;
            if (s.running <= 0) {
                // Jumps to whichever comes first. At time 100 with a deadline of 400 and a worker
                // due at 250, the clock goes to 250, that worker runs, and 400 is reached only
                // once it has parked again.
                uint64_t t = std::min(next_wake_locked(s), deadline);
                if (t != UINT64_MAX) {
                    if (t > s.virtual_now)
                        s.virtual_now = t;
                    wake_due_locked(s);
                    continue;
                }
            }
            // Either a worker is still running or no wake time exists at all; a worker parking or
            // an event being set brings the loop round again.
            s.cv.wait(lock);
            if (!s.is_virtual) {
                lock.unlock();
                return wait_any(events, timeout_ms);
            }
        }
    }

    for (;;) {
        // A fresh entry each round with the same deadline, so losing an event to another waiter
        // does not lengthen the wait.
        Sleeper me { deadline, false, events };
        s.sleepers.push_back(&me);
        --s.running;
        s.cv.notify_all();
        lock.unlock();
        notify_listener();
        lock.lock();
        s.cv.wait(lock, [&] { return me.woken || !s.is_virtual; });
        s.sleepers.remove(&me);
        if (!me.woken)
            ++s.running; // the clock went real while we waited
        got = take_set_locked(events, state_of);
        if (got >= 0 || s.virtual_now >= deadline || !s.is_virtual)
            return got;
        // Another waiter took an auto-reset event first: wait again.
    }
}

// --- Workers -----------------------------------------------------------------------------------------

struct Worker::State {
    std::thread thread;
    std::atomic<bool> finished { false };
};

Worker::Worker(std::function<void()> body)
    : m_state(std::make_shared<State>())
{
    {
        std::lock_guard lock(clock_state().mutex);
        // Counted before the thread exists, so wait_workers_idle() cannot return between its
        // creation and its first step.
        ++clock_state().running;
    }
    // The thread holds its own reference to the state, so it can still set `finished` after a
    // detach, when the Worker object may be gone.
    auto st = m_state;
    m_state->thread = std::thread([st, body = std::move(body)] {
        t_registered_worker = true;
        body();
        {
            std::lock_guard lock(clock_state().mutex);
            --clock_state().running;
            st->finished = true;
            clock_state().cv.notify_all();
        }
        notify_listener();
    });
}

Worker::Worker(Worker&&) noexcept = default;
Worker& Worker::operator=(Worker&& other) noexcept
{
    if (this != &other) {
        // The old thread must be finished with first: destroying a std::thread that is still
        // joinable ends the program.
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
        // A worker that drops its own Worker object cannot join itself, so its thread is let go
        // instead.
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
    // An empty Worker, such as one moved from, counts as finished.
    return !m_state || m_state->finished;
}

} // namespace plat
