#pragma once
// Gestures for tests on the headless runtime's synthetic input and virtual clock: points on
// windows, modifier keys held around a gesture, answers to an open popup menu, text typed into a
// control character by character, and colour checks of what the screen shows.
#include "platform/base/color.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qxvtest {

// Modifier bits, as the question tables write them.
constexpr uint8_t kHoldCtrl = 1;
constexpr uint8_t kHoldShift = 2;
constexpr uint8_t kHoldAlt = 4;
// The keys of the bits: Ctrl, Shift, Alt, in that order.
std::vector<uint32_t> modifier_keys(uint8_t mods);

plat::Point center(plat::Rect r);
// The centre of a window, in screen coordinates.
plat::Point center_of(plat::Hwnd window);
plat::Point center_of(const plat::Window* window);

// Queues body with the modifiers pressed before it and released after it, all in one batch.
void with_modifiers(plat::Driver& drv, uint8_t mods, const std::function<void()>& body);

// Time apart, so that the next click at the same place is not a double click.
void pause(plat::Driver& drv);
// Moves onto the window's centre and rests there long enough for its hover.
void rest_on(plat::Driver& drv, const plat::Window* window);
// A click on the window's centre, then time apart.
void click_on(plat::Driver& drv, const plat::Window* window);

// Esc pressed and released.
void press_escape();
// A left click on a menu item's rectangle (screen), injected at once: for use inside a menu's loop.
void click_menu_item(plat::Rect item);

// Answers to the popup menu opened last; for a driver step (drv.then) run inside its loop. Each
// does nothing when no popup is open.
// Chooses the item with command cmd; with 0, or no such item, closes the menu with Esc.
void choose_popup_command(uint32_t cmd);
// Chooses the item with that text, else closes the menu; true when a popup was open.
bool choose_popup_text(std::string_view text);
// Closes the menu with Esc; its top-left corner on screen, or (-1, -1) when none was open.
plat::Point dismiss_popup();

// Focuses the control and types the text at the end of what it holds, one character at a time.
void type_at_end(plat::Driver& drv, plat::Hwnd control, std::string_view utf8);
// Types the text one character at a time while keep_going() holds, into the focused control.
void type_chars(plat::Driver& drv, std::string_view utf8, const std::function<bool()>& keep_going = {});

// True when the pixel is within tolerance of the colour on every channel: solid JPEG pictures
// lose a little on the way.
bool near_colour(plat::Pixel p, plat::ColorRef c, int tolerance = 6);
// The screen's pixel at the centre of a window.
plat::Pixel pixel_at_center(const plat::Window* window);

} // namespace qxvtest
