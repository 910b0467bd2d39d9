#pragma once
// Popup menus: menu data, the program's table of resource menus, and track_popup_menu, which shows
// a menu and tracks it in a nested modal loop until the learner chooses or dismisses.
//
// Tracking rules the question scripts depend on:
// - the menu's corner is placed at the point by the alignment flags and moved so that it stays on
//   the screen;
// - the item under the pointer is highlighted; the release of the left button (and of the right
//   one with TPM_RIGHTBUTTON) over an enabled command item chooses it; a release anywhere else does
//   nothing, so the release of the press that opened the menu, one pixel above it, is harmless;
// - a press outside every open menu dismisses it (0) and goes no further; Esc dismisses (or closes
//   a submenu); Up, Down, Right, Left and Enter work the items;
// - timers, posted and sent messages keep being handled while the menu is open;
// - TPM_RETURNCMD returns the command instead of posting WM_COMMAND to the owner; TPM_NONOTIFY
//   sends the owner nothing (no WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT, WM_COMMAND).
// The open menus and their item rectangles can be read (open_popup_menus), so tests and
// demonstrations can pick an item.
#include "platform/base/geometry.h"
#include "platform/base/handle.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace plat {

constexpr uint32_t MF_STRING = 0x0;
constexpr uint32_t MF_GRAYED = 0x1;
constexpr uint32_t MF_DISABLED = 0x2;
constexpr uint32_t MF_CHECKED = 0x8;
constexpr uint32_t MF_POPUP = 0x10;
constexpr uint32_t MF_SEPARATOR = 0x800;

constexpr uint32_t TPM_LEFTBUTTON = 0x0;
constexpr uint32_t TPM_RIGHTBUTTON = 0x2;
constexpr uint32_t TPM_LEFTALIGN = 0x0;
constexpr uint32_t TPM_CENTERALIGN = 0x4;
constexpr uint32_t TPM_RIGHTALIGN = 0x8;
constexpr uint32_t TPM_TOPALIGN = 0x0;
constexpr uint32_t TPM_VCENTERALIGN = 0x10;
constexpr uint32_t TPM_BOTTOMALIGN = 0x20;
constexpr uint32_t TPM_NONOTIFY = 0x80;
constexpr uint32_t TPM_RETURNCMD = 0x100;

class Menu;
using MenuRef = std::shared_ptr<Menu>;

struct MenuItem {
    uint32_t id { 0 };
    std::string text;   // UTF-8, blanks kept as they are
    uint32_t flags { 0 };
    MenuRef submenu;

    bool separator() const { return flags & MF_SEPARATOR; }
    bool enabled() const { return !(flags & (MF_GRAYED | MF_DISABLED)); }
};

class Menu {
public:
    Menu() = default;
    Menu(std::initializer_list<MenuItem> items) : m_items(items) { }

    static MenuItem item(uint32_t id, std::string text, uint32_t flags = 0) { return { id, std::move(text), flags, nullptr }; }
    static MenuItem separator() { return { 0, {}, MF_SEPARATOR, nullptr }; }
    static MenuItem popup(std::string text, Menu sub) { return { 0, std::move(text), MF_POPUP, std::make_shared<Menu>(std::move(sub)) }; }

    void append(MenuItem item) { m_items.push_back(std::move(item)); }
    const std::vector<MenuItem>& items() const { return m_items; }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    // The submenu of the item at pos (0 for a resource menu's popup), or null.
    MenuRef sub_menu(size_t pos) const;
    // Sets MF_GRAYED / MF_CHECKED on every item with the id, at any depth; false when none has it.
    bool enable_item(uint32_t id, bool enable);
    bool check_item(uint32_t id, bool check);
    // A copy that shares nothing with this menu.
    Menu clone() const;

private:
    std::vector<MenuItem> m_items;
};

// The program's resource menus. Each is a bar with one popup (the questions show sub-menu 0).
void register_menu_resource(int id, Menu menu);
// A fresh copy of resource menu id, or null when there is none.
MenuRef load_menu(int id);
// Clears the table (tests).
void clear_menu_resources();

// Shows menu at the screen point and tracks it. With TPM_RETURNCMD answers the chosen command (0 when
// dismissed); otherwise answers non-zero when a command was chosen and posts it to the owner as
// WM_COMMAND (unless TPM_NONOTIFY). Only on the UI thread, one menu at a time.
uint32_t track_popup_menu(const Menu& menu, uint32_t flags, int x, int y, Hwnd owner);
// Closes the menu being tracked, as a dismissal.
void end_menu();

// A popup menu as track_popup_menu lays it out: its size and each item's rectangle in the menu's own
// coordinates. For callers that plan clicks on a menu before it is open.
struct PopupLayout {
    Size size {};
    std::vector<Rect> items;
};
PopupLayout layout_popup_menu(const Menu& menu);
// Where track_popup_menu puts a menu of `size` opened at `at` with the alignment `flags` on a
// screen of `screen`.
Rect place_popup_menu(Size size, Point at, uint32_t flags, Size screen);

struct OpenMenuItem {
    uint32_t id { 0 };
    std::string text;
    Rect rect {};       // screen coordinates
    bool separator { false };
    bool enabled { true };
    bool has_submenu { false };
};
struct OpenMenu {
    Hwnd hwnd { 0 };
    Rect rect {};       // screen coordinates
    int highlighted { -1 };
    std::vector<OpenMenuItem> items;
};
// The menus open now, the outermost first.
std::vector<OpenMenu> open_popup_menus();

} // namespace plat
