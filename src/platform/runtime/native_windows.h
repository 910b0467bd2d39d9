#pragma once
// The native windows of a live backend as the runtime last told the backend about them, and when
// they are told again. One object of the runtime (Runtime::natives); its code is native_windows.cpp.
// The rest of the runtime only reports to it: pixels changed (paint), input taken and windows
// activated (input, focus); it brings the backend's windows in line when the loop runs out of work.
// UI thread only. With the headless backend it tells nothing.
#include "platform/base/geometry.h"
#include "platform/base/handle.h"
#include "platform/draw/surface.h"
#include "platform/runtime/backend.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace plat {

class Runtime;
struct WinRec;

class NativeWindows {
public:
    explicit NativeWindows(Runtime& runtime) : m_rt(runtime) { }

    // --- What the runtime reports ------------------------------------------------------------------
    // These screen pixels changed (a window painted, moved, shown, hidden or restacked).
    void pixels_changed(const Rect& screen_rect);
    // Input with the desktop's time stamp native_time (0: none known) is being handled.
    void input_taken(uint32_t native_time);
    // The runtime made another window active: the desktop is asked for it at the next present,
    // stamped with the time of the input being handled now.
    void active_changed();
    // The window manager gave hwnd the keyboard itself: the runtime's activation of hwnd is not
    // asked for again. kNoWindow: it gave it to a window that cannot take it (one with a box up),
    // so the runtime's active window is asked for at the next present, whichever it is.
    void desktop_activated(Hwnd hwnd);
    // The window manager moved or sized the window itself: the backend has it there already.
    void desktop_placed(Hwnd hwnd, const Rect& rect);
    // The backend lost the window's picture: every pixel is given again. False for a window it
    // does not have.
    bool picture_lost(Hwnd hwnd);
    // The desktop minimised the window or brought it back (native_minimized): the windows it owns
    // leave the screen with it at the next present, and come back in their order.
    void desktop_minimized(Hwnd hwnd, bool minimized);
    // Runs `task` after the next present.
    void after_present(std::function<void()> task) { m_after_present.push_back(std::move(task)); }

    // --- Presenting --------------------------------------------------------------------------------
    // When the loop runs out of work (and when a caller must see its pixels at once): the synthetic
    // pointer, the native windows and their pixels, then the tasks waiting for this present.
    void present_if_dirty();
    // Brings the native windows in line with the top-level windows and shows what changed.
    void sync();
    // Asked from outside the program's input (a second start): brings the window out of the task
    // bar with `focus` (it or its box) taking the keyboard. False when no native window shows it.
    bool restore(Hwnd hwnd, Hwnd focus);
    // False when the backend cannot minimise the window.
    bool minimize(Hwnd hwnd);

private:
    // A native window as last told to the backend.
    struct State {
        NativeSpec spec;
        bool shown { false };     // as the backend was last told
        bool minimized { false }; // the desktop minimised it while shown
        bool held { false };      // kept off the screen while an owner of it is minimised
        bool repaint { true };    // every pixel is to be given again
    };

    NativeSpec spec_of(const WinRec& r) const;
    Hwnd owner_of(const WinRec& r, const NativeTraits& traits) const;
    // Composes the screen rectangles of the window (and what lies above it inside it) and shows them.
    void present(WinRec& r, const std::vector<Rect>& screen_areas);
    bool shown(Hwnd hwnd) const;
    // The minimised window among the owners of a window whose owner is `owner` (kNoWindow: none):
    // the window stays off the screen while it is.
    Hwnd minimized_owner(Hwnd owner) const;
    // A box (a message box, or a dialog its owner waits for) is about to appear for an owner that
    // is minimised: the owner comes back first, so that the box shows with it.
    void bring_back_owners_of_boxes();

    Runtime& m_rt;
    std::unordered_map<Hwnd, State> m_windows;
    std::vector<Rect> m_dirty;  // screen rectangles changed since the last present
    Surface m_scratch;          // where presents are composed, kept between them (window coordinates)
    std::vector<std::function<void()>> m_after_present;
    Hwnd m_active { kNoWindow }; // the window the desktop was last asked for or gave the keyboard
    bool m_capture { false };
    uint32_t m_input_time { 0 };  // the desktop's time of the latest live input taken
    uint32_t m_active_time { 0 }; // the same, when the runtime's active window became active
};

} // namespace plat
