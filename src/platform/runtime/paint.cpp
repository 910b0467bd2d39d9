// Painting: update regions, paint and window DCs, and the composition of the retained window
// surfaces into the screen.
#include "platform/runtime/runtime_impl.h"

#include "platform/base/clock.h"
#include "platform/draw/dc.h"
#include "platform/draw/image.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace plat {

namespace {
constexpr size_t kMaxUpdateRects = 8;
}

void add_rect(std::vector<Rect>& list, const Rect& area, size_t most)
{
    if (std::any_of(list.begin(), list.end(), [&](const Rect& x) { return x.intersect(area) == area; }))
        return;
    std::erase_if(list, [&](const Rect& x) { return area.intersect(x) == x; });
    list.push_back(area);
    if (list.size() > most) {
        Rect all {};
        for (const Rect& x : list)
            all = all.unite(x);
        list = { all };
    }
}

void Runtime::invalidate(WinRec& r, const Rect* rc, bool erase)
{
    Rect client { 0, 0, r.rect.width(), r.rect.height() };
    Rect area = rc ? rc->intersect(client) : client;
    if (area.empty())
        return;
    add_rect(r.update, area, kMaxUpdateRects);
    r.erase_pending |= erase;
}

void invalidate_rect(Hwnd hwnd, const Rect* client_rect, bool erase)
{
    expect_ui_thread();
    if (WinRec* r = rt().rec(hwnd))
        rt().invalidate(*r, client_rect, erase);
}

void validate_rect(Hwnd hwnd, const Rect* client_rect)
{
    expect_ui_thread();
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
    for (const Rect& x : r->update)
        out = out.unite(x);
    return !out.empty();
}

void Runtime::find_paint_in(const std::vector<Hwnd>& list, Hwnd& out)
{
    for (auto it = list.rbegin(); it != list.rend() && !out; ++it) {
        WinRec* r = rec(*it);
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
    expect_ui_thread();
    Runtime& R = rt();
    WinRec* r = R.rec(hwnd);
    if (!r || r->update.empty() || !R.visible_on_screen(*r))
        return;
    Message m { hwnd, WM_PAINT, 0, 0, 0, get_cursor_pos() };
    dispatch_message(m);
    // On a desktop the pixels are on the screen when the call returns.
    if (R.backend->is_live() && !clock_is_virtual())
        R.natives.present_if_dirty();
}

WindowDC::WindowDC(WindowDC&& o) noexcept
    : m_hwnd(o.m_hwnd)
    , m_surface(std::move(o.m_surface))
    , m_dc(std::move(o.m_dc))
    , m_paint(o.m_paint)
    , m_painted(std::move(o.m_painted))
    , m_erase(o.m_erase)
{
    o.m_hwnd = kNoWindow;
}

WindowDC::~WindowDC()
{
    if (!m_hwnd || !Runtime::instance)
        return;
    Runtime& R = rt();
    WinRec* r = R.rec(m_hwnd);
    if (!r || !R.visible_on_screen(*r))
        return;
    // Only the update rectangles changed: two rows far apart are shown as two rows, not as
    // everything between them. They may still hold parts from before the window shrank (a dialog
    // made at its template's size, then fitted to its picture): only the window's own pixels count.
    Rect own { 0, 0, r->rect.width(), r->rect.height() };
    if (m_painted.empty())
        R.mark_dirty(m_paint.intersect(own).offset(r->rect.top_left()));
    for (const Rect& x : m_painted)
        R.mark_dirty(x.intersect(own).offset(r->rect.top_left()));
}

namespace {
void install_read_back(DC& dc, Hwnd hwnd)
{
    dc.read_back = [hwnd](const Rect& target_rect, Surface& out) {
        Runtime& R = rt();
        WinRec* r = R.rec(hwnd);
        if (!r)
            return;
        R.compose_into(out, target_rect.offset(r->rect.top_left()));
    };
}
}

namespace {
// A window's pixels, taken at its size on first use.
std::shared_ptr<Surface>& drawn_surface(WinRec& r)
{
    if (r.surface->empty() && !r.rect.empty())
        r.surface->resize(r.rect.width(), r.rect.height());
    return r.surface;
}

// Opens a DC on the window's pixels in its font, reading the screen back as a copy source. A
// window that is gone (null r) gets an empty surface and a clip that draws nothing.
void open_dc(Hwnd hwnd, WinRec* r, std::vector<Rect> clip, std::shared_ptr<Surface>& surface, std::unique_ptr<DC>& dc)
{
    if (!r) {
        surface = std::make_shared<Surface>();
        dc = std::make_unique<DC>(surface.get(), Point {}, std::vector<Rect> { Rect {} });
        return;
    }
    surface = drawn_surface(*r);
    dc = std::make_unique<DC>(surface.get(), Point {}, std::move(clip));
    if (r->font)
        dc->set_font(r->font);
    install_read_back(*dc, hwnd);
}
}

WindowDC begin_paint(Hwnd hwnd)
{
    expect_ui_thread();
    Runtime& R = rt();
    WindowDC w;
    WinRec* r = R.rec(hwnd);
    std::vector<Rect> clip;
    if (r) {
        clip = r->update;
        for (const Rect& x : clip)
            w.m_paint = w.m_paint.unite(x);
        if (clip.size() > 1)
            w.m_painted = clip;
        w.m_hwnd = hwnd;
        w.m_erase = r->erase_pending;
    }
    if (clip.empty())
        clip = { Rect {} }; // nothing to paint: an empty clip draws nothing
    open_dc(hwnd, r, std::move(clip), w.m_surface, w.m_dc);
    if (!r)
        return w;
    r->update.clear();
    r->erase_pending = false;
    if (w.m_erase)
        R.deliver(hwnd, WM_ERASEBKGND, uintptr_t(w.m_dc.get()), 0);
    return w;
}

WindowDC get_dc(Hwnd hwnd)
{
    expect_ui_thread();
    WindowDC w;
    WinRec* r = rt().rec(hwnd);
    if (r) {
        w.m_hwnd = hwnd;
        w.m_paint = Rect { 0, 0, r->rect.width(), r->rect.height() };
    }
    open_dc(hwnd, r, {}, w.m_surface, w.m_dc);
    return w;
}

const Surface* window_surface(Hwnd hwnd)
{
    WinRec* r = rt().rec(hwnd);
    return r ? drawn_surface(*r).get() : nullptr;
}

void prepare_window_surface(Hwnd hwnd)
{
    expect_ui_thread();
    if (WinRec* r = rt().rec(hwnd))
        drawn_surface(*r);
}

// --- Composition ----------------------------------------------------------------------------------------

void Runtime::mark_dirty(const Rect& screen_rect)
{
    if (backend && backend->is_live())
        natives.pixels_changed(screen_rect);
    Rect r = screen_rect.intersect({ 0, 0, options.screen.cx, options.screen.cy });
    dirty = dirty.unite(r);
}

namespace {
// Whether the window's own pixels are all opaque over the screen rectangle c (which it contains).
bool opaque_over(const WinRec& r, const Rect& c)
{
    const Surface& s = *r.surface;
    if (s.width() != r.rect.width() || s.height() != r.rect.height())
        return false;
    Rect local = c.offset(-r.rect.left, -r.rect.top);
    for (int y = local.top; y < local.bottom; ++y) {
        Pixel all = 0, any = 0;
        scan_pixels(s.row(y) + local.left, size_t(local.width()), all, any);
        if ((all >> 24) != 255)
            return false;
    }
    return true;
}
}

// The deepest visible window below r whose own opaque pixels cover all of the screen rectangle c,
// or null. The upper of two siblings is asked first, and a window's children before the window.
const WinRec* Runtime::cover_of(const WinRec& r, const Rect& c)
{
    for (Hwnd h : r.children) {
        const WinRec* child = rec(h);
        if (!child || !child->visible() || child->rect.intersect(c) != c)
            continue;
        if (const WinRec* deeper = cover_of(*child, c))
            return deeper;
        if (opaque_over(*child, c))
            return child;
    }
    return nullptr;
}

void Runtime::compose_window(Surface& out, const Rect& area, Point out_origin, const WinRec& r, const Rect& clip)
{
    Rect c = clip.intersect(r.rect);
    if (c.empty())
        return;
    // What a window covers with opaque pixels hides everything under it: the window that covers c
    // is drawn, then what lies above it, level by level (a frame over its player over the main
    // window costs one picture instead of three).
    if (const WinRec* cover = cover_of(r, c)) {
        compose_window(out, area, out_origin, *cover, c);
        for (const WinRec* below = cover; below != &r;) {
            const WinRec* up = rec(below->parent);
            if (!up)
                break;
            auto at = std::find(up->children.begin(), up->children.end(), below->hwnd);
            for (auto it = std::make_reverse_iterator(at); it != up->children.rend(); ++it) {
                const WinRec* sibling = rec(*it);
                if (sibling && sibling->visible())
                    compose_window(out, area, out_origin, *sibling, c);
            }
            below = up;
        }
        return;
    }
    Rect src = c.offset(-r.rect.left, -r.rect.top);
    out.blend_from(*r.surface, src, c.top_left() - area.top_left() + out_origin);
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
    out.fill(out.bounds(), kDesktopPixel);
    Rect clip = area.intersect({ 0, 0, options.screen.cx, options.screen.cy });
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
    screen_surface.fill(a, kDesktopPixel);
    for (auto it = top_levels.rbegin(); it != top_levels.rend(); ++it) {
        const WinRec* r = rec(*it);
        if (r && r->visible())
            compose_window(screen_surface, a, a.top_left(), *r, a);
    }
}

const Surface& screen()
{
    Runtime& R = rt();
    if (R.screen_surface.empty()) {
        R.screen_surface = Surface(R.options.screen.cx, R.options.screen.cy, kDesktopPixel);
        R.dirty = R.screen_surface.bounds();
    }
    if (!R.dirty.empty()) {
        R.compose(R.dirty);
        R.dirty = {};
    }
    return R.screen_surface;
}

Surface capture_screen(const Rect& screen_rect)
{
    Surface out(screen_rect.width(), screen_rect.height());
    rt().compose_into(out, screen_rect);
    return out;
}

Surface capture_window(Hwnd hwnd)
{
    return capture_screen(get_window_rect(hwnd));
}

bool save_screenshot(const std::string& path, Hwnd hwnd)
{
    Surface s = hwnd ? capture_window(hwnd) : Surface(screen());
    return write_png(s, path);
}

} // namespace plat
