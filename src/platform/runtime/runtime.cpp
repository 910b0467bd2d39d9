// The window tree: creation and destruction, z-order, geometry, visibility and enable state.
// Focus and activation are in focus.cpp.
#include "platform/runtime/runtime_impl.h"
#include "platform/runtime/desktop.h"

#include "platform/base/clock.h"
#include "platform/draw/dc.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace plat {

Runtime* Runtime::instance = nullptr;

Runtime& rt()
{
    // The first use creates the runtime, and the thread that does so becomes the UI thread.
    if (!Runtime::instance)
        init_runtime();
    return *Runtime::instance;
}

void expect_ui_thread()
{
    // Passes while there is no runtime, since the call being checked may be the one that creates
    // it.
    assert((!Runtime::instance || std::this_thread::get_id() == Runtime::instance->ui_thread)
           && "window runtime called off the UI thread");
}

namespace {
bool display_available()
{
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (d && *d) || (w && *w);
}
}

Runtime::Runtime(const RuntimeOptions& opts, std::unique_ptr<Backend> given_backend)
    : options(opts)
    , ui_thread(std::this_thread::get_id())
    , backend(std::move(given_backend))
{
    // A backend handed in wins over the headless option. Without one, a display that is missing or
    // cannot be opened leads to the headless backend, so a backend is there from here on.
    if (!backend && !options.headless && display_available())
        backend = make_sdl_backend();
    if (!backend)
        backend = make_headless_backend();
    // A live display's screen is the real one.
    if (auto real = backend->screen_size())
        options.screen = *real;
    // A desktop shows the windows themselves: the composed screen is made only when asked for.
    if (!backend->is_live())
        screen_surface = Surface(options.screen.cx, options.screen.cy, kDesktopPixel);
    // The whole screen starts out dirty, so the first composition covers all of it.
    dirty = Rect { 0, 0, options.screen.cx, options.screen.cy };
    // Built-in classes; create() falls back to "Window" when a class name is unknown.
    classes.emplace("Window", std::make_unique<WindowClass>(WindowClass { "Window", CS_DBLCLKS, Cursor::Arrow, {}, false }));
    classes.emplace("Dialog", std::make_unique<WindowClass>(WindowClass { "Dialog", CS_DBLCLKS | CS_SAVEBITS, Cursor::Arrow, {}, true }));
    cursor = { options.screen.cx / 2, options.screen.cy / 2 };
}

Runtime::~Runtime()
{
    // The listener wakes the runtime on clock changes, so it is taken off before the members go.
    clock_detail::set_change_listener(nullptr);
}

void init_runtime(const RuntimeOptions& options)
{
    init_runtime_on(nullptr, options);
}

bool init_desktop_runtime(const RuntimeOptions& options, std::string& why)
{
    // Unlike the constructor, this does not fall back to a headless backend: it returns false with
    // the reason, and a runtime that already exists is left as it was.
    if (!display_available()) {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    std::string reason;
    std::unique_ptr<Backend> backend = make_sdl_backend(&reason);
    if (!backend) {
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        std::string named;
        if (x11 && *x11)
            named = std::string("DISPLAY=") + x11;
        if (wayland && *wayland)
            named += (named.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + wayland;
        // Gives, for example, "DISPLAY=:0, WAYLAND_DISPLAY=wayland-0 cannot be opened (...)", with
        // the backend's own reason in the brackets.
        why = named + " cannot be opened (" + reason + ")";
        return false;
    }
    RuntimeOptions live = options;
    live.headless = false;
    init_runtime_on(std::move(backend), live);
    return true;
}

void init_runtime_on(std::unique_ptr<Backend> backend, const RuntimeOptions& options)
{
    // A second start destroys all windows of the earlier runtime before the new one is made.
    if (Runtime::instance)
        shutdown_runtime();
    Runtime::instance = new Runtime(options, std::move(backend));
    clock_detail::set_change_listener([] {
        if (Runtime::instance)
            Runtime::instance->wake();
    });
}

void shutdown_runtime()
{
    Runtime* r = Runtime::instance;
    if (!r)
        return;
    // Destroy what is left, top-level windows first, so every handler learns its window is gone.
    while (!r->top_levels.empty())
        r->destroy(r->top_levels.front());
    {
        // Workers still blocked in send_from_worker are answered with 0, or they would wait
        // forever on a queue that no longer exists.
        std::lock_guard lock(r->qmutex);
        for (auto& s : r->sent) {
            clock_detail::unblock(s->clock_token);
            s->result.set_value(0);
        }
        r->sent.clear();
    }
    // Cleared before the delete, so that code which tests the instance, such as ~Window, already
    // finds no runtime.
    Runtime::instance = nullptr;
    delete r;
}

bool runtime_ready() { return Runtime::instance != nullptr; }
bool is_ui_thread() { return Runtime::instance && std::this_thread::get_id() == Runtime::instance->ui_thread; }
Size screen_size() { return rt().options.screen; }

Size display_size()
{
    Runtime& R = rt();
    // A backend that cannot tell the size of the whole display leaves the runtime's own screen
    // size as the answer.
    if (auto whole = R.backend->display_size())
        return *whole;
    return R.options.screen;
}
Rect display_rect()
{
    Size s = display_size();
    Point at = rt().backend->display_origin();
    return Rect::from_xywh(at.x, at.y, s.cx, s.cy);
}
// Tests the instance first so that the question does not create a runtime.
bool backend_is_live() { return Runtime::instance && rt().backend && rt().backend->is_live(); }
std::vector<std::string> keyboard_layouts() { return rt().backend ? rt().backend->keyboard_layouts() : std::vector<std::string> {}; }
bool select_keyboard_layout(int index) { return rt().backend && rt().backend->select_keyboard_layout(index); }
int current_keyboard_layout() { return rt().backend ? rt().backend->current_keyboard_layout() : -1; }

WindowClass* register_class(const WindowClass& cls)
{
    auto& classes = rt().classes;
    auto it = classes.find(cls.name);
    // Registering a name again overwrites the class in place. Windows hold a pointer to their
    // class, so existing ones stay valid and see the new settings.
    if (it != classes.end()) {
        *it->second = cls;
        return it->second.get();
    }
    return classes.emplace(cls.name, std::make_unique<WindowClass>(cls)).first->second.get();
}

WindowClass* find_class(std::string_view name)
{
    auto& classes = rt().classes;
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : it->second.get();
}

// The pointer is good until the window is destroyed. Any delivered message can do that, so callers
// keep the handle and look the record up again after a delivery.
WinRec* Runtime::rec(Hwnd h)
{
    auto it = windows.find(h);
    return it == windows.end() ? nullptr : it->second.get();
}

// The list that holds r: its parent's children, or the top-level windows. In both, index 0 is the
// top of the stack.
std::vector<Hwnd>& Runtime::siblings_of(WinRec& r)
{
    if (r.is_child()) {
        if (WinRec* p = rec(r.parent))
            return p->children;
    }
    return top_levels;
}

// Puts r at its place among its siblings. Top-level windows keep the topmost band above the others
// and owned popups above their owners.
void Runtime::place_in_z(WinRec& r, uintptr_t after)
{
    auto& list = siblings_of(r);
    // The window is taken out first, so the positions worked out below refer to the list without
    // it.
    list.erase(std::remove(list.begin(), list.end(), r.hwnd), list.end());
    if (after == HWND_TOPMOST && !r.is_child())
        r.ex_style |= WS_EX_TOPMOST;
    else if (after == HWND_NOTOPMOST && !r.is_child())
        r.ex_style &= ~WS_EX_TOPMOST;

    auto topmost = [&](Hwnd h) { WinRec* x = rec(h); return x && (x->ex_style & WS_EX_TOPMOST); };
    // A window owned by a topmost window is topmost too, or it would sink below its own owner.
    if (!r.is_child() && after != HWND_NOTOPMOST && r.owner && topmost(r.owner))
        r.ex_style |= WS_EX_TOPMOST;
    size_t pos = 0;
    if (after == HWND_BOTTOM) {
        pos = list.size();
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        pos = 0;
    } else {
        // Any other value is a window handle, and r goes directly below that window, or to the top
        // if it is not in the list.
        auto it = std::find(list.begin(), list.end(), Hwnd(after));
        pos = it == list.end() ? 0 : size_t(it - list.begin()) + 1;
    }
    if (!r.is_child()) {
        // Keep the bands: topmost windows first.
        size_t first_plain = 0;
        while (first_plain < list.size() && topmost(list[first_plain]))
            ++first_plain;
        // With two topmost windows in a list of four, first_plain is 2. A plain window that asked
        // for position 0 lands at 2, and a topmost one that asked for the bottom, 4, lands at 2 as
        // well, the end of its band.
        if (r.ex_style & WS_EX_TOPMOST)
            pos = std::min(pos, first_plain);
        else
            pos = std::max(pos, first_plain);
    }
    list.insert(list.begin() + std::min(pos, list.size()), r.hwnd);
    if (!r.is_child())
        raise_owned(r.hwnd);
    // Restacking a window that cannot be seen (its own or an ancestor's hidden) changes no pixel.
    if (visible_on_screen(r))
        mark_dirty(r.rect);
    // Another window may now lie under the mouse; take_message checks this when it sees the flag.
    synth_move = true;
}

// Owned popups stay above their owner.
void Runtime::raise_owned(Hwnd owner)
{
    auto it = std::find(top_levels.begin(), top_levels.end(), owner);
    if (it == top_levels.end())
        return;
    // The popups are collected first, because the loop below reorders top_levels.
    std::vector<Hwnd> owned;
    for (Hwnd h : top_levels)
        if (WinRec* x = rec(h); x && x->owner == owner)
            owned.push_back(h);
    for (Hwnd h : owned) {
        auto cur = std::find(top_levels.begin(), top_levels.end(), h);
        auto own = std::find(top_levels.begin(), top_levels.end(), owner);
        // A larger index is further down. From {O, P1, P2}, with both popups owned by O, the moves
        // give {P1, O, P2} and then {P1, P2, O}: the popups keep their order, and one already
        // above its owner stays put.
        if (cur > own) {
            top_levels.erase(cur);
            // The erase shifts the list, so the owner's place has to be found again before the
            // insert.
            own = std::find(top_levels.begin(), top_levels.end(), owner);
            top_levels.insert(own, h);
            if (WinRec* x = rec(h); x && x->visible())
                mark_dirty(x->rect);
        }
        // Popups can own popups, so the same is done for each of them.
        raise_owned(h);
    }
}

Hwnd Runtime::create(const CreateParams& p)
{
    WindowClass* cls = find_class(p.class_name);
    if (!cls)
        cls = find_class("Window");
    auto owned = std::make_unique<WinRec>();
    WinRec& r = *owned;
    // Handles are counted up and not taken back on destruction, so an old handle does not come to
    // mean a newer window.
    r.hwnd = next_handle++;
    r.handler = p.handler;
    r.cls = cls;
    // The window starts hidden even if WS_VISIBLE was asked for. show() sets the bit after
    // WM_CREATE, so showing takes the same path as a later show_window.
    r.style = p.style & ~WS_VISIBLE;
    r.ex_style = p.ex_style;
    r.role = p.role;
    r.kind = p.kind.name();
    r.id = p.id;
    r.text = p.text;
    if (r.is_child()) {
        WinRec* parent = rec(p.parent);
        if (!parent)
            return kNoWindow;
        r.parent = p.parent;
        // Rectangles are kept in screen coordinates, for children too: a child at (10, 20) in a
        // parent at (100, 50) is stored at (110, 70).
        r.rect = p.rect.offset(parent->rect.top_left());
    } else {
        // An owner is a top-level window; if a child was given, the top-level window it sits in
        // becomes the owner.
        r.owner = p.parent ? get_top_level(p.parent) : kNoWindow;
        r.rect = p.rect;
        // On a desktop a captioned window gets the window manager's frame: the given place is the
        // frame's, the given size the client's.
        if ((r.style & WS_CAPTION) == WS_CAPTION && backend->is_live()) {
            r.frame = backend->frame_insets();
            r.rect = r.rect.offset(r.frame.left, r.frame.top);
        }
    }
    // The pixels are taken when the window is first drawn (see paint.cpp): a window that is never
    // shown (the frames of a question not reached yet) costs no memory; its surface is still the
    // empty one it was made with, which composes like a fully transparent one.
    if (p.handler) {
        if (p.handler->m_hwnd)
            return kNoWindow; // one window per handler object
        // Set before WM_CREATE, so that the handler can use its own handle while it creates its
        // children.
        p.handler->m_hwnd = r.hwnd;
    }
    Hwnd h = r.hwnd;
    windows.emplace(h, std::move(owned));
    if (r.is_child()) {
        // A new child goes to the bottom of its siblings.
        rec(r.parent)->children.push_back(h);
    } else {
        place_in_z(r, HWND_TOP);
    }
    // The whole client area waits to be erased and painted, though a hidden window is not drawn
    // yet.
    r.erase_pending = true;
    r.update = { Rect { 0, 0, r.rect.width(), r.rect.height() } };

    intptr_t answer = deliver(h, WM_CREATE, 0, intptr_t(p.create_param));
    // The WM_CREATE handler may have destroyed the window, so neither r nor the handle can be
    // relied on without this lookup.
    WinRec* again = rec(h);
    if (!again)
        return kNoWindow;
    again->created = true;
    // An answer of -1 refuses the creation. The window goes through the normal destruction, so its
    // handler also gets WM_DESTROY and WM_NCDESTROY.
    if (answer == -1) {
        destroy(h);
        return kNoWindow;
    }
    // The caller's style is read because the bit was stripped from the record above.
    if (p.style & WS_VISIBLE)
        show(*again, true, !again->is_child());
    return h;
}

Hwnd create_window(const CreateParams& params)
{
    expect_ui_thread();
    return rt().create(params);
}

void Runtime::destroy(Hwnd h)
{
    WinRec* r = rec(h);
    if (!r || r->destroying)
        return;
    // Handlers run many times below. The mark makes a second destroy of the same window, for
    // example from its own WM_DESTROY, return at once.
    r->destroying = true;

    // Owned popups go first.
    if (!r->is_child()) {
        // A copy, because each destroy changes top_levels.
        std::vector<Hwnd> owned;
        for (Hwnd t : top_levels)
            if (WinRec* x = rec(t); x && x->owner == h)
                owned.push_back(t);
        for (Hwnd t : owned)
            destroy(t);
    }
    if (r->visible()) {
        mark_dirty(r->rect);
        synth_move = true;
    }
    focus_leaving(h);
    if (capture && (capture == h || is_child(h, capture)))
        release_capture();
    if (active == h) {
        active = kNoWindow;
        // Activation goes to the owner if there is one, otherwise to the highest visible top-level
        // window, but not to one that is itself being destroyed.
        Hwnd next = r->owner;
        if (!next) {
            for (Hwnd t : top_levels)
                if (t != h && rec(t) && rec(t)->visible()) {
                    next = t;
                    break;
                }
        }
        if (next && rec(next) && !rec(next)->destroying)
            set_active_window(next);
    }

    // WM_DESTROY parent first, then the children; the final call children first.
    std::vector<Hwnd> order;
    // Takes the subtree down before any message goes out, because handlers may change the child
    // lists. For a parent P with children A and B the order is P, A, B, so WM_DESTROY runs P, A, B
    // and WM_NCDESTROY runs B, A, P.
    std::function<void(Hwnd)> collect = [&](Hwnd x) {
        order.push_back(x);
        if (WinRec* xr = rec(x))
            for (Hwnd c : std::vector<Hwnd>(xr->children))
                collect(c);
    };
    collect(h);
    for (Hwnd x : order) {
        if (WinRec* xr = rec(x)) {
            // Children are marked as well, so a handler that destroys its own children here does
            // not start a second destruction.
            xr->destroying = true;
            deliver(x, WM_DESTROY, 0, 0);
        }
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Hwnd x = *it;
        WinRec* xr = rec(x);
        if (!xr)
            continue;
        deliver(x, WM_NCDESTROY, 0, 0);
        // The handler may have changed the window table, so the record is looked up again before
        // it is used.
        xr = rec(x);
        if (!xr)
            continue;
        // Whatever still names the window is cleared before its record goes: timers, hover
        // tracking, a pending click, focus, capture and activation. Otherwise later input or a
        // timer would be aimed at a dead handle.
        timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == x; }), timers.end());
        if (track.hwnd == x)
            track = {};
        if (click.hwnd == x)
            click.armed = false;
        if (under_cursor == x)
            under_cursor = kNoWindow;
        if (focus == x)
            focus = kNoWindow;
        if (capture == x)
            capture = kNoWindow;
        if (active == x)
            active = kNoWindow;
        // Children are removed before their parent, so the parent's list is still there to be
        // updated.
        auto& sib = siblings_of(*xr);
        sib.erase(std::remove(sib.begin(), sib.end(), x), sib.end());
        Window* handler = xr->handler;
        windows.erase(x);
        if (handler) {
            // With the handle cleared, ~Window does not destroy the window again, and the object
            // can be given to create() once more. This comes before post_nc_destroy because that
            // call may delete the handler.
            handler->m_hwnd = kNoWindow;
            // A handler still on the stack gets its final call when it returns.
            if (handler_depth.count(handler))
                deferred_final.push_back(handler);
            else
                handler->post_nc_destroy();
        }
    }
}

bool destroy_window(Hwnd hwnd)
{
    expect_ui_thread();
    if (!rt().rec(hwnd))
        return false;
    rt().destroy(hwnd);
    return true;
}

bool is_window(Hwnd hwnd) { return Runtime::instance && rt().rec(hwnd) != nullptr; }

Window* window_handler(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    return r ? r->handler : nullptr;
}

Hwnd get_parent(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    if (!r)
        return kNoWindow;
    // For a top-level window this answers with the owner, so a result does not prove that hwnd is
    // a child; rect_shows tests WS_CHILD for that reason.
    return r->is_child() ? r->parent : r->owner;
}

Hwnd get_owner(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    return r ? r->owner : kNoWindow;
}

Hwnd get_top_level(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    // Climbs through parents and stops at the first window that is not a child. Owners are not
    // followed.
    while (r && r->is_child())
        r = rt().rec(r->parent);
    return r ? r->hwnd : kNoWindow;
}

bool is_child(Hwnd parent, Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    // True for descendants at any depth, but not for the window itself, so callers that mean both
    // compare the handles as well.
    while (r && r->is_child()) {
        if (r->parent == parent)
            return true;
        r = rt().rec(r->parent);
    }
    return false;
}

std::vector<Hwnd> get_children(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    // Returns a copy, so the caller may create or destroy windows while going through it.
    return r ? r->children : std::vector<Hwnd> {};
}

std::vector<Hwnd> top_level_windows() { return rt().top_levels; }

Hwnd get_dlg_item(Hwnd parent, int id)
{
    WinRec* r = rt().rec(parent);
    if (!r)
        return kNoWindow;
    // Looks at direct children, from the top of the stack down; if two share an id, the higher one
    // is found.
    for (Hwnd c : r->children)
        if (WinRec* cr = rt().rec(c); cr && cr->id == id)
            return c;
    return kNoWindow;
}

int get_dlg_ctrl_id(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    return r ? r->id : 0;
}

uint32_t get_style(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    return r ? r->style : 0;
}

void set_style(Hwnd hwnd, uint32_t style)
{
    expect_ui_thread();
    // These three bits keep their present values whatever the caller passes. Visibility and
    // enabling go through show_window and enable_window, which also handle focus, capture and
    // repainting, and the child bit decides which list holds the window.
    if (WinRec* r = rt().rec(hwnd))
        r->style = (style & ~(WS_VISIBLE | WS_DISABLED | WS_CHILD)) | (r->style & (WS_VISIBLE | WS_DISABLED | WS_CHILD));
}

uint32_t get_ex_style(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    return r ? r->ex_style : 0;
}

WindowClass* get_window_class(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    return r ? r->cls : nullptr;
}

std::string get_window_text(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    return r ? r->text : std::string {};
}

void set_window_text(Hwnd hwnd, std::string_view text)
{
    expect_ui_thread();
    // A string_view need not end in a zero, and the message carries a plain C string, so a
    // terminated copy is made. It lives until the send returns.
    std::string copy(text);
    send_message(hwnd, WM_SETTEXT, 0, intptr_t(copy.c_str()));
}

void store_window_text(Hwnd hwnd, std::string_view text)
{
    // Writes the record and sends no message, so a WM_SETTEXT handler can store the text here
    // without calling itself again.
    if (WinRec* r = rt().rec(hwnd))
        r->text = std::string(text);
}

void set_font(Hwnd hwnd, FontRef font, bool redraw)
{
    // The font travels by pointer to a shared reference that lives through the call.
    send_message(hwnd, WM_SETFONT, uintptr_t(&font), redraw ? 1 : 0);
}

FontRef get_font(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    return r ? r->font : nullptr;
}

void store_font(Hwnd hwnd, FontRef font)
{
    if (WinRec* r = rt().rec(hwnd))
        r->font = std::move(font);
}

// --- Visibility --------------------------------------------------------------------------------------

void Runtime::show(WinRec& r, bool show_it, bool activate)
{
    Hwnd h = r.hwnd;
    // Nothing changes and no WM_SHOWWINDOW is sent, but showing a visible top-level window can
    // still activate it.
    if (show_it == r.visible()) {
        if (show_it && activate && !r.is_child())
            set_active_window(h);
        return;
    }
    // Sent before the style bit changes, so the handler still sees the old state. It may also
    // destroy the window, hence the new lookup.
    deliver(h, WM_SHOWWINDOW, show_it ? 1 : 0, 0);
    WinRec* x = rec(h);
    if (!x)
        return;
    if (show_it) {
        x->style |= WS_VISIBLE;
        invalidate(*x, nullptr, true);
        // A child of a hidden window (a pane's items while it is built) shows nothing yet.
        if (visible_on_screen(*x))
            mark_dirty(x->rect);
        synth_move = true;
        if (activate && !x->is_child())
            set_active_window(h);
    } else {
        // The focus is moved away while the window still counts as visible. That can run handlers,
        // so the record is looked up again.
        focus_leaving(h);
        x = rec(h);
        if (!x)
            return;
        // Read before the bit is cleared; afterwards the window would count as hidden and the area
        // it leaves would not be redrawn.
        bool was_on_screen = visible_on_screen(*x);
        x->style &= ~WS_VISIBLE;
        if (was_on_screen)
            mark_dirty(x->rect);
        synth_move = true;
        if (capture && (capture == h || is_child(h, capture)))
            release_capture();
        if (active == h) {
            // Hiding the active window hands activation to its owner. Unlike in destroy(), no
            // other window is picked when there is none.
            Hwnd next = x->owner;
            active = kNoWindow;
            if (next)
                set_active_window(next);
        }
    }
}

bool show_window(Hwnd hwnd, int cmd)
{
    expect_ui_thread();
    WinRec* r = rt().rec(hwnd);
    if (!r)
        return false;
    // The result is the window's own visible bit from before the call, not whether the call
    // worked, and it can be true inside a hidden parent.
    bool was = r->visible();
    switch (cmd) {
    case SW_HIDE:
        rt().show(*r, false, false);
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        rt().show(*r, true, false);
        break;
    default:
        // Showing a child never activates it; a plain show activates a top-level window.
        rt().show(*r, true, !r->is_child());
        break;
    }
    return was;
}

bool Runtime::visible_on_screen(const WinRec& r)
{
    // The window and each ancestor up to the top-level window must be visible. A hidden owner does
    // not count.
    const WinRec* x = &r;
    while (x) {
        if (!x->visible())
            return false;
        if (!x->is_child())
            return true;
        x = rec(x->parent);
    }
    return false;
}

bool is_window_visible(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    return r && rt().visible_on_screen(*r);
}

bool enable_window(Hwnd hwnd, bool enable)
{
    expect_ui_thread();
    WinRec* r = rt().rec(hwnd);
    if (!r)
        return false;
    bool was_disabled = !r->enabled();
    // Already in the wanted state, so no message is sent. The result says whether the window was
    // disabled before the call.
    if (was_disabled == !enable)
        return was_disabled;
    if (enable) {
        r->style &= ~WS_DISABLED;
    } else {
        r->style |= WS_DISABLED;
        // A disabled window must not keep the keyboard, whether the focus is on the window itself
        // or on something inside it.
        if (rt().focus == hwnd || is_child(hwnd, rt().focus))
            set_focus(kNoWindow);
        if (rt().capture == hwnd)
            release_capture();
    }
    send_message(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    rt().synth_move = true;
    return was_disabled;
}

void set_window_modal(Hwnd hwnd, bool modal)
{
    expect_ui_thread();
    Runtime& R = rt();
    WinRec* r = R.rec(hwnd);
    if (!r || r->is_child())
        return;
    r->modal = modal;
    if (!modal || (r->ex_style & WS_EX_TOPMOST))
        return;
    // A modal window waits for the learner: it opens above the program's always-on-top windows
    // that take input (the exam's tool window), not beneath them, or what it waits for is hidden.
    bool under_topmost = std::any_of(R.top_levels.begin(), R.top_levels.end(), [&R, hwnd](Hwnd h) {
        WinRec* x = R.rec(h);
        return x && h != hwnd && x->visible() && (x->ex_style & WS_EX_TOPMOST)
            && (x->role == WindowRole::Dialog || x->role == WindowRole::Main);
    });
    // This also sets WS_EX_TOPMOST on the window, which keeps it in the upper band when it is
    // restacked later.
    if (under_topmost)
        R.place_in_z(*r, HWND_TOPMOST);
}

bool is_window_modal(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    return r && r->modal;
}

bool is_window_enabled(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    return r && r->enabled();
}

// --- Geometry --------------------------------------------------------------------------------------

Rect get_window_rect(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    if (!r)
        return {};
    // The stored rectangle is the client area; the frame is added on each side to give the outer
    // rectangle.
    const Rect& f = r->frame;
    return { r->rect.left - f.left, r->rect.top - f.top, r->rect.right + f.right, r->rect.bottom + f.bottom };
}

Rect get_client_rect(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    return r ? Rect { 0, 0, r->rect.width(), r->rect.height() } : Rect {};
}

Point client_to_screen(Hwnd hwnd, Point p)
{
    WinRec* r = rt().rec(hwnd);
    return r ? p + r->rect.top_left() : p;
}

Point screen_to_client(Hwnd hwnd, Point p)
{
    WinRec* r = rt().rec(hwnd);
    return r ? p - r->rect.top_left() : p;
}

void Runtime::move_subtree(WinRec& r, int dx, int dy)
{
    // Children are stored in screen coordinates, so the whole subtree has to shift with the
    // window. Owned popups are not part of it and stay where they are.
    r.rect = r.rect.offset(dx, dy);
    for (Hwnd c : r.children)
        if (WinRec* cr = rec(c))
            move_subtree(*cr, dx, dy);
}

bool set_window_pos(Hwnd hwnd, uintptr_t insert_after, int x, int y, int cx, int cy, uint32_t flags)
{
    expect_ui_thread();
    Runtime& R = rt();
    WinRec* r = R.rec(hwnd);
    if (!r)
        return false;
    Rect old = r->rect;
    // A child's position is given relative to its parent, while a top-level window's is already in
    // screen coordinates.
    Point origin {};
    if (r->is_child())
        if (WinRec* p = R.rec(r->parent))
            origin = p->rect.top_left();
    // A framed window is placed and sized by its frame.
    const Rect& f = r->frame;
    // With a frame of 4 on the left and 30 on top, a request for (0, 0) puts the client area at
    // (4, 30).
    Point pos = (flags & SWP_NOMOVE) ? old.top_left() : Point { x + f.left, y + f.top } + origin;
    // With 4 on each side, a width of 200 leaves 192 for the client. A size smaller than the frame
    // gives 0, not a negative value.
    Size size = (flags & SWP_NOSIZE) ? old.size() : Size { std::max(cx - f.left - f.right, 0), std::max(cy - f.top - f.bottom, 0) };
    bool moved = pos != old.top_left();
    bool sized = size != old.size();

    // The move comes first, because the new right and bottom edges are measured from the moved top
    // left corner.
    if (moved)
        R.move_subtree(*r, pos.x - old.left, pos.y - old.top);
    if (sized) {
        r->rect.right = r->rect.left + size.cx;
        r->rect.bottom = r->rect.top + size.cy;
        // An empty surface belongs to a window that has not been drawn yet; it stays empty so that
        // its pixels are still taken at the first drawing.
        if (!r->surface->empty())
            r->surface->resize(size.cx, size.cy);
        if (r->cls && (r->cls->style & (CS_HREDRAW | CS_VREDRAW)))
            R.invalidate(*r, nullptr, true);
        else {
            // Only the uncovered part needs painting.
            if (size.cx > old.width()) {
                // Growing from 100x50 to 120x60 invalidates (100, 0)-(120, 60) here and (0,
                // 50)-(120, 60) below, so the new corner lies in both. Shrinking invalidates
                // nothing.
                Rect right { old.width(), 0, size.cx, size.cy };
                R.invalidate(*r, &right, true);
            }
            if (size.cy > old.height()) {
                Rect bottom { 0, old.height(), size.cx, size.cy };
                R.invalidate(*r, &bottom, true);
            }
        }
    }
    if (!(flags & SWP_NOZORDER))
        R.place_in_z(*r, insert_after);
    if (moved || sized) {
        if (R.visible_on_screen(*r)) {
            // Both places need composing again: the old one for what comes into view there, the
            // new one for the window itself.
            R.mark_dirty(old);
            R.mark_dirty(r->rect);
        }
        R.synth_move = true;
        if (moved)
            R.deliver(hwnd, WM_MOVE, 0, make_lparam(pos.x - origin.x, pos.y - origin.y));
        // The WM_MOVE handler may have destroyed the window, so it is checked before WM_SIZE goes
        // out.
        if (sized && R.rec(hwnd))
            R.deliver(hwnd, WM_SIZE, 0, make_lparam(size.cx, size.cy));
    }
    // Handlers have run, so the window is looked up again. With neither show nor hide asked for, a
    // visible top-level window that was restacked is activated unless SWP_NOACTIVATE is given.
    if (WinRec* again = R.rec(hwnd)) {
        if (flags & SWP_SHOWWINDOW)
            R.show(*again, true, !(flags & SWP_NOACTIVATE) && !again->is_child());
        else if (flags & SWP_HIDEWINDOW)
            R.show(*again, false, false);
        else if (!(flags & SWP_NOACTIVATE) && !again->is_child() && !(flags & SWP_NOZORDER) && again->visible())
            set_active_window(hwnd);
    }
    return true;
}

bool move_window(Hwnd hwnd, int x, int y, int cx, int cy, bool repaint)
{
    expect_ui_thread();
    // SWP_NOZORDER makes set_window_pos skip the restacking, so the HWND_TOP passed here has no
    // effect.
    return set_window_pos(hwnd, HWND_TOP, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// The deepest visible, enabled window under the point, trying siblings from the top and children
// before their parent. Windows that answer HTTRANSPARENT let the search go on below them.
Hwnd Runtime::hit_test_in(Hwnd h, Point pt)
{
    WinRec* r = rec(h);
    // A point outside a window ends the search in its whole subtree, so the part of a child that
    // reaches past its parent cannot be hit.
    if (!r || !r->visible() || !r->rect.contains(pt))
        return kNoWindow;
    // A disabled child gives up the point to what lies below it, in the end its parent. A disabled
    // top-level window is still returned.
    if (r->is_child() && !r->enabled())
        return kNoWindow;
    // Copied because WM_NCHITTEST runs handlers, which may create or destroy children during the
    // walk.
    for (Hwnd c : std::vector<Hwnd>(r->children)) {
        Hwnd found = hit_test_in(c, pt);
        if (found)
            return found;
    }
    if (r->is_child()) {
        intptr_t ht = deliver(h, WM_NCHITTEST, 0, make_lparam(pt.x, pt.y));
        if (ht == HTTRANSPARENT)
            return kNoWindow;
    }
    return h;
}

Hwnd Runtime::hit_test(Point pt)
{
    for (Hwnd t : std::vector<Hwnd>(top_levels)) {
        // Top-level windows with this style let the mouse through to the windows beneath, together
        // with their children.
        if (WinRec* tr = rec(t); tr && (tr->ex_style & WS_EX_TRANSPARENT))
            continue;
        Hwnd found = hit_test_in(t, pt);
        if (found)
            return found;
    }
    return kNoWindow;
}

Hwnd window_from_point(Point screen)
{
    return rt().hit_test(screen);
}

namespace {

// The parts of `from` that lie outside `cut`.
void subtract_rect(std::vector<Rect>& parts, const Rect& cut)
{
    std::vector<Rect> out;
    for (const Rect& p : parts) {
        Rect in = p.intersect(cut);
        if (in.empty()) {
            out.push_back(p);
            continue;
        }
        // Up to four pieces that do not overlap: full-width strips above and below the cut, then
        // what is left beside it. Cutting (2, 3)-(5, 6) from (0, 0)-(10, 10) leaves (0, 0)-(10,
        // 3), (0, 6)-(10, 10), (0, 3)-(2, 6) and (5, 3)-(10, 6).
        Rect pieces[] = { { p.left, p.top, p.right, in.top }, { p.left, in.bottom, p.right, p.bottom },
            { p.left, in.top, in.left, in.bottom }, { in.right, in.top, p.right, in.bottom } };
        for (const Rect& piece : pieces)
            if (!piece.empty())
                out.push_back(piece);
    }
    parts = std::move(out);
}

} // namespace

bool rect_shows(Hwnd hwnd, const Rect& client_rect)
{
    if (!is_window_visible(hwnd))
        return false;
    // Starts with the rectangle in screen coordinates and takes away what is hidden at each level
    // up to the top-level window; one remaining piece is enough for true. Other top-level windows
    // are not considered.
    std::vector<Rect> parts;
    if (Rect r = client_rect.offset(client_to_screen(hwnd, {})); !r.empty())
        parts.push_back(r);
    for (Hwnd h = hwnd; !parts.empty() && (get_style(h) & WS_CHILD);) {
        Hwnd parent = get_parent(h);
        if (!parent)
            break;
        Rect inside = get_client_rect(parent).offset(client_to_screen(parent, {}));
        // What reaches past the parent's client area is not seen, so each piece is clipped to it
        // and empty ones are dropped.
        for (Rect& p : parts)
            p = p.intersect(inside);
        std::erase_if(parts, [](const Rect& p) { return p.empty(); });
        for (Hwnd sibling : get_children(parent)) {
            // Children are listed from the top down, so the siblings before h cover it and those
            // after it lie beneath.
            if (sibling == h)
                break;
            if (get_style(sibling) & WS_VISIBLE)
                subtract_rect(parts, get_window_rect(sibling));
        }
        // The parent may itself be covered by its own siblings, so the remaining pieces are tested
        // again one level up.
        h = parent;
    }
    return !parts.empty();
}

// --- The Window object --------------------------------------------------------------------------------

Window::~Window()
{
    if (m_hwnd && Runtime::instance) {
        // Messages sent while the window goes away must not reach a half-destroyed object.
        if (WinRec* r = rt().rec(m_hwnd))
            r->handler = nullptr;
        Hwnd h = m_hwnd;
        // With the handle and the record's handler both cleared, destroy() treats the window as
        // one without an object and makes no final call on this one.
        m_hwnd = kNoWindow;
        rt().destroy(h);
    }
    if (Runtime::instance) {
        // The object may be waiting for its final call; taking it out of the list keeps
        // HandlerScope from calling a deleted object.
        auto& d = rt().deferred_final;
        d.erase(std::remove(d.begin(), d.end(), this), d.end());
    }
}

intptr_t Window::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    return default_window_proc(m_hwnd, msg, wparam, lparam);
}

bool Window::pre_translate_message(Message&) { return false; }

// False declines the notification, and deliver then passes it on to the parent window's handler.
bool Window::on_child_notify(uint32_t, uintptr_t, intptr_t, intptr_t&) { return false; }

void Window::destroy_window()
{
    if (m_hwnd)
        plat::destroy_window(m_hwnd);
}

} // namespace plat
