// Messages: delivery to handlers, posting and sending, the queue and its priorities, loops, the
// virtual clock's idle rules, and timers. Raw input becomes messages in input.cpp and mouse.cpp.
#include "platform/runtime/runtime_impl.h"

#include "platform/base/click_trace.h"
#include "platform/base/clock.h"

#include <algorithm>
#include <utility>

namespace plat {

namespace {

// Keeps a handler's "on the stack" count right even when a loop below it throws.
struct HandlerScope {
    Runtime& r;
    Window* w;
    // Each handler call nests, so the count goes up once per call and the window counts as on the
    // stack until the outermost call has ended.
    HandlerScope(Runtime& rt, Window* win) : r(rt), w(win) { ++r.handler_depth[w]; }
    // If destroy() put w in deferred_final while it was on the stack, its post_nc_destroy runs
    // here, when the count reaches zero. The list entry goes first because that call may delete
    // the handler. Until w is found in the list it serves as a lookup key and is not dereferenced,
    // so a handler deleted during its own call, which ~Window takes out of the list, does no harm
    // here.
    ~HandlerScope()
    {
        auto it = r.handler_depth.find(w);
        if (it != r.handler_depth.end() && --it->second == 0) {
            r.handler_depth.erase(it);
            auto d = std::find(r.deferred_final.begin(), r.deferred_final.end(), w);
            if (d != r.deferred_final.end()) {
                r.deferred_final.erase(d);
                w->post_nc_destroy();
            }
        }
    }
};

// Counts the nested run_loop calls. wait_for_work compares the count with driver_depth to tell the
// loop of run_until_idle from a loop inside it, so the count must also drop when LoopStuck or a
// handler's exception unwinds the loop.
struct LoopScope {
    Runtime& r;
    explicit LoopScope(Runtime& rt) : r(rt) { ++r.depth; }
    ~LoopScope() { --r.depth; }
};

// Finds the control a notification came from. For WM_COMMAND and the colour messages lparam is the
// handle itself; for WM_NOTIFY and WM_DRAWITEM it points to a structure that holds it. A zero
// lparam means there is no sender, and deliver then goes straight to the receiving window.
Hwnd notify_source(uint32_t msg, intptr_t lp)
{
    if (!lp)
        return kNoWindow;
    switch (msg) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return Hwnd(lp);
    case WM_NOTIFY:
        return reinterpret_cast<const NotifyHeader*>(lp)->from;
    case WM_DRAWITEM:
        return reinterpret_cast<const DrawItem*>(lp)->item;
    default:
        return kNoWindow;
    }
}

// The message number of call_on_ui_thread's requests; they name no window.
constexpr uint32_t kCallMessage = 0xFFFF0001;

} // namespace

intptr_t Runtime::deliver(Hwnd h, uint32_t msg, uintptr_t wp, intptr_t lp)
{
    WinRec* r = rec(h);
    if (!r)
        return 0;
    // Notifications go back to the control that sent them; the parent sees only what it declines.
    if (Hwnd from = notify_source(msg, lp); from && from != h) {
        // A sender without a record or a handler is skipped, and the notification goes to h as an
        // ordinary message.
        if (WinRec* child = rec(from); child && child->handler) {
            HandlerScope scope(*this, child->handler);
            intptr_t result = 0;
            if (child->handler->on_child_notify(msg, wp, lp, result))
                return result;
        }
        // on_child_notify may have destroyed h, so the earlier record pointer can no longer be
        // used.
        r = rec(h);
        if (!r)
            return 0;
    }
    // ~Window clears the handler before it destroys the window, so the last messages of such a
    // window end up in the default procedure.
    Window* handler = r->handler;
    if (!handler)
        return default_window_proc(h, msg, wp, lp);
    // While this scope lives, destroying the window from inside window_proc puts off
    // post_nc_destroy until the call has returned.
    HandlerScope scope(*this, handler);
    return handler->window_proc(msg, wp, lp);
}

// --- Posting and sending ----------------------------------------------------------------------------

void Runtime::wake()
{
    if (backend)
        backend->wake();
}

bool post_message(Hwnd hwnd, uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    Runtime& R = rt();
    // Only the UI thread can look at the window table; other threads' posts to a window that is
    // gone are dropped when retrieved.
    if (hwnd && is_ui_thread() && !R.rec(hwnd))
        return false;
    {
        std::lock_guard lock(R.qmutex);
        // Time and cursor position stay blank here; take_message fills them in when the message is
        // retrieved.
        R.posted.push_back(Message { hwnd, msg, wparam, lparam, 0, {} });
    }
    R.wake();
    return true;
}

void post_quit_message(int code)
{
    Runtime& R = rt();
    {
        std::lock_guard lock(R.qmutex);
        // Quitting is a flag, not a queue entry: take_message reports it after the posted messages
        // have run out, and two calls before that give one WM_QUIT with the later code.
        R.quit_pending = true;
        R.quit_code = code;
    }
    R.wake();
}

namespace {
// A worker thread hands m to the UI thread and waits for the answer. The virtual clock counts the
// worker as blocked until the UI thread has answered.
intptr_t send_from_worker(Runtime& R, const Message& m)
{
    // The worker and the queue share the item, so it lives until both have let go of it.
    auto item = std::make_shared<SentItem>();
    item->msg = m;
    auto result = item->result.get_future();
    {
        std::lock_guard lock(R.qmutex);
        // The token is set before the item can be seen in the queue, because process_sent hands it
        // back to the clock with the answer.
        item->clock_token = clock_detail::block_begin();
        R.sent.push_back(item);
    }
    R.wake();
    // Blocks until process_sent answers, or until shutdown_runtime answers with 0.
    return result.get();
}
}

intptr_t send_message(Hwnd hwnd, uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    Runtime& R = rt();
    // On the UI thread a send is a plain nested call: it overtakes everything in the queue and has
    // finished when this returns.
    if (is_ui_thread())
        return R.deliver(hwnd, msg, wparam, lparam);
    return send_from_worker(R, Message { hwnd, msg, wparam, lparam, 0, {} });
}

intptr_t call_on_ui_thread(const std::function<intptr_t()>& fn)
{
    Runtime& R = rt();
    if (is_ui_thread())
        return fn();
    // The address of fn travels in lparam. That holds because the worker stays blocked in
    // send_from_worker, with fn alive, until the UI thread has run it.
    return send_from_worker(R, Message { kNoWindow, kCallMessage, 0, intptr_t(&fn), 0, {} });
}

void Runtime::process_sent()
{
    while (true) {
        // Items are taken one at a time and run without the lock, so the code they call can post
        // messages and other workers can queue more sends meanwhile.
        std::shared_ptr<SentItem> item;
        {
            std::lock_guard lock(qmutex);
            if (sent.empty())
                return;
            item = sent.front();
            sent.pop_front();
        }
        intptr_t value = 0;
        try {
            if (item->msg.hwnd == kNoWindow && item->msg.message == kCallMessage)
                value = (*reinterpret_cast<const std::function<intptr_t()>*>(item->msg.lparam))();
            else
                value = deliver(item->msg.hwnd, item->msg.message, item->msg.wparam, item->msg.lparam);
        } catch (...) {
            // The worker is answered with 0 before the exception goes on up through the loop;
            // otherwise it would wait forever.
            clock_detail::unblock(item->clock_token);
            item->result.set_value(0);
            throw;
        }
        // The clock stops counting the worker as blocked before the answer lets it run on.
        clock_detail::unblock(item->clock_token);
        item->result.set_value(value);
    }
}

// --- The queue ----------------------------------------------------------------------------------------

uint64_t Runtime::next_event_time()
{
    // The earliest of a worker's wake-up, a timer and a pending hover. wait_for_work reads
    // UINT64_MAX as nothing being due.
    uint64_t t = clock_detail::next_worker_wake();
    for (auto& tm : timers)
        t = std::min(t, tm.due);
    if (track.hwnd && track.hover)
        t = std::min(t, track.since + track.hover_ms);
    return t;
}

// Tells whether take_message has something to look at, without taking it. A new source of messages
// has to be added to both, and its time to next_event_time, or a loop would sleep through it.
bool Runtime::ready()
{
    if (peeked || synth_move)
        return true;
    {
        std::lock_guard lock(qmutex);
        if (!sent.empty() || !posted.empty() || !input.empty() || quit_pending)
            return true;
    }
    uint64_t now = now_ms();
    if (track.hwnd && track.hover && now >= track.since + track.hover_ms)
        return true;
    if (find_paint_window())
        return true;
    for (auto& tm : timers)
        if (tm.due <= now)
            return true;
    return false;
}

bool Runtime::take_message(Message& m, bool remove)
{
    // A peeked message goes out before anything newer. It is kept for input because convert_input
    // has already used up the event; posted messages and the quit flag simply stay where they are
    // when not removed.
    if (peeked) {
        m = *peeked;
        if (remove)
            peeked.reset();
        return true;
    }
    // The order of the steps is the priority: sent, posted, quit, input, synthetic move, hover,
    // paint, timers. A step that may have run handlers starts again from the top, so that what
    // they sent or posted is served first.
    while (true) {
        process_sent();
        {
            std::unique_lock lock(qmutex);
            while (!posted.empty()) {
                Message front = posted.front();
                if (front.hwnd && !rec(front.hwnd)) {
                    posted.pop_front();
                    continue;
                }
                if (remove)
                    posted.pop_front();
                m = front;
                m.time = tick_count();
                m.pt = cursor;
                return true;
            }
            if (quit_pending) {
                m = Message { kNoWindow, WM_QUIT, uintptr_t(quit_code), 0, tick_count(), cursor };
                if (remove)
                    quit_pending = false;
                return true;
            }
            bool converted = false;
            while (!input.empty()) {
                InputEvent e = std::move(input.front());
                input.pop_front();
                // The lock is dropped during the conversion, which may post, and post_message
                // takes qmutex itself.
                lock.unlock();
                converted = convert_input(e, m);
                lock.lock();
                if (converted)
                    break;
                if (!posted.empty() || !sent.empty())
                    break; // a conversion sent or posted something: serve that first
            }
            if (converted) {
                if (!remove)
                    peeked = m;
                return true;
            }
            if (!posted.empty() || !sent.empty())
                continue;
        }
        if (synth_move) {
            // Windows that appear, vanish or move set this flag, since another window may now lie
            // under a mouse that has not moved. It is cleared first so that a change made during
            // the hit test asks for another round.
            synth_move = false;
            InputEvent e;
            e.kind = InputEvent::Kind::Move;
            e.time = tick_count();
            {
                std::lock_guard lock(qmutex);
                e.pt = cursor;
            }
            Hwnd under = hit_test(e.pt);
            if (under != under_cursor) {
                if (convert_input(e, m)) {
                    if (!remove)
                        peeked = m;
                    return true;
                }
            }
            continue;
        }
        if (check_hover())
            continue;
        if (Hwnd h = find_paint_window()) {
            // Nothing is taken from a queue here: the window is found again until its update area
            // is cleared, which dispatch_message does after the handler returns.
            m = Message { h, WM_PAINT, 0, 0, tick_count(), cursor };
            return true;
        }
        uint64_t now = now_ms();
        Timer* best = nullptr;
        // Of the timers that are due, the one that has waited longest goes first; with equal times
        // it is the one earlier in the list.
        for (auto& tm : timers)
            if (tm.due <= now && (!best || tm.due < best->due))
                best = &tm;
        if (best) {
            m = Message { best->hwnd, WM_TIMER, best->id, 0, tick_count(), cursor };
            // The next period counts from now, so missed periods are not made up. A 100 ms timer
            // due at 1000 and taken at 1350 gives one WM_TIMER and is due again at 1450.
            if (remove)
                best->due = now + best->interval;
            return true;
        }
        return false;
    }
}

Runtime::WaitResult Runtime::wait_for_work()
{
    while (true) {
        if (ready())
            return WaitResult::Work;
        // Nothing to do now: a live display is brought up to date before time passes (with a
        // virtual clock, before the idle hook or the clock moves on).
        natives.present_if_dirty();
        if (clock_is_virtual()) {
            // Workers get to finish what they can do at the present virtual time, and what they
            // sent or posted is looked at before the clock moves.
            clock_detail::wait_workers_idle();
            if (ready())
                continue;
            // allow_time(500) at 1000 sets the limit to 1500. A timer due at 1200 moves the clock
            // to 1200 and fires; if the next event is at 1700, the clock stops at 1500 and the
            // budget ends.
            if (budget_active) {
                uint64_t t = next_event_time();
                if (t <= budget_until) {
                    clock_detail::advance_to(t);
                    continue;
                }
                clock_detail::advance_to(budget_until);
                budget_active = false;
                continue;
            }
            // An action from the hook may have ended the loop (a dialog or menu closed by a test
            // step): let the loop look at its condition again.
            if (idle_hook && idle_hook())
                return WaitResult::Work;
            // The loop started by run_until_idle may end when nothing is left to do. A loop at
            // another depth, such as a dialog's, would wait forever, so it throws.
            if (depth == driver_depth)
                return WaitResult::Idle;
            throw LoopStuck("a message loop is waiting for input that nothing will give it");
        }
        uint64_t t = next_event_time();
        uint64_t now = now_ms();
        // A timer due at 250 with the clock at 100 gives 150 ms. Waits for a known event are cut
        // to 60 seconds, which also keeps the value within 32 bits; the loop then just works out
        // the rest again. An event already due gives 0 and skips the wait.
        uint32_t timeout = t == UINT64_MAX ? UINT32_MAX : uint32_t(std::min<uint64_t>(t > now ? t - now : 0, 1000u * 60));
        if (timeout > 0)
            backend->wait(timeout);
    }
}

bool get_message(Message& msg)
{
    expect_ui_thread();
    Runtime& R = rt();
    while (!R.take_message(msg, true)) {
        // There is no message to hand back when the loop is idle, so this throws instead of
        // returning.
        if (R.wait_for_work() == Runtime::WaitResult::Idle)
            throw LoopStuck("get_message found nothing to do");
    }
    return msg.message != WM_QUIT;
}

bool peek_message(Message& msg, bool remove)
{
    expect_ui_thread();
    return rt().take_message(msg, remove);
}

PreTranslateHook set_app_pre_translate(PreTranslateHook hook)
{
    return std::exchange(rt().app_pre_translate, std::move(hook));
}

bool pre_translate(Message& msg)
{
    Runtime& R = rt();
    // The application's hook goes first, then the handlers from the target window up to its
    // top-level window. The walk does not go on to an owner.
    if (R.app_pre_translate && R.app_pre_translate(msg))
        return true;
    Hwnd h = msg.hwnd;
    while (h) {
        WinRec* r = R.rec(h);
        if (!r)
            break;
        if (r->handler) {
            HandlerScope scope(R, r->handler);
            if (r->handler->pre_translate_message(msg))
                return true;
        }
        // The handler may have destroyed the window, so it is looked up again before its parent is
        // read.
        r = R.rec(h);
        if (!r || !r->is_child())
            break;
        h = r->parent;
    }
    return false;
}

intptr_t dispatch_message(const Message& msg)
{
    expect_ui_thread();
    Runtime& R = rt();
    // The window may have gone between retrieval and dispatch, for example through a filter or a
    // pre-translate handler.
    if (!msg.hwnd || !R.rec(msg.hwnd))
        return 0;
    QXV_CLICK_TRACE("msg", long(msg.message));
    intptr_t result = R.deliver(msg.hwnd, msg.message, msg.wparam, msg.lparam);
    if (msg.message == WM_PAINT) {
        QXV_CLICK_TRACE("painted");
        // A handler that painted nothing still ends the paint, or it would be asked forever.
        if (WinRec* r = R.rec(msg.hwnd)) {
            r->update.clear();
            r->erase_pending = false;
        }
    } else {
        QXV_CLICK_TRACE("done");
    }
    return result;
}

bool run_loop(const std::function<bool()>& done, bool use_pre_translate)
{
    return run_loop(done, MessageFilter {}, use_pre_translate);
}

bool run_loop(const std::function<bool()>& done, const MessageFilter& filter, bool use_pre_translate)
{
    expect_ui_thread();
    Runtime& R = rt();
    LoopScope scope(R);
    while (true) {
        // The condition is tested before each message, so a loop whose condition already holds
        // takes nothing from the queue.
        if (done && done())
            return true;
        Message m;
        if (!R.take_message(m, true)) {
            if (R.wait_for_work() == Runtime::WaitResult::Idle)
                return true;
            continue;
        }
        if (m.message == WM_QUIT) {
            // The quit is posted again with its code, so that each enclosing loop sees it too and
            // returns false in turn.
            post_quit_message(int(m.wparam));
            return false;
        }
        if (!(filter && filter(m)) && !(use_pre_translate && pre_translate(m))) {
            translate_message(m);
            dispatch_message(m);
        }
    }
}

void run_until_idle()
{
    expect_ui_thread();
    Runtime& R = rt();
    int saved = R.driver_depth;
    // run_loop below raises depth by one, so this is the depth its loop will have: 1 when called
    // outside any loop, 3 when called at depth 2. The old value comes back even if the loop
    // throws.
    R.driver_depth = R.depth + 1;
    struct Restore {
        Runtime& r;
        int d;
        ~Restore() { r.driver_depth = d; }
    } restore { R, saved };
    run_loop(nullptr, true);
}

IdleHook set_idle_hook(IdleHook hook)
{
    // After the swap the parameter holds the previous hook, which the caller can put back later.
    std::swap(rt().idle_hook, hook);
    return hook;
}

void allow_time(uint32_t ms)
{
    Runtime& R = rt();
    // Used by wait_for_work under a virtual clock. A second call replaces the limit and does not
    // add to it.
    R.budget_active = true;
    R.budget_until = now_ms() + ms;
}

int loop_depth()
{
    // Tests the instance first, because rt() would create a runtime just to answer 0.
    return Runtime::instance ? rt().depth : 0;
}

// --- Timers -----------------------------------------------------------------------------------------

uintptr_t set_timer(Hwnd hwnd, uintptr_t id, uint32_t ms)
{
    expect_ui_thread();
    Runtime& R = rt();
    if (hwnd && !R.rec(hwnd))
        return 0;
    ms = std::max<uint32_t>(ms, 10); // the window system's shortest period
    for (auto& t : R.timers) {
        // Setting the same window and id again restarts that timer with the new period and adds no
        // second one.
        if (t.hwnd == hwnd && t.id == id) {
            t.interval = ms;
            t.due = now_ms() + ms;
            return id ? id : 1;
        }
    }
    R.timers.push_back(Timer { hwnd, id, ms, now_ms() + ms });
    return id ? id : 1;
}

bool kill_timer(Hwnd hwnd, uintptr_t id)
{
    expect_ui_thread();
    auto& v = rt().timers;
    auto it = std::find_if(v.begin(), v.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == v.end())
        return false;
    v.erase(it);
    return true;
}

} // namespace plat
