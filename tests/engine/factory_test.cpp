// The question factory with real packs: pictures from the pack or the shared store, frame windows,
// finish box and outlines; a missing pack; numbers without a class; the question's deletion.
#include "core/FailureText.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "engine/CFigure.h"
#include "engine/CFinishDlg.h"
#include "engine/CHelpDlg.h"
#include "engine/CHelpLine.h"
#include "engine_fixture.h"

#include <functional>
#include <sys/stat.h>

namespace factory_test {

using namespace enginetest;

TEST_F(EngineTest, FactoryBuildsHiddenFramesFromThePack)
{
    AddSharedPicture("share\\shared.jpg", Jpeg(640, 480, plat::rgb(0, 0, 255)));
    AddSharedPicture("share\\bk2.jpg", Jpeg(10, 10, plat::rgb(9, 9, 9))); // hidden by the pack's own bk2.jpg
    WritePack("[Course]\r\n"
              "backG_1=BK1.JPG\r\nfocus_1=<(255,0,0),4,10,20,110,60><(0,0,255),6,1,1,5,5,9,1>\r\n"
              "backG_2=bk2.jpg\r\nViceG_2=over.jpg\r\nVGPos_2=100,50\r\n"
              "backG_3=shared.jpg\r\nBGPos_3=40,40\r\n"
              "backG_4=nowhere.jpg\r\nbackG_5=bk1.jpg\r\n",
        {}, { { "bk1.jpg", Jpeg(800, 600, plat::rgb(255, 0, 0)) }, { "bk2.jpg", Jpeg(800, 600, plat::rgb(0, 255, 0)) },
                { "over.jpg", Jpeg(50, 40, plat::rgb(255, 255, 0)) } });
    AddRecord();
    ASSERT_TRUE(OpenQuestion());
    EXPECT_EQ(g_pCurrentQuestion, q);
    EXPECT_EQ(q->m_nID, kQuestion);
    EXPECT_EQ(q->m_strID, "1001");
    ASSERT_NE(q->m_pTM, nullptr);
    EXPECT_EQ(q->m_nCurFrame, 0);
    // Frame 4's background is nowhere: three frames, whatever follows.
    EXPECT_EQ(q->m_nFrameCount, 3);
    ASSERT_EQ(q->m_arrFrames.size(), 3u);
    EXPECT_EQ(g_question_log.setups, (std::vector<int> { 0 }));

    for (int n = 1; n <= 3; ++n) {
        CFrame* f = Frame(n);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(plat::is_window_visible(f->hwnd())) << n;
        EXPECT_EQ(plat::get_parent(f->hwnd()), player.hwnd());
        EXPECT_EQ(f->m_pFrameInfo, q->m_arrFrames[size_t(n - 1)]);
        EXPECT_EQ(f->m_pFrameMgr, q);
        EXPECT_EQ(q->m_arrFrames[size_t(n - 1)]->m_bSetUp, 0);
    }
    // Pictures: the pack's own (names in any case), hiding a shared one of the same name; the
    // shared store for the rest. The window takes the size of its background at the frame origin.
    EXPECT_EQ(plat::get_window_rect(Frame(1)->hwnd()), (plat::Rect { 0, 2, 800, 602 }));
    EXPECT_EQ(Frame(1)->m_hBkBitmap, q->GetSharePicture("bk1.jpg"));
    EXPECT_EQ(Frame(2)->m_sizeBk, (plat::Size { 800, 600 }));
    EXPECT_EQ(Frame(2)->m_sizeOverlay, (plat::Size { 50, 40 }));
    EXPECT_EQ(Frame(2)->m_ptOverlay, (plat::Point { 100, 50 }));
    EXPECT_EQ(plat::get_window_rect(Frame(3)->hwnd()), (plat::Rect { 0, 2, 640, 482 }));
    EXPECT_EQ(Frame(3)->m_ptBk, (plat::Point { 0, 0 })) << "the background position is never used";
    EXPECT_EQ(q->m_arrFrames[2]->m_ptBk, (plat::Point { 40, 40 }));

    // Outlines on frame 1 only; the finish box on the last frame only, hidden, fitted to its picture.
    ASSERT_EQ(Frame(1)->m_arrFigures.size(), 2u);
    EXPECT_EQ(Frame(1)->m_arrFigures[0]->m_rect, (plat::Rect { 10, 20, 110, 60 }));
    EXPECT_EQ(Frame(1)->m_arrFigures[1]->m_nPoints, 3);
    EXPECT_TRUE(Frame(2)->m_arrFigures.empty());
    EXPECT_EQ(Frame(1)->m_pFinishDlg, nullptr);
    EXPECT_EQ(Frame(2)->m_pFinishDlg, nullptr);
    ASSERT_NE(Frame(3)->m_pFinishDlg, nullptr);
    plat::Hwnd finish = Frame(3)->m_pFinishDlg->hwnd();
    EXPECT_EQ(plat::get_parent(finish), Frame(3)->hwnd());
    EXPECT_EQ(plat::get_window_rect(finish), (plat::Rect { 200, 202, 500, 282 }));
    EXPECT_FALSE(plat::is_window_visible(finish));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(EngineTest, StartShowsFrameOneWithItsPicture)
{
    WriteFrames(2);
    ASSERT_TRUE(OpenQuestion());
    q->StartQuestion();
    drv.run();
    EXPECT_EQ(q->m_nCurFrame, 1);
    EXPECT_EQ(g_pCurrentFrame, Frame(1));
    EXPECT_TRUE(plat::is_window_visible(Frame(1)->hwnd()));
    // The frame shows its picture at the frame origin inside the player.
    plat::Pixel p = plat::screen().pixel(400, 302);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 20, 3);
    EXPECT_NEAR(int((p >> 8) & 0xFF), 40, 3);
}

TEST_F(EngineTest, MissingPackGivesAQuestionWithoutFramesAndNoStaleScripts)
{
    // The previous question's scripts are still in the page folder.
    WriteFrames(2, {}, {}, "Goto 2\r\n");
    ASSERT_TRUE(OpenQuestion());
    EXPECT_EQ(q->m_nFrameCount, 2);
    std::filesystem::remove(dir / "dat/tmdb/1001.dat");
    ASSERT_TRUE(OpenQuestion());
    EXPECT_EQ(q->m_nFrameCount, 0);
    EXPECT_TRUE(q->m_arrFrames.empty());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], plat::join_path({ g_strAppDir, "dat/tmdb/1001.dat" }) + " 不存在，请与技术支持联系！");
    EXPECT_FALSE(std::filesystem::exists(dir / "pf_blue/.course.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pf_blue/.slide.scr"));
    q->StartQuestion();
    EXPECT_EQ(g_pCurrentFrame, nullptr);
    EXPECT_TRUE(player.posted.empty());
    q->LoadDemoScript();
    EXPECT_TRUE(q->m_arrDemoEvents.empty());

    // A damaged pack: the list cannot be read.
    plat::write_file(dir / "dat/tmdb/1001.dat", "not a pack at all");
    plat::clear_message_box_log();
    ASSERT_TRUE(OpenQuestion());
    EXPECT_EQ(Boxes(), (std::vector<std::string> { "读取文件列表失败，请与技术支持联系！\n" + dir / "dat/tmdb/1001.dat" }));
    EXPECT_EQ(q->m_nFrameCount, 0);

    // A folder under the pack's name is there, but is no pack.
    std::filesystem::remove(dir / "dat/tmdb/1001.dat");
    std::filesystem::create_directories(dir / "dat/tmdb/1001.dat/x");
    plat::clear_message_box_log();
    ASSERT_TRUE(OpenQuestion());
    EXPECT_EQ(Boxes(), (std::vector<std::string> { dir / "dat/tmdb/1001.dat" + " 是一个文件夹，不是题目文件，无法读取，请与技术支持联系！" }));
    EXPECT_EQ(q->m_nFrameCount, 0);
}

// A pack cut short, or a script that cannot be written (a folder in the way, and no private folder
// to take the working files): one box a run, naming the file; the question opens with what could
// be read. A folder in the way alone sends the working files to the private folder, said once.
TEST_F(EngineTest, APackThatCannotBeExtractedIsSaidOnceWithItsFile)
{
    std::string pack = dir / "dat/tmdb/1001.dat";
    const std::string script = dir / "pf_blue/.course.dat";
    enum class InTheWay { None, Folder, FolderAndNoPrivateFolder };
    struct Case {
        const char* what;
        std::function<void(std::string& bytes)> damage;
        InTheWay inTheWay;
        std::string file; // the file the box names at its end; empty: the box of the move
    } cases[] = {
        { "the end cut off", [](std::string& b) { b.resize(b.size() / 2); }, InTheWay::None, pack },
        // The table survives; the last entries lie beyond the end of what is left.
        { "the start cut off", [](std::string& b) { b.erase(0, b.size() / 2); }, InTheWay::None, pack },
        { "the frame script cannot be written", [](std::string&) {}, InTheWay::FolderAndNoPrivateFolder, script },
        { "the frame script's name is a folder", [](std::string&) {}, InTheWay::Folder, "" },
    };
    std::vector<std::string> blocked;
    for (const Case& c : cases) {
        Globals::ResetRun();
        WriteFrames(2, {}, {}, "Goto 2\r\n");
        std::string bytes = qxvtest::read_bytes(pack);
        c.damage(bytes);
        qxvtest::write_bytes(pack, bytes);
        if (c.inTheWay != InTheWay::None)
            std::filesystem::create_directories(script);
        if (c.inTheWay == InTheWay::FolderAndNoPrivateFolder) {
            // A file stands where the private folder's part for this program folder would be made.
            std::vector<std::string> folders = ProgramFolder::WorkFolderCandidates();
            for (size_t i = 1; i + 1 < folders.size(); i += 2) {
                ::mkdir(folders[i + 1].c_str(), 0700);
                std::filesystem::remove_all(folders[i]);
                qxvtest::write_bytes(folders[i], "");
                blocked.push_back(folders[i]);
            }
        }
        plat::clear_message_box_log();
        ASSERT_TRUE(OpenQuestion()) << c.what;
        ASSERT_TRUE(OpenQuestion()) << c.what;
        ASSERT_EQ(Boxes().size(), 1u) << c.what << ": " << ::testing::PrintToString(Boxes());
        if (c.file.empty()) {
            EXPECT_EQ(Boxes()[0], FailureText::GeneratedNameTaken(script, EISDIR, ProgramFolder::WorkFolder())) << c.what;
            EXPECT_TRUE(qxvtest::exists(ProgramFolder::WorkFilePath(".course.dat"))) << c.what;
            EXPECT_EQ(q->m_nFrameCount, 2) << c.what;
        } else {
            EXPECT_TRUE(Boxes()[0].ends_with("\n" + c.file)) << c.what << ": " << Boxes()[0];
        }
        std::filesystem::remove_all(script);
        for (const std::string& b : blocked)
            std::filesystem::remove(b);
        blocked.clear();
    }
    Globals::ResetRun();
}

TEST_F(EngineTest, NumbersWithoutAClassGiveNoQuestion)
{
    EXPECT_EQ(CreateQuestion(&player, 0, 2, 1, 999), nullptr);
    EXPECT_EQ(CreateQuestion(&player, 0, 2, 1, 1400), nullptr);
    EXPECT_EQ(g_pCurrentQuestion, nullptr);
}

TEST_F(EngineTest, DeletingTheQuestionTakesEverythingWithIt)
{
    WriteFrames(2, { 1, 0 });
    ASSERT_TRUE(OpenQuestion());
    q->m_bAutoHelp = 1;
    q->StartQuestion();
    drv.run();
    ASSERT_NE(Frame(1)->m_pHelpDlg, nullptr);
    std::vector<plat::Hwnd> windows { Frame(1)->hwnd(), Frame(2)->hwnd(), Frame(1)->m_pHelpDlg->hwnd(),
        Frame(2)->m_pFinishDlg->hwnd() };
    EXPECT_NE(g_pSharedFont, nullptr);
    CloseQuestion();
    for (plat::Hwnd h : windows)
        EXPECT_FALSE(plat::is_window(h));
    EXPECT_EQ(g_pSharedFont, nullptr);
    EXPECT_TRUE(plat::get_children(player.hwnd()).empty());

    // Opening the same question twice builds everything anew.
    ASSERT_TRUE(OpenQuestion());
    CFrameMgr* first = q;
    uint64_t serial = first->GetSerial();
    plat::Hwnd frame1 = Frame(1)->hwnd();
    q = nullptr;
    CFrameMgr::DeleteQuestion(first);
    ASSERT_TRUE(OpenQuestion());
    EXPECT_NE(q->GetSerial(), serial);
    EXPECT_NE(Frame(1)->hwnd(), frame1);
    EXPECT_FALSE(plat::is_window(frame1));
}

// The question is taken down while the box about its missing pack is open (the learner ends the
// exam or picks another question first): it builds no frame and no window, and goes once the box
// has returned (the sanitizer build's leak check sees anything it made and kept for nobody).
TEST_F(EngineTest, AQuestionTakenDownWhileItsPackBoxIsOpenBuildsNothingMore)
{
    auto display = plat::set_message_box_display(plat::MessageBoxDisplay::Policy);
    auto policy = plat::set_message_box_policy([](const plat::MessageBoxRecord&) {
        CFrameMgr::DeleteQuestion(g_pCurrentQuestion);
        return plat::IDOK;
    });
    EXPECT_EQ(OpenQuestion(), nullptr);
    plat::set_message_box_policy(policy);
    plat::set_message_box_display(display);
    drv.run();
    EXPECT_EQ(g_question_log.deleted, 1);
    EXPECT_EQ(g_pCurrentQuestion, nullptr);
    EXPECT_TRUE(plat::get_children(player.hwnd()).empty());
}

TEST_F(EngineTest, AQuestionDeletedInsideItsOwnCallbackGoesWhenTheCallbackReturns)
{
    WriteFrames(2);
    static bool s_aliveAfterDelete;
    g_question_log.on_setup = [](CFrameMgr*, int n, CFrame* f) {
        if (n != 1)
            return;
        f->m_pfnLButtonDownHook = [] {
            CFrameMgr* self = g_pCurrentQuestion;
            CFrameMgr::DeleteQuestion(self); // the player asks for deletion inside the hook
            // The object is still there for the rest of the callback, and knows it is going.
            s_aliveAfterDelete = self->IsDeletePending() && self->m_nFrameCount == 2;
            self->NextFrame();   // no effect on a question being deleted
            self->SaveMethod(1, 1);
            return 0;
        };
    };
    ASSERT_TRUE(OpenQuestion());
    q->StartQuestion();
    plat::Hwnd frame1 = Frame(1)->hwnd();
    drv.click({ 100, 100 });
    // Deleted once the frame's handling of the press was over (the frame itself went with it).
    EXPECT_EQ(g_question_log.deleted, 1);
    EXPECT_TRUE(s_aliveAfterDelete);
    EXPECT_EQ(g_pCurrentQuestion, nullptr);
    EXPECT_FALSE(plat::is_window(frame1));
    EXPECT_TRUE(player.posted.empty());
    q = nullptr; // deleted when the hook returned
}

} // namespace factory_test
