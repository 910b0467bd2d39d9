// Messages: delivery, the queue and its priorities, loops, the virtual clock's idle rules, and the
// conversion of raw input into mouse and key messages.
#include "platform/runtime_impl.h"

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/dc.h"

#include <algorithm>
#include <cstdlib>

namespace plat {

namespace {

// Keeps a handler's "on the stack" count right even when a loop below it throws.
struct HandlerScope {
    Runtime& r;
    Window* w;
    HandlerScope(Runtime& rt, Window* win) : r(rt), w(win) { ++r.handler_depth[w]; }
    ~HandlerScope()
    {
        // Both entries are removed before post_nc_destroy runs, so nothing here reads w after that
        // call. With nested calls to one handler, only the outermost scope brings the count to
        // zero and runs the deferred cleanup.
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

// Counts the run_loop calls on the stack. wait_for_work compares the count with driver_depth to
// tell the driver's own loop from one nested in it.
struct LoopScope {
    Runtime& r;
    explicit LoopScope(Runtime& rt) : r(rt) { ++r.depth; }
    ~LoopScope() { --r.depth; }
};

// Finds the control a notification came from: lp is its handle for commands and colour requests,
// and points to a structure naming it for WM_NOTIFY and WM_DRAWITEM. Without lp, as for a menu
// command, there is no source.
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

// The single way into a window's handler for sent and dispatched messages. A handle that is not in
// the window table gets 0.
intptr_t Runtime::deliver(Hwnd h, uint32_t msg, uintptr_t wp, intptr_t lp)
{
    WinRec* r = rec(h);
    if (!r)
        return 0;
    // Notifications go back to the control that sent them; the parent sees only what it declines.
    if (Hwnd from = notify_source(msg, lp); from && from != h) {
        if (WinRec* child = rec(from); child && child->handler) {
            HandlerScope scope(*this, child->handler);
            intptr_t result = 0;
            if (child->handler->on_child_notify(msg, wp, lp, result))
                return result;
        }
        // The control's handler may have destroyed windows, so the earlier record pointer must not
        // be used again.
        r = rec(h);
        if (!r)
            return 0;
    }
    Window* handler = r->handler;
    if (!handler)
        return default_window_proc(h, msg, wp, lp);
    HandlerScope scope(*this, handler);
    return handler->window_proc(msg, wp, lp);
}

// Behaviour for messages a handler does not treat itself. Several cases pass the message to the
// parent through deliver, so a request can climb level by level to the top window.
intptr_t default_window_proc(Hwnd h, uint32_t msg, uintptr_t wp, intptr_t lp)
{
    Runtime& R = rt();
    WinRec* r = R.rec(h);
    if (!r)
        return 0;
    switch (msg) {
    case WM_SETTEXT:
        store_window_text(h, lp ? reinterpret_cast<const char*>(lp) : "");
        return 1;
    case WM_SETFONT:
        // wp points to a FontRef, which is read during the call; null stands for no font. A
        // non-zero lp asks for a redraw.
        store_font(h, wp ? *reinterpret_cast<const FontRef*>(wp) : nullptr);
        if (lp)
            invalidate_rect(h, nullptr, true);
        return 0;
    case WM_ERASEBKGND: {
        DC* dc = reinterpret_cast<DC*>(wp);
        if (!dc || !r->cls)
            return 0;
        // The class brush comes first, then the dialog face colour. The answer 0 means that
        // nothing was erased.
        if (r->cls->background)
            dc->fill_rect(get_client_rect(h), *r->cls->background);
        else if (r->cls->dialog)
            dc->fill_rect(get_client_rect(h), kColor3DFace);
        else
            return 0;
        return 1;
    }
    case WM_PAINT: {
        WindowDC dc = begin_paint(h);
        return 0;
    }
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_SETCURSOR: {
        // The parent is asked before the window itself, and by default it asks its own parent
        // first. A non-zero answer from an ancestor therefore settles the cursor.
        if (r->is_child() && r->parent && R.deliver(r->parent, WM_SETCURSOR, wp, lp))
            return 1;
        r = R.rec(h);
        // Only the window the cursor is over sets its class cursor; ancestors asked first say no.
        if (r && Hwnd(wp) == h && r->cls && r->cls->cursor != Cursor::None && lo_word(uintptr_t(lp)) == HTCLIENT) {
            set_cursor(r->cls->cursor);
            return 1;
        }
        return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        // A scroll bar control's request reaches its parent first; by default it goes back to the bar.
        if (lp && Hwnd(lp) != h) {
            // deliver does not route scroll messages back to their sender as it does WM_COMMAND,
            // so that happens here, once the parent has let the message fall through.
            if (WinRec* bar = R.rec(Hwnd(lp)); bar && bar->handler) {
                intptr_t result = 0;
                bar->handler->on_child_notify(msg, wp, lp, result);
                return result;
            }
        }
        return 0;
    case WM_ACTIVATE:
        if (lo_word(wp) != WA_INACTIVE && !r->is_child()) {
            Hwnd f = R.focus;
            // Focus already inside the window is left alone. Otherwise it returns to the window
            // that had it last, provided that one still exists under this top-level window;
            // failing that, h itself takes it.
            if (!f || get_top_level(f) != h)
                set_focus(r->last_focus && is_window(r->last_focus) && get_top_level(r->last_focus) == h ? r->last_focus : h);
        }
        return 0;
    case WM_CLOSE:
        destroy_window(h);
        return 0;
    case WM_MOUSEWHEEL:
        if (r->is_child() && r->parent)
            return R.deliver(r->parent, msg, wp, lp);
        return 0;
    case WM_MOUSEACTIVATE:
        if (r->is_child() && r->parent) {
            // A non-zero answer from an ancestor wins, which lets a popup keep all its children
            // from activating it.
            if (intptr_t answer = R.deliver(r->parent, WM_MOUSEACTIVATE, wp, lp))
                return answer;
        }
        return MA_ACTIVATE;
    default:
        return 0;
    }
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
        // Time and cursor position are left blank; take_message fills them in when the message is
        // retrieved.
        std::lock_guard lock(R.qmutex);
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
        // Quit is a flag, not a queue entry: it is seen only once the posted messages are used up,
        // and a second call just replaces the exit code.
        R.quit_pending = true;
        R.quit_code = code;
    }
    R.wake();
}

intptr_t send_message(Hwnd hwnd, uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    Runtime& R = rt();
    // On the UI thread this is a plain nested call. Another thread queues the request and blocks
    // until process_sent has delivered it, so it waits as long as the UI thread takes no messages.
    if (is_ui_thread())
        return R.deliver(hwnd, msg, wparam, lparam);
    auto item = std::make_shared<SentItem>();
    item->msg = Message { hwnd, msg, wparam, lparam, 0, {} };
    auto result = item->result.get_future();
    {
        std::lock_guard lock(R.qmutex);
        // The token is stored before the item enters the queue, so process_sent finds it there
        // when it releases the sender.
        item->clock_token = clock_detail::block_begin();
        R.sent.push_back(item);
    }
    R.wake();
    return result.get();
}

intptr_t call_on_ui_thread(const std::function<intptr_t()>& fn)
{
    Runtime& R = rt();
    if (is_ui_thread())
        return fn();
    auto item = std::make_shared<SentItem>();
    // Only the address of fn travels. It stays valid because this thread waits below until the
    // call has finished.
    item->msg = Message { kNoWindow, kCallMessage, 0, intptr_t(&fn), 0, {} };
    auto result = item->result.get_future();
    {
        std::lock_guard lock(R.qmutex);
        item->clock_token = clock_detail::block_begin();
        R.sent.push_back(item);
    }
    R.wake();
    return result.get();
}

void Runtime::process_sent()
{
    // Requests are served in the order sent, with the lock released during each, so handlers may
    // post or send. Requests that arrive meanwhile are served before this returns.
    while (true) {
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
            // The sender gets 0 instead of waiting for ever, and the exception goes on to the loop
            // on the UI thread.
            clock_detail::unblock(item->clock_token);
            item->result.set_value(0);
            throw;
        }
        // The clock's block is lifted before the result is set, so the worker is not counted as
        // blocked once it can run again.
        clock_detail::unblock(item->clock_token);
        item->result.set_value(value);
    }
}

// --- The queue ----------------------------------------------------------------------------------------

uint64_t Runtime::next_event_time()
{
    // The earliest moment at which something falls due by time alone: a worker's wake-up, a timer
    // or a hover. wait_for_work takes UINT64_MAX as nothing due.
    uint64_t t = clock_detail::next_worker_wake();
    for (auto& tm : timers)
        t = std::min(t, tm.due);
    if (track.hwnd && track.hover)
        t = std::min(t, track.since + track.hover_ms);
    return t;
}

// Tells whether take_message has something to look at, without consuming it. The two must cover
// the same sources: one missing here would leave the loop waiting while work is there.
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

// Takes the next message by priority: an earlier peeked one, sent requests, posted messages, quit,
// raw input, a synthetic move, hover, painting, then timers. False means that none of them has
// anything. Sent requests are carried out on the way and not returned, even when the caller only
// peeks.
bool Runtime::take_message(Message& m, bool remove)
{
    if (peeked) {
        m = *peeked;
        if (remove)
            peeked.reset();
        return true;
    }
    while (true) {
        process_sent();
        {
            std::unique_lock lock(qmutex);
            while (!posted.empty()) {
                Message front = posted.front();
                // The window went away after the post. Such messages are dropped even when only
                // peeking.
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
                // Conversion calls window handlers and locks qmutex itself, so the lock must not
                // be held across it.
                lock.unlock();
                converted = convert_input(e, m);
                lock.lock();
                if (converted)
                    break;
                if (!posted.empty() || !sent.empty())
                    break; // a conversion sent or posted something: serve that first
            }
            if (converted) {
                // Converting input has already changed the key states and the double-click record
                // and cannot be done twice, so the finished message is kept for the next call.
                if (!remove)
                    peeked = m;
                return true;
            }
            if (!posted.empty() || !sent.empty())
                continue;
        }
        // After a capture ends, the window now under the pointer has to hear of it without a real
        // move. The flag is cleared first, and nothing is sent if the pointer is over the same
        // window as at the last move.
        if (synth_move) {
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
        // A finished hover was posted as a message, so start again to pick it up.
        if (check_hover())
            continue;
        if (Hwnd h = find_paint_window()) {
            // Nothing is removed for a paint: the same window is found again until its update
            // region is cleared, which dispatch_message sees to.
            m = Message { h, WM_PAINT, 0, 0, tick_count(), cursor };
            return true;
        }
        uint64_t now = now_ms();
        Timer* best = nullptr;
        // The most overdue timer goes first, so one with a short period cannot starve the others.
        for (auto& tm : timers)
            if (tm.due <= now && (!best || tm.due < best->due))
                best = &tm;
        if (best) {
            m = Message { best->hwnd, WM_TIMER, best->id, 0, tick_count(), cursor };
            // Counted from now and not from the missed due time, so a late timer fires once
            // instead of catching up: with a period of 100, due at 1000 and taken at 1350, it is
            // next due at 1450.
            if (remove)
                best->due = now + best->interval;
            return true;
        }
        return false;
    }
}

// Returns Work when the loop should look again, and Idle only to the driver's own loop under the
// virtual clock. With the real clock it sleeps until something comes.
Runtime::WaitResult Runtime::wait_for_work()
{
    while (true) {
        if (ready())
            return WaitResult::Work;
        if (clock_is_virtual()) {
            // Workers may still post or send, so the clock must not move until they rest; ready()
            // is then asked once more for what they left.
            clock_detail::wait_workers_idle();
            if (ready())
                continue;
            if (budget_active) {
                // Time granted by allow_time passes in jumps from event to event. With the budget
                // ending at 1000, a timer due at 300 moves the clock to 300 and is served; one due
                // at 1200 leaves the clock at 1000, unfired, and the budget ends.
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
            // Only the loop started by run_until_idle may end for lack of work. A nested one, such
            // as a menu's, would otherwise return as if its condition had been met.
            if (depth == driver_depth)
                return WaitResult::Idle;
            throw LoopStuck("a message loop is waiting for input that nothing will give it");
        }
        // Changes are shown before the thread sleeps, or they would stay unseen until the next
        // event.
        present_if_dirty();
        uint64_t t = next_event_time();
        uint64_t now = now_ms();
        // Milliseconds to the next event, capped at a minute: due in 250 gives 250, due in five
        // minutes gives 60000. With nothing due the wait is UINT32_MAX, and 0 skips it.
        uint32_t timeout = t == UINT64_MAX ? UINT32_MAX : uint32_t(std::min<uint64_t>(t > now ? t - now : 0, 1000u * 60));
        if (timeout > 0)
            backend->wait(timeout);
    }
}

bool get_message(Message& msg)
{
    Runtime& R = rt();
    while (!R.take_message(msg, true)) {
        // Unlike run_loop, which simply returns when idle, this function owes its caller a
        // message, so having none is an error.
        if (R.wait_for_work() == Runtime::WaitResult::Idle)
            throw LoopStuck("get_message found nothing to do");
    }
    R.current = msg;
    return msg.message != WM_QUIT;
}

bool peek_message(Message& msg, bool remove)
{
    return rt().take_message(msg, remove);
}

void set_app_pre_translate(PreTranslateHook hook)
{
    rt().app_pre_translate = std::move(hook);
}

bool pre_translate(Message& msg)
{
    Runtime& R = rt();
    // The program's hook is asked first, then the target and its ancestors up to the top-level
    // window. The first to answer true consumes the message.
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
        // The handler may have destroyed h, so its record is fetched again. The climb stops at a
        // window that is not a child, so the owner of a popup is not asked.
        r = R.rec(h);
        if (!r || !r->is_child())
            break;
        h = r->parent;
    }
    return false;
}

intptr_t dispatch_message(const Message& msg)
{
    Runtime& R = rt();
    if (!msg.hwnd || !R.rec(msg.hwnd))
        return 0;
    // A handler can run a nested loop that changes the current message; the outer one is put back
    // afterwards.
    Message saved = R.current;
    R.current = msg;
    intptr_t result = R.deliver(msg.hwnd, msg.message, msg.wparam, msg.lparam);
    if (msg.message == WM_PAINT) {
        // A handler that painted nothing still ends the paint, or it would be asked forever.
        if (WinRec* r = R.rec(msg.hwnd)) {
            r->update.clear();
            r->erase_pending = false;
        }
    }
    R.current = saved;
    return result;
}

bool pump_one(bool use_pre_translate)
{
    Runtime& R = rt();
    Message m;
    if (!get_message(m)) {
        // Taking WM_QUIT used it up. It is posted again so that the loops further out end too.
        post_quit_message(int(m.wparam));
        return false;
    }
    if (!(use_pre_translate && pre_translate(m))) {
        translate_message(m);
        dispatch_message(m);
    }
    (void)R;
    return true;
}

bool run_loop(const std::function<bool()>& done, bool use_pre_translate)
{
    return run_loop(done, MessageFilter {}, use_pre_translate);
}

bool run_loop(const std::function<bool()>& done, const MessageFilter& filter, bool use_pre_translate)
{
    Runtime& R = rt();
    LoopScope scope(R);
    while (true) {
        // Checked before each message, so a handler that meets the condition ends the loop with
        // the rest of the queue untouched. The result is true here and when idle, false on quit.
        if (done && done())
            return true;
        Message m;
        if (!R.take_message(m, true)) {
            if (R.wait_for_work() == Runtime::WaitResult::Idle)
                return true;
            continue;
        }
        if (m.message == WM_QUIT) {
            post_quit_message(int(m.wparam));
            return false;
        }
        Message saved = R.current;
        R.current = m;
        // A message taken by the filter or by pre-translation is neither translated nor
        // dispatched, so a key consumed there produces no WM_CHAR.
        if (!(filter && filter(m)) && !(use_pre_translate && pre_translate(m))) {
            translate_message(m);
            dispatch_message(m);
        }
        R.current = saved;
    }
}

const Message& current_message()
{
    return rt().current;
}

void run_until_idle()
{
    Runtime& R = rt();
    int saved = R.driver_depth;
    // One more than now, because run_loop's scope raises depth by one. Called at depth 0 this
    // gives 1; a dialog's loop inside runs at 2 and so cannot end as idle. The old value comes
    // back even when the loop throws.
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
    // After the swap, hook holds the previous one, which the caller can set back later.
    std::swap(rt().idle_hook, hook);
    return hook;
}

void allow_time(uint32_t ms)
{
    Runtime& R = rt();
    // Replaces a running budget and does not add to it. Only the virtual clock's branch of
    // wait_for_work spends it.
    R.budget_active = true;
    R.budget_until = now_ms() + ms;
}

int loop_depth()
{
    return Runtime::instance ? rt().depth : 0;
}

// --- Timers -----------------------------------------------------------------------------------------

uintptr_t set_timer(Hwnd hwnd, uintptr_t id, uint32_t ms)
{
    Runtime& R = rt();
    if (hwnd && !R.rec(hwnd))
        return 0;
    ms = std::max<uint32_t>(ms, 10); // the window system's shortest period
    // Setting an existing timer again changes its period and starts it afresh instead of adding a
    // second one.
    for (auto& t : R.timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.interval = ms;
            t.due = now_ms() + ms;
            // The answer 0 means failure, so a timer with id 0 answers 1; it is still stored, and
            // killed, under 0.
            return id ? id : 1;
        }
    }
    R.timers.push_back(Timer { hwnd, id, ms, now_ms() + ms });
    return id ? id : 1;
}

bool kill_timer(Hwnd hwnd, uintptr_t id)
{
    auto& v = rt().timers;
    auto it = std::find_if(v.begin(), v.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == v.end())
        return false;
    v.erase(it);
    return true;
}

// --- Mouse ----------------------------------------------------------------------------------------------

Point get_cursor_pos()
{
    Runtime& R = rt();
    std::lock_guard lock(R.qmutex);
    return R.cursor;
}

namespace {
// Kept per thread, so the thread that relays the real pointer can be marked live while moves
// injected from other threads still count as software ones.
thread_local bool t_live_input = false;
}

void set_live_input_source(bool live)
{
    t_live_input = live;
}

void inject_mouse_move(Point screen)
{
    Runtime& R = rt();
    Size s = R.options.screen;
    // Coordinates end one short of the size: on a screen 1024 wide, x runs from 0 to 1023.
    screen.x = std::clamp(screen.x, 0, s.cx - 1);
    screen.y = std::clamp(screen.y, 0, s.cy - 1);
    {
        std::lock_guard lock(R.qmutex);
        // The cursor position changes at once, ahead of the queued event. The event keeps its own
        // point, so later moves do not alter where it happened.
        R.cursor = screen;
        R.software_cursor = !t_live_input;
        R.software_cursor_moved = true;
        InputEvent e;
        e.kind = InputEvent::Kind::Move;
        e.pt = screen;
        e.time = tick_count();
        R.input.push_back(std::move(e));
    }
    R.wake();
}

void set_cursor_pos(Point screen)
{
    inject_mouse_move(screen);
}

void inject_mouse_button(MouseButton button, bool down)
{
    Runtime& R = rt();
    {
        std::lock_guard lock(R.qmutex);
        InputEvent e;
        e.kind = InputEvent::Kind::Button;
        // The button acts where the cursor is now, so a scripted click has to move the mouse
        // first.
        e.pt = R.cursor;
        e.button = button;
        e.down = down;
        e.time = tick_count();
        R.input.push_back(std::move(e));
    }
    R.wake();
}

void inject_mouse_wheel(int delta)
{
    Runtime& R = rt();
    {
        std::lock_guard lock(R.qmutex);
        InputEvent e;
        e.kind = InputEvent::Kind::Wheel;
        e.pt = R.cursor;
        e.wheel = delta;
        e.time = tick_count();
        R.input.push_back(std::move(e));
    }
    R.wake();
}

namespace {
// US scan codes of the keys the program and its scripts use.
uint32_t default_scan(uint32_t vk)
{
    static const uint8_t letters[26] = { 30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44 };
    if (vk >= 'A' && vk <= 'Z')
        return letters[vk - 'A'];
    // The digit row runs from 1 to 9 and then 0: '1' gives 2, '9' gives 10, and '0' follows with
    // 11.
    if (vk >= '1' && vk <= '9')
        return 2 + (vk - '1');
    if (vk == '0')
        return 11;
    // F1 to F10 are consecutive, 59 to 68. F11 and F12 do not continue the run and are listed
    // below.
    if (vk >= VK_F1 && vk <= VK_F1 + 9)
        return 59 + (vk - VK_F1);
    switch (vk) {
    case VK_ESCAPE: return 1;
    case VK_BACK: return 14;
    case VK_TAB: return 15;
    case VK_RETURN: return 28;
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: return 29;
    case VK_SHIFT: case VK_LSHIFT: return 42;
    case VK_RSHIFT: return 54;
    case VK_MENU: case VK_LMENU: case VK_RMENU: return 56;
    case VK_SPACE: return 57;
    case VK_CAPITAL: return 58;
    case VK_F1 + 10: return 87;
    case VK_F1 + 11: return 88;
    case VK_HOME: return 71;
    case VK_UP: return 72;
    case VK_PRIOR: return 73;
    case VK_LEFT: return 75;
    case VK_RIGHT: return 77;
    case VK_END: return 79;
    case VK_DOWN: return 80;
    case VK_NEXT: return 81;
    case VK_INSERT: return 82;
    case VK_DELETE: return 83;
    case VK_OEM_MINUS: return 12;
    case VK_OEM_PLUS: return 13;
    case VK_OEM_4: return 26;
    case VK_OEM_6: return 27;
    case VK_OEM_1: return 39;
    case VK_OEM_7: return 40;
    case VK_OEM_3: return 41;
    case VK_OEM_5: return 43;
    case VK_OEM_COMMA: return 51;
    case VK_OEM_PERIOD: return 52;
    case VK_OEM_2: return 53;
    default: return 0;
    }
}
// These keys get bit 24 in the message's lparam, which tells the separate arrow and editing keys
// from those on the number pad.
bool extended_key(uint32_t vk)
{
    switch (vk) {
    case VK_RCONTROL: case VK_RMENU: case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END:
    case VK_PRIOR: case VK_NEXT: case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_DIVIDE:
        return true;
    default:
        return false;
    }
}
}

void inject_key(uint32_t vk, bool down, uint32_t scan)
{
    Runtime& R = rt();
    {
        std::lock_guard lock(R.qmutex);
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        // Masked because the value indexes the key state table.
        e.vk = vk & 0xFF;
        e.scan = scan ? scan : default_scan(vk & 0xFF);
        e.down = down;
        e.pt = R.cursor;
        e.time = tick_count();
        R.input.push_back(std::move(e));
    }
    R.wake();
}

void inject_text(std::u32string_view text)
{
    Runtime& R = rt();
    {
        std::lock_guard lock(R.qmutex);
        // One event for each character, since key_message uses only the first one of an event. The
        // single lock keeps input from other threads from landing in the middle of the text.
        for (char32_t c : text) {
            InputEvent e;
            e.kind = InputEvent::Kind::Text;
            e.text = std::u32string(1, c);
            e.pt = R.cursor;
            e.time = tick_count();
            R.input.push_back(std::move(e));
        }
    }
    R.wake();
}

Hwnd set_capture(Hwnd hwnd)
{
    Runtime& R = rt();
    Hwnd old = R.capture;
    if (hwnd && !R.rec(hwnd))
        return old;
    // Stored before the old holder is told, so its handler already sees the new capture. An
    // unknown handle has changed nothing by this point.
    R.capture = hwnd;
    if (old && old != hwnd && R.rec(old))
        R.deliver(old, WM_CAPTURECHANGED, 0, intptr_t(hwnd));
    return old;
}

bool release_capture()
{
    Runtime& R = rt();
    Hwnd old = R.capture;
    R.capture = kNoWindow;
    if (old) {
        // During the capture, mouse messages went to the holder whatever lay under the pointer, so
        // take_message is asked to look there again.
        R.synth_move = true;
        if (R.rec(old))
            R.deliver(old, WM_CAPTURECHANGED, 0, 0);
    }
    return true;
}

Hwnd get_capture() { return Runtime::instance ? rt().capture : kNoWindow; }

uint32_t double_click_time() { return 500; }

void set_cursor(Cursor c)
{
    Runtime& R = rt();
    if (R.cursor_shape == c)
        return;
    R.cursor_shape = c;
    if (R.backend)
        R.backend->set_cursor_shape(c);
}

Cursor current_cursor() { return rt().cursor_shape; }

void set_class_cursor(Hwnd hwnd, Cursor c)
{
    if (WindowClass* cls = get_window_class(hwnd))
        cls->cursor = c;
}

bool track_mouse_event(Hwnd hwnd, uint32_t flags, uint32_t hover_ms)
{
    Runtime& R = rt();
    if (!R.rec(hwnd))
        return false;
    if (flags & TME_CANCEL) {
        if (R.track.hwnd == hwnd) {
            if (flags & TME_HOVER)
                R.track.hover = false;
            if (flags & TME_LEAVE)
                R.track.leave = false;
            // Cancelling drops only the kinds named in flags; the record is cleared once neither
            // is left.
            if (!R.track.hover && !R.track.leave)
                R.track = {};
        }
        return true;
    }
    Point cur = get_cursor_pos();
    if (R.hit_test(cur) != hwnd) {
        // Not over the window: the leave comes at once.
        if (flags & TME_LEAVE)
            post_message(hwnd, WM_MOUSELEAVE, 0, 0);
        return true;
    }
    // There is one tracking record. A request for another window replaces it, and the earlier
    // window gets no leave message.
    if (R.track.hwnd != hwnd)
        R.track = {};
    R.track.hwnd = hwnd;
    if (flags & TME_LEAVE)
        R.track.leave = true;
    if (flags & TME_HOVER) {
        R.track.hover = true;
        R.track.hover_ms = hover_ms == HOVER_DEFAULT ? 400 : std::max<uint32_t>(hover_ms, 1);
        R.track.origin = cur;
        R.track.since = now_ms();
    }
    return true;
}

// Leave and the hover square, checked at every mouse move the UI thread takes.
void Runtime::check_tracking(Hwnd under)
{
    if (!track.hwnd)
        return;
    if (track.leave && under != track.hwnd) {
        Hwnd h = track.hwnd;
        // Leave is reported once; the window has to ask again to hear of the next one.
        track = {};
        post_message(h, WM_MOUSELEAVE, 0, 0);
        return;
    }
    if (track.hover) {
        Point cur;
        {
            std::lock_guard lock(qmutex);
            cur = cursor;
        }
        // More than 2 pixels on either axis starts the hover time again from the new point. From
        // (100, 100), a move to (102, 99) still counts as resting, and one to (103, 100) does not.
        if (std::abs(cur.x - track.origin.x) > 2 || std::abs(cur.y - track.origin.y) > 2) {
            track.origin = cur;
            track.since = now_ms();
        }
    }
}

bool Runtime::check_hover()
{
    if (!track.hwnd || !track.hover || now_ms() < track.since + track.hover_ms)
        return false;
    Hwnd h = track.hwnd;
    // Hover is also reported once, but a leave request in the same record stays in force.
    track.hover = false;
    if (!track.leave)
        track = {};
    WinRec* r = rec(h);
    if (!r)
        return false;
    Point cur = get_cursor_pos();
    uintptr_t flags = 0;
    if (keys[VK_LBUTTON] & 0x80)
        flags |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & 0x80)
        flags |= MK_RBUTTON;
    if (keys[VK_SHIFT] & 0x80)
        flags |= MK_SHIFT;
    if (keys[VK_CONTROL] & 0x80)
        flags |= MK_CONTROL;
    Point c = cur - r->rect.top_left();
    post_message(h, WM_MOUSEHOVER, flags, make_lparam(c.x, c.y));
    return true;
}

// --- Input to messages ------------------------------------------------------------------------------------

namespace {
void set_key(uint8_t* keys, uint32_t vk, bool down)
{
    if (down) {
        // Bit 0x80 means held and bit 1 is the toggle, which only a fresh press flips. Down,
        // repeat, up, down gives 0x81, 0x81, 0x01, 0x80, so auto-repeat does not disturb Caps
        // Lock.
        if (!(keys[vk] & 0x80))
            keys[vk] ^= 1; // toggles on each press
        keys[vk] |= 0x80;
    } else {
        keys[vk] &= ~0x80;
    }
}
uint32_t generic_of(uint32_t vk)
{
    switch (vk) {
    case VK_LSHIFT: case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL: case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU: case VK_RMENU: return VK_MENU;
    default: return vk;
    }
}
}

// False means that the input yields no message, though key states, tracking and activation may
// have changed all the same.
bool Runtime::convert_input(const InputEvent& e, Message& m)
{
    if (e.kind == InputEvent::Kind::Key || e.kind == InputEvent::Kind::Text)
        return key_message(e, m);
    return mouse_message(e, m);
}

bool Runtime::mouse_message(const InputEvent& e, Message& m)
{
    auto flags = [&] {
        uintptr_t f = 0;
        if (keys[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
        if (keys[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
        if (keys[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
        if (keys[VK_SHIFT] & 0x80) f |= MK_SHIFT;
        if (keys[VK_CONTROL] & 0x80) f |= MK_CONTROL;
        return f;
    };
    Hwnd under = hit_test(e.pt);
    if (e.kind == InputEvent::Kind::Move) {
        // Recorded even while another window holds the capture; take_message compares against it
        // when a synthetic move is due.
        under_cursor = under;
        check_tracking(under);
    }
    if (e.kind == InputEvent::Kind::Wheel) {
        // The wheel turns what is under the pointer (a window holding the capture, such as a
        // dropped list, keeps it); windows that do not scroll pass it to their parent.
        Hwnd target = capture ? capture : under;
        WinRec* top = target ? rec(get_top_level(target)) : nullptr;
        // A disabled top-level window does not scroll, unless the wheel belongs to a capture.
        if (!top || (!capture && !top->enabled()))
            return false;
        // The delta sits in the high word as a signed 16-bit value, so -120 becomes 0xFF88. The
        // point is in screen coordinates, unlike that of the button messages.
        m = Message { target, WM_MOUSEWHEEL, (uintptr_t(uint16_t(int16_t(e.wheel))) << 16) | flags(), make_lparam(e.pt.x, e.pt.y), e.time, e.pt };
        return true;
    }

    uint32_t msg = WM_MOUSEMOVE;
    if (e.kind == InputEvent::Kind::Button) {
        uint32_t vk = e.button == MouseButton::Left ? VK_LBUTTON : e.button == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
        // Done before any early return, so the state stays right even when the click is swallowed.
        // It also comes before flags() is read: a press reports its own button as down, a release
        // does not.
        set_key(keys, vk, e.down);
        uint32_t base = e.button == MouseButton::Left ? WM_LBUTTONDOWN : e.button == MouseButton::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
        // For each button the release message is the press message plus one.
        msg = e.down ? base : base + 1;
    }
    Hwnd target = capture ? capture : under;
    if (!target)
        return false;
    WinRec* r = rec(target);
    if (!r)
        return false;

    if (!capture) {
        // The window may set its cursor before it gets the message. Its handler can destroy the
        // window, hence the new lookup.
        deliver(target, WM_SETCURSOR, target, intptr_t(make_long(HTCLIENT, msg)));
        r = rec(target);
        if (!r)
            return false;
    }
    if (e.kind == InputEvent::Kind::Button && e.down) {
        Hwnd top = get_top_level(target);
        WinRec* tr = rec(top);
        if (!tr || !tr->enabled())
            return false; // a disabled top-level window (a modal box is up) takes no clicks
        if (!capture && top != active) {
            // The clicked window is asked first (its default asks its parent): popups that must not
            // take the keyboard, such as menus and dropped lists, answer "no activation", and the
            // "eat" answers swallow the click.
            intptr_t answer = deliver(target, WM_MOUSEACTIVATE, top, intptr_t(make_long(HTCLIENT, msg)));
            if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && rec(top))
                set_active_window(top);
            if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT)
                return false;
            r = rec(target);
            if (!r)
                return false;
        }
        bool dbl_class = r->cls && (r->cls->style & CS_DBLCLKS);
        // A second press counts only in the same window, with the same button, within the
        // double-click time and within 2 pixels of the first on both axes.
        bool second = click.armed && click.hwnd == target && click.button == e.button
            && e.time - click.time <= double_click_time() && std::abs(e.pt.x - click.pt.x) <= 2
            && std::abs(e.pt.y - click.pt.y) <= 2;
        if (second && dbl_class) {
            msg += 2; // DOWN -> DBLCLK
            // Disarmed so that a third quick press is a plain one and starts a new pair. Windows
            // whose class lacks CS_DBLCLKS get plain presses throughout.
            click.armed = false;
        } else {
            click = { true, target, e.button, e.time, e.pt };
        }
    }
    // Relative to the target's corner. With a capture the point may lie outside the window and be
    // negative.
    Point c = e.pt - r->rect.top_left();
    m = Message { target, msg, flags(), make_lparam(c.x, c.y), e.time, e.pt };
    return true;
}

bool Runtime::key_message(const InputEvent& e, Message& m)
{
    if (e.kind == InputEvent::Kind::Text) {
        // Text goes straight in as WM_CHAR, without key messages or any change to the key states.
        Hwnd target = focus ? focus : active;
        if (!target || e.text.empty())
            return false;
        m = Message { target, WM_CHAR, uintptr_t(e.text[0]), 1, e.time, e.pt };
        return true;
    }
    uint32_t vk = e.vk;
    // Read before the state changes; it becomes bit 30, which marks a repeat.
    bool was_down = keys[vk] & 0x80;
    set_key(keys, vk, e.down);
    uint32_t generic = generic_of(vk);
    if (generic != vk) {
        // The generic key stays down while either side is held: with both Shift keys down,
        // releasing the left one leaves VK_SHIFT set.
        set_key(keys, generic, e.down || (generic == VK_SHIFT && ((keys[VK_LSHIFT] | keys[VK_RSHIFT]) & 0x80))
                || (generic == VK_CONTROL && ((keys[VK_LCONTROL] | keys[VK_RCONTROL]) & 0x80))
                || (generic == VK_MENU && ((keys[VK_LMENU] | keys[VK_RMENU]) & 0x80)));
    } else if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
        // A generic modifier gives no side, so the left one is marked.
        uint32_t left = vk == VK_SHIFT ? VK_LSHIFT : vk == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
        set_key(keys, left, e.down);
    }
    bool alt = keys[VK_MENU] & 0x80;
    bool ctrl = keys[VK_CONTROL] & 0x80;
    Hwnd target = focus;
    bool menu_key = generic == VK_MENU;
    // Alt makes a key a system key, but Ctrl with Alt does not, since that pair can type
    // characters. When Alt itself is released its state is already up, so menu_key keeps the
    // release a system message.
    bool sys = vk == VK_F10 || ((alt || menu_key) && !ctrl);
    if (!target) {
        target = active;
        sys = true; // keys with no focus window go to the active window as system keys
    }
    if (!target || !rec(target))
        return false;
    uint32_t msg = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // The low word is the repeat count 1, followed by the scan code and the flag bits. A first
    // press of Enter, scan code 28, gives 0x001C0001, and its release 0xC01C0001. The cast to
    // int32_t below extends the sign into a wider lparam.
    uint32_t lp = 1 | ((e.scan & 0xFF) << 16) | (extended_key(vk) ? 1u << 24 : 0) | (alt ? 1u << 29 : 0)
        | (was_down ? 1u << 30 : 0) | (e.down ? 0 : 1u << 31);
    m = Message { target, msg, vk, intptr_t(int32_t(lp)), e.time, e.pt };
    return true;
}

int16_t get_key_state(uint32_t vk)
{
    uint8_t s = rt().keys[vk & 0xFF];
    // A held key sets the top bit, so the result is negative; the lowest bit is the toggle.
    return int16_t(((s & 0x80) ? 0x8000 : 0) | (s & 1));
}

char32_t key_to_char(uint32_t vk, bool shift, bool caps)
{
    // Shift and Caps Lock cancel each other for letters; the other keys heed only Shift. The
    // answer 0 means that the key types nothing.
    if (vk >= 'A' && vk <= 'Z')
        return (shift != caps) ? char32_t(vk) : char32_t(vk + 32);
    if (vk >= '0' && vk <= '9') {
        static const char shifted[] = ")!@#$%^&*(";
        return shift ? char32_t(shifted[vk - '0']) : char32_t(vk);
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return char32_t('0' + (vk - VK_NUMPAD0));
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_ESCAPE: return 27;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
    default: return 0;
    }
}

bool translate_message(const Message& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    Runtime& R = rt();
    uint32_t vk = uint32_t(msg.wparam);
    bool shift = R.keys[VK_SHIFT] & 0x80;
    bool ctrl = R.keys[VK_CONTROL] & 0x80;
    bool alt = R.keys[VK_MENU] & 0x80;
    // The toggle bit, not the held bit: Caps Lock works after its key is released.
    bool caps = R.keys[VK_CAPITAL] & 1;
    char32_t c = key_to_char(vk, shift, caps);
    // Ctrl turns letters into control codes, so Ctrl+C gives 3. Esc, Space and Tab keep their
    // characters, and other keys give none. With Alt held as well, the plain character stands.
    if (ctrl && !alt) {
        if (vk >= 'A' && vk <= 'Z')
            c = char32_t(vk - 'A' + 1);
        else if (vk == VK_RETURN)
            c = '\n';
        else if (vk == VK_BACK)
            c = 0x7F;
        else if (vk != VK_ESCAPE && vk != VK_SPACE && vk != VK_TAB)
            c = 0;
    }
    if (!c)
        return false;
    // Posted and not sent, so the character follows the key-down message the loop dispatches next.
    // Posted messages go before raw input, so it also arrives ahead of the next key.
    post_message(msg.hwnd, msg.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, uintptr_t(c), msg.lparam);
    return true;
}

} // namespace plat
