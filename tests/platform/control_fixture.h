#pragma once
// A parent window for control tests: it records the notifications its controls send.
#include "platform/draw/dc.h"
#include "platform/popups/tooltip.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "support/gestures.h"
#include "support/test_window.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ctltest {

struct Note {
    uint32_t msg { 0 };     // WM_COMMAND, WM_VSCROLL, WM_HSCROLL, WM_DRAWITEM
    int id { 0 };
    uint32_t code { 0 };    // notification code, scroll request, or owner-draw state
    int pos { 0 };          // scroll position word; owner-draw action
    plat::Hwnd from { 0 };
};

class Parent : public plat::Window {
public:
    std::vector<Note> notes;
    std::function<void(const Note&)> on_note;

    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        using namespace plat;
        switch (msg) {
        case WM_COMMAND:
            record({ msg, int(lo_word(wp)), hi_word(wp), 0, Hwnd(lp) });
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            record({ msg, get_dlg_ctrl_id(Hwnd(lp)), lo_word(wp), int(int16_t(hi_word(wp))), Hwnd(lp) });
            break; // the default offers it back to the bar
        case WM_DRAWITEM: {
            auto* di = reinterpret_cast<const DrawItem*>(lp);
            record({ msg, int(di->ctl_id), di->item_state, int(di->item_action), di->item });
            return 1;
        }
        case WM_PAINT: {
            WindowDC dc = begin_paint(hwnd());
            dc->fill_rect(get_client_rect(hwnd()), plat::rgb(0, 128, 128));
            return 0;
        }
        default:
            break;
        }
        return Window::window_proc(msg, wp, lp);
    }

    // Codes of one kind of message, in order.
    std::vector<uint32_t> codes(uint32_t msg = plat::WM_COMMAND) const
    {
        std::vector<uint32_t> out;
        for (const Note& n : notes)
            if (n.msg == msg)
                out.push_back(n.code);
        return out;
    }

private:
    void record(const Note& n)
    {
        notes.push_back(n);
        if (on_note)
            on_note(n);
    }
};

inline plat::Hwnd make_parent(Parent& p, plat::Rect r = { 0, 0, 400, 300 }) { return qxvtest::create_test_window(p, r); }

// A tool window that relays its mouse messages to a tooltip, as the picture button's
// pre-translation does.
struct TooltipTool : plat::Window {
    plat::Tooltip* tip { nullptr };
    bool pre_translate_message(plat::Message& m) override
    {
        if (m.hwnd == hwnd() && m.message >= plat::WM_MOUSEFIRST && m.message <= plat::WM_MOUSELAST)
            tip->relay_event(m);
        return false;
    }
};

// One control of class C in a parent window (400 x 300 at the screen's corner), on the synthetic
// input: made visible, with the style, id and what else the control's create() takes.
template <class C>
struct Hosted {
    plat::Driver drv;
    Parent parent;
    plat::Hwnd p { make_parent(parent) };
    C control;
    plat::Hwnd hwnd { plat::kNoWindow };

    template <class... More>
    Hosted(plat::Rect r, uint32_t style, int id, More&&... more)
        : hwnd(control.create(p, r, plat::WS_VISIBLE | style, id, std::forward<More>(more)...))
    {
    }
};

// The centre of a window, in screen coordinates.
inline plat::Point centre(plat::Hwnd h) { return qxvtest::center_of(h); }
inline plat::Point centre(plat::Rect r) { return qxvtest::center(r); }

} // namespace ctltest
