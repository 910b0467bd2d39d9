#pragma once
// The program's clock. Every "now" comes from here, on two clocks: the monotonic one (now_ms,
// the time since the program started), which only moves forward, and the wall clock (unix_time),
// which the learner or a time service may set back or forward while the program runs. The spans
// of a run (the exam's time left, how long a question, clip, exam or session took) are measured
// on the monotonic clock; the wall clock dates what is written, and an end date is the start date
// plus the monotonic span (unix_time_after). In tests both clocks are virtual and move only when
// the runtime has nothing left to do (they then jump to the next timer or sleeper), so tests never
// wait and never race; the virtual wall clock moves with the monotonic one unless a test sets it
// apart (set_virtual_wall_clock_offset).
//
// Worker threads that sleep or wait on the UI thread must be started as a plat::Worker (below), so
// that the virtual clock knows when every worker is blocked and time may move.
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <span>

namespace plat {

// Milliseconds since the clock started (virtual: since the virtual start).
uint64_t now_ms();
// The classic 32-bit millisecond tick count.
uint32_t tick_count();
// Seconds since 1970 on the wall clock (virtual: the chosen epoch plus virtual time, plus what
// set_virtual_wall_clock_offset added). For dates only: it can go back.
int64_t unix_time();
// The date of the end of a span that began at wall date `start` and at monotonic time `start_ms`
// (now_ms() then): start plus the monotonic seconds since. Never before start, and as long as the
// span really was, whatever the wall clock did meanwhile.
int64_t unix_time_after(int64_t start, uint64_t start_ms);
// Local calendar time of a time value.
std::tm local_time(int64_t unix_seconds);
// Blocks the calling thread for ms milliseconds of clock time.
void sleep_ms(uint32_t ms);

// Switches to a virtual clock starting at `epoch` (seconds since 1970). For tests and tools.
void use_virtual_clock(int64_t epoch = 1767225600 /* 2026-01-01 00:00:00 UTC */);
// Sets the virtual wall clock `seconds` apart from the virtual time (negative: back), as a machine's
// clock is set while the program runs; the monotonic clock does not move. For tests.
void set_virtual_wall_clock_offset(int64_t seconds);
// Switches back to real time.
void use_real_clock();
bool clock_is_virtual();

// A worker thread known to the clock. Joins on destruction.
class Worker {
public:
    Worker() = default;
    explicit Worker(std::function<void()> body);
    Worker(Worker&&) noexcept;
    Worker& operator=(Worker&&) noexcept;
    ~Worker();
    void join();
    bool joinable() const;
    bool finished() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// Events for worker threads (the read engine's queues). A manual-reset event stays set until it
// is reset; an auto-reset event lets exactly one wait through and resets itself. A wait counts as
// blocking for the virtual clock, and its time-out is clock time. Critical sections are plain
// std::mutex.
constexpr uint32_t kWaitForever = 0xFFFFFFFF;

class Event {
public:
    explicit Event(bool manual_reset, bool initially_set = false);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event();
    void set();
    void reset();
    bool is_set() const;
    // True when the event was set within timeout_ms (0: just look; kWaitForever: no limit).
    bool wait(uint32_t timeout_ms = kWaitForever);

    struct State;

private:
    friend int wait_any(std::span<Event* const>, uint32_t);
    std::unique_ptr<State> m_state;
};

// Waits until one of the events is set and returns the index of the first set one (an auto-reset
// event is consumed); -1 on time-out or an empty list.
int wait_any(std::span<Event* const> events, uint32_t timeout_ms = kWaitForever);

// Virtual-clock bookkeeping used by the runtime (harmless in real mode).
namespace clock_detail {
// A registered worker is about to wait for the UI thread; returns a token for unblock().
uint64_t block_begin();
// Called (by the UI thread) when that wait is over, before the worker is released.
void unblock(uint64_t token);
// The earliest virtual time a sleeping worker wants to wake at (UINT64_MAX if none).
uint64_t next_worker_wake();
// Moves virtual time forward to `t` (never backwards) and wakes the sleepers due by then.
void advance_to(uint64_t t);
// Waits until every registered worker is blocked (virtual mode only).
void wait_workers_idle();
// A function the clock calls (from any thread) whenever a worker blocks or ends, so a waiting
// UI thread can look again.
void set_change_listener(std::function<void()> listener);
} // namespace clock_detail

} // namespace plat
