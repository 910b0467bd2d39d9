/*
 * Keeps two records of what the runtime asks for: a log of the calls in order, and a model of each
 * window as it stands now. Overrides that change an existing window log first and then update the
 * model if the handle is known, so a call about an unknown window still shows in the log. The
 * desktop_ methods go the other way: they change the model and then tell the runtime, with no log
 * entry of their own. Clearing the log leaves the model alone.
 */
#include "support/recording_backend.h"

#include <algorithm>
#include <string>
#include <utility>

namespace qxvtest {

std::string rect_text(const plat::Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom);
}

RecordingBackend::RecordingBackend(plat::Size screen, plat::Rect frame)
    : m_screen(screen)
    , m_frame(frame)
    , m_idle(plat::make_headless_backend())
{
}

void RecordingBackend::note(plat::Hwnd h, std::string op)
{
    calls.push_back({ h, std::move(op), {} });
}

std::vector<std::string> RecordingBackend::ops(plat::Hwnd hwnd) const
{
    std::vector<std::string> out;
    for (const NativeCall& c : calls)
        if (c.hwnd == hwnd)
            out.push_back(c.op);
    return out;
}

// The result points into `calls`, so the next logged call or a clear can invalidate it; copy what
// is needed before running the loop again.
const NativeCall* RecordingBackend::created(plat::Hwnd hwnd) const
{
    for (const NativeCall& c : calls)
        if (c.hwnd == hwnd && c.op == "create")
            return &c;
    return nullptr;
}

std::vector<plat::Hwnd> RecordingBackend::creation_order() const
{
    std::vector<plat::Hwnd> out;
    for (const NativeCall& c : calls)
        if (c.op == "create")
            out.push_back(c.hwnd);
    return out;
}

// The pointer stays good while other windows come and go, until this one is destroyed.
const RecordingBackend::Native* RecordingBackend::native(plat::Hwnd hwnd) const
{
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : &it->second;
}

void RecordingBackend::desktop_moved(plat::Hwnd hwnd, plat::Point screen_top_left)
{
    // Shifts by the difference of the corners, which keeps the size: a window at 10,20 moved to
    // 50,20 shifts by 40,0. The model changes before the runtime is told, so calls it makes in
    // answer meet the new position.
    if (auto it = m_windows.find(hwnd); it != m_windows.end())
        it->second.spec.rect = it->second.spec.rect.offset(screen_top_left - it->second.spec.rect.top_left());
    plat::native_moved(hwnd, screen_top_left);
}

void RecordingBackend::desktop_resized(plat::Hwnd hwnd, plat::Size client)
{
    if (auto it = m_windows.find(hwnd); it != m_windows.end()) {
        plat::Rect& r = it->second.spec.rect;
        r = plat::Rect::from_xywh(r.left, r.top, client.cx, client.cy);
        it->second.picture = plat::Surface(client.cx, client.cy);
    }
    plat::native_resized(hwnd, client);
    // Asked for after the new size is told, since the picture was just replaced by a blank one of
    // that size.
    plat::native_repaint(hwnd);
}

void RecordingBackend::desktop_minimized(plat::Hwnd hwnd, bool minimized)
{
    if (auto it = m_windows.find(hwnd); it != m_windows.end())
        it->second.minimized = minimized;
    plat::native_minimized(hwnd, minimized);
}

void RecordingBackend::create_window(plat::Hwnd h, const plat::NativeSpec& spec)
{
    // Logged directly because note() leaves the spec empty, and created() has to give it back.
    calls.push_back({ h, "create", spec });
    Native& n = m_windows[h];
    // Starts afresh when a handle comes again: the old shown and minimized flags and picture do
    // not carry over.
    n = Native {};
    n.spec = spec;
    n.picture = plat::Surface(spec.rect.width(), spec.rect.height());
}

void RecordingBackend::destroy_window(plat::Hwnd h)
{
    note(h, "destroy");
    m_windows.erase(h);
}

void RecordingBackend::show_window(plat::Hwnd h, bool show)
{
    note(h, show ? "show" : "hide");
    if (auto it = m_windows.find(h); it != m_windows.end())
        it->second.shown = show;
}

void RecordingBackend::set_window_rect(plat::Hwnd h, const plat::Rect& rect)
{
    note(h, "place " + rect_text(rect));
    auto it = m_windows.find(h);
    if (it == m_windows.end())
        return;
    // A new size loses the picture, as a desktop's window surface does.
    if (rect.size() != it->second.spec.rect.size())
        it->second.picture = plat::Surface(rect.width(), rect.height());
    // Stored last, because the size test above needs the old rectangle. A plain move keeps the
    // picture.
    it->second.spec.rect = rect;
}

void RecordingBackend::set_window_title(plat::Hwnd h, const std::string& title)
{
    note(h, "title " + title);
    if (auto it = m_windows.find(h); it != m_windows.end())
        it->second.spec.title = title;
}

void RecordingBackend::set_window_topmost(plat::Hwnd h, bool topmost)
{
    note(h, topmost ? "topmost 1" : "topmost 0");
    if (auto it = m_windows.find(h); it != m_windows.end())
        it->second.spec.topmost = topmost;
}

void RecordingBackend::set_window_owner(plat::Hwnd h, plat::Hwnd owner)
{
    note(h, "owner " + std::to_string(owner));
    if (auto it = m_windows.find(h); it != m_windows.end())
        it->second.spec.owner = owner;
}

void RecordingBackend::activate_window(plat::Hwnd h, uint32_t input_time)
{
    // Logged directly to keep the input time, which note() would leave at 0. The model holds no
    // active window, so nothing else changes.
    calls.push_back({ h, "activate", {}, input_time });
}

void RecordingBackend::restore_window(plat::Hwnd window, plat::Hwnd focus)
{
    note(window, "restore");
    if (auto it = m_windows.find(window); it != m_windows.end())
        it->second.minimized = false;
    // Noted under the other handle, so ops(window) does not show it; its input time stays 0.
    note(focus, "activate");
}

bool RecordingBackend::minimize_window(plat::Hwnd h)
{
    note(h, "minimize");
    auto it = m_windows.find(h);
    // An unknown window is refused, though the attempt is already in the log.
    if (it == m_windows.end())
        return false;
    it->second.minimized = true;
    return true;
}

void RecordingBackend::present_window(plat::Hwnd h, const plat::Surface& pixels, const std::vector<plat::Rect>& areas)
{
    std::string op = "present";
    // Two areas give "present 0,0,200,100 0,100,50,120"; an empty list gives a bare "present".
    for (const plat::Rect& a : areas)
        op += " " + rect_text(a);
    note(h, std::move(op));
    auto it = m_windows.find(h);
    if (it == m_windows.end())
        return;
    // Each area goes to the same place it has in `pixels`. What lies outside the areas keeps the
    // pixels of earlier presents.
    for (const plat::Rect& a : areas)
        it->second.picture.copy_from(pixels, a, a.top_left());
}

void RecordingBackend::set_capture(bool on)
{
    note(plat::kNoWindow, on ? "capture 1" : "capture 0");
}

} // namespace qxvtest
