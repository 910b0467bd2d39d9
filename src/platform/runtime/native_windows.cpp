// The runtime's half of the seam with a live backend (backend.h): which native window each
// top-level window is (from the role its creator stated), bringing the native windows in line with
// the runtime's and giving them their pixels when the loop runs out of work, and what the backend
// reports back about them (moves, sizes, close, quit, activation, drag areas, lost pictures).
#include "platform/runtime/runtime_impl.h"

#include "platform/base/click_trace.h"
#include "platform/base/clock.h"
#include "platform/runtime/present.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace plat {

// --- What the runtime reports ----------------------------------------------------------------------

namespace {
constexpr size_t kMaxDirty = 16;
}

void NativeWindows::pixels_changed(const Rect& screen_rect)
{
    if (screen_rect.empty())
        return;
    // Native windows may lie partly off the screen: their changes count there too. A rectangle
    // inside one already noted adds nothing (a frame shown, then painted, then its parts).
    add_rect(m_dirty, screen_rect, kMaxDirty);
}

void NativeWindows::input_taken(uint32_t native_time)
{
    if (native_time)
        m_input_time = native_time;
}

void NativeWindows::active_changed()
{
    m_active_time = m_input_time;
}

void NativeWindows::desktop_activated(Hwnd hwnd)
{
    m_active = hwnd;
}

void NativeWindows::desktop_placed(Hwnd hwnd, const Rect& rect)
{
    if (auto it = m_windows.find(hwnd); it != m_windows.end())
        it->second.spec.rect = rect;
}

bool NativeWindows::picture_lost(Hwnd hwnd)
{
    auto it = m_windows.find(hwnd);
    if (it == m_windows.end())
        return false;
    it->second.repaint = true;
    return true;
}

bool NativeWindows::shown(Hwnd hwnd) const
{
    auto it = m_windows.find(hwnd);
    return it != m_windows.end() && it->second.shown;
}

void NativeWindows::desktop_minimized(Hwnd hwnd, bool minimized)
{
    auto it = m_windows.find(hwnd);
    // What the desktop says of a window the runtime has not shown (one it hid itself, one held
    // back with its owner) is the echo of the runtime's own request.
    if (it == m_windows.end() || !it->second.shown || it->second.minimized == minimized)
        return;
    it->second.minimized = minimized;
    m_rt.wake(); // the windows it owns follow at the next present
}

Hwnd NativeWindows::minimized_owner(Hwnd owner) const
{
    // The chain of owners is short (a box of the picker of the tool window of the main window);
    // the bound keeps a loop of owners from holding the loop up.
    for (int depth = 0; owner && depth < 16; ++depth) {
        auto it = m_windows.find(owner);
        if (it == m_windows.end())
            return kNoWindow;
        if (it->second.minimized)
            return owner;
        owner = it->second.spec.owner;
    }
    return kNoWindow;
}

// --- Presenting -------------------------------------------------------------------------------------

void NativeWindows::present_if_dirty()
{
    Runtime& R = m_rt;
    if (!R.backend->is_live())
        return;
    // The synthetic pointer's place is set by whichever thread injects the input: read it, and
    // take the change, under the queue lock.
    bool cursor_moved = false;
    std::optional<Point> at;
    {
        std::lock_guard lock(R.qmutex);
        cursor_moved = std::exchange(R.software_cursor_moved, false);
        if (R.software_cursor)
            at = R.cursor;
    }
    if (cursor_moved)
        R.backend->set_software_cursor(at);
    sync();
    if (!m_after_present.empty()) {
        std::vector<std::function<void()>> tasks;
        tasks.swap(m_after_present);
        for (auto& task : tasks)
            task();
    }
}

void after_next_present(std::function<void()> task)
{
    if (!task)
        return;
    if (!Runtime::instance || !rt().backend->is_live() || clock_is_virtual()) {
        task();
        return;
    }
    expect_ui_thread();
    rt().natives.after_present(std::move(task));
}

// --- What the backend is told ------------------------------------------------------------------------

namespace {
// How the window's role shows on a desktop. A dialog or message box with a caption gets the
// window manager's frame (the runtime gave it that frame's insets when it was made); without one
// it draws its own, as the main window does.
NativeTraits native_traits_of(const WinRec& r)
{
    using Type = NativeTraits::Type;
    NativeTraits own_frame; // a normal window that draws its own frame: the defaults
    NativeTraits t;
    switch (r.role) {
    case WindowRole::Main: return own_frame;
    case WindowRole::Dialog:
    case WindowRole::MessageBox:
        if ((r.style & WS_CAPTION) != WS_CAPTION)
            return own_frame;
        t.decorated = true;
        t.own_frame = false;
        t.close_box = r.style & WS_SYSMENU;
        t.minimize_box = r.style & WS_MINIMIZEBOX;
        return t;
    case WindowRole::Splash: t.type = Type::Splash; break;
    case WindowRole::Popup: t.type = Type::Menu; break;
    case WindowRole::Tooltip:
    case WindowRole::DragImage:
        t.type = Type::Tooltip;
        t.click_through = true;
        break;
    }
    // The start-up picture, menus and tooltips: no frame, not in the task bar, never the keyboard.
    t.own_frame = false;
    t.in_task_bar = false;
    t.takes_keyboard = false;
    return t;
}

// A window's title is its text; a window without text (a tool window whose caption is set only
// later, a window with no title bar of its own) has the program's name on the task bar, in window
// lists and in the window manager's title bar, rather than an entry nobody can tell apart.
std::string native_title_of(const WinRec& r, const NativeTraits&, const std::string& program_title)
{
    return r.text.empty() ? program_title : r.text;
}

// The name of the window's kind as its creator gave it; a window created without one is named by
// what is known of it, which no list of kinds holds.
std::string native_kind_of(const WinRec& r)
{
    if (!r.kind.empty())
        return r.kind;
    const char* role = "dialog";
    switch (r.role) {
    case WindowRole::Dialog: break;
    case WindowRole::Main: role = "main"; break;
    case WindowRole::MessageBox: role = "message box"; break;
    case WindowRole::Splash: role = "splash"; break;
    case WindowRole::Popup: role = "popup"; break;
    case WindowRole::Tooltip: role = "tooltip"; break;
    case WindowRole::DragImage: role = "drag image"; break;
    }
    return std::string("unnamed ") + role + " of class " + (r.cls ? r.cls->name : std::string("?")) + " \"" + r.text + "\"";
}
} // namespace

NativeSpec NativeWindows::spec_of(const WinRec& r) const
{
    NativeSpec s;
    s.traits = native_traits_of(r);
    s.rect = r.rect;
    s.title = native_title_of(r, s.traits, m_rt.options.title);
    s.kind = native_kind_of(r);
    s.topmost = r.ex_style & WS_EX_TOPMOST;
    s.owner = owner_of(r, s.traits);
    // A window without a caption that stays with its owner (the question picker, a hint window)
    // is part of its owner's task: the owner's task-bar entry stands for it.
    if (s.owner && !s.traits.decorated)
        s.traits.in_task_bar = false;
    return s;
}

// An owned window stays with its owner on the desktop, always on top or not: above it, and
// minimised and brought back with it (a box, a dialog, the exam's tool window with the main
// window, the question picker with the tool window). Menus and tooltips are above everything while
// they are up and belong to no window.
Hwnd NativeWindows::owner_of(const WinRec& r, const NativeTraits& traits) const
{
    if (!r.owner || traits.type != NativeTraits::Type::Normal)
        return kNoWindow;
    return m_windows.count(r.owner) ? r.owner : kNoWindow;
}

void NativeWindows::present(WinRec& r, const std::vector<Rect>& screen_areas)
{
    std::vector<Rect> areas;
    for (const Rect& s : screen_areas) {
        Rect a = s.intersect(r.rect);
        if (!a.empty())
            areas.push_back(a);
    }
    if (areas.empty())
        return;
    QXV_CLICK_TRACE("present", long(areas.size()));
    // One picture, kept between presents and grown to the largest window, takes the composed
    // pixels: a fresh block for every present costs its page faults on every click.
    if (m_scratch.width() < r.rect.width() || m_scratch.height() < r.rect.height())
        m_scratch = Surface(std::max(m_scratch.width(), r.rect.width()), std::max(m_scratch.height(), r.rect.height()));
    Point origin = r.rect.top_left();
    for (Rect& a : areas) {
        Rect local = a.offset(-origin.x, -origin.y);
        m_scratch.fill(local, kDesktopPixel);
        m_rt.compose_window(m_scratch, a, local.top_left(), r, a);
        a = local;
    }
    m_rt.backend->present_window(r.hwnd, m_scratch, areas);
}

// A box that appears while its owner is minimised would show alone on the desktop (or not at
// all), and the learner's answer would leave the owner in the task bar: the owner comes back
// first, and the box shows above it.
void NativeWindows::bring_back_owners_of_boxes()
{
    Runtime& R = m_rt;
    for (Hwnd h : R.top_levels) {
        WinRec* r = R.rec(h);
        if (!r || !r->visible() || r->role == WindowRole::Main)
            continue;
        auto it = m_windows.find(h);
        if (it != m_windows.end() && it->second.shown)
            continue;
        WinRec* o = r->owner ? R.rec(r->owner) : nullptr;
        bool box = r->role == WindowRole::MessageBox || (r->role == WindowRole::Dialog && o && !o->enabled());
        if (!box)
            continue;
        NativeTraits traits = native_traits_of(*r);
        if (!traits.takes_keyboard)
            continue;
        while (Hwnd m = minimized_owner(owner_of(*r, traits))) {
            m_windows[m].minimized = false;
            R.backend->restore_window(m, m);
        }
    }
}

void NativeWindows::sync()
{
    Runtime& R = m_rt;
    Backend& backend = *R.backend;
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (!R.rec(it->first)) {
            backend.destroy_window(it->first);
            it = m_windows.erase(it);
        } else {
            ++it;
        }
    }
    bring_back_owners_of_boxes();
    bool came_back = false; // a window held back with its minimised owner shows again
    // From the bottom up, so that a new window starts above those below it.
    std::vector<Hwnd> order(R.top_levels.rbegin(), R.top_levels.rend());
    std::vector<Hwnd> to_show;
    for (Hwnd h : order) {
        WinRec* r = R.rec(h);
        if (!r)
            continue;
        auto it = m_windows.find(h);
        if (it == m_windows.end()) {
            if (!r->visible())
                continue;
            State st;
            st.spec = spec_of(*r);
            backend.create_window(h, st.spec);
            it = m_windows.emplace(h, std::move(st)).first;
        }
        State& st = it->second;
        if (st.spec.rect != r->rect) {
            if (st.spec.rect.size() != r->rect.size())
                st.repaint = true;
            st.spec.rect = r->rect;
            backend.set_window_rect(h, r->rect);
        }
        std::string title = native_title_of(*r, st.spec.traits, R.options.title);
        if (title != st.spec.title) {
            st.spec.title = title;
            backend.set_window_title(h, title);
        }
        bool topmost = r->ex_style & WS_EX_TOPMOST;
        if (topmost != st.spec.topmost) {
            st.spec.topmost = topmost;
            backend.set_window_topmost(h, topmost);
        }
        if (Hwnd owner = owner_of(*r, st.spec.traits); owner != st.spec.owner) {
            st.spec.owner = owner;
            backend.set_window_owner(h, owner);
        }
        // A window whose owner is minimised stays off the screen with it, and comes back with it
        // in its place among the others (these go from the bottom up).
        bool held = r->visible() && minimized_owner(st.spec.owner);
        bool show = r->visible() && !held;
        if (show != st.shown) {
            st.shown = show;
            st.minimized = false; // the desktop's minimise was of the window as it was shown
            if (st.shown) {
                came_back = came_back || st.held;
                to_show.push_back(h);
            } else {
                backend.show_window(h, false);
            }
        }
        st.held = held;
    }
    // The pixels, then the windows that appear (so that they appear with their picture).
    std::vector<Rect> changed;
    changed.swap(m_dirty);
    for (auto& [h, st] : m_windows) {
        WinRec* r = R.rec(h);
        if (!r || !r->visible() || !st.shown)
            continue;
        if (std::find(to_show.begin(), to_show.end(), h) != to_show.end()) {
            st.repaint = false; // painted whole when it appears, below
            continue;
        }
        if (st.repaint) {
            st.repaint = false;
            present(*r, { r->rect });
            continue;
        }
        present(*r, changed);
    }
    // A window appears, then its picture goes in (a window not yet on the screen keeps none).
    for (Hwnd h : to_show) {
        backend.show_window(h, true);
        if (WinRec* r = R.rec(h))
            present(*r, { r->rect });
    }
    // Windows that came back with their owner: the one the runtime holds active takes the keyboard
    // again (the desktop gave it to the owner it brought back).
    if (came_back)
        m_active = kNoWindow;
    if (R.active != m_active) {
        m_active = R.active;
        if (R.active && shown(R.active))
            backend.activate_window(R.active, m_active_time);
    }
    bool captured = R.capture != kNoWindow;
    if (captured != m_capture) {
        m_capture = captured;
        backend.set_capture(captured);
    }
}

bool NativeWindows::restore(Hwnd hwnd, Hwnd focus)
{
    if (!m_rt.backend->is_live())
        return false;
    sync();
    if (!shown(hwnd))
        return false;
    // A window the desktop said was minimised comes back first, then the windows it owns.
    if (m_windows[hwnd].minimized) {
        m_windows[hwnd].minimized = false;
        m_rt.backend->restore_window(hwnd, hwnd);
        sync();
    }
    // Asked for even when the runtime holds the window active already: the desktop may have given
    // the keyboard to another program, or minimised the window, without the runtime hearing of it.
    m_active = focus;
    m_rt.backend->restore_window(hwnd, focus);
    return true;
}

bool NativeWindows::minimize(Hwnd hwnd)
{
    if (!m_rt.backend->is_live())
        return false;
    sync();
    return m_rt.backend->minimize_window(hwnd);
}

// --- What a live backend reports ----------------------------------------------------------------------

void native_moved(Hwnd hwnd, Point screen_top_left)
{
    if (!Runtime::instance)
        return;
    Runtime& R = rt();
    WinRec* r = R.rec(hwnd);
    if (!r || r->is_child())
        return;
    // The native window is there already: only the runtime's rectangle follows.
    R.natives.desktop_placed(hwnd, r->rect.offset(screen_top_left - r->rect.top_left()));
    if (screen_top_left == r->rect.top_left())
        return;
    set_window_pos(hwnd, 0, screen_top_left.x - r->frame.left, screen_top_left.y - r->frame.top, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void native_resized(Hwnd hwnd, Size client)
{
    if (!Runtime::instance)
        return;
    Runtime& R = rt();
    WinRec* r = R.rec(hwnd);
    if (!r || r->is_child() || client == r->rect.size())
        return;
    R.natives.desktop_placed(hwnd, Rect::from_xywh(r->rect.left, r->rect.top, client.cx, client.cy));
    const Rect& f = r->frame;
    set_window_pos(hwnd, 0, 0, 0, client.cx + f.left + f.right, client.cy + f.top + f.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void native_close(Hwnd hwnd)
{
    if (Runtime::instance && rt().rec(hwnd))
        post_message(hwnd, WM_CLOSE, 0, 0);
}

void native_quit_requested()
{
    if (!Runtime::instance)
        return;
    Runtime& R = rt();
    auto main = std::find_if(R.top_levels.begin(), R.top_levels.end(), [&R](Hwnd h) {
        WinRec* r = R.rec(h);
        return r && r->role == WindowRole::Main;
    });
    if (main != R.top_levels.end())
        post_message(*main, WM_CLOSE, 0, 0);
    else
        post_quit_message(0);
}

void native_activated(Hwnd hwnd)
{
    if (!Runtime::instance)
        return;
    Runtime& R = rt();
    {
        std::lock_guard lock(R.qmutex);
        InputEvent e;
        e.kind = InputEvent::Kind::Activate;
        e.window = hwnd;
        R.input.push_back(std::move(e));
    }
    R.wake();
}

bool native_drag_area(Hwnd hwnd, Point screen)
{
    if (!Runtime::instance)
        return false;
    Runtime& R = rt();
    WinRec* r = R.rec(hwnd);
    if (!r || r->is_child() || !r->visible() || !r->enabled() || R.capture)
        return false;
    if (R.hit_test(screen) != hwnd)
        return false; // a control or a window above it
    return R.deliver(hwnd, WM_NCHITTEST, 0, make_lparam(screen.x, screen.y)) == HTCAPTION;
}

void native_minimized(Hwnd hwnd, bool minimized)
{
    if (Runtime::instance)
        rt().natives.desktop_minimized(hwnd, minimized);
}

void native_repaint(Hwnd hwnd)
{
    if (!Runtime::instance)
        return;
    Runtime& R = rt();
    if (R.natives.picture_lost(hwnd))
        R.wake();
}

bool restore_window(Hwnd hwnd)
{
    expect_ui_thread();
    Runtime& R = rt();
    WinRec* r = R.rec(hwnd);
    if (!r || r->is_child())
        return false;
    // A window with a box up gives the keyboard to the box.
    Hwnd focus = r->enabled() ? hwnd : R.modal_window_of(hwnd);
    if (!focus)
        focus = hwnd;
    set_active_window(focus);
    return R.natives.restore(hwnd, focus);
}

void present_now()
{
    expect_ui_thread();
    rt().natives.present_if_dirty();
}

bool minimize_window(Hwnd hwnd)
{
    expect_ui_thread();
    Runtime& R = rt();
    WinRec* r = R.rec(hwnd);
    if (!r || r->is_child())
        return false;
    return R.natives.minimize(hwnd);
}

} // namespace plat
