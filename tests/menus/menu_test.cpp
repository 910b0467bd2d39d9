// The picture main menu on a live frame: the title bar, every pane as its builder makes it, and the
// menu's behaviour under synthetic input on the virtual clock.
#include "menu_fixture.h"

#include "engine/CFrameMgr.h"

#include <set>

namespace menu_test {

using namespace menutest;

struct Builder {
    const char* key;
    void (CMenu_DvMain::*build)();
    CMenu_DvMain::Callback ownerClick;
    CMenu_DvMain::Callback ownerHover;
};

// Every named builder beside the key it must build, and the owner-item callbacks named after it.
#define TEST_BUILDER_T(nn, n) { #nn, &CMenu_DvMain::BuildPane_##nn, nullptr, nullptr },
#define TEST_BUILDER_S(nn, mm, n)                                                                     \
    { #nn "_" #mm, &CMenu_DvMain::BuildPane_##nn##_##mm, &CMenu_DvMain::OnSubPaneItemClick_##nn##_##mm, \
        &CMenu_DvMain::OnSubPaneItemHover_##nn##_##mm },
const Builder kBuilders[] = { QXV_DVMAIN_PANES(TEST_BUILDER_T, TEST_BUILDER_S) };
#undef TEST_BUILDER_T
#undef TEST_BUILDER_S

void BuildAll(CMenu_DvMain& menu)
{
    for (const Builder& b : kBuilders)
        (menu.*b.build)();
}

std::vector<std::string> g_calls;

TEST_F(MenuTest, TitleBarAndNothingElseAtFirst)
{
    Start();
    EXPECT_EQ(m->m_strFolder, "menu_dvmain");
    EXPECT_EQ(m->m_bMenuMode, 0);
    EXPECT_EQ(m->m_pFrameWnd, Frame(1));
    const CMenu_DvMain::Callback clicks[] = { &CMenu_DvMain::OnMenuTitleClick_01, &CMenu_DvMain::OnMenuTitleClick_02,
        &CMenu_DvMain::OnMenuTitleClick_03, &CMenu_DvMain::OnMenuTitleClick_04, &CMenu_DvMain::OnMenuTitleClick_05,
        &CMenu_DvMain::OnMenuTitleClick_06, &CMenu_DvMain::OnMenuTitleClick_07, &CMenu_DvMain::OnMenuTitleClick_08,
        &CMenu_DvMain::OnMenuTitleClick_09 };
    const CMenu_DvMain::Callback hovers[] = { &CMenu_DvMain::OnMenuTitleHover_01, &CMenu_DvMain::OnMenuTitleHover_02,
        &CMenu_DvMain::OnMenuTitleHover_03, &CMenu_DvMain::OnMenuTitleHover_04, &CMenu_DvMain::OnMenuTitleHover_05,
        &CMenu_DvMain::OnMenuTitleHover_06, &CMenu_DvMain::OnMenuTitleHover_07, &CMenu_DvMain::OnMenuTitleHover_08,
        &CMenu_DvMain::OnMenuTitleHover_09 };
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        CButtonST* t = Title(n);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(plat::get_parent(t->hwnd()), Frame(1)->hwnd());
        plat::Rect r = plat::get_window_rect(t->hwnd());
        EXPECT_EQ(plat::screen_to_client(Frame(1)->hwnd(), r.top_left()),
            (plat::Point { kOrigin.x + (n - 1) * (tool::MenuLook::kTitleWidth + 1), kOrigin.y }));
        EXPECT_EQ(r.size(), (plat::Size { tool::MenuLook::kTitleWidth, tool::MenuLook::kTitleHeight }));
        EXPECT_EQ(plat::get_dlg_ctrl_id(t->hwnd()), 1001);
        EXPECT_TRUE(plat::get_style(t->hwnd()) & plat::WS_CLIPSIBLINGS);
        EXPECT_EQ(t->m_pfnOnClick, clicks[n - 1]);
        EXPECT_EQ(t->m_pfnOnHover, hovers[n - 1]);
        EXPECT_TRUE(Near(PixelAt(t), kTitleNormal));
    }
    // No pane, sub-pane or item yet: every pointer is null, not left over.
    for (int i = 0; i < CMenu_DvMain::kPaneCount; ++i) {
        EXPECT_EQ(m->GetPane(i), nullptr) << i;
        for (CButtonST* b : m->GetItems(i))
            EXPECT_EQ(b, nullptr) << i;
    }
    for (CBkDialog* p : m->m_pSubPane_04)
        EXPECT_EQ(p, nullptr);
    // The menu belongs to the question's objects, its buttons to its windows.
    EXPECT_NE(std::find(q->m_arrObjects.begin(), q->m_arrObjects.end(), m), q->m_arrObjects.end());
    EXPECT_NE(std::find(q->m_arrControls.begin(), q->m_arrControls.end(), Title(9)), q->m_arrControls.end());
}

TEST_F(MenuTest, ATitleWithoutPictureTakesNoRoom)
{
    subject.m_mapImages.erase("menu_dvmain\\btn_03_in.jpg");
    Start();
    EXPECT_EQ(plat::get_window_rect(Title(3)->hwnd()).size(), (plat::Size { 0, 0 }));
    int x3 = plat::get_window_rect(Title(3)->hwnd()).left;
    EXPECT_EQ(plat::get_window_rect(Title(4)->hwnd()).left, x3 + 1);
}

// Every pane through its named builder: place from the bar origin, size of its picture, hidden; its
// items at x 2 and their tops from the gap list, ids, pictures' size, default callbacks, and on owner
// items the callbacks of the sub-pane they open.
TEST_F(MenuTest, EveryPaneBuildsAtItsPlace)
{
    Start();
    ASSERT_EQ(std::size(kBuilders), CMenuPaneTable::Panes().size());
    BuildAll(*m);
    Frame(1)->RepositionChildren();
    drv.run();
    EXPECT_TRUE(ShownPanes().empty());
    plat::Hwnd frame = Frame(1)->hwnd();
    for (size_t i = 0; i < std::size(kBuilders); ++i) {
        const CMenuPane& row = CMenuPaneTable::Panes()[i];
        SCOPED_TRACE(row.m_pszKey);
        ASSERT_STREQ(kBuilders[i].key, row.m_pszKey);
        CBkDialog* pane = m->GetPane(int(i));
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(plat::get_parent(pane->hwnd()), frame);
        plat::Rect r = plat::get_window_rect(pane->hwnd());
        EXPECT_EQ(plat::screen_to_client(frame, r.top_left()), (plat::Point { kOrigin.x + row.m_nDx, kOrigin.y + row.m_nDy }));
        EXPECT_EQ(r.size(), (plat::Size { tool::menu_pane_width(row), tool::menu_pane_height(row) }));

        auto items = m->GetItems(int(i));
        ASSERT_EQ(int(items.size()), row.m_nItems);
        EXPECT_EQ(pane->m_arrChildren, std::vector<plat::Window*>(items.begin(), items.end()));
        for (int k = 1; k <= row.m_nItems; ++k) {
            SCOPED_TRACE(k);
            CButtonST* item = items[size_t(k - 1)];
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(plat::get_parent(item->hwnd()), pane->hwnd());
            plat::Rect ir = plat::get_window_rect(item->hwnd());
            EXPECT_EQ(plat::screen_to_client(pane->hwnd(), ir.top_left()), (plat::Point { 2, row.ItemTop(k) }));
            EXPECT_EQ(ir.size(), tool::menu_item_rect(row, k).size());
            EXPECT_EQ(plat::get_dlg_ctrl_id(item->hwnd()), row.m_nFirstItemId + k - 1);
            const CMenuPane* sub = CMenuPaneTable::SubPane(row, k);
            if (sub) {
                const Builder& owner = kBuilders[size_t(CMenuPaneTable::IndexOf(sub->m_pszKey))];
                EXPECT_EQ(item->m_pfnOnClick, owner.ownerClick);
                EXPECT_EQ(item->m_pfnOnHover, owner.ownerHover);
            } else {
                EXPECT_EQ(item->m_pfnOnClick, &CMenu_DvMain::OnMenuItemClick);
                EXPECT_EQ(item->m_pfnOnHover,
                    row.IsTop() ? &CMenu_DvMain::OnMenuItemHover : &CMenu_DvMain::OnSubMenuItemHover);
            }
        }
    }
    // Where each pane is kept: top panes by title, sub-panes by their owner item.
    EXPECT_EQ(m->m_pPane[3], Pane("04"));
    EXPECT_EQ(m->m_pSubPane_04[25], Pane("04_26"));
    EXPECT_EQ(m->m_pSubPane_09[2], Pane("09_03"));
    EXPECT_EQ(m->m_pItemBtn_02_21[0], Item("02_21_01"));
    for (CBkDialog* p : m->m_pSubPane_08)
        EXPECT_EQ(p, nullptr);
    int subs = 0;
    for (auto arr : { std::span<CBkDialog*>(m->m_pSubPane_01), std::span<CBkDialog*>(m->m_pSubPane_02),
             std::span<CBkDialog*>(m->m_pSubPane_03), std::span<CBkDialog*>(m->m_pSubPane_04),
             std::span<CBkDialog*>(m->m_pSubPane_05), std::span<CBkDialog*>(m->m_pSubPane_06),
             std::span<CBkDialog*>(m->m_pSubPane_07), std::span<CBkDialog*>(m->m_pSubPane_08),
             std::span<CBkDialog*>(m->m_pSubPane_09) })
        for (CBkDialog* p : arr)
            subs += p != nullptr;
    EXPECT_EQ(subs, 43);
    // Sub-pane 09_03 lists the gaps of its first four items only; the others follow 18 apart.
    EXPECT_EQ(plat::screen_to_client(Pane("09_03")->hwnd(), plat::get_window_rect(Item("09_03_30")->hwnd()).top_left()).y,
        2 + 18 * 29 + 2);
}

TEST_F(MenuTest, TitleClicksOpenAndCloseTheMenu)
{
    Start();
    ClickOn(Title(2));
    EXPECT_EQ(m->m_bMenuMode, 1);
    EXPECT_EQ(ShownPanes(), (std::vector<std::string> { "02" }));
    EXPECT_TRUE(Near(PixelAt(Item("02_03")), kItemNormal));
    // A click on any title while open closes the menu; it does not switch.
    ClickOn(Title(5));
    EXPECT_EQ(m->m_bMenuMode, 0);
    EXPECT_TRUE(ShownPanes().empty());
    // Resting on a title while closed builds its pane and shows nothing; the click shows that pane.
    Rest(Title(6));
    CBkDialog* built = Pane("06");
    EXPECT_NE(built, nullptr);
    EXPECT_TRUE(ShownPanes().empty());
    ClickOn(Title(6));
    EXPECT_EQ(Pane("06"), built);
    EXPECT_EQ(ShownPanes(), (std::vector<std::string> { "06" }));
}

TEST_F(MenuTest, RestingOnAnotherTitleSwitchesPanesInMenuMode)
{
    Start();
    ClickOn(Title(1));
    ClickOn(Item("01_02")); // closes
    ClickOn(Title(1));
    Rest(Item("01_04"));
    EXPECT_EQ(ShownPanes(), (std::vector<std::string> { "01", "01_04" }));
    // One millisecond on the next title: the pane and its sub-pane give way to that title's pane.
    drv.move(Center(Title(2))).advance(1);
    EXPECT_EQ(ShownPanes(), (std::vector<std::string> { "02" }));
    EXPECT_EQ(m->m_bMenuMode, 1);
    EXPECT_TRUE(Near(PixelAt(Title(2)), kTitleHot));
    Rest(Title(9));
    EXPECT_EQ(ShownPanes(), (std::vector<std::string> { "09" }));
    // Leaving the bar changes nothing.
    drv.move(plat::client_to_screen(Frame(1)->hwnd(), { 700, 500 })).advance(5);
    EXPECT_EQ(ShownPanes(), (std::vector<std::string> { "09" }));
}

TEST_F(MenuTest, OwnerItemsOpenTheirSubPanes)
{
    Start();
    ClickOn(Title(4));
    Rest(Item("04_01"));
    EXPECT_EQ(ShownPanes(), (std::vector<std::string> { "04", "04_01" }));
    Rest(Item("04_05"));
    EXPECT_EQ(ShownPanes(), (std::vector<std::string> { "04", "04_05" }));
    // Resting on a sub-pane item hides nothing; on a plain item of the top pane, the sub-panes go.
    Rest(Item("04_05_02"));
    EXPECT_EQ(ShownPanes(), (std::vector<std::string> { "04", "04_05" }));
    EXPECT_TRUE(Near(PixelAt(Item("04_05_02")), kItemHot));
    Rest(Item("04_02"));
    EXPECT_EQ(ShownPanes(), (std::vector<std::string> { "04" }));
    // The lowest owner item of the menu, whose sub-pane opens well above it.
    Rest(Item("04_26"));
    EXPECT_EQ(ShownPanes(), (std::vector<std::string> { "04", "04_26" }));
    EXPECT_TRUE(Near(PixelAt(Item("04_26_03")), kItemNormal));
    // A click on an owner item while open closes the whole menu.
    ClickOn(Item("04_26"));
    EXPECT_EQ(m->m_bMenuMode, 0);
    EXPECT_TRUE(ShownPanes().empty());
}

TEST_F(MenuTest, APaneOpenedAgainLooksAsWhenFirstOpened)
{
    Start();
    ClickOn(Title(4));
    Rest(Item("04_05"));
    Rest(Item("04_05_03"));
    EXPECT_TRUE(Near(PixelAt(Item("04_05_03")), kItemHot));
    // The click closes the menu under the pointer: the item goes while it is hot.
    ClickOn(Item("04_05_03"));
    EXPECT_TRUE(ShownPanes().empty());
    ClickOn(Title(4));
    EXPECT_EQ(ShownPanes(), (std::vector<std::string> { "04" }));
    EXPECT_TRUE(Near(PixelAt(Item("04_05")), kItemNormal));
    Rest(Item("04_05"));
    EXPECT_EQ(ShownPanes(), (std::vector<std::string> { "04", "04_05" }));
    EXPECT_EQ(Item("04_05_03")->m_bHot, 0);
    EXPECT_TRUE(Near(PixelAt(Item("04_05_03")), kItemNormal));
    EXPECT_TRUE(Near(PixelAt(Item("04_05_04")), kItemNormal));
}

TEST_F(MenuTest, ItemClicksCloseTheMenuAndReachTheHookedCallback)
{
    Start();
    g_calls.clear();
    m->BuildPane_03();
    m->BuildPane_03_02();
    Frame(1)->RepositionChildren();
    static CButtonST* s_item = nullptr;
    s_item = Item("03_02_08");
    s_item->m_pfnOnClick = [] {
        CMenu_DvMain* menu = g_pfnGetCurrentMenu();
        g_calls.push_back(std::string(plat::get_focus() == s_item->hwnd() ? "focus" : "no focus")
            + (menu->m_bMenuMode ? ", open" : ", closed"));
        menu->m_bMenuMode = 0;
        menu->CloseAllPanes();
        return 0;
    };
    ClickOn(Title(3));
    Rest(Item("03_02"));
    Rest(s_item);
    ClickOn(s_item);
    // The button took the focus first; the question's callback found the menu as the click left it.
    EXPECT_EQ(g_calls, (std::vector<std::string> { "focus, open" }));
    EXPECT_EQ(m->m_bMenuMode, 0);
    EXPECT_TRUE(ShownPanes().empty());
    // A plain item with the menu's own callback only closes the menu.
    ClickOn(Title(3));
    Rest(Item("03_02"));
    ClickOn(Item("03_02_07"));
    EXPECT_EQ(m->m_bMenuMode, 0);
    EXPECT_TRUE(ShownPanes().empty());
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(q->m_nCurFrame, 1);
}

TEST_F(MenuTest, CloseAllPanesLeavesTheModeAsItIs)
{
    Start();
    ClickOn(Title(7));
    Rest(Item("07_11"));
    ASSERT_EQ(ShownPanes(), (std::vector<std::string> { "07", "07_11" }));
    m->CloseAllPanes();
    EXPECT_TRUE(ShownPanes().empty());
    EXPECT_EQ(m->m_bMenuMode, 1);
    m->m_bMenuMode = 0;
    m->CloseAllPanes();
    EXPECT_EQ(m->m_bMenuMode, 0);
    // Nothing built, nothing to hide.
    m->HidePanes();
    m->HideSubPanes();
    m->HideSubSubPanes();
    EXPECT_TRUE(ShownPanes().empty());
}

TEST_F(MenuTest, ToggleItemShowsItsTickedPictures)
{
    Start();
    m->BuildPane_08();
    Frame(1)->RepositionChildren();
    CButtonST* item = Item("08_05");
    item->SetStateBitmaps(subject.GetImage("menu_dvmain\\btn_08_05_ck_in.jpg"), 0,
        subject.GetImage("menu_dvmain\\btn_08_05_ck_out.jpg"), 0);
    ClickOn(Title(8));
    drv.run();
    EXPECT_TRUE(Near(PixelAt(item), kTickNormal));
    EXPECT_TRUE(Near(PixelAt(Item("08_06")), kItemNormal));
    Rest(item);
    EXPECT_TRUE(Near(PixelAt(item), kTickHot));
}

TEST_F(MenuTest, BlinkListHighlightsWhileTheHintIsShown)
{
    static bool s_blink = false;
    auto base = g_question_log.on_setup;
    g_question_log.on_setup = [base](CFrameMgr* fm, int n, CFrame* f) {
        base(fm, n, f);
        if (n != 1)
            return;
        s_menu->BuildPane_02();
        s_menu->BuildPane_02_21();
        f->RepositionChildren();
        f->m_arrBlinkWnds = { s_menu->m_pItemBtn_02_21[0], s_menu->m_pItemBtn_02[20], s_menu->m_pTitleBtn[1] };
        s_blink = true;
    };
    Start(3, { 2, 0, 1 }, true);
    ASSERT_TRUE(s_blink);
    std::vector<CButtonST*> path { Item("02_21_01"), Item("02_21"), Title(2) };
    EXPECT_EQ(Frame(1)->m_bBlinkOn, 1);
    for (int i = 0; i < 3; ++i) {
        for (CButtonST* b : path)
            EXPECT_EQ(b->m_bHighlight, Frame(1)->m_bBlinkOn);
        drv.advance(800);
    }
    // Leaving the frame ends the hint and the highlight.
    q->NextFrame();
    drv.advance(2000);
    for (CButtonST* b : path)
        EXPECT_EQ(b->m_bHighlight, 0);
}

TEST_F(MenuTest, WithoutAProviderTheButtonsChangeNothing)
{
    Start();
    g_pfnGetCurrentMenu = [] { return static_cast<CMenu_DvMain*>(nullptr); };
    ClickOn(Title(1));
    Rest(Title(2));
    EXPECT_EQ(m->m_bMenuMode, 0);
    EXPECT_EQ(Pane("01"), nullptr);
    EXPECT_EQ(Pane("02"), nullptr);
    // The button itself still shows its hot picture.
    EXPECT_TRUE(Near(PixelAt(Title(2)), kTitleHot));
}

TEST_F(MenuTest, TheProviderGoesWithTheQuestionThatSetIt)
{
    Start();
    EXPECT_EQ(g_pfnGetCurrentMenu, &MenuTest::Provider);
    CloseQuestion();
    drv.run();
    EXPECT_EQ(g_pfnGetCurrentMenu, nullptr);

    // A provider that a later question stored stays when an earlier question's menus go.
    Start();
    CFrameMgr* first = q;
    CFrameMgr* second = CreateQuestion(&player, 0, 2, 1, kQuestion);
    ASSERT_NE(second, nullptr);
    auto later = [] { return static_cast<CMenu_DvMain*>(nullptr); };
    CMenu_DvMain::SetProvider(later);
    CFrameMgr::DeleteQuestion(first);
    drv.run();
    EXPECT_EQ(g_pfnGetCurrentMenu, later);
    q = second;
}

} // namespace menu_test
