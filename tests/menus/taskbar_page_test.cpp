// The simulated taskbar-and-start-menu properties window: the holder's three hidden windows, the
// properties page's controls as it starts, and its commands against the expected action of the
// question step, under synthetic clicks on the virtual clock.
#include "taskbar_fixture.h"

#include "engine/CFrameMgr.h"
#include "menus/CTS_SMDlg.h"
#include "menus/CTaskAndSM.h"
#include "platform/base/control_codes.h"

#include <algorithm>
#include <memory>

namespace taskbar_page_test {

using namespace taskbartest;

constexpr plat::Size kOuter { 500, 560 };
constexpr plat::Size kPage { 480, 520 };

class TaskbarPageTest : public TaskbarTest {
protected:
    void SetUp() override
    {
        TaskbarTest::SetUp();
        AddPicture("TaskAndSM\\bk_sm.jpg", kOuter, plat::rgb(0, 84, 227));
        AddPicture("TaskAndSM\\bk_task.jpg", kPage, kPageBack);
        AddPicture("TaskAndSM\\btn_help_in.jpg", { 16, 16 }, plat::rgb(200, 0, 0));
        AddPicture("TaskAndSM\\btn_exit_in.jpg", { 18, 17 }, plat::rgb(0, 0, 200));
    }

    void TearDown() override
    {
        holder.reset();
        TaskbarTest::TearDown();
    }

    // A question of four frames on frame n, with the properties window on that frame, the outer
    // window and the page shown, and the page expecting `action`.
    void OpenPage(int n, int action)
    {
        holder.reset();
        Start(true, 4);
        q->GoToFrame(n);
        drv.run();
        holder = std::make_unique<CTaskAndSM>(Frame(n));
        page = holder->m_pPageDlg.get();
        ASSERT_NE(page, nullptr);
        page->SetExpectedAction(action);
        plat::show_window(holder->m_pOuterDlg->hwnd(), plat::SW_SHOW);
        plat::show_window(page->hwnd(), plat::SW_SHOW);
        drv.run();
    }

    plat::Hwnd Control(int id) const { return plat::get_dlg_item(page->hwnd(), id); }
    void ClickItem(int id)
    {
        plat::Rect r = plat::get_window_rect(Control(id));
        drv.click({ (r.left + r.right) / 2, (r.top + r.bottom) / 2 }).advance(2 * plat::double_click_time());
    }
    bool Checked(int id) const { return plat::send_message(Control(id), plat::BM_GETCHECK) == plat::BST_CHECKED; }
    bool PageShown() const { return plat::get_style(page->hwnd()) & plat::WS_VISIBLE; }

    std::unique_ptr<CTaskAndSM> holder;
    CTS_SMDlg* page { nullptr };
};

TEST_F(TaskbarPageTest, HolderBuildsThreeHiddenWindows)
{
    Start(false);
    holder = std::make_unique<CTaskAndSM>(Frame(1));
    EXPECT_EQ(g_pTaskAndSM, holder.get());
    EXPECT_EQ(holder->m_pParentWnd, Frame(1));
    struct Expect {
        CBkDialog* dlg;
        plat::Window* parent;
        plat::Size size;
    };
    CBkDialog* outer = holder->m_pOuterDlg.get();
    for (Expect e : { Expect { outer, Frame(1), kOuter }, Expect { holder->m_pInnerDlg.get(), outer, kOuter },
             Expect { holder->m_pPageDlg.get(), outer, kPage } }) {
        ASSERT_NE(e.dlg, nullptr);
        plat::Hwnd h = e.dlg->hwnd();
        ASSERT_TRUE(h);
        EXPECT_TRUE(plat::get_style(h) & plat::WS_CHILD);
        EXPECT_FALSE(plat::get_style(h) & plat::WS_VISIBLE);
        EXPECT_EQ(plat::get_parent(h), e.parent->hwnd());
        EXPECT_EQ(plat::screen_to_client(e.parent->hwnd(), plat::get_window_rect(h).top_left()), (plat::Point { 0, 0 }));
        EXPECT_EQ(plat::get_window_rect(h).size(), e.size);
        EXPECT_EQ(e.dlg->m_bOwnBitmaps, 1);
        EXPECT_NE(std::find(q->m_arrControls.begin(), q->m_arrControls.end(), e.dlg), q->m_arrControls.end());
    }
    EXPECT_EQ(holder->m_pPageDlg->m_nIDTemplate, 137);
    // The holder belongs to its creator, the page's buttons to the page.
    EXPECT_EQ(std::find(q->m_arrObjects.begin(), q->m_arrObjects.end(), holder.get()), q->m_arrObjects.end());
    CTS_SMDlg* p = holder->m_pPageDlg.get();
    for (CButtonST* b : { static_cast<CButtonST*>(&p->m_btnOK), static_cast<CButtonST*>(&p->m_btnCancel),
             static_cast<CButtonST*>(&p->m_btnHelp), static_cast<CButtonST*>(&p->m_btnClose),
             static_cast<CButtonST*>(&p->m_btnCustomize), static_cast<CButtonST*>(&p->m_btnCustomizeClassic) })
        EXPECT_EQ(std::find(q->m_arrControls.begin(), q->m_arrControls.end(), b), q->m_arrControls.end());

    // Deleting the holder leaves the windows to the question; deleting the question then deletes
    // the page and its buttons once each.
    holder.reset();
    EXPECT_EQ(g_pTaskAndSM, nullptr);
    EXPECT_TRUE(plat::is_window(p->hwnd()));
    int deleted = g_question_log.deleted;
    CloseQuestion();
    drv.run();
    EXPECT_EQ(g_question_log.deleted, deleted + 1);

    // Without a live question nothing is built, since nothing would own the windows.
    CTaskAndSM loose(&player);
    EXPECT_EQ(g_pTaskAndSM, &loose);
    EXPECT_EQ(loose.m_pOuterDlg, nullptr);
    EXPECT_EQ(loose.m_pPageDlg, nullptr);
}

TEST_F(TaskbarPageTest, HolderKeptPastItsQuestionLinksToNothing)
{
    Start(false);
    holder = std::make_unique<CTaskAndSM>(Frame(1));
    ASSERT_TRUE(holder->m_pPageDlg);
    CloseQuestion();
    drv.run();
    // The question deleted the frame and the three windows; the holder's links say so.
    EXPECT_FALSE(holder->m_pParentWnd);
    EXPECT_FALSE(holder->m_pOuterDlg);
    EXPECT_FALSE(holder->m_pInnerDlg);
    EXPECT_FALSE(holder->m_pPageDlg);
    EXPECT_EQ(holder->m_pPageDlg.hwnd(), plat::kNoWindow);
}

TEST_F(TaskbarPageTest, PageStartsWithTheStartMenuChosen)
{
    OpenPage(1, 0);
    EXPECT_EQ(page->m_nStartMenuStyle, 0);
    EXPECT_TRUE(Checked(1001));
    EXPECT_FALSE(Checked(1002));
    EXPECT_TRUE(plat::is_window_enabled(Control(1003)));
    EXPECT_FALSE(plat::is_window_enabled(Control(1004)));
    ASSERT_NE(page->m_btnCustomize.GetToolTip(), nullptr);
    EXPECT_TRUE(page->m_btnCustomize.GetToolTip()->active());
    drv.move(plat::get_window_rect(Control(1003)).top_left() + plat::Point { 5, 5 }).advance(600);
    EXPECT_EQ(page->m_btnCustomize.GetToolTip()->shown_text(), "允许");

    // The six fields are the items' objects and draw them; the rest stay plain controls.
    struct Item {
        int id;
        CButtonST* button;
        uint32_t type;
    };
    for (Item it : { Item { 1003, &page->m_btnCustomize, plat::BS_OWNERDRAW }, Item { 1004, &page->m_btnCustomizeClassic, plat::BS_OWNERDRAW },
             Item { 1011, &page->m_btnHelp, plat::BS_OWNERDRAW }, Item { 1012, &page->m_btnClose, plat::BS_OWNERDRAW },
             Item { 1013, &page->m_btnOK, plat::BS_OWNERDRAW }, Item { 1014, &page->m_btnCancel, plat::BS_OWNERDRAW },
             Item { 1015, nullptr, plat::BS_PUSHBUTTON }, Item { 1001, nullptr, plat::BS_AUTORADIOBUTTON },
             Item { 1002, nullptr, plat::BS_AUTORADIOBUTTON } }) {
        SCOPED_TRACE(it.id);
        if (it.button) {
            EXPECT_EQ(it.button->hwnd(), Control(it.id));
            EXPECT_EQ(it.button->m_nButtonType, int(plat::BS_PUSHBUTTON));
        }
        EXPECT_EQ(plat::get_style(Control(it.id)) & plat::BS_TYPEMASK, it.type);
    }
    // The title-bar pictures: one picture for both states, and the buttons keep the template's size.
    for (CButtonST* b : { static_cast<CButtonST*>(&page->m_btnHelp), static_cast<CButtonST*>(&page->m_btnClose) }) {
        ASSERT_TRUE(b->m_pictures[0]);
        ASSERT_TRUE(b->m_pictures[1]);
        EXPECT_EQ(b->m_pictures[0].image->size(), b->m_pictures[1].image->size());
    }
    EXPECT_EQ(page->m_btnHelp.m_pictures[0].image->size(), (plat::Size { 16, 16 }));
    EXPECT_EQ(page->m_btnClose.m_pictures[0].image->size(), (plat::Size { 18, 17 }));
    EXPECT_EQ(plat::get_window_rect(Control(1011)).size(), page->map_dialog_rect(204, 3, 12, 13).size());
    EXPECT_TRUE(Near(plat::screen().pixel(plat::get_window_rect(Control(1011)).left + 6, plat::get_window_rect(Control(1011)).top + 6),
        plat::rgb(200, 0, 0)));
}

TEST_F(TaskbarPageTest, RadioButtonsEnableTheirCustomizeButton)
{
    OpenPage(1, 0);
    ClickItem(1002);
    EXPECT_TRUE(Checked(1002));
    EXPECT_TRUE(plat::is_window_enabled(Control(1004)));
    EXPECT_FALSE(plat::is_window_enabled(Control(1003)));
    ClickItem(1001);
    EXPECT_TRUE(Checked(1001));
    EXPECT_TRUE(plat::is_window_enabled(Control(1003)));
    EXPECT_FALSE(plat::is_window_enabled(Control(1004)));
    // The field follows the controls only when the page reads them.
    ClickItem(1002);
    EXPECT_EQ(page->m_nStartMenuStyle, 0);
    ClickItem(1013);
    EXPECT_EQ(page->m_nStartMenuStyle, 1);
}

// A click on each button against the expected action and the frame: which frame the question is on
// afterwards, and whether the page ended (hidden by the dialog's ending).
TEST_F(TaskbarPageTest, CommandsFollowTheExpectedAction)
{
    struct Case {
        const char* what;
        int id;
        int action;
        int frame;
        bool classic; // choose the classic start menu first
        int wantFrame;
        bool wantEnded;
    };
    const Case cases[] = {
        { "OK, classic, 1021", 1013, 1021, 1, true, 2, true },
        { "OK, start menu, 1021", 1013, 1021, 1, false, 1, false },
        { "OK, classic, 1022", 1013, 1022, 1, true, 1, false },
        { "Customize 1022", 1003, 1022, 1, false, 2, true },
        { "Customize 1030", 1003, 1030, 2, false, 3, true },
        { "Customize 1021", 1003, 1021, 1, false, 1, false },
        { "Customize 1031", 1003, 1031, 1, false, 1, false },
        { "Customize 1045 on frame 3", 1003, 1045, 3, false, 4, true },
        { "Customize 1045 on frame 2", 1003, 1045, 2, false, 2, false },
        { "help 1045 on frame 2", 1011, 1045, 2, false, 3, false },
        { "help 1045 on frame 3", 1011, 1045, 3, false, 3, false },
        { "help 1022", 1011, 1022, 2, false, 2, false },
        { "Cancel on frame 3", 1014, 0, 3, false, 2, true },
        { "Cancel on frame 1", 1014, 1021, 1, false, 1, true },
        { "close picture", 1012, 1045, 2, false, 2, false },
        { "Apply", 1015, 1021, 1, true, 1, false },
        { "classic Customize", 1004, 1022, 1, true, 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenPage(c.frame, c.action);
        if (c.classic)
            ClickItem(1002);
        // The cursor as the next frame is set up: a later repaint may change it again.
        static plat::Cursor s_cursor;
        s_cursor = plat::Cursor::None;
        g_question_log.on_setup = [](CFrameMgr*, int, CFrame*) { s_cursor = plat::current_cursor(); };
        plat::set_cursor(plat::Cursor::Arrow);
        ClickItem(c.id);
        EXPECT_EQ(q->m_nCurFrame, c.wantFrame);
        EXPECT_EQ(page->ended(), c.wantEnded);
        EXPECT_EQ(PageShown(), !c.wantEnded);
        if (c.wantEnded && c.id != 1014) {
            EXPECT_EQ(page->result(), plat::IDOK);
        }
        if (c.id == 1014) {
            EXPECT_EQ(page->result(), plat::IDCANCEL);
        }
        if (c.id == 1011) {
            EXPECT_EQ(s_cursor == plat::Cursor::SizeAll, c.wantFrame != c.frame);
        }
    }
}

TEST_F(TaskbarPageTest, CommandsWithoutALiveQuestionOnlyEndThePage)
{
    OpenPage(2, 1021);
    ClickItem(1002);
    CFrameMgr::SetLiveQuestion(nullptr);
    ClickItem(1013);
    EXPECT_TRUE(page->ended());
    EXPECT_EQ(q->m_nCurFrame, 2);
    plat::show_window(page->hwnd(), plat::SW_SHOW);
    ClickItem(1014);
    EXPECT_EQ(page->result(), plat::IDCANCEL);
    EXPECT_EQ(q->m_nCurFrame, 2);
    CFrameMgr::SetLiveQuestion(q);
}

} // namespace taskbar_page_test
