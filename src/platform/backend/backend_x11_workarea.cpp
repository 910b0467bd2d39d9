// The part of the screen the desktop leaves to windows, as the window manager publishes it on the
// root window: _NET_WORKAREA holds one rectangle per virtual desktop, and the one that counts is
// the current desktop's (_NET_CURRENT_DESKTOP). Kept apart because the X headers' names clash
// with the runtime's.
#ifdef QXV_HAVE_X11
#include "platform/base/geometry.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <optional>
#include <vector>

namespace plat {

namespace x11_workarea {

// A CARDINAL property of the root window as numbers (empty when it is missing or of another
// kind); at most `most` numbers are read.
std::vector<long> cardinals(Display* d, const char* name, long most)
{
    std::vector<long> out;
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    Atom prop = XInternAtom(d, name, True);
    if (prop != None
        && XGetWindowProperty(d, DefaultRootWindow(d), prop, 0, most, False, XA_CARDINAL, &type, &format, &n, &after, &data)
            == Success
        && data && type == XA_CARDINAL && format == 32) {
        const auto* v = reinterpret_cast<const long*>(data);
        out.assign(v, v + n);
    }
    if (data)
        XFree(data);
    return out;
}

} // namespace x11_workarea

// The current desktop's work area within `display` (the monitor, in root coordinates); nullopt
// when the window manager publishes none, or one that leaves nothing of the monitor.
std::optional<Rect> x11_work_area(const Rect& display)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return std::nullopt;
    // A desktop number beyond the list (a window manager that has not yet written the new list)
    // takes the first desktop's area, as every desktop of most window managers has the same.
    constexpr long kMostDesktops = 64;
    std::vector<long> current = x11_workarea::cardinals(d, "_NET_CURRENT_DESKTOP", 1);
    std::vector<long> areas = x11_workarea::cardinals(d, "_NET_WORKAREA", 4 * kMostDesktops);
    XCloseDisplay(d);
    size_t desk = current.empty() || current[0] < 0 ? 0 : size_t(current[0]);
    if (4 * desk + 4 > areas.size())
        desk = 0;
    if (areas.size() < 4)
        return std::nullopt;
    const long* a = areas.data() + 4 * desk;
    constexpr long kMostPixels = 1L << 16;
    for (int i = 0; i < 4; ++i)
        if (a[i] < 0 || a[i] > kMostPixels)
            return std::nullopt;
    Rect area = Rect::from_xywh(int(a[0]), int(a[1]), int(a[2]), int(a[3])).intersect(display);
    if (area.empty())
        return std::nullopt;
    return area;
}

} // namespace plat
#endif
