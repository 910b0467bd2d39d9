#pragma once
// A live test question whose frame 1 carries the simulated start menu, with a picture store holding
// every start-menu and properties-window picture as a solid colour of a size chosen here, so a
// screen pixel tells which picture a button shows and sizes tell which picture a window was given.
#include "menus/CTbXPSMenu.h"
#include "menus/picture_menu_fixture.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace taskbartest {

using namespace enginetest;

constexpr plat::ColorRef kStartHot = plat::rgb(0, 150, 0);
constexpr plat::ColorRef kStartNormal = plat::rgb(30, 90, 30);
constexpr plat::ColorRef kPageBack = plat::rgb(236, 233, 216);

constexpr plat::Size kStartButton { 100, 30 };
constexpr plat::Size kStartPanel { 380, 480 };

// The test pictures of one cascade: its items' size and the panel's. prog_16 is narrow, so the
// child cascade it opens at x 440 is not under it.
struct CascadeLook {
    int items;
    int pitch;
    int itemWidth;
};
inline const std::map<std::string, CascadeLook>& CascadeLooks()
{
    static const std::map<std::string, CascadeLook> looks {
        { "smenu_09", { 4, 22, 150 } }, { "prog", { 18, 22, 150 } }, { "prog_05", { 5, 23, 150 } },
        { "prog_06", { 15, 23, 150 } }, { "prog_06_01", { 4, 22, 150 } }, { "prog_06_02", { 6, 23, 150 } },
        { "prog_06_03", { 9, 23, 150 } }, { "prog_06_04", { 3, 23, 150 } }, { "prog_07", { 1, 22, 150 } },
        { "prog_13", { 1, 22, 150 } }, { "prog_14", { 3, 22, 150 } }, { "prog_16", { 1, 22, 90 } },
        { "prog_16_01", { 1, 23, 150 } }, { "prog_17", { 3, 22, 150 } }, { "prog_18", { 2, 22, 150 } },
    };
    return looks;
}
inline plat::Size CascadeItemSize(const std::string& key) { return { CascadeLooks().at(key).itemWidth, CascadeLooks().at(key).pitch - 1 }; }
inline plat::Size CascadePanelSize(const std::string& key)
{
    const CascadeLook& l = CascadeLooks().at(key);
    return { l.itemWidth + 10, 8 + 18 + l.items * l.pitch };
}
// The start-menu items: the left column, the right column, and the two buttons at the bottom.
inline plat::Size StartItemSize(int k)
{
    if (k <= 7)
        return { 180, 40 };
    if (k <= 18)
        return { 180, 26 };
    return { 75, 24 };
}

class TaskbarTest : public PictureMenuTest<CTbXPSMenu> {
protected:
    void SetUp() override
    {
        PictureMenuTest::SetUp();
        g_pfnGetCurrentStartMenu = nullptr;
        AddPictures();
    }

    void TearDown() override
    {
        PictureMenuTest::TearDown();
        g_pfnGetCurrentStartMenu = nullptr;
    }

    void AddPictures()
    {
        AddPicture("menu_smenu\\btn_start_in.jpg", kStartButton, kStartHot);
        AddPicture("menu_smenu\\btn_start_out.jpg", kStartButton, kStartNormal);
        AddPicture("menu_smenu\\bk_smenu.jpg", kStartPanel, kPaneBack);
        for (int k = 1; k <= CTbXPSMenu::kStartItems; ++k) {
            AddPicture(ItemPicture("smenu", k, "in"), StartItemSize(k), kItemHot);
            AddPicture(ItemPicture("smenu", k, "out"), StartItemSize(k), kItemNormal);
        }
        for (const auto& [key, look] : CascadeLooks()) {
            AddPicture("menu_smenu\\bk_" + key + ".jpg", CascadePanelSize(key), kPaneBack);
            for (int k = 1; k <= look.items; ++k) {
                AddPicture(ItemPicture(key, k, "in"), CascadeItemSize(key), kItemHot);
                AddPicture(ItemPicture(key, k, "out"), CascadeItemSize(key), kItemNormal);
            }
        }
    }

    static std::string ItemPicture(const std::string& key, int k, const char* state)
    {
        char nn[8];
        std::snprintf(nn, sizeof nn, "%02d", k);
        return "menu_smenu\\btn_" + key + "_" + nn + "_" + state + ".jpg";
    }

    // Opens the question and shows frame 1, which builds the start menu; with bProvider the test
    // stores its provider as a user of the menu would.
    void Start(bool bProvider = true, int nFrames = 2)
    {
        g_question_log.on_setup = [bProvider](CFrameMgr*, int n, CFrame* f) {
            if (n != 1)
                return;
            s_menu = new CTbXPSMenu(f, 0, 0);
            if (bProvider)
                CTbXPSMenu::SetProvider(&Provider);
        };
        ShowFrame1(nFrames);
    }

    static int Index(const char* key) { return CTbXPSMenu::IndexOf(key); }
    CBkDialog* Pane(const char* key) const { return m->GetPane(Index(key)); }
    static bool Visible(plat::Window* w) { return w && w->hwnd() && (plat::get_style(w->hwnd()) & plat::WS_VISIBLE); }
    bool PanelShown() const { return Visible(m->m_pStartMenuPane); }
    // Keys of the cascades now shown, in field order.
    std::vector<std::string> ShownCascades() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < CTbXPSMenu::kCascadeCount; ++i)
            if (Visible(m->GetPane(i)))
                out.push_back(CTbXPSMenu::KeyOf(i));
        return out;
    }
    // Item k of the start menu, or of a built cascade.
    CButtonST* StartItem(int k) const { return m->m_pItemBtn_smenu[k - 1]; }
    CButtonST* Item(const char* key, int k) const
    {
        auto items = m->GetItems(Index(key));
        return k >= 1 && size_t(k) <= items.size() ? items[size_t(k - 1)] : nullptr;
    }
    // Where a window lies in the frame's client pixels.
    plat::Point InFrame(plat::Window* w) const
    {
        return plat::screen_to_client(Frame(1)->hwnd(), plat::get_window_rect(w->hwnd()).top_left());
    }
};

} // namespace taskbartest
