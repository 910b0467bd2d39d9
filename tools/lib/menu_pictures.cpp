/*
 * Draws the menu's titles, panes and items as separate pictures, and lists each as a file name
 * with a function that paints it later. The painters take their sizes from the same rectangle
 * functions that place panes and items in the frame, so a changed width or height moves both
 * together. Widths start from menu_pane_width, and heights from the pane table's ItemTop.
 */
#include "lib/menu_pictures.h"

#include "lib/paint.h"

#include <algorithm>

namespace tool {

namespace {

// A top pane reaches to where its sub-panes open, so a sub-pane sits at its right edge.
int top_pane_width(const CMenuPane& pane)
{
    // The first owner whose sub-pane is found sets the width, so the pane's other sub-panes meet
    // its edge only if they share that m_nDx.
    for (int k : pane.m_owners)
        if (const CMenuPane* sub = CMenuPaneTable::SubPane(pane, k))
            return sub->m_nDx - pane.m_nDx;
    return MenuLook::kTopPaneWidth;
}

// Sub-panes keep inside the 800-pixel frame for the widest origin the questions use (x 7).
int sub_pane_width(const CMenuPane& pane)
{
    // The cap takes over once m_nDx passes 613: at 640 the pane is 153 wide instead of 180.
    return std::min(MenuLook::kSubPaneWidth, 800 - 7 - pane.m_nDx);
}

enum class ItemLook { normal, hot };

// The item is drawn at (0, 0) of its own picture; only the size of menu_item_rect matters here.
// The text shown is the item's key.
plat::Surface paint_item(const CMenuPane& pane, int k, ItemLook look, bool ticked)
{
    plat::Rect r = menu_item_rect(pane, k);
    plat::DC dc = plat::DC::memory(r.width(), r.height());
    plat::Rect all { 0, 0, r.width(), r.height() };
    bool hot = look == ItemLook::hot;
    plat::ColorRef ink = hot ? plat::rgb(255, 255, 255) : plat::rgb(0, 0, 0);
    if (hot) {
        dc.fill_rect(all, MenuLook::kHotColor);
    } else {
        dc.fill_rect(all, MenuLook::kPaneColor);
        // Same width and grey as the left strip in paint_pane, so that the strip runs on through
        // the items; change both together. A hot item covers it.
        dc.fill_rect({ 0, 0, 20, all.bottom }, plat::rgb(236, 236, 236));
    }
    if (ticked)
        draw_tick(dc, plat::Rect::from_xywh(6, 4, 9, 9), ink);
    // The 16 pixels kept free on the right hold the sub-menu arrow, which is 5 wide and starts 11
    // from the edge.
    draw_label(dc, { 24, 0, all.right - 16, all.bottom }, pane.ItemKey(k), ink,
        plat::DT_LEFT | plat::DT_VCENTER | plat::DT_SINGLELINE, song_font(12));
    if (pane.IsOwner(k))
        draw_arrow_right(dc, { all.right - 11, 4 }, ink);
    return *dc.surface();
}

// Paints the ground, the two-pixel border and the separators, but no items.
plat::Surface paint_pane(const CMenuPane& pane)
{
    int w = menu_pane_width(pane), h = menu_pane_height(pane);
    plat::DC dc = plat::DC::memory(w, h);
    dc.fill_rect({ 0, 0, w, h }, MenuLook::kPaneColor);
    dc.fill_rect({ 2, 2, 22, h - 2 }, plat::rgb(236, 236, 236));
    dc.draw_3d_rect({ 0, 0, w, h }, plat::rgb(220, 220, 220), plat::rgb(64, 64, 64));
    dc.draw_3d_rect({ 1, 1, w - 1, h - 1 }, plat::rgb(255, 255, 255), plat::rgb(160, 160, 160));
    // Separators in the wider gaps, as between groups of commands.
    for (int k = 2; k <= pane.m_nItems; ++k) {
        // Gap(k) is taken as the space just above item k. With a gap of 7 and an item top of 100,
        // y is 96: the dark row is 95 and the light one 96, in the middle of rows 93 to 99. Gaps
        // under 5 get no line.
        int gap = pane.Gap(k);
        if (gap < 5)
            continue;
        int y = pane.ItemTop(k) - gap + gap / 2;
        dc.fill_rect({ 24, y - 1, w - 4, y }, plat::rgb(172, 168, 153));
        dc.fill_rect({ 24, y, w - 4, y + 1 }, plat::rgb(255, 255, 255));
    }
    return *dc.surface();
}

// The hot fill is inset by one pixel, so a rim of the bar colour stays around it.
plat::Surface paint_title(const CMenuTitle& title, bool hot)
{
    plat::DC dc = plat::DC::memory(MenuLook::kTitleWidth, MenuLook::kTitleHeight);
    plat::Rect all { 0, 0, MenuLook::kTitleWidth, MenuLook::kTitleHeight };
    dc.fill_rect(all, MenuLook::kBarColor);
    plat::ColorRef ink = plat::rgb(0, 0, 0);
    if (hot) {
        dc.fill_rect(all.inflate(-1, -1), MenuLook::kHotColor);
        ink = plat::rgb(255, 255, 255);
    }
    draw_label(dc, all, title.m_pszCaption, ink, plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE,
        song_font(12));
    return *dc.surface();
}

// Pads to at least two digits: 3 gives "03". A larger number keeps all its digits, and the buffer
// holds any int.
std::string two_digits(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

} // namespace

int menu_pane_width(const CMenuPane& pane)
{
    return pane.IsTop() ? top_pane_width(pane) : sub_pane_width(pane);
}

// The 2 added below the last item is the bottom border that paint_pane draws.
int menu_pane_height(const CMenuPane& pane)
{
    return pane.ItemTop(pane.m_nItems) + MenuLook::kItemHeight + 2;
}

// The 4 taken off the width leaves room for the two-pixel border on both sides.
plat::Rect menu_item_rect(const CMenuPane& pane, int k)
{
    return plat::Rect::from_xywh(CMenuPaneTable::kItemLeft, pane.ItemTop(k), menu_pane_width(pane) - 4,
        MenuLook::kItemHeight);
}

plat::Rect menu_pane_rect(const CMenuPane& pane, plat::Point origin)
{
    return plat::Rect::from_xywh(origin.x + pane.m_nDx, origin.y + pane.m_nDy, menu_pane_width(pane),
        menu_pane_height(pane));
}

// n counts from 1 and the step is 55: with an origin x of 7, title 3 starts at 117.
plat::Rect menu_title_rect(int n, plat::Point origin)
{
    return plat::Rect::from_xywh(origin.x + (n - 1) * (MenuLook::kTitleWidth + 1), origin.y, MenuLook::kTitleWidth,
        MenuLook::kTitleHeight);
}

plat::Rect menu_item_frame_rect(const CMenuPane& pane, int k, plat::Point origin)
{
    plat::Rect p = menu_pane_rect(pane, origin);
    return menu_item_rect(pane, k).offset(p.left, p.top);
}

// Each key must end in an underscore and two digits, because menu_picture_jobs splits it there.
const std::vector<std::string>& ticked_menu_items()
{
    static const std::vector<std::string> items { "08_05", "08_14", "08_08", "08_07", "04_13", "04_13_01", "04_23",
        "04_05_18" };
    return items;
}

// Nothing is painted here. The returned jobs hold pointers to titles and panes, not copies, so
// those must stay in place until the last job has run.
std::vector<PictureJob> menu_picture_jobs()
{
    std::vector<PictureJob> jobs;
    auto titles = CMenuPaneTable::Titles();
    for (size_t i = 0; i < titles.size(); ++i) {
        const CMenuTitle* t = &titles[i];
        std::string n = two_digits(int(i + 1));
        jobs.push_back({ "btn_" + n + "_in.jpg", [t] { return paint_title(*t, true); } });
        jobs.push_back({ "btn_" + n + "_out.jpg", [t] { return paint_title(*t, false); } });
    }
    for (const CMenuPane& pane : CMenuPaneTable::Panes()) {
        const CMenuPane* p = &pane;
        jobs.push_back({ std::string("bk_") + pane.m_pszKey + ".jpg", [p] { return paint_pane(*p); } });
        for (int k = 1; k <= pane.m_nItems; ++k) {
            std::string stem = "btn_" + pane.ItemKey(k);
            jobs.push_back({ stem + "_in.jpg", [p, k] { return paint_item(*p, k, ItemLook::hot, false); } });
            jobs.push_back({ stem + "_out.jpg", [p, k] { return paint_item(*p, k, ItemLook::normal, false); } });
        }
    }
    // Splits a key at its last three characters: "04_13_01" gives pane "04_13" and item 1. The
    // part before them must be the key of a pane in the table.
    auto ticked = [&](const std::string& item, bool with_out) {
        const CMenuPane* p = CMenuPaneTable::Find(item.substr(0, item.size() - 3));
        int k = std::stoi(item.substr(item.size() - 2));
        jobs.push_back({ "btn_" + item + "_ck_in.jpg", [p, k] { return paint_item(*p, k, ItemLook::hot, true); } });
        if (with_out)
            jobs.push_back(
                { "btn_" + item + "_ck_out.jpg", [p, k] { return paint_item(*p, k, ItemLook::normal, true); } });
    };
    for (const std::string& item : ticked_menu_items())
        ticked(item, true);
    // Question 1012 shows item 07_12 ticked only while hot; its normal picture is the plain one.
    ticked("07_12", false);
    return jobs;
}

} // namespace tool
