// The live backend: an SDL window the size of the virtual screen showing the composed screen, with
// real mouse, keyboard and text input fed into the runtime's input queue.
#include "platform/backend.h"
#include "platform/codepage.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace plat {

namespace {

// The Windows virtual key for an SDL key, or 0 for a key without one, which handle() drops. The
// range tests rely on SDL giving letters and digits their ASCII codes and numbering F1 to F12 and
// keypad 1 to 9 in a row.
uint32_t vk_from_sdl(const SDL_Keysym& k)
{
    SDL_Keycode c = k.sym;
    if (c >= SDLK_a && c <= SDLK_z)
        return uint32_t('A' + (c - SDLK_a));
    if (c >= SDLK_0 && c <= SDLK_9)
        return uint32_t('0' + (c - SDLK_0));
    if (c >= SDLK_F1 && c <= SDLK_F12)
        return VK_F1 + uint32_t(c - SDLK_F1);
    // SDL numbers keypad 0 after keypad 9, so it has its own case in the switch. Keypad 3 gives
    // VK_NUMPAD0 + 1 + 2.
    if (c >= SDLK_KP_1 && c <= SDLK_KP_9)
        return VK_NUMPAD0 + 1 + uint32_t(c - SDLK_KP_1);
    switch (c) {
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LSHIFT: return VK_LSHIFT;
    case SDLK_RSHIFT: return VK_RSHIFT;
    case SDLK_LCTRL: return VK_LCONTROL;
    case SDLK_RCTRL: return VK_RCONTROL;
    case SDLK_LALT: return VK_LMENU;
    case SDLK_RALT: return VK_RMENU;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: return 0;
    }
}

// Owns the SDL window, renderer and texture. The texture holds the last composed screen, so an
// exposed window can be shown again without asking the runtime for its surface.
class SdlBackend final : public Backend {
public:
    // Stops at the first step that fails and leaves what was already made in the members; the
    // destructor frees whatever is not null.
    bool open(Size screen, const std::string& title)
    {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return false;
        m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.cx, screen.cy, 0);
        if (!m_window)
            return false;
        m_renderer = SDL_CreateRenderer(m_window, -1, 0);
        if (!m_renderer)
            return false;
        // SDL now scales both drawing and mouse positions to the virtual screen's size, so events
        // arrive in its coordinates.
        SDL_RenderSetLogicalSize(m_renderer, screen.cx, screen.cy);
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, screen.cx, screen.cy);
        if (!m_texture)
            return false;
        // An event type of the program's own, which wake() pushes and handle() ignores.
        m_wake_event = SDL_RegisterEvents(1);
        SDL_StartTextInput();
        SDL_ShowCursor(SDL_ENABLE);
        return true;
    }

    // Frees in reverse order of dependence: the texture belongs to the renderer and the renderer
    // to the window. SDL_Quit() comes last, as the calls before it still need SDL.
    ~SdlBackend() override
    {
        if (m_texture)
            SDL_DestroyTexture(m_texture);
        if (m_renderer)
            SDL_DestroyRenderer(m_renderer);
        if (m_window)
            SDL_DestroyWindow(m_window);
        for (auto* c : m_cursors)
            if (c)
                SDL_FreeCursor(c);
        SDL_Quit();
    }

    bool is_live() const override { return true; }

    // Copies the changed part into the texture, then shows the whole of it. An empty rectangle
    // copies nothing but still presents, which brings a moved software cursor to the screen.
    void present(const Surface& screen, const Rect& dirty) override
    {
        Rect d = dirty.intersect(screen.bounds());
        if (!d.empty()) {
            SDL_Rect r { d.left, d.top, d.width(), d.height() };
            // The source starts at the rectangle's first pixel, but the pitch is that of a full
            // screen row: a 30 pixel wide patch of an 800 pixel wide screen still steps 3200 bytes
            // a row.
            SDL_UpdateTexture(m_texture, &r, screen.row(d.top) + d.left, screen.width() * 4);
        }
        present_all();
    }

    // Only remembered here; the arrow appears, moves or goes at the next present_all().
    void set_software_cursor(std::optional<Point> at) override { m_soft_cursor = at; }

    // Blocks for the first event, then handles whatever else is queued without blocking, so one
    // call empties the queue. UINT32_MAX waits without a limit. The live source flag is set just
    // for this span.
    void wait(uint32_t timeout_ms) override
    {
        set_live_input_source(true);
        SDL_Event e;
        int got = timeout_ms == UINT32_MAX ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, int(timeout_ms));
        while (got) {
            handle(e);
            got = SDL_PollEvent(&e);
        }
        set_live_input_source(false);
    }

    // May be called from another thread, as SDL_PushEvent() is thread-safe. The event carries
    // nothing: its arrival ends the blocking call in wait().
    void wake() override
    {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = m_wake_event;
        SDL_PushEvent(&e);
    }

    void set_cursor_shape(Cursor c) override
    {
        SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
        switch (c) {
        case Cursor::None: SDL_ShowCursor(SDL_DISABLE); return;
        case Cursor::IBeam: id = SDL_SYSTEM_CURSOR_IBEAM; break;
        case Cursor::Wait: id = SDL_SYSTEM_CURSOR_WAIT; break;
        case Cursor::Cross: id = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
        case Cursor::SizeAll: id = SDL_SYSTEM_CURSOR_SIZEALL; break;
        case Cursor::SizeNS: id = SDL_SYSTEM_CURSOR_SIZENS; break;
        case Cursor::SizeWE: id = SDL_SYSTEM_CURSOR_SIZEWE; break;
        case Cursor::Hand: id = SDL_SYSTEM_CURSOR_HAND; break;
        case Cursor::No: id = SDL_SYSTEM_CURSOR_NO; break;
        default: break;
        }
        // Undoes an earlier Cursor::None, which hid the pointer.
        SDL_ShowCursor(SDL_ENABLE);
        // Each system cursor is made at its first use and kept for the destructor to free. If SDL
        // cannot make one, the previous shape stays.
        if (!m_cursors[id])
            m_cursors[id] = SDL_CreateSystemCursor(id);
        if (m_cursors[id])
            SDL_SetCursor(m_cursors[id]);
    }

private:
    void handle(const SDL_Event& e)
    {
        switch (e.type) {
        case SDL_MOUSEMOTION:
            inject_mouse_move({ e.motion.x, e.motion.y });
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            MouseButton b = e.button.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                : e.button.button == SDL_BUTTON_MIDDLE         ? MouseButton::Middle
                                                               : MouseButton::Left;
            // The position goes first, so the button counts where it was pressed even when no
            // motion event came before it.
            inject_mouse_move({ e.button.x, e.button.y });
            inject_mouse_button(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL:
            // Windows counts one wheel notch as 120, so two notches towards the user (y of -2)
            // give -240.
            inject_mouse_wheel(e.wheel.y * 120);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (uint32_t vk = vk_from_sdl(e.key.keysym))
                inject_key(vk, e.type == SDL_KEYDOWN, 0);
            break;
        case SDL_TEXTINPUT: {
            // Typed ASCII comes from the key messages; text input adds what keys cannot type
            // (Chinese from the input method).
            std::u32string text;
            // For the text "aé" only "é" passes; the "a" has already come as a key and would
            // otherwise be typed twice.
            for (char32_t c : utf8_to_u32(e.text.text))
                if (c >= 0x80)
                    text += c;
            if (!text.empty())
                inject_text(text);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                present_all();
            break;
        case SDL_QUIT: {
            // Closing the SDL window asks the last top-level window in the list to close, so the
            // program handles it as its own WM_CLOSE. With no window left to ask, the message loop
            // is told to quit.
            auto tops = top_level_windows();
            if (!tops.empty())
                post_message(tops.back(), WM_CLOSE, 0, 0);
            else
                post_quit_message(0);
            break;
        }
        default:
            break;
        }
    }

    // Redraws everything each time, since SDL does not keep the back buffer's contents after a
    // present. The arrow is drawn over the copy and never enters the texture, so nothing has to be
    // restored when it moves.
    void present_all()
    {
        SDL_RenderClear(m_renderer);
        SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
        if (m_soft_cursor)
            draw_arrow(*m_soft_cursor);
        SDL_RenderPresent(m_renderer);
    }

    // A plain arrow pointer: black outline, white body, tip at the point.
    void draw_arrow(Point p)
    {
        static const char* shape[] = {
            "X", "XX", "X.X", "X..X", "X...X", "X....X", "X.....X", "X......X", "X.......X",
            "X........X", "X.....XXXX", "X..X..X", "X.X X..X", "XX  X..X", "X    X..X", "     XXX",
        };
        for (int y = 0; y < int(sizeof shape / sizeof shape[0]); ++y) {
            // Rows differ in length; each ends at its string's terminating zero.
            for (int x = 0; shape[y][x]; ++x) {
                char c = shape[y][x];
                if (c == ' ')
                    continue;
                if (c == 'X')
                    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
                else
                    SDL_SetRenderDrawColor(m_renderer, 255, 255, 255, 255);
                SDL_RenderDrawPoint(m_renderer, p.x + x, p.y + y);
            }
        }
        // SDL_RenderClear() fills with the current draw colour, so black is set again for the next
        // frame.
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    }

    SDL_Window* m_window { nullptr };
    SDL_Renderer* m_renderer { nullptr };
    SDL_Texture* m_texture { nullptr };
    uint32_t m_wake_event { 0 };
    // Empty while no software cursor is shown.
    std::optional<Point> m_soft_cursor;
    // Indexed by SDL_SystemCursor; null until that shape is first asked for.
    SDL_Cursor* m_cursors[SDL_NUM_SYSTEM_CURSORS] {};
};

} // namespace

// Returns null when any step of open() fails; the half-opened backend is then destroyed, which
// frees its parts.
std::unique_ptr<Backend> make_sdl_backend(Size screen, const std::string& title)
{
    auto b = std::make_unique<SdlBackend>();
    if (!b->open(screen, title))
        return nullptr;
    return b;
}

} // namespace plat
