#pragma once
// The pictures of the picture main menu (the shared pack menu_dvmain.dat), drawn from the pane
// table, and the geometry they give the menu: the menu sizes its titles, panes and items to these
// pictures, so the demonstrations and walks place the pointer with the functions below.
#include "lib/picture_writer.h"
#include "menus/CMenuPaneTable.h"
#include "platform/base/geometry.h"

#include <string>
#include <vector>

namespace tool {

struct MenuLook {
    static constexpr int kTitleWidth = 54; // fits the 55-pixel step of the top panes
    static constexpr int kTitleHeight = 19;
    static constexpr int kItemHeight = CMenuPaneTable::kItemStep;
    static constexpr int kSubPaneWidth = 180;
    static constexpr int kTopPaneWidth = 200; // for a top pane without sub-panes
    static constexpr plat::ColorRef kBarColor = plat::rgb(240, 240, 240);
    static constexpr plat::ColorRef kPaneColor = plat::rgb(250, 250, 250);
    static constexpr plat::ColorRef kHotColor = plat::rgb(49, 106, 197);
};

int menu_pane_width(const CMenuPane& pane);
int menu_pane_height(const CMenuPane& pane);
// Item k (1-based) in the pane's client pixels.
plat::Rect menu_item_rect(const CMenuPane& pane, int k);
// Where the pane lies in the frame window for a menu-bar origin.
plat::Rect menu_pane_rect(const CMenuPane& pane, plat::Point origin);
// Title n (1 to 9) in the frame window: the titles lie side by side, one pixel apart.
plat::Rect menu_title_rect(int n, plat::Point origin);
// Item k of a pane in the frame window (the pane's place plus the item's).
plat::Rect menu_item_frame_rect(const CMenuPane& pane, int k, plat::Point origin);

// Items the editor shows ticked: each has the pictures btn_<item>_ck_in.jpg and _ck_out.jpg.
const std::vector<std::string>& ticked_menu_items();

// Every picture of menu_dvmain.dat (1,071), named as in the pack: btn_NN_in/out.jpg for the
// titles, bk_<pane>.jpg, btn_<item>_in/out.jpg, and the ticked pictures.
std::vector<PictureJob> menu_picture_jobs();

} // namespace tool
