/*
 * Turns test gestures into synthetic input. Some helpers go through the Driver, which also moves
 * its clock; the popup helpers inject events directly, since they run inside an open menu's loop.
 * The popup helpers share a pattern: take the list of open menus, work on the last one, and click
 * an item or press Esc.
 */
#include "support/gestures.h"

#include "platform/base/codepage.h"
#include "platform/popups/menu.h"

#include <cstdlib>

namespace qxvtest {

std::vector<uint32_t> modifier_keys(uint8_t mods)
{
    static constexpr uint32_t keys[] = { plat::VK_CONTROL, plat::VK_SHIFT, plat::VK_MENU };
    std::vector<uint32_t> out;
    // Bit i selects keys[i]: mods 5 (binary 101) gives VK_CONTROL and VK_MENU. Higher bits are
    // ignored.
    for (int i = 0; i < 3; ++i)
        if (mods & (1 << i))
            out.push_back(keys[i]);
    return out;
}

// Integer division drops the half: left 10 and right 15 give x 12.
plat::Point center(plat::Rect r) { return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 }; }
plat::Point center_of(plat::Hwnd window) { return center(plat::get_window_rect(window)); }
plat::Point center_of(const plat::Window* window) { return center_of(window->hwnd()); }

void with_modifiers(plat::Driver& drv, uint8_t mods, const std::function<void()>& body)
{
    drv.batch([&] {
        for (uint32_t m : modifier_keys(mods))
            drv.key_down(m);
        body();
        for (uint32_t m : modifier_keys(mods))
            drv.key_up(m);
    });
}

void pause(plat::Driver& drv) { drv.advance(2 * plat::double_click_time()); }
void rest_on(plat::Driver& drv, const plat::Window* window) { drv.move(center_of(window)).advance(1); }
void click_on(plat::Driver& drv, const plat::Window* window)
{
    drv.click(center_of(window)).advance(2 * plat::double_click_time());
}

void press_escape()
{
    plat::inject_key(plat::VK_ESCAPE, true);
    plat::inject_key(plat::VK_ESCAPE, false);
}

void click_menu_item(plat::Rect item)
{
    plat::inject_mouse_move(center(item));
    plat::inject_mouse_button(plat::MouseButton::Left, true);
    plat::inject_mouse_button(plat::MouseButton::Left, false);
}

void choose_popup_command(uint32_t cmd)
{
    auto menus = plat::open_popup_menus();
    if (menus.empty())
        return;
    // Command 0 skips the search, so a real item with id 0 is not picked by it.
    if (cmd != 0)
        for (const auto& item : menus.back().items)
            if (item.id == cmd && !item.separator) {
                click_menu_item(item.rect);
                return;
            }
    press_escape();
}

bool choose_popup_text(std::string_view text)
{
    auto menus = plat::open_popup_menus();
    if (menus.empty())
        return false;
    for (const auto& item : menus.back().items)
        if (item.text == text && !item.separator) {
            click_menu_item(item.rect);
            return true;
        }
    press_escape();
    return true;
}

plat::Point dismiss_popup()
{
    auto menus = plat::open_popup_menus();
    if (menus.empty())
        return { -1, -1 };
    press_escape();
    // The list was taken before Esc, so it still describes the menu being closed.
    return menus.back().rect.top_left();
}

void type_chars(plat::Driver& drv, std::string_view utf8, const std::function<bool()>& keep_going)
{
    // Decoding to code points first keeps a multi-byte character whole in one type() call. An
    // empty keep_going counts as yes.
    for (const char32_t c : plat::utf8_to_u32(utf8))
        if (!keep_going || keep_going())
            drv.type(plat::u32_to_utf8(std::u32string(1, c)));
}

void type_at_end(plat::Driver& drv, plat::Hwnd control, std::string_view utf8)
{
    plat::set_focus(control);
    drv.key(plat::VK_END);
    type_chars(drv, utf8);
}

bool near_colour(plat::Pixel p, plat::ColorRef c, int tolerance)
{
    plat::Pixel want = plat::to_pixel(c);
    auto channel = [](plat::Pixel v, int shift) { return int((v >> shift) & 0xFF); };
    // Only the low three bytes are compared, each on its own. With tolerance 6, a channel of 250
    // matches 255, while 248 fails the whole pixel.
    for (int shift : { 0, 8, 16 })
        if (std::abs(channel(p, shift) - channel(want, shift)) > tolerance)
            return false;
    return true;
}

plat::Pixel pixel_at_center(const plat::Window* window)
{
    plat::Point c = center_of(window);
    return plat::screen().pixel(c.x, c.y);
}

} // namespace qxvtest
