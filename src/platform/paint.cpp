// Painting: update regions, paint and window DCs, and the composition of the retained window
// surfaces into the screen.
#include "platform/runtime_impl.h"

#include "platform/dc.h"
#include "platform/image.h"

#include <algorithm>

namespace plat {

namespace {
// Past this many rectangles the list is folded into their bounding box, so clip lists stay short
// at the price of repainting some unchanged area.
constexpr size_t kMaxUpdateRects = 8;
}

// Keeps r.update free of rectangles that lie inside one another: an area already covered is
// dropped, and entries the new area covers are removed before it is added. Partly overlapping
// entries stay separate.
void Runtime::invalidate(WinRec& r, const Rect* rc, bool erase)
{
    Rect client { 0, 0, r.rect.width(), r.rect.height() };
    Rect area = rc ? rc->intersect(client) : client;
    if (area.empty())
        return;
    auto& u = r.update;
    for (const Rect& x : u)
        if (x.intersect(area) == area) {
            // The flag is or-ed in even when the area is already covered, so a call with erase
            // false cannot cancel an earlier request.
            r.erase_pending |= erase;
            return;
        }
    // Given an entry {0,0,10,10} and a new area {0,0,20,20}, the intersection equals the entry, so
    // the entry goes.
    u.erase(std::remove_if(u.begin(), u.end(), [&](const Rect& x) { return area.intersect(x) == x; }), u.end());
    u.push_back(area);
    if (u.size() > kMaxUpdateRects) {
        Rect all {};
        for (const Rect& x : u)
            all = all.unite(x);
        u = { all };
    }
    r.erase_pending |= erase;
}

void invalidate_rect(Hwnd hwnd, const Rect* client_rect, bool erase)
{
    if (WinRec* r = rt().rec(hwnd))
        rt().invalidate(*r, client_rect, erase);
}

void validate_rect(Hwnd hwnd, const Rect* client_rect)
{
    WinRec* r = rt().rec(hwnd);
    if (!r)
        return;
    if (!client_rect) {
        r->update.clear();
        r->erase_pending = false;
        return;
    }
    // Only whole rectangles inside the validated one go; a partial overlap keeps its rectangle.
    auto& u = r->update;
    // Validating {0,0,50,50} removes {10,10,20,20}, while {40,40,60,60} meets it in {40,40,50,50}
    // and so stays whole.
    u.erase(std::remove_if(u.begin(), u.end(), [&](const Rect& x) { return client_rect->intersect(x) == x; }), u.end());
    if (u.empty())
        r->erase_pending = false;
}

bool get_update_rect(Hwnd hwnd, Rect& out)
{
    WinRec* r = rt().rec(hwnd);
    out = {};
    if (!r)
        return false;
    // The result is a bounding box, which may take in parts between the rectangles that need no
    // painting.
    for (const Rect& x : r->update)
        out = out.unite(x);
    return !out.empty();
}

void Runtime::find_paint_in(const std::vector<Hwnd>& list, Hwnd& out)
{
    for (auto it = list.rbegin(); it != list.rend() && !out; ++it) {
        WinRec* r = rec(*it);
        // A hidden window is skipped with its whole subtree; their update rectangles stay pending.
        if (!r || !r->visible())
            continue;
        if (!r->update.empty()) {
            out = r->hwnd;
            return;
        }
        find_paint_in(r->children, out);
    }
}

// Parents before their children, lower windows before higher ones.
Hwnd Runtime::find_paint_window()
{
    Hwnd out = kNoWindow;
    find_paint_in(top_levels, out);
    return out;
}

void update_window(Hwnd hwnd)
{
    Runtime& R = rt();
    WinRec* r = R.rec(hwnd);
    // A window that cannot be seen keeps its update rectangles instead of being painted now.
    if (!r || r->update.empty() || !R.visible_on_screen(*r))
        return;
    Message m { hwnd, WM_PAINT, 0, 0, 0, get_cursor_pos() };
    dispatch_message(m);
}

WindowDC::WindowDC(WindowDC&& o) noexcept
    : m_hwnd(o.m_hwnd)
    , m_surface(std::move(o.m_surface))
    , m_dc(std::move(o.m_dc))
    , m_paint(o.m_paint)
    , m_erase(o.m_erase)
{
    // Clearing the handle makes the moved-from destructor return early, so the painted area is
    // marked dirty once.
    o.m_hwnd = kNoWindow;
}

WindowDC::~WindowDC()
{
    // A DC may outlive the runtime; there is then no screen to mark.
    if (!m_hwnd || !Runtime::instance)
        return;
    Runtime& R = rt();
    // Drawing went to the window's own surface, and this is what brings it to the screen. In a
    // window at (100,50), a painted {0,0,10,10} marks {100,50,110,60}.
    if (WinRec* r = R.rec(m_hwnd); r && R.visible_on_screen(*r))
        R.mark_dirty(m_paint.offset(r->rect.top_left()));
}

namespace {
void install_read_back(DC& dc, Hwnd hwnd)
{
    // Captures the handle and looks the window up at each call, so a window destroyed in the
    // meantime leaves `out` untouched.
    dc.read_back = [hwnd](const Rect& target_rect, Surface& out) {
        Runtime& R = rt();
        WinRec* r = R.rec(hwnd);
        if (!r)
            return;
        R.compose_into(out, target_rect.offset(r->rect.top_left()));
    };
}
}

WindowDC begin_paint(Hwnd hwnd)
{
    Runtime& R = rt();
    WindowDC w;
    WinRec* r = R.rec(hwnd);
    if (!r) {
        w.m_surface = std::make_shared<Surface>();
        w.m_dc = std::make_unique<DC>(w.m_surface.get(), Point {}, std::vector<Rect> { Rect {} });
        return w;
    }
    std::vector<Rect> clip = r->update;
    Rect paint {};
    for (const Rect& x : clip)
        paint = paint.unite(x);
    if (clip.empty())
        clip = { Rect {} }; // nothing to paint: an empty clip draws nothing
    w.m_hwnd = hwnd;
    // Sharing ownership keeps the pixels alive for the DC even if the window is destroyed while
    // painting.
    w.m_surface = r->surface;
    w.m_paint = paint;
    w.m_erase = r->erase_pending;
    w.m_dc = std::make_unique<DC>(w.m_surface.get(), Point {}, clip);
    if (r->font)
        w.m_dc->set_font(r->font);
    install_read_back(*w.m_dc, hwnd);
    // The region is emptied before WM_ERASEBKGND goes out, so what the handler invalidates
    // survives for the next paint. `r` is not used after that call, because the handler may
    // destroy the window.
    r->update.clear();
    r->erase_pending = false;
    if (w.m_erase)
        R.deliver(hwnd, WM_ERASEBKGND, uintptr_t(w.m_dc.get()), 0);
    return w;
}

WindowDC get_dc(Hwnd hwnd)
{
    Runtime& R = rt();
    WindowDC w;
    WinRec* r = R.rec(hwnd);
    if (!r) {
        w.m_surface = std::make_shared<Surface>();
        w.m_dc = std::make_unique<DC>(w.m_surface.get(), Point {}, std::vector<Rect> { Rect {} });
        return w;
    }
    w.m_hwnd = hwnd;
    w.m_surface = r->surface;
    // The whole client area will be marked dirty when the DC goes, whatever was drawn. Unlike
    // begin_paint, the update region is left as it was.
    w.m_paint = Rect { 0, 0, r->rect.width(), r->rect.height() };
    w.m_dc = std::make_unique<DC>(w.m_surface.get(), Point {}, std::vector<Rect> {});
    if (r->font)
        w.m_dc->set_font(r->font);
    install_read_back(*w.m_dc, hwnd);
    return w;
}

const Surface* window_surface(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    return r ? r->surface.get() : nullptr;
}

// --- Composition ----------------------------------------------------------------------------------------

void Runtime::mark_dirty(const Rect& screen_rect)
{
    // `dirty` is a single bounding rectangle in screen coordinates; parts off the screen are cut
    // away first.
    Rect r = screen_rect.intersect(screen_surface.bounds());
    dirty = dirty.unite(r);
}

// `area`, `clip` and the window rectangles are in screen coordinates; out_origin is where the
// top-left of `area` lands in `out`.
void Runtime::compose_window(Surface& out, const Rect& area, Point out_origin, const WinRec& r, const Rect& clip)
{
    Rect c = clip.intersect(r.rect);
    if (c.empty())
        return;
    Rect src = c.offset(-r.rect.left, -r.rect.top);
    // With a window at (100,50), c starting at (120,60), area at (110,55) and out_origin (0,0),
    // source point (20,10) goes to (10,5).
    out.blend_from(*r.surface, src, c.top_left() - area.top_left() + out_origin);
    // Children are drawn after their parent, back to front, and clipped to c so they cannot spill
    // outside it.
    for (auto it = r.children.rbegin(); it != r.children.rend(); ++it) {
        const WinRec* child = rec(*it);
        if (child && child->visible())
            compose_window(out, area, out_origin, *child, c);
    }
}

void Runtime::compose_into(Surface& out, const Rect& area)
{
    if (out.width() != area.width() || out.height() != area.height())
        out = Surface(area.width(), area.height());
    out.fill(out.bounds(), argb(58, 110, 165));
    // Parts of the area beyond the screen keep the background colour.
    Rect clip = area.intersect(screen_surface.bounds());
    for (auto it = top_levels.rbegin(); it != top_levels.rend(); ++it) {
        const WinRec* r = rec(*it);
        if (r && r->visible())
            compose_window(out, area, {}, *r, clip);
    }
}

void Runtime::compose(const Rect& area)
{
    Rect a = area.intersect(screen_surface.bounds());
    if (a.empty())
        return;
    screen_surface.fill(a, argb(58, 110, 165));
    for (auto it = top_levels.rbegin(); it != top_levels.rend(); ++it) {
        const WinRec* r = rec(*it);
        // Passing a.top_left() as the origin cancels the subtraction in compose_window, so pixels
        // land at their own screen position.
        if (r && r->visible())
            compose_window(screen_surface, a, a.top_left(), *r, a);
    }
}

const Surface& screen()
{
    Runtime& R = rt();
    // Composition waits until somebody asks for the screen. The area is added to presented_dirty,
    // so a reader such as save_screenshot does not make present_if_dirty miss it.
    if (!R.dirty.empty()) {
        R.compose(R.dirty);
        R.presented_dirty = R.presented_dirty.unite(R.dirty);
        R.dirty = {};
    }
    return R.screen_surface;
}

void Runtime::present_if_dirty()
{
    if (!backend->is_live())
        return;
    const Surface& s = screen();
    if (software_cursor_moved) {
        software_cursor_moved = false;
        std::optional<Point> at;
        {
            // The position is copied under the lock and the backend is called after it is
            // released; with no software cursor, `at` stays empty.
            std::lock_guard lock(qmutex);
            if (software_cursor)
                at = cursor;
        }
        backend->set_software_cursor(at);
        if (presented_dirty.empty()) {
            backend->present(s, {});
            return;
        }
    }
    if (presented_dirty.empty())
        return;
    backend->present(s, presented_dirty);
    presented_dirty = {};
}

Surface capture_screen(const Rect& screen_rect)
{
    Surface out(screen_rect.width(), screen_rect.height());
    // Composes afresh from the window surfaces, leaving the screen surface and its dirty area
    // alone.
    rt().compose_into(out, screen_rect);
    return out;
}

Surface capture_window(Hwnd hwnd)
{
    // Captures a piece of the screen, so windows lying over this one appear too.
    return capture_screen(get_window_rect(hwnd));
}

bool save_screenshot(const std::string& path, Hwnd hwnd)
{
    Surface s = hwnd ? capture_window(hwnd) : Surface(screen());
    return write_png(s, path);
}

} // namespace plat
