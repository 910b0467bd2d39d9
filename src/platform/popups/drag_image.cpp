/*
 * Cuts picture strips into fixed-size images and shows one of them in a topmost popup window
 * during a drag. A single static state is shared by the drag functions, so there is one drag at a
 * time. Starting a drag copies the image; the window is made on the first enter, reused by later
 * ones and destroyed at the end. Positions come in relative to a lock window and are turned into
 * screen coordinates less the hot spot.
 */
#include "platform/popups/drag_image.h"

#include "platform/base/window_kinds.h"
#include "platform/controls/control_class.h"
#include "platform/draw/dc.h"
#include "platform/draw/image.h"
#include "platform/runtime/runtime.h"

#include <algorithm>

namespace plat {

std::shared_ptr<ImageList> ImageList::create(int cx, int cy, unsigned flags, int initial, int grow)
{
    (void)grow;
    if (cx <= 0 || cy <= 0 || cx > kMaxSide || cy > kMaxSide)
        return nullptr;
    std::shared_ptr<ImageList> list(new ImageList(cx, cy, flags));
    // `initial` is a reservation hint, clamped against negative or huge values; the list can still
    // grow to kMaxImages.
    list->m_images.reserve(size_t(std::clamp(initial, 0, 64)));
    return list;
}

int ImageList::add_masked(const Image& picture, ColorRef key)
{
    return add_masked(picture.pixels(), key);
}

int ImageList::add_masked(const Surface& picture, ColorRef key)
{
    if (picture.empty())
        return -1;
    // With 16-pixel images, a 50-pixel picture gives 3 and its last 2 columns are dropped; a
    // 10-pixel picture gives 1.
    int n = std::max(1, picture.width() / m_cx);
    // Checked before anything is added, so a refused picture leaves the list unchanged.
    if (count() + n > kMaxImages)
        return -1;
    int first = count();
    Pixel key_rgb = to_pixel(key) & 0x00FFFFFF;
    for (int i = 0; i < n; ++i) {
        Surface img(m_cx, m_cy, kTransparent);
        img.copy_from(picture, Rect::from_xywh(i * m_cx, 0, m_cx, m_cy), { 0, 0 });
        for (int y = 0; y < img.height(); ++y) {
            Pixel* row = img.row(y);
            for (int x = 0; x < img.width(); ++x) {
                // Pixels that are already transparent must be skipped, or the last branch would
                // turn them opaque.
                if (alpha_of(row[x]) == 0)
                    continue;
                if ((m_flags & ILC_MASK) && (row[x] & 0x00FFFFFF) == key_rgb)
                    row[x] = kTransparent;
                else
                    row[x] |= 0xFF000000; // pictures in a list are opaque where they are not keyed
            }
        }
        m_images.push_back(std::move(img));
    }
    return first;
}

namespace {

constexpr const char* kDragClass = "DragImage";

// A see-through topmost window holding the image.
class DragWindow : public Window {
public:
    Surface image;
    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        auto draw = [this](DC& dc) {
            // A plain copy carries alpha along, so the transparent parts of the image let the
            // windows below show through.
            if (Surface* s = dc.surface())
                s->copy_from(image, image.bounds(), { 0, 0 });
        };
        if (auto done = paint_whole(hwnd(), msg, draw))
            return *done;
        switch (msg) {
        case WM_MOUSEACTIVATE:
            return 3;
        default:
            return Window::window_proc(msg, wp, lp);
        }
    }
};

struct DragState {
    bool active { false };
    Surface image;
    Point hotspot {};
    Hwnd lock { 0 };
    std::unique_ptr<DragWindow> window;
};

DragState& drag_state()
{
    static DragState s;
    return s;
}

Point lock_origin(Hwnd lock)
{
    // If the lock window has been destroyed, positions count from the screen's corner.
    return lock && is_window(lock) ? get_window_rect(lock).top_left() : Point {};
}

void place(Point screen)
{
    DragState& s = drag_state();
    if (!s.window || !s.window->hwnd())
        return;
    // A cursor at (200,100) with hot spot (8,8) puts the window at (192,92).
    Point at = screen - s.hotspot;
    set_window_pos(s.window->hwnd(), HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

bool begin_drag(const ImageListRef& list, int index, Point hotspot)
{
    // Runs before the checks, so even a refused request ends the previous drag.
    end_drag();
    if (!list || index < 0 || index >= list->count())
        return false;
    DragState& s = drag_state();
    s.active = true;
    // A copy, so later changes to the list do not affect the drag.
    s.image = list->image(index);
    s.hotspot = hotspot;
    return true;
}

bool drag_enter(Hwnd lock, Point pt)
{
    DragState& s = drag_state();
    if (!s.active)
        return false;
    s.lock = lock;
    if (!s.window || !s.window->hwnd()) {
        if (!find_class(kDragClass))
            register_class({ kDragClass, 0, Cursor::Arrow, {}, false });
        s.window = std::make_unique<DragWindow>();
        s.window->image = s.image;
        CreateParams p(window_kind::kDragImage);
        p.class_name = kDragClass;
        p.handler = s.window.get();
        p.style = WS_POPUP;
        p.ex_style = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT;
        p.role = WindowRole::DragImage;
        p.rect = Rect::from_xywh(0, 0, s.image.width(), s.image.height());
        if (!create_window(p))
            return false;
    }
    // The window is placed before it is shown, so it does not appear at (0,0) first.
    place(lock_origin(lock) + pt);
    show_window(s.window->hwnd(), SW_SHOWNOACTIVATE);
    // Paints now instead of waiting for the message loop to reach it.
    update_window(s.window->hwnd());
    return true;
}

bool drag_move(Point pt)
{
    DragState& s = drag_state();
    if (!s.active)
        return false;
    place(lock_origin(s.lock) + pt);
    return true;
}

bool drag_leave(Hwnd lock)
{
    (void)lock;
    DragState& s = drag_state();
    if (!s.active)
        return false;
    if (s.window && s.window->hwnd())
        show_window(s.window->hwnd(), SW_HIDE);
    return true;
}

void end_drag()
{
    DragState& s = drag_state();
    s.active = false;
    s.lock = 0;
    // The state is static and may be ended after the runtime has gone; the window is destroyed
    // only while there is a runtime, but the object is dropped either way.
    if (s.window && runtime_ready())
        s.window->destroy_window();
    s.window.reset();
    s.image = Surface();
}

bool dragging() { return drag_state().active; }

Rect drag_image_rect()
{
    DragState& s = drag_state();
    if (!s.active || !s.window || !s.window->hwnd() || !is_window_visible(s.window->hwnd()))
        return {};
    return get_window_rect(s.window->hwnd());
}

} // namespace plat
