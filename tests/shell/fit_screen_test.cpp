// Everything a learner can reach fits the screen: on the smallest screen the program supports
// (1024 x 600), on what a 26-line task bar leaves of it (1024 x 574) and on a common one
// (1366 x 768), every page and window of the program is opened in turn (home, each left menu
// entry, every list, the players, an exam with its tool window, its boxes and its result page,
// each report over a year of history, each help and tips page), and the sweep checks what the
// learner could not reach: a window beyond the screen, a control beyond the part of its window the
// screen shows, a scrolling block whose last line (scrolled to its end) or whose scroll bar lies
// out of sight.
#include "exam_fixture.h"
#include "video_fixture.h"

#include "activities/CErrorDlg.h"
#include "activities/CExamDlg.h"
#include "activities/CTest4Dlg.h"
#include "activities/CTest5Dlg.h"
#include "activities/CVideoDlg.h"
#include "activities/CVideoPlayDlg.h"
#include "core/CTest.h"
#include "db/ole_date.h"
#include "shell/CDHtmlBrowser.h"

#include <sstream>

namespace fit_screen_test {

using namespace shelltest;

std::string Text(const plat::Rect& r)
{
    std::ostringstream s;
    s << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return s.str();
}

bool Within(const plat::Rect& inner, const plat::Rect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

plat::Rect Screen()
{
    plat::Size s = plat::screen_size();
    return plat::Rect::from_xywh(0, 0, s.cx, s.cy);
}

// The part of a window the screen shows: its rectangle cut by the client area of each window it
// lies in and by the screen (screen coordinates; z-order is not considered).
plat::Rect Shown(plat::Hwnd h)
{
    plat::Rect r = plat::get_window_rect(h).intersect(Screen());
    for (plat::Hwnd c = h; plat::get_top_level(c) != c;) {
        plat::Hwnd p = plat::get_parent(c);
        r = r.intersect(plat::get_client_rect(p).offset(plat::client_to_screen(p, {})));
        c = p;
    }
    return r;
}

std::string Describe(const html::Element& e)
{
    std::string out = "<" + e.tag();
    for (const char* a : { "id", "class", "alt", "src" })
        if (const std::string* v = e.attr(a))
            out += std::string(" ") + a + "=\"" + *v + "\"";
    return out + ">";
}

class FitTest : public ExamTest, public ::testing::WithParamInterface<plat::Size> {
protected:
    void SetUp() override
    {
        UseScreen(GetParam());
        ExamTest::SetUp();
        std::string why;
        videos = media::Player::available(&why);
        if (videos)
            for (const char* f : { "01.01.avi", "01.02.avi" })
                std::filesystem::copy_file(VideoClips() + "/" + f, dir / ("dat/video/" + std::string(f)));
    }

    // The checks over everything shown now; what fails is noted under `where`.
    void Sweep(const std::string& where)
    {
        ++sweeps;
        for (plat::Hwnd top : plat::top_level_windows()) {
            if (!plat::is_window_visible(top))
                continue;
            // The main window's frame may lie off the screen (the full-screen layout); its client
            // area may not.
            plat::Hwnd body = top == main->hwnd() ? main->GetClientWnd() : top;
            if (!Within(plat::get_window_rect(body), Screen()))
                Fault(where, "window \"" + plat::get_window_text(top) + "\" at " + Text(plat::get_window_rect(body)));
            // The main window's drawn frame is no control: only its client area is looked into.
            if (top == main->hwnd())
                CheckChildren(where, body);
            else
                CheckChildren(where, top);
        }
    }
    void CheckChildren(const std::string& where, plat::Hwnd parent)
    {
        for (plat::Hwnd child : plat::get_children(parent)) {
            if (!plat::is_window_visible(child))
                continue;
            if (auto* browser = dynamic_cast<CDHtmlBrowser*>(plat::window_handler(child))) {
                CheckPage(where, *browser);
                CheckChildren(where, child);
                continue;
            }
            // A question's 800 x 600 picture lies two lines down in its player, as the players
            // have always placed it: its last two lines are under the player's bottom edge on
            // every screen. It is a picture, not a control; the controls on it are checked.
            if (dynamic_cast<CFrame*>(plat::window_handler(child))) {
                CheckChildren(where, child);
                continue;
            }
            bool leaf = true;
            for (plat::Hwnd grandchild : plat::get_children(child))
                leaf = leaf && !plat::is_window_visible(grandchild);
            if (leaf && !Within(plat::get_window_rect(child), Shown(child)))
                Fault(where, "control \"" + plat::get_window_text(child) + "\" (" + std::to_string(plat::get_dlg_ctrl_id(child))
                        + ") at " + Text(plat::get_window_rect(child)) + ", shown " + Text(Shown(child)));
            CheckChildren(where, child);
        }
    }
    // A page: its controls outside scrolling blocks lie in the shown part of its window; each
    // scrolling block with a bar lies there whole, and scrolled to its end its last line lies in
    // the block; a block without a bar shows all it holds.
    void CheckPage(const std::string& where, CDHtmlBrowser& browser)
    {
        html::View& view = browser.GetView();
        plat::Point origin = plat::client_to_screen(browser.hwnd(), {});
        plat::Rect shown = Shown(browser.hwnd()).offset(-origin.x, -origin.y);
        std::vector<html::ScrollBlock> blocks = view.scroll_blocks();
        std::string page = browser.GetLocationURL();
        page = page.substr(page.find_last_of("/\\") + 1);
        auto inBlock = [&](const html::Element& e) {
            for (const html::ScrollBlock& b : blocks)
                if (b.element != &e && b.element->contains(e))
                    return true;
            return false;
        };
        browser.GetPage().document().for_each_built_element([&](html::Element& e) {
            bool control = e.is("input") || e.is("a") || e.is("button") || e.is("select") || e.is("textarea")
                || e.has_attr("onclick");
            if (!control || inBlock(e))
                return true;
            std::optional<plat::Rect> box = view.element_box(e);
            if (box && !box->empty() && !Within(*box, shown))
                Fault(where, page + ": " + Describe(e) + " at " + Text(*box) + ", shown " + Text(shown));
            return true;
        });
        for (const html::ScrollBlock& b : blocks) {
            view.set_block_scroll(*b.element, b.max_scroll);
            int last = b.box.top;
            b.element->document().for_each_built_element([&](html::Element& e) {
                if (&e != b.element && b.element->contains(e))
                    if (std::optional<plat::Rect> box = view.element_box(e); box && !box->empty())
                        last = std::max(last, box->bottom);
                return true;
            });
            int end = b.box.bottom - (b.max_scroll_x > 0 ? html::View::kScrollBarWidth : 0);
            std::string what = page + ": scrolling block " + Describe(*b.element) + " at " + Text(b.box) + ", its end at "
                + std::to_string(last) + ", shown " + Text(shown);
            if (b.max_scroll > 0 ? !Within(b.box, shown) : last > shown.bottom)
                Fault(where, what);
            else if (last > end)
                Fault(where, what + ": the last line is cut");
            view.set_block_scroll(*b.element, b.scroll);
        }
    }
    void Fault(const std::string& where, const std::string& what) { faults.push_back(where + ": " + what); }

    // A box or a modal window that `open` shows, swept while it is up, then closed.
    void SweepModal(const std::string& where, const std::function<void()>& open)
    {
        auto saved = plat::set_message_box_display(plat::MessageBoxDisplay::Window);
        int before = sweeps;
        drv.batch([&] {
            drv.then(open);
            drv.then([&] {
                Sweep(where);
                if (plat::end_message_boxes() == 0)
                    for (plat::Hwnd top : plat::top_level_windows())
                        if (auto* d = dynamic_cast<plat::Dialog*>(plat::window_handler(top));
                            d && d->is_modal() && !d->ended() && plat::is_window_visible(top))
                            d->end_dialog(plat::IDCANCEL);
            });
        });
        plat::set_message_box_display(saved);
        EXPECT_EQ(sweeps, before + 1) << where;
    }

    bool Click(CDHtmlDialog& dlg, const std::string& id)
    {
        bool found = dlg.GetPage().click_id(id);
        drv.run();
        return found;
    }
    void ClickEach(const std::string& where, CDHtmlDialog& dlg, const std::string& cls)
    {
        std::vector<std::string> ids;
        for (html::Element* e : dlg.GetPage().document().find_by_class(cls))
            ids.push_back(std::string(e->id()));
        EXPECT_FALSE(ids.empty()) << where;
        for (const std::string& id : ids) {
            html::Element* e = dlg.GetPage().document().find_by_id(id);
            ASSERT_NE(e, nullptr);
            dlg.GetPage().click(*e);
            drv.run();
            Sweep(where + " " + id);
        }
    }

    // A year of study: a run a day, each with a lesson, two exercises and now and then an exam.
    void WriteHistory()
    {
        g_pConnection->execute("begin");
        for (int day = 0; day < 400; ++day) {
            double start = db::ole_date(2025, 1, 1, 8, 0, 0) + day;
            std::string id = "s" + std::to_string(day);
            g_pConnection->execute("insert into tb_op_login(f_sessionid,f_start,f_end) values(?,?,?)",
                { id, start, start + 0.05 });
            g_pConnection->execute("insert into tb_op_video(f_sessionid,f_zjid,f_filename,f_start,f_end,f_result) "
                                   "values(?,1,'01.01.avi',?,?,1)",
                { id, start + 0.001, start + 0.01 });
            g_pConnection->execute("insert into tb_op_tm(f_sessionid,f_opid,f_zjid,f_zsdid,f_id,f_start,f_end,f_result) "
                                   "values(?,'op1',1,1,1001,?,?,1),(?,'op2',2,1,1041,?,?,0)",
                { id, start + 0.011, start + 0.02, id, start + 0.021, start + 0.03 });
            if (day % 7 == 0)
                g_pConnection->execute("insert into tb_op_test(f_sessionid,f_id,f_score,f_start,f_end) values(?,1,80,?,?)",
                    { id, start + 0.031, start + 0.045 });
        }
        g_pConnection->execute("commit");
    }

    std::vector<std::string> faults;
    int sweeps { 0 };
    bool videos { false };
};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

TEST_P(FitTest, EveryPageAndWindowFitsTheScreen)
{
    const plat::Size screen = GetParam();
    const std::string size = std::to_string(screen.cx) + "x" + std::to_string(screen.cy);
    OpenDatabase();
    WriteHistory();
    WritePacks({ 1001, 1002, 1003 });
    StartMain();
    const bool low = main->IsLowScreen();
    EXPECT_EQ(low, screen.cy < 688);
    Sweep("home");
    CHtmlDlg& left = *main->m_pLeftHtmlDlg;

    // Lessons: the list, each chapter, its help, the player.
    ASSERT_TRUE(Click(*main, "ButtonVideo"));
    Sweep("video list");
    ClickEach("video chapter", left, "btnVideo");
    ASSERT_TRUE(Click(left, "0"));
    CVideoDlg& videoList = *main->m_pVideoDlg;
    SweepModal("video help", [&] { Click(videoList, "btnHelp"); });
    if (videos) {
        videoList.GetPage().document().set_value("seq", "1");
        ASSERT_TRUE(Click(videoList, "btnStart"));
        ASSERT_TRUE(Visible(main->m_pVideoPlayDlg));
        Sweep("video player");
        Keep(("qxv-fit-" + size + "-video.png").c_str());
        CVideoPlayDlg::OnReturn();
        drv.run();
    }

    // Exercises: the list, each chapter, its help, the player.
    ASSERT_TRUE(Click(*main, "ButtonExer"));
    Sweep("exercise list");
    ClickEach("exercise chapter", left, "btnExer");
    ASSERT_TRUE(Click(left, "0"));
    SweepModal("exercise help", [&] { Click(*main->m_pExerDlg, "btnHelp"); });
    main->m_pExerDlg->GetPage().document().set_value("seq", "1");
    ASSERT_TRUE(Click(*main->m_pExerDlg, "btnStart"));
    ASSERT_TRUE(Visible(main->m_pExerPlayDlg));
    Sweep("exercise player");
    ASSERT_TRUE(Click(*main->m_pExerPlayDlg, "ButtonHelp"));
    Sweep("exercise player with its hint");
    Keep(("qxv-fit-" + size + "-exercise.png").c_str());
    ASSERT_TRUE(Click(*main->m_pExerPlayDlg, "ButtonStop"));

    // The review list and its help.
    ASSERT_TRUE(Click(*main, "ButtonErrors"));
    Sweep("review list");
    SweepModal("review help", [&] { Click(*main->m_pErrorDlg, "btnHelp"); });

    // Papers: the list with its menu, its help, a random paper, the login page.
    OpenPapers();
    Sweep("paper list");
    EXPECT_NE(PageFile(".left.htm").find("HEIGHT=" + std::to_string(main->PageHeight(480)) + "px"), std::string::npos);
    Keep(("qxv-fit-" + size + "-papers.png").c_str());
    SweepModal("paper help", [&] { Click(Papers(), "btnHelp"); });
    plat::set_message_box_policy([](const plat::MessageBoxRecord&) { return plat::IDOK; });
    ASSERT_TRUE(Click(left, "btnRandom"));
    plat::set_message_box_policy(nullptr);
    Sweep("paper list after a random paper");
    CTest* paper = AddPaper({ 1001, 1002, 1003 });
    CHtmlDlg* login = StartWithLogin(paper);
    ASSERT_NE(login, nullptr);
    Sweep("login page");
    ASSERT_TRUE(Click(*login, "LoginCancel"));
    ASSERT_TRUE(Visible(main->m_pExamDlg));

    // The exam: its player and tool window, the tips, the picker, its boxes, the result page.
    StartQuick(paper, false);
    ASSERT_NE(g_pExamPanel, nullptr);
    Sweep("exam");
    Keep(("qxv-fit-" + size + "-exam.png").c_str());
    Command(CTest4Dlg::IDC_HINT);
    Sweep("exam tips");
    Command(CTest4Dlg::IDC_SELECT);
    Sweep("exam picker");
    ASSERT_FALSE(g_pExamPanel->m_arrPopups.empty());
    g_pExamPanel->m_arrPopups.back()->OnBtnSelTM(1);
    drv.run();
    SweepModal("exam box: first question", [&] { Command(CTest4Dlg::IDC_PREV); });
    SweepModal("exam box: hand in early", [&] { Command(CTest4Dlg::IDC_HANDIN); });
    ASSERT_NE(g_pExamPanel, nullptr);
    AnswerBoxes(plat::IDYES);
    Command(CTest4Dlg::IDC_HANDIN);
    plat::set_message_box_policy(nullptr);
    ASSERT_NE(Result(), nullptr);
    Sweep("result page");
    Keep(("qxv-fit-" + size + "-result.png").c_str());
    ASSERT_TRUE(Click(*Result(), "ButtonExit"));

    // The reports over the year, and the help pages.
    ASSERT_TRUE(Click(*main, "ButtonKSDG"));
    Sweep("report menu");
    // Where the window has its full height the blocks keep their heights (470, 400, 470 px); on a
    // low screen they are as much shorter as the window (88 px at 600 lines, 114 at 574).
    for (auto [id, height] : { std::pair { "1", 470 }, std::pair { "2", 400 }, std::pair { "3", 470 } }) {
        ASSERT_TRUE(Click(left, id));
        Sweep(std::string("report ") + id);
        Keep(("qxv-fit-" + size + "-report" + id + ".png").c_str());
        std::string block = "<div style=\"overflow-y:auto; height:" + std::to_string(height - (low ? 688 - screen.cy : 0)) + "px;\">";
        EXPECT_NE(PageFile(".analysis.htm").find(block), std::string::npos) << "report " << id;
    }
    ASSERT_TRUE(Click(*main, "ButtonHelp"));
    ClickEach("help topic", left, "btnHelp");

    EXPECT_GT(sweeps, 40);
    EXPECT_TRUE(faults.empty()) << size << ":\n" << Joined(faults);
}

INSTANTIATE_TEST_SUITE_P(Screens, FitTest, ::testing::Values(plat::Size { 1024, 600 }, plat::Size { 1024, 574 }, plat::Size { 1366, 768 }),
    [](const ::testing::TestParamInfo<plat::Size>& info) {
        return std::to_string(info.param.cx) + "x" + std::to_string(info.param.cy);
    });

} // namespace fit_screen_test
