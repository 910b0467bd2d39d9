// Raw input: what a backend or a test driver injects from any thread, the key state, and the
// conversion of keys and typed text into messages for the focus window. Mouse events become
// messages in mouse.cpp.
#include "platform/runtime/runtime_impl.h"

#include "platform/base/clock.h"

#include <algorithm>

namespace plat {

// --- Injection --------------------------------------------------------------------------------------------

Point get_cursor_pos()
{
    // The cursor is written by injecting threads under qmutex, so it is read under it too.
    Runtime& R = rt();
    std::lock_guard lock(R.qmutex);
    return R.cursor;
}

namespace {
// Per thread, so a thread that marks its input as live does not change how input injected from
// another thread is labelled.
thread_local bool t_live_input = false;
thread_local uint32_t t_live_time = 0;
}

void set_live_input_source(bool live)
{
    t_live_input = live;
}

void set_live_input_time(uint32_t time)
{
    t_live_time = time;
}

// Clamps to the screen (a width of 1280 allows x from 0 to 1279), then updates the cursor and
// queues the move under one lock, so a button or key injected next carries the new position.
void inject_mouse_move(Point screen)
{
    Runtime& R = rt();
    Size s = R.options.screen;
    screen.x = std::clamp(screen.x, 0, s.cx - 1);
    screen.y = std::clamp(screen.y, 0, s.cy - 1);
    {
        std::lock_guard lock(R.qmutex);
        R.cursor = screen;
        R.software_cursor = !t_live_input;
        R.software_cursor_moved = true;
        InputEvent e;
        e.kind = InputEvent::Kind::Move;
        e.pt = screen;
        e.time = tick_count();
        // Only live input carries a native time; other input has 0, whatever t_live_time still
        // holds.
        e.native_time = t_live_input ? t_live_time : 0;
        R.input.push_back(std::move(e));
    }
    R.wake();
}

void set_cursor_pos(Point screen)
{
    inject_mouse_move(screen);
}

// Ends the software cursor without moving the pointer or queuing input. Does nothing without a
// runtime, or when the software cursor is already off.
void end_synthetic_pointer()
{
    if (!Runtime::instance)
        return;
    Runtime& R = rt();
    {
        std::lock_guard lock(R.qmutex);
        if (!R.software_cursor)
            return;
        R.software_cursor = false;
        R.software_cursor_moved = true;
    }
    R.wake();
}

void inject_mouse_button(MouseButton button, bool down)
{
    Runtime& R = rt();
    {
        std::lock_guard lock(R.qmutex);
        InputEvent e;
        e.kind = InputEvent::Kind::Button;
        // A button has no position of its own and takes the cursor's, so a move must be injected
        // first.
        e.pt = R.cursor;
        e.button = button;
        e.down = down;
        e.time = tick_count();
        e.native_time = t_live_input ? t_live_time : 0;
        R.input.push_back(std::move(e));
    }
    R.wake();
}

// Puts the pointer in place before the button. The move is skipped only for live input already at
// the clamped point with no software cursor showing; other cases queue a move and then the button.
void inject_mouse_button_at(Point screen, MouseButton button, bool down)
{
    Runtime& R = rt();
    Size s = R.options.screen;
    screen.x = std::clamp(screen.x, 0, s.cx - 1);
    screen.y = std::clamp(screen.y, 0, s.cy - 1);
    bool there = false;
    {
        std::lock_guard lock(R.qmutex);
        // A pointer drawn for a demonstration is taken off by a move of the real one, wherever.
        there = t_live_input && !R.software_cursor && R.cursor == screen;
    }
    if (!there)
        inject_mouse_move(screen);
    inject_mouse_button(button, down);
}

namespace {

void inject_wheel(int delta, bool across)
{
    Runtime& R = rt();
    {
        std::lock_guard lock(R.qmutex);
        InputEvent e;
        e.kind = InputEvent::Kind::Wheel;
        e.pt = R.cursor;
        e.wheel = delta;
        e.wheel_across = across;
        e.time = tick_count();
        e.native_time = t_live_input ? t_live_time : 0;
        R.input.push_back(std::move(e));
    }
    R.wake();
}

} // namespace

void inject_mouse_wheel(int delta) { inject_wheel(delta, false); }

void inject_mouse_hwheel(int delta) { inject_wheel(delta, true); }

namespace {
// US scan codes of the keys the program and its scripts use.
uint32_t default_scan(uint32_t vk)
{
    static const uint8_t letters[26] = { 30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44 };
    if (vk >= 'A' && vk <= 'Z')
        return letters[vk - 'A'];
    // '1' to '9' give 2 to 10, and '0' follows at 11 instead of coming before '1', hence its own
    // test.
    if (vk >= '1' && vk <= '9')
        return 2 + (vk - '1');
    if (vk == '0')
        return 11;
    // Covers F1 to F10 as 59 to 68. F11 and F12 do not continue that run and are listed in the
    // switch.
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
// Tells key_message whether to set bit 24 of the key message's lparam.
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

// Queues a key press or release. A scan of 0 asks for the default_scan value, which is itself 0
// for keys not listed there. The key code is cut to 8 bits because it later indexes the key state
// array.
void inject_key(uint32_t vk, bool down, uint32_t scan)
{
    Runtime& R = rt();
    {
        std::lock_guard lock(R.qmutex);
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.vk = vk & 0xFF;
        e.scan = scan ? scan : default_scan(vk & 0xFF);
        e.down = down;
        e.pt = R.cursor;
        e.time = tick_count();
        e.native_time = t_live_input ? t_live_time : 0;
        R.input.push_back(std::move(e));
    }
    R.wake();
}

void inject_text(std::u32string_view text)
{
    Runtime& R = rt();
    {
        std::lock_guard lock(R.qmutex);
        // One event per character, because key_message reads only the first character of an event.
        // The lock is held over the whole loop, so input from another thread cannot land inside
        // the text.
        for (char32_t c : text) {
            InputEvent e;
            e.kind = InputEvent::Kind::Text;
            e.text = std::u32string(1, c);
            e.pt = R.cursor;
            e.time = tick_count();
            e.native_time = t_live_input ? t_live_time : 0;
            R.input.push_back(std::move(e));
        }
    }
    R.wake();
}

// --- Keys to messages -------------------------------------------------------------------------------------

void Runtime::set_key(uint32_t vk, bool down)
{
    // Bit 0x80 is "held" and bit 1 is the toggle. From 0 a press gives 0x81, its release 0x01, the
    // next press 0x80 and its release 0. A repeated press while held leaves the toggle alone.
    if (down) {
        if (!(keys[vk] & 0x80))
            keys[vk] ^= 1; // toggles on each press
        keys[vk] |= 0x80;
    } else {
        keys[vk] &= ~0x80;
    }
}

namespace {
// Maps a left or right modifier to its common code; other keys come back unchanged, which is how
// key_message tells the two cases apart.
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

// The window manager's activation, in its turn among the input read with it. Applied when it is
// read, it would overtake the clicks read before it: a press on the window that was active until
// then would activate that window again, and the runtime would ask the window manager for it, after
// the learner had gone on to another window (which a button being pressed there then loses).
void Runtime::window_manager_activated(Hwnd hwnd)
{
    WinRec* r = rec(hwnd);
    if (!r || !r->visible())
        return;
    if (!r->enabled()) {
        // A modal window of it is up: the keyboard goes there (the next presentation asks the
        // window manager to activate it).
        natives.desktop_activated(kNoWindow);
        if (Hwnd modal = modal_window_of(hwnd); modal && active != modal)
            set_active_window(modal);
        return;
    }
    // Recorded before set_active_window, which calls natives.active_changed() on the way and must
    // find the desktop's choice already noted.
    natives.desktop_activated(hwnd);
    if (active != hwnd)
        set_active_window(hwnd);
}

// Turns one raw event into at most one message. False means there is nothing to dispatch, though
// key state or activation may still have changed.
bool Runtime::convert_input(const InputEvent& e, Message& m)
{
    // Passed on before the event is handled, so that an activation it causes can be requested with
    // this input's time.
    natives.input_taken(e.native_time);
    if (e.kind == InputEvent::Kind::Activate) {
        window_manager_activated(e.window);
        return false;
    }
    if (e.kind == InputEvent::Kind::Key || e.kind == InputEvent::Kind::Text)
        return key_message(e, m);
    return mouse_message(e, m);
}

// Updates the key state and builds the message for the focus window, or for the active one when
// there is no focus. Text events skip the key state and become WM_CHAR directly.
bool Runtime::key_message(const InputEvent& e, Message& m)
{
    if (e.kind == InputEvent::Kind::Text) {
        Hwnd target = focus ? focus : active;
        if (!target || e.text.empty())
            return false;
        m = Message { target, WM_CHAR, uintptr_t(e.text[0]), 1, e.time, e.pt };
        return true;
    }
    uint32_t vk = e.vk;
    // Read before set_key overwrites it; it becomes bit 30 of lparam, the previous state.
    bool was_down = keys[vk] & 0x80;
    set_key(vk, e.down);
    uint32_t generic = generic_of(vk);
    if (generic != vk) {
        // The common modifier stays down while either side is held: with both Shifts down,
        // releasing the right one clears VK_RSHIFT above, but VK_LSHIFT keeps VK_SHIFT set.
        set_key(generic, e.down || (generic == VK_SHIFT && ((keys[VK_LSHIFT] | keys[VK_RSHIFT]) & 0x80))
                || (generic == VK_CONTROL && ((keys[VK_LCONTROL] | keys[VK_RCONTROL]) & 0x80))
                || (generic == VK_MENU && ((keys[VK_LMENU] | keys[VK_RMENU]) & 0x80)));
    } else if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
        // A modifier injected without a side is recorded as the left one too, keeping the sided
        // and common states in step.
        uint32_t left = vk == VK_SHIFT ? VK_LSHIFT : vk == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
        set_key(left, e.down);
    }
    bool alt = keys[VK_MENU] & 0x80;
    bool ctrl = keys[VK_CONTROL] & 0x80;
    Hwnd target = focus;
    bool menu_key = generic == VK_MENU;
    // Alt with Ctrl gives ordinary key messages. The menu_key test is needed for the release of
    // Alt itself, when its state has already been cleared.
    bool sys = vk == VK_F10 || ((alt || menu_key) && !ctrl);
    if (!target) {
        target = active;
        sys = true; // keys with no focus window go to the active window as system keys
    }
    // The key state was updated above, so it stays right even when no window can take the message.
    if (!target || !rec(target))
        return false;
    uint32_t msg = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // Repeat count 1, scan code in bits 16 to 23, flags above. A first press of VK_LEFT (scan 75,
    // extended) gives 0x014B0001, and its release 0xC14B0001. The int32_t cast below keeps bit 31
    // as the sign in a wider intptr_t.
    uint32_t lp = 1 | ((e.scan & 0xFF) << 16) | (extended_key(vk) ? 1u << 24 : 0) | (alt ? 1u << 29 : 0)
        | (was_down ? 1u << 30 : 0) | (e.down ? 0 : 1u << 31);
    m = Message { target, msg, vk, intptr_t(int32_t(lp)), e.time, e.pt };
    return true;
}

// Reports the state as of the input converted so far, not events still queued. A held key sets the
// top bit and so makes the result negative; bit 0 is the toggle.
int16_t get_key_state(uint32_t vk)
{
    uint8_t s = rt().keys[vk & 0xFF];
    return int16_t(((s & 0x80) ? 0x8000 : 0) | (s & 1));
}

// Maps a key by a fixed US layout, and returns 0 for a key that gives no character.
char32_t key_to_char(uint32_t vk, bool shift, bool caps)
{
    if (vk >= 'A' && vk <= 'Z')
        return (shift != caps) ? char32_t(vk) : char32_t(vk + 32);
    if (vk >= '0' && vk <= '9') {
        static const char shifted[] = ")!@#$%^&*(";
        // Indexed by digit: Shift with '2' picks shifted[2], '@'.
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

// Posts the character belonging to a key press and returns whether it did. Modifiers come from the
// current key state, not from the message.
bool translate_message(const Message& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    Runtime& R = rt();
    uint32_t vk = uint32_t(msg.wparam);
    bool shift = R.keys[VK_SHIFT] & 0x80;
    bool ctrl = R.keys[VK_CONTROL] & 0x80;
    bool alt = R.keys[VK_MENU] & 0x80;
    bool caps = R.keys[VK_CAPITAL] & 1;
    char32_t c = key_to_char(vk, shift, caps);
    // Ctrl alone makes control characters: Ctrl+C is 67 - 65 + 1 = 3. Escape, Space and Tab keep
    // their usual character, and other keys such as digits give none. With Alt also down the
    // ordinary character stands.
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
    // Posted rather than delivered, so the caller can dispatch the key press before the character
    // arrives. The key's lparam goes along unchanged.
    post_message(msg.hwnd, msg.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, uintptr_t(c), msg.lparam);
    return true;
}

} // namespace plat
