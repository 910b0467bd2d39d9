/*
 * Registers the pictures and a frame-setup hook before the test body runs; the menu itself comes
 * into being only when Start shows frame 1 and the hook fires. Between SetUp and Start a test can
 * therefore still drop a picture or wrap the hook. The lookup helpers turn a pane key into its
 * table index and read the menu's panes and items by it, so they need Start to have run.
 */
#pragma once
// A live test question whose frame 1 carries a picture main menu at the bar origin (1, 26), with a
// picture store holding every menu picture as a solid colour of its real size, so a screen pixel
// tells which picture a button shows.
#include "lib/menu_pictures.h"
#include "menus/CMenuPaneTable.h"
#include "menus/CMenu_DvMain.h"
#include "menus/picture_menu_fixture.h"

#include <cstdlib>
#include <string>

namespace menutest {

using namespace enginetest;

// Tests compare pixels with Near, not for equality, so a colour added here must stay well apart
// from the others.
constexpr plat::ColorRef kTitleHot = plat::rgb(10, 20, 180);
constexpr plat::ColorRef kTitleNormal = plat::rgb(200, 200, 200);
constexpr plat::ColorRef kTickHot = plat::rgb(0, 160, 0);
constexpr plat::ColorRef kTickNormal = plat::rgb(200, 200, 0);
constexpr plat::Point kOrigin { 1, 26 };

class MenuTest : public PictureMenuTest<CMenu_DvMain> {
protected:
    void SetUp() override
    {
        PictureMenuTest::SetUp();
        // The pointer is a global that outlives a test, so each test starts without a provider.
        g_pfnGetCurrentMenu = nullptr;
        AddMenuPictures();
        g_question_log.on_setup = [](CFrameMgr*, int n, CFrame* f) {
            if (n != 1)
                return;
            s_menu = new CMenu_DvMain(f, kOrigin.x, kOrigin.y);
            CMenu_DvMain::SetProvider(&Provider);
            f->RepositionChildren();
        };
    }

    void TearDown() override
    {
        PictureMenuTest::TearDown();
        // Cleared last, so whatever runs in the base teardown still sees the provider the test
        // left.
        g_pfnGetCurrentMenu = nullptr;
    }

    void AddPicture(const std::string& name, int w, int h, plat::ColorRef c)
    {
        // Callers pass the name without its folder: "btn_03_in.jpg" is stored as
        // "menu_dvmain\btn_03_in.jpg".
        PictureMenuTest::AddPicture("menu_dvmain\\" + name, { w, h }, c);
    }

    void AddMenuPictures()
    {
        using tool::MenuLook;
        for (int n = 1; n <= 9; ++n) {
            char stem[16];
            std::snprintf(stem, sizeof stem, "btn_%02d", n);
            AddPicture(std::string(stem) + "_in.jpg", MenuLook::kTitleWidth, MenuLook::kTitleHeight, kTitleHot);
            AddPicture(std::string(stem) + "_out.jpg", MenuLook::kTitleWidth, MenuLook::kTitleHeight, kTitleNormal);
        }
        for (const CMenuPane& p : CMenuPaneTable::Panes()) {
            AddPicture(std::string("bk_") + p.m_pszKey + ".jpg", tool::menu_pane_width(p), tool::menu_pane_height(p), kPaneBack);
            for (int k = 1; k <= p.m_nItems; ++k) {
                // Only the size of the rectangle is used. For item 1 of pane 02_21 the names
                // become btn_02_21_01_in.jpg and btn_02_21_01_out.jpg.
                plat::Rect r = tool::menu_item_rect(p, k);
                AddPicture("btn_" + p.ItemKey(k) + "_in.jpg", r.width(), r.height(), kItemHot);
                AddPicture("btn_" + p.ItemKey(k) + "_out.jpg", r.width(), r.height(), kItemNormal);
            }
        }
        plat::Rect r = tool::menu_item_rect(*CMenuPaneTable::Find("08"), 5);
        AddPicture("btn_08_05_ck_in.jpg", r.width(), r.height(), kTickHot);
        AddPicture("btn_08_05_ck_out.jpg", r.width(), r.height(), kTickNormal);
    }

    // Opens the question and shows frame 1, which builds the menu.
    void Start(int nFrames = 2, std::vector<int> lines = {}, bool bAutoHelp = false)
    {
        ShowFrame1(nFrames, std::move(lines), [bAutoHelp](CFrameMgr* question) { question->m_bAutoHelp = bAutoHelp ? 1 : 0; });
    }

    static int Index(const char* key) { return CMenuPaneTable::IndexOf(key); }
    CBkDialog* Pane(const char* key) const { return m->GetPane(Index(key)); }
    bool Shown(const char* key) const
    {
        CBkDialog* p = Pane(key);
        // A pane not yet built counts as not shown. The style bit is the pane's own and ignores
        // whether its parent is visible.
        return p && (plat::get_style(p->hwnd()) & plat::WS_VISIBLE);
    }
    // Keys of the panes now shown, in builder order.
    std::vector<std::string> ShownPanes() const
    {
        std::vector<std::string> out;
        for (const CMenuPane& p : CMenuPaneTable::Panes())
            if (Shown(p.m_pszKey))
                out.push_back(p.m_pszKey);
        return out;
    }
    CButtonST* Title(int n) const { return m->m_pTitleBtn[n - 1]; }
    // Item "NN_KK" or "NN_KK_MM" of a built pane.
    CButtonST* Item(const std::string& key) const
    {
        // The last underscore splits pane from item: "04_05_02" is item 2 of pane 04_05, while
        // "04_05" is item 5 of pane 04.
        size_t cut = key.rfind('_');
        auto items = m->GetItems(Index(key.substr(0, cut).c_str()));
        size_t k = size_t(std::atoi(key.c_str() + cut + 1));
        // Item numbers start at 1; 0, which atoi also gives for text without digits, and numbers
        // past the end yield null.
        return k >= 1 && k <= items.size() ? items[k - 1] : nullptr;
    }
};

} // namespace menutest
