// The simulated start menu on a live frame: the start button, the start-menu panel and its items,
// every cascade as its builder makes it, and the menu's behaviour under synthetic input on the
// virtual clock.
#include "taskbar_fixture.h"

#include "engine/CFrameMgr.h"
#include "engine/CPopupInfo.h"

#include <algorithm>

namespace taskbar_startmenu_test {

using namespace taskbartest;

bool Listed(const std::vector<CPopupInfo*>& list, plat::Window* w, int x, int y)
{
    return std::any_of(list.begin(), list.end(),
        [&](CPopupInfo* p) { return p->m_hWnd == w->hwnd() && p->m_nX == x && p->m_nY == y; });
}

TEST_F(TaskbarTest, StartButtonAndHiddenPanelAtFirst)
{
    Start(false);
    EXPECT_EQ(g_pfnGetCurrentStartMenu, nullptr);
    EXPECT_EQ(m->m_pFrameWnd, Frame(1));
    EXPECT_NE(std::find(q->m_arrObjects.begin(), q->m_arrObjects.end(), m), q->m_arrObjects.end());

    CButtonST* start = m->m_pStartBtn;
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(plat::get_parent(start->hwnd()), Frame(1)->hwnd());
    EXPECT_EQ(InFrame(start), (plat::Point { 0, 570 }));
    EXPECT_EQ(plat::get_window_rect(start->hwnd()).size(), kStartButton);
    EXPECT_EQ(plat::get_dlg_ctrl_id(start->hwnd()), 1001);
    EXPECT_EQ(start->m_pfnOnClick, &CTbXPSMenu::OnStartButtonClick);
    EXPECT_EQ(start->m_pfnOnHover, nullptr);
    EXPECT_TRUE(Near(PixelAt(start), kStartNormal));
    EXPECT_NE(std::find(q->m_arrControls.begin(), q->m_arrControls.end(), start), q->m_arrControls.end());

    CBkDialog* panel = m->m_pStartMenuPane;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(plat::get_parent(panel->hwnd()), Frame(1)->hwnd());
    EXPECT_TRUE(plat::get_style(panel->hwnd()) & plat::WS_CHILD);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(InFrame(panel), (plat::Point { 0, 570 - kStartPanel.cy }));
    EXPECT_EQ(plat::get_window_rect(panel->hwnd()).size(), kStartPanel);

    // The twenty items where the layout puts them, each its picture's size.
    const plat::Point places[] = { { 6, 72 }, { 6, 114 }, { 6, 156 }, { 6, 198 }, { 6, 240 }, { 6, 282 }, { 6, 407 },
        { 196, 72 }, { 196, 100 }, { 196, 128 }, { 196, 156 }, { 196, 184 }, { 196, 222 }, { 196, 250 }, { 196, 278 },
        { 196, 316 }, { 196, 344 }, { 196, 372 }, { 180, 441 }, { 259, 441 } };
    for (int k = 1; k <= CTbXPSMenu::kStartItems; ++k) {
        SCOPED_TRACE(k);
        CButtonST* item = StartItem(k);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(plat::get_parent(item->hwnd()), panel->hwnd());
        plat::Rect r = plat::get_window_rect(item->hwnd());
        EXPECT_EQ(plat::screen_to_client(panel->hwnd(), r.top_left()), places[k - 1]);
        EXPECT_EQ(r.size(), StartItemSize(k));
        EXPECT_EQ(plat::get_dlg_ctrl_id(item->hwnd()), 1001);
        EXPECT_TRUE(plat::get_style(item->hwnd()) & plat::WS_CLIPSIBLINGS);
        CTbXPSMenu::Callback owner = k == 7 ? &CTbXPSMenu::OnSubPaneItem_prog
            : k == 9                        ? &CTbXPSMenu::OnSubPaneItem_smenu_09
                                            : nullptr;
        EXPECT_EQ(item->m_pfnOnClick, owner ? owner : &CTbXPSMenu::OnMenuItemClick);
        EXPECT_EQ(item->m_pfnOnHover, owner ? owner : &CTbXPSMenu::OnMenuItemHover);
    }
    for (int i = 0; i < CTbXPSMenu::kCascadeCount; ++i)
        EXPECT_EQ(m->GetPane(i), nullptr) << CTbXPSMenu::KeyOf(i);

    // The tooltip of the start button, after the mouse rests on it.
    ASSERT_NE(start->GetToolTip(), nullptr);
    EXPECT_TRUE(start->GetToolTip()->active());
    drv.move(Center(start)).advance(600);
    EXPECT_EQ(start->GetToolTip()->shown_text(), "单击这里开始");
    EXPECT_TRUE(Near(PixelAt(start), kStartHot));

    // No provider yet: the click shows nothing.
    ClickOn(start);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(ShownCascades().empty());
}

TEST_F(TaskbarTest, PanelBottomRestsOnTheStartButton)
{
    // Without its picture the panel keeps the template's size and its top sits on y 570.
    for (int height : { 300, 570, 0 }) {
        SCOPED_TRACE(height);
        subject.m_mapImages.erase("menu_smenu\\bk_smenu.jpg");
        if (height)
            AddPicture("menu_smenu\\bk_smenu.jpg", { 380, height }, kPaneBack);
        Start();
        EXPECT_EQ(InFrame(m->m_pStartMenuPane), (plat::Point { 0, 570 - height }));
        if (height) {
            EXPECT_EQ(plat::get_window_rect(m->m_pStartMenuPane->hwnd()).size(), (plat::Size { 380, height }));
        }
        EXPECT_EQ(m->m_pStartMenuPane->m_sizeBk.cy, height);
        CloseQuestion();
        drv.run();
    }
}

// Every cascade through its named builder: window kind and parent, popup list and place, size of
// its picture, hidden; its items at x 5 with their tops, ids, sizes and callbacks.
TEST_F(TaskbarTest, EveryCascadeBuildsAtItsPlace)
{
    struct Row {
        const char* key;
        void (CTbXPSMenu::*build)();
        bool popup;
        plat::Point at;
        int items;
        int pitch;
        int firstId;
        CTbXPSMenu::Callback chain;
    };
    const Row rows[] = {
        { "smenu_09", &CTbXPSMenu::BuildPane_smenu_09, true, { 372, 194 }, 4, 22, 1009, &CTbXPSMenu::OnSubPaneItem_smenu_09 },
        { "prog", &CTbXPSMenu::BuildPane_prog, true, { 148, 107 }, 18, 22, 1007, &CTbXPSMenu::OnSubPaneItem_prog },
        { "prog_05", &CTbXPSMenu::BuildPane_prog_05, true, { 339, 208 }, 5, 23, 1006, &CTbXPSMenu::OnSubPaneItem_prog_05 },
        { "prog_06", &CTbXPSMenu::BuildPane_prog_06, true, { 339, 231 }, 15, 23, 1006, &CTbXPSMenu::OnSubPaneItem_prog_06 },
        { "prog_06_01", &CTbXPSMenu::BuildPane_prog_06_01, false, { 506, 231 }, 4, 22, 1006, &CTbXPSMenu::OnSubPaneItem_prog_06_01 },
        { "prog_06_02", &CTbXPSMenu::BuildPane_prog_06_02, false, { 506, 253 }, 6, 23, 1006, &CTbXPSMenu::OnSubPaneItem_prog_06_02 },
        { "prog_06_03", &CTbXPSMenu::BuildPane_prog_06_03, false, { 506, 275 }, 9, 23, 1006, &CTbXPSMenu::OnSubPaneItem_prog_06_03 },
        { "prog_06_04", &CTbXPSMenu::BuildPane_prog_06_04, false, { 506, 297 }, 3, 23, 1006, &CTbXPSMenu::OnSubPaneItem_prog_06_04 },
        { "prog_07", &CTbXPSMenu::BuildPane_prog_07, true, { 339, 256 }, 1, 22, 1006, &CTbXPSMenu::OnSubPaneItem_prog_07 },
        { "prog_13", &CTbXPSMenu::BuildPane_prog_13, true, { 339, 392 }, 1, 22, 1006, &CTbXPSMenu::OnSubPaneItem_prog_13 },
        { "prog_14", &CTbXPSMenu::BuildPane_prog_14, true, { 339, 415 }, 3, 22, 1006, &CTbXPSMenu::OnSubPaneItem_prog_14 },
        { "prog_16", &CTbXPSMenu::BuildPane_prog_16, true, { 339, 461 }, 1, 22, 1006, &CTbXPSMenu::OnSubPaneItem_prog_16 },
        { "prog_16_01", &CTbXPSMenu::BuildPane_prog_16_01, false, { 440, 461 }, 1, 23, 1006, &CTbXPSMenu::OnSubPaneItem_prog_16_01 },
        { "prog_17", &CTbXPSMenu::BuildPane_prog_17, true, { 339, 461 }, 3, 22, 1006, &CTbXPSMenu::OnSubPaneItem_prog_17 },
        { "prog_18", &CTbXPSMenu::BuildPane_prog_18, true, { 339, 484 }, 2, 22, 1006, &CTbXPSMenu::OnSubPaneItem_prog_18 },
    };
    // Which item of which cascade opens which cascade.
    const std::map<std::pair<std::string, int>, CTbXPSMenu::Callback> owners {
        { { "prog", 5 }, &CTbXPSMenu::OnSubPaneItem_prog_05 }, { { "prog", 6 }, &CTbXPSMenu::OnSubPaneItem_prog_06 },
        { { "prog", 7 }, &CTbXPSMenu::OnSubPaneItem_prog_07 }, { { "prog", 13 }, &CTbXPSMenu::OnSubPaneItem_prog_13 },
        { { "prog", 14 }, &CTbXPSMenu::OnSubPaneItem_prog_14 }, { { "prog", 16 }, &CTbXPSMenu::OnSubPaneItem_prog_16 },
        { { "prog", 17 }, &CTbXPSMenu::OnSubPaneItem_prog_17 }, { { "prog", 18 }, &CTbXPSMenu::OnSubPaneItem_prog_18 },
        { { "prog_06", 1 }, &CTbXPSMenu::OnSubPaneItem_prog_06_01 }, { { "prog_06", 2 }, &CTbXPSMenu::OnSubPaneItem_prog_06_02 },
        { { "prog_06", 3 }, &CTbXPSMenu::OnSubPaneItem_prog_06_03 }, { { "prog_06", 4 }, &CTbXPSMenu::OnSubPaneItem_prog_06_04 },
        { { "prog_16", 1 }, &CTbXPSMenu::OnSubPaneItem_prog_16_01 },
    };
    const int progTops[] = { 2, 25, 48, 71, 101, 124, 147, 170, 193, 216, 239, 262, 285, 307, 330, 352, 375, 397 };

    Start();
    ASSERT_EQ(std::size(rows), size_t(CTbXPSMenu::kCascadeCount));
    for (const Row& row : rows)
        (m->*row.build)();
    Frame(1)->RepositionChildren();
    drv.run();
    EXPECT_TRUE(ShownCascades().empty());
    EXPECT_FALSE(PanelShown());
    plat::Hwnd frame = Frame(1)->hwnd();
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.key);
        ASSERT_EQ(Index(row.key), int(i));
        CBkDialog* pane = Pane(row.key);
        ASSERT_NE(pane, nullptr);
        uint32_t style = plat::get_style(pane->hwnd());
        if (row.popup) {
            EXPECT_TRUE(style & plat::WS_POPUP);
            EXPECT_FALSE(style & plat::WS_CHILD);
            EXPECT_TRUE(Listed(Frame(1)->m_arrPopupsRel, pane, row.at.x, row.at.y));
        } else {
            EXPECT_TRUE(style & plat::WS_CHILD);
            EXPECT_EQ(plat::get_parent(pane->hwnd()), frame);
            EXPECT_TRUE(Listed(Frame(1)->m_arrPopupsAbs, pane, row.at.x, row.at.y));
        }
        EXPECT_EQ(InFrame(pane), row.at);
        // prog_16_01 shows its only item's normal picture as its background.
        plat::Size panel = std::string(row.key) == "prog_16_01" ? CascadeItemSize(row.key) : CascadePanelSize(row.key);
        EXPECT_EQ(plat::get_window_rect(pane->hwnd()).size(), panel);

        auto items = m->GetItems(int(i));
        ASSERT_EQ(int(items.size()), row.items);
        int y = 1;
        for (int k = 1; k <= row.items; ++k) {
            SCOPED_TRACE(k);
            CButtonST* item = items[size_t(k - 1)];
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(plat::get_parent(item->hwnd()), pane->hwnd());
            int top = std::string(row.key) == "prog" ? progTops[k - 1] : y;
            plat::Rect r = plat::get_window_rect(item->hwnd());
            EXPECT_EQ(plat::screen_to_client(pane->hwnd(), r.top_left()), (plat::Point { 5, top }));
            EXPECT_EQ(r.size(), CascadeItemSize(row.key));
            EXPECT_EQ(plat::get_dlg_ctrl_id(item->hwnd()), row.firstId + k - 1);
            auto owner = owners.find({ row.key, k });
            if (owner != owners.end()) {
                EXPECT_EQ(item->m_pfnOnClick, owner->second);
                EXPECT_EQ(item->m_pfnOnHover, owner->second);
            } else {
                EXPECT_EQ(item->m_pfnOnClick, &CTbXPSMenu::OnMenuItemClick);
                EXPECT_EQ(item->m_pfnOnHover, row.chain);
            }
            y += row.pitch;
        }
    }
    // Where each cascade is kept.
    EXPECT_EQ(m->m_pPane_prog_06_03, Pane("prog_06_03"));
    EXPECT_EQ(m->m_pItemBtn_prog_18[1], Item("prog_18", 2));
}

TEST_F(TaskbarTest, StartButtonOpensAndClosesTheMenu)
{
    Start();
    ClickOn(m->m_pStartBtn);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(ShownCascades().empty());
    EXPECT_TRUE(Near(PixelAt(StartItem(3)), kItemNormal));
    ClickOn(m->m_pStartBtn);
    EXPECT_FALSE(PanelShown());
    ClickOn(m->m_pStartBtn);
    EXPECT_TRUE(PanelShown());
}

TEST_F(TaskbarTest, RestingOnOwnerItemsOpensTheirChains)
{
    Start();
    ClickOn(m->m_pStartBtn);
    Rest(StartItem(9));
    EXPECT_EQ(ShownCascades(), (std::vector<std::string> { "smenu_09" }));
    // The first rest on item 7 builds prog, enters it in the frame's relative list and shows it.
    Rest(StartItem(7));
    ASSERT_NE(Pane("prog"), nullptr);
    EXPECT_TRUE(Listed(Frame(1)->m_arrPopupsRel, Pane("prog"), 148, 107));
    EXPECT_EQ(InFrame(Pane("prog")), (plat::Point { 148, 107 }));
    EXPECT_EQ(ShownCascades(), (std::vector<std::string> { "prog" }));
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(Near(PixelAt(Item("prog", 1)), kItemNormal));

    CBkDialog* prog = Pane("prog");
    Rest(Item("prog", 6));
    EXPECT_EQ(ShownCascades(), (std::vector<std::string> { "prog", "prog_06" }));
    // Item 1 of prog_06 builds prog_06_01 on first use; everything off the chain is hidden.
    EXPECT_EQ(Pane("prog_06_01"), nullptr);
    Rest(Item("prog_06", 1));
    EXPECT_EQ(ShownCascades(), (std::vector<std::string> { "prog", "prog_06", "prog_06_01" }));
    EXPECT_EQ(Pane("prog"), prog);
    EXPECT_NE(Pane("smenu_09"), nullptr);
    EXPECT_TRUE(Near(PixelAt(Item("prog_06_01", 2)), kItemNormal));
    // Resting inside a cascade keeps its chain open.
    Rest(Item("prog_06", 2));
    Rest(Item("prog_06_02", 4));
    EXPECT_EQ(ShownCascades(), (std::vector<std::string> { "prog", "prog_06", "prog_06_02" }));
    EXPECT_TRUE(Near(PixelAt(Item("prog_06_02", 4)), kItemHot));
    Rest(Item("prog", 16));
    Rest(Item("prog_16", 1));
    EXPECT_EQ(ShownCascades(), (std::vector<std::string> { "prog", "prog_16", "prog_16_01" }));
    EXPECT_TRUE(PanelShown());

    // A plain start-menu item hides every cascade and keeps the panel.
    Rest(StartItem(1));
    EXPECT_TRUE(ShownCascades().empty());
    EXPECT_TRUE(PanelShown());
}

TEST_F(TaskbarTest, ClicksOnItems)
{
    Start();
    ClickOn(m->m_pStartBtn);
    // A click on an owner item opens its chain and leaves the menu open.
    ClickOn(StartItem(7));
    EXPECT_EQ(ShownCascades(), (std::vector<std::string> { "prog" }));
    ClickOn(Item("prog", 14));
    EXPECT_EQ(ShownCascades(), (std::vector<std::string> { "prog", "prog_14" }));
    EXPECT_TRUE(PanelShown());
    // Any other item closes the panel and every cascade: in a cascade ...
    ClickOn(Item("prog_14", 2));
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(ShownCascades().empty());
    // ... and in the start menu.
    ClickOn(m->m_pStartBtn);
    Rest(StartItem(9));
    ASSERT_EQ(ShownCascades(), (std::vector<std::string> { "smenu_09" }));
    ClickOn(StartItem(12));
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(ShownCascades().empty());

    // The start button while a chain is open closes everything; the next click shows the panel alone.
    ClickOn(m->m_pStartBtn);
    Rest(StartItem(7));
    Rest(Item("prog", 5));
    ASSERT_EQ(ShownCascades(), (std::vector<std::string> { "prog", "prog_05" }));
    ClickOn(m->m_pStartBtn);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(ShownCascades().empty());
    ClickOn(m->m_pStartBtn);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(ShownCascades().empty());
    // Nothing of it moved the question on.
    EXPECT_EQ(q->m_nCurFrame, 1);
}

TEST_F(TaskbarTest, WithoutAProviderNothingChanges)
{
    Start();
    ClickOn(m->m_pStartBtn);
    ASSERT_TRUE(PanelShown());
    g_pfnGetCurrentStartMenu = [] { return static_cast<CTbXPSMenu*>(nullptr); };
    Rest(StartItem(7));
    ClickOn(StartItem(3));
    ClickOn(m->m_pStartBtn);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Pane("prog"), nullptr);
    // The item itself still shows its hot picture.
    Rest(StartItem(2));
    EXPECT_TRUE(Near(PixelAt(StartItem(2)), kItemHot));
}

TEST_F(TaskbarTest, MissingPicturesLeaveButtonsEmpty)
{
    subject.m_mapImages.erase("menu_smenu\\btn_prog_03_in.jpg");
    subject.m_mapImages.erase("menu_smenu\\bk_prog_05.jpg");
    Start();
    m->BuildPane_prog();
    m->BuildPane_prog_05();
    Frame(1)->RepositionChildren();
    EXPECT_EQ(plat::get_window_rect(Item("prog", 3)->hwnd()).size(), (plat::Size { 0, 0 }));
    // Building went on: the next item is in its place, and prog_05 has all its items.
    EXPECT_EQ(plat::screen_to_client(Pane("prog")->hwnd(), plat::get_window_rect(Item("prog", 4)->hwnd()).top_left()),
        (plat::Point { 5, 71 }));
    EXPECT_EQ(Pane("prog_05")->m_sizeBk, (plat::Size { 0, 0 }));
    EXPECT_NE(Item("prog_05", 5), nullptr);
    EXPECT_EQ(InFrame(Pane("prog_05")), (plat::Point { 339, 208 }));
}

TEST_F(TaskbarTest, TheProviderGoesWithTheQuestionThatSetIt)
{
    Start();
    EXPECT_EQ(g_pfnGetCurrentStartMenu, &TaskbarTest::Provider);
    // A second start menu clears the provider until its user stores one again.
    auto* second = new CTbXPSMenu(Frame(1), 0, 0);
    EXPECT_EQ(g_pfnGetCurrentStartMenu, nullptr);
    EXPECT_NE(second->m_pStartBtn, nullptr);
    CTbXPSMenu::SetProvider(&Provider);
    CloseQuestion();
    drv.run();
    EXPECT_EQ(g_pfnGetCurrentStartMenu, nullptr);

    // Without a live question nothing is built, since nothing would own the windows.
    Start();
    CFrameMgr::SetLiveQuestion(nullptr);
    auto* loose = new CTbXPSMenu(Frame(1), 0, 0);
    EXPECT_EQ(loose->m_pStartBtn, nullptr);
    EXPECT_EQ(loose->m_pStartMenuPane, nullptr);
    delete loose;
    CFrameMgr::SetLiveQuestion(q);
}

} // namespace taskbar_startmenu_test
