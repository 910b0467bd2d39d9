#pragma once
// The study shell on a program folder: the content generator's folder (made once per test
// program, each test working on its own copy of the parts the shell reads), a headless runtime on
// the virtual clock, the application object of the run, and the main window started as the
// application starts it (without its modal loop, so a test can drive it step by step).
#include "activities/CExerDlg.h"
#include "activities/CExerPlayDlg.h"
#include "activities/StudioActivities.h"
#include "core/CKM.h"
#include "core/CStudioApp.h"
#include "core/CTM.h"
#include "core/CZSD.h"
#include "core/CZhangjie.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "engine/CDemoReplay.h"
#include "engine/CFrame.h"
#include "engine/CFrameInfo.h"
#include "engine/CFrameMgr.h"
#include "engine/CQuestionFactory.h"
#include "lib/pack_writer.h"
#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"
#include "platform/base/profile.h"
#include "platform/controls/msgbox.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "shell/CHtmlDlg.h"
#include "shell/CSplashWnd.h"
#include "shell/CStudioDlg.h"
#include "shell/StudioRun.h"
#include "support/data_folder.h"
#include "support/program_folder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace shelltest {

// The generated program folder (no lesson clips), shared read-only by the tests.
inline const std::string& GeneratedFolder() { return qxvtest::shared_folder(); }

// A test's own copy of what the shell reads of the generated folder: the pages, the catalogue and
// the empty learner's database.
inline void CopyPagesAndCatalogue(const qxvtest::TempDir& dir)
{
    namespace fs = std::filesystem;
    const std::string& src = GeneratedFolder();
    fs::create_directories(dir / "dat/tmdb");
    fs::copy(src + "/pf_blue", dir / "pf_blue", fs::copy_options::recursive);
    for (const char* f : { "dat/tmdb/0000.dat", "dat/tmdb/0001.dat" })
        fs::copy_file(src + "/" + f, dir / f);
}

// A question class for the tests: a left click anywhere on a frame is the accepted action of
// that frame (method 1), and every key is recorded.
struct QuestionLog {
    std::vector<int> keys;
    std::vector<int> numbers; // the questions built, in order
};
inline QuestionLog g_questions;

class CClickQuestion : public CFrameMgr {
public:
    void SetupFrame(int n) override
    {
        if (n == 0) {
            g_questions.numbers.push_back(m_nID);
            return;
        }
        m_pfnKeyHook = [](int vk, int, int) {
            g_questions.keys.push_back(vk);
            return 0;
        };
        if (n < 1 || n > int(m_arrFrames.size()))
            return;
        m_arrFrames[size_t(n - 1)]->m_pFrame->m_pfnLButtonUpHook = [] {
            if (CFrameMgr* q = g_pCurrentQuestion) {
                q->SaveMethod(q->m_nCurFrame, 1);
                q->NextFrame();
            }
            return 0;
        };
    }
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        const std::string& src = GeneratedFolder();
        CopyPagesAndCatalogue(dir);
        if (fs::exists(src + "/download.ini"))
            fs::copy_file(src + "/download.ini", dir / "download.ini");
        fs::create_directories(dir / "dat/video");
        g_strAppDir = dir.path();
        plat::clear_message_box_log();
        Globals::ResetRun();
        g_questions = QuestionLog {};
        app = std::make_unique<CStudioApp>();
        app->m_strSessionId = "qxv20260101-000000";
        g_bNoVideoFolder = 0;
        g_bExerStarting = 0;
        InstallStudioActivities();
    }

    void TearDown() override
    {
        CDemoReplay::CancelCurrent();
        main.reset();
        drv.run();
        CFrameMgr::EndLiveQuestion();
        CSplashWnd::EnableSplashScreen(0);
        drv.run();
        ClearQuestionClasses();
        Globals::FreeCatalogue();
        Globals::CloseConnection();
        g_pConnection = nullptr;
        g_strAppDir.clear();
        g_bExerStarting = 0;
        if (app)
            RemoveStudioShell(*app);
        app.reset();
        RemoveStudioActivities();
        for (const std::string& blocked : m_blockedPrivateParts)
            std::filesystem::remove(blocked);
    }

    // The user's private folder takes no generated file of this program folder (a file stands
    // where its part for it would be made): a page the page folder refuses cannot be written at all.
    void BlockPrivatePages()
    {
        std::vector<std::string> folders = ProgramFolder::WorkFolderCandidates();
        for (size_t i = 1; i + 1 < folders.size(); i += 2) {
            ::mkdir(folders[i + 1].c_str(), 0700);
            std::filesystem::remove_all(folders[i]);
            qxvtest::write_bytes(folders[i], "");
            m_blockedPrivateParts.push_back(folders[i]);
        }
    }

    void OpenDatabase()
    {
        Globals::OpenConnection();
        ASSERT_NE(g_pConnection, nullptr);
    }

    // The main window's initialisation, as the application's modal run would start it.
    CStudioDlg& StartMain()
    {
        main = std::make_unique<CStudioDlg>();
        EXPECT_TRUE(main->Create(nullptr));
        plat::show_window(main->hwnd(), plat::SW_SHOW);
        drv.run();
        return *main;
    }

    // Packs of three 800 x 600 frames for the questions; frames 1 and 2 carry hint lines, the
    // demonstration clicks through them. The numbers get the click question class.
    void WritePacks(const std::vector<int>& numbers)
    {
        qxvtest::FramePack pack;
        pack.frames = 3;
        pack.lines = { 1, 1, 0 };
        pack.line_text = [](int) { return std::string("单击画面"); };
        pack.picture = [](int k) { return qxvtest::cached_solid_jpeg(800, 600, plat::rgb(uint8_t(60 * k), 90, 140), 80); };
        pack.slide = "MoveTo 300,300\r\nLeftClick 0\r\nDelay 200\r\nMoveTo 320,320\r\nLeftClick 0\r\nDelay 200\r\n";
        for (int n : numbers) {
            ASSERT_TRUE(qxvtest::write_frame_pack(dir / ("dat/tmdb/" + std::to_string(n) + ".dat"), pack));
            AddQuestionClass(n, QuestionClassOf<CClickQuestion>);
        }
    }

    std::vector<std::string> Boxes() const { return qxvtest::message_box_texts(); }
    std::string PageFile(const std::string& name) const
    {
        return plat::gbk_to_utf8(qxvtest::read_bytes(dir / ("pf_blue/" + name)));
    }
    int Count(const std::string& sql) { return qxvtest::count_of(sql); }
    bool Visible(plat::Window* w) const { return w && w->hwnd() && plat::is_window_visible(w->hwnd()); }

    // Starts the tests's runtime again on a screen of another size (before any window exists).
    void UseScreen(plat::Size screen)
    {
        std::destroy_at(&drv);
        std::construct_at(&drv, screen);
    }
    // The lines of the run's session log.
    std::vector<std::string> LogLines() const
    {
        return qxvtest::gbk_lines(qxvtest::read_bytes(Globals::LogFilePath()));
    }
    std::string Cfg(const char* section, const char* key) const
    {
        return plat::get_private_profile_string(section, key, "(none)", 64, dir / "cfg.ini");
    }

    plat::Driver drv { { 1280, 800 } };
    qxvtest::TempDir dir;
    std::vector<std::string> m_blockedPrivateParts;
    std::unique_ptr<CStudioApp> app;
    std::unique_ptr<CStudioDlg> main;
};

} // namespace shelltest
