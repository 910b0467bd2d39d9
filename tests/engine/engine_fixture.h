#pragma once
// A program folder in a temporary directory, a headless runtime on the virtual clock, a small test
// player window, a subject with shared pictures, and a test question class built from real packs.
#include "core/CKM.h"
#include "core/CStudioApp.h"
#include "core/CTM.h"
#include "core/Globals.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "db/schema.h"
#include "engine/CDemoReplay.h"
#include "engine/CFrame.h"
#include "engine/CFrameInfo.h"
#include "engine/CFrameMgr.h"
#include "engine/CQuestionFactory.h"
#include "engine/CTransCycleWnd.h"
#include "engine/EngineMessages.h"
#include "lib/pack_writer.h"
#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/image.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "support/program_folder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace enginetest {

// A solid JPEG picture.
inline std::string Jpeg(int w, int h, plat::ColorRef color) { return qxvtest::solid_jpeg(w, h, color, 95); }

struct Posted {
    uint32_t msg;
    uintptr_t wp;
    intptr_t lp;
    uint64_t time;
};

// The player: the owner of the frame windows and receiver of the engine's messages. With
// handle_demo it answers the demonstration's messages as the players do.
class TestPlayer : public plat::Window {
public:
    std::vector<Posted> posted;
    std::function<void(uint32_t, uintptr_t, intptr_t)> on_message;
    bool handle_demo { false };
    CDemoRing ring;

    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        if (msg >= plat::WM_USER && msg < plat::WM_APP) {
            posted.push_back({ msg, wp, lp, plat::now_ms() });
            if (handle_demo) {
                if (msg == WM_DEMO_GOTOFRAME)
                    CDemoReplay::GotoFrame(wp);
                else if (msg == WM_DEMO_SETTEXT)
                    CDemoReplay::ApplyText(wp);
                else if (msg == WM_DEMO_CIRCLE)
                    ring.OnDemoCircle(wp, lp);
                else if (msg == WM_DEMO_CIRCLE_END)
                    ring.OnDemoCircleEnd();
            }
            if (on_message)
                on_message(msg, wp, lp);
            return 0;
        }
        return plat::Window::window_proc(msg, wp, lp);
    }
    std::vector<Posted> Of(uint32_t msg) const
    {
        std::vector<Posted> out;
        for (auto& p : posted)
            if (p.msg == msg)
                out.push_back(p);
        return out;
    }
    size_t Count(uint32_t msg) const
    {
        size_t n = 0;
        for (auto& p : posted)
            n += p.msg == msg;
        return n;
    }
};

struct HookEvent {
    std::string what;
    plat::Point pt;   // the cursor in the current frame's client coordinates
    uint64_t time;
    int frame;
};

// What the test question class saw.
struct QuestionLog {
    int deleted { 0 };            // test questions deleted
    std::vector<int> setups;      // SetupFrame calls
    std::vector<int> keys;        // key hook calls
    std::vector<std::string> hooks;
    std::vector<HookEvent> events; // mouse hooks, when mouse_hooks is set
    bool mouse_hooks { false };
    // Run by SetupFrame(n) for n >= 1, with the frame window.
    std::function<void(CFrameMgr*, int, CFrame*)> on_setup;
    void Clear()
    {
        setups.clear();
        keys.clear();
        hooks.clear();
        events.clear();
    }
    std::vector<HookEvent> Events(const std::string& what) const
    {
        std::vector<HookEvent> out;
        for (auto& e : events)
            if (e.what == what)
                out.push_back(e);
        return out;
    }
};
inline QuestionLog g_question_log;

inline int LogHook(const char* what)
{
    CFrameMgr* q = g_pCurrentQuestion;
    plat::Point pt = g_pCurrentFrame ? plat::screen_to_client(g_pCurrentFrame->hwnd(), plat::get_cursor_pos()) : plat::Point {};
    g_question_log.events.push_back({ what, pt, plat::now_ms(), q ? q->m_nCurFrame : 0 });
    return 0;
}

class CTestQuestion : public CFrameMgr {
public:
    ~CTestQuestion() override { ++g_question_log.deleted; }
    void SetupFrame(int n) override
    {
        g_question_log.setups.push_back(n);
        if (n < 1 || n > int(m_arrFrames.size()))
            return;
        m_pfnKeyHook = [](int vk, int, int) {
            g_question_log.keys.push_back(vk);
            return 0;
        };
        CFrame* f = m_arrFrames[size_t(n - 1)]->m_pFrame;
        if (g_question_log.mouse_hooks) {
            f->m_pfnLButtonDownHook = [] { return LogHook("ldown"); };
            f->m_pfnLButtonUpHook = [] { return LogHook("lup"); };
            f->m_pfnLButtonDblClkHook = [] { return LogHook("ldbl"); };
            f->m_pfnRButtonDownHook = [] { return LogHook("rdown"); };
            f->m_pfnRButtonUpHook = [] { return LogHook("rup"); };
        }
        if (g_question_log.on_setup)
            g_question_log.on_setup(this, n, f);
    }
};

constexpr int kQuestion = 1001;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qxvtest::enter_question_stage(dir, subject, player);
        g_question_log = QuestionLog {};
        AddQuestionClass(kQuestion, QuestionClassOf<CTestQuestion>);
        AddSharedPicture("share\\bk_finish.jpg", Jpeg(300, 80, plat::rgb(0, 200, 0)));
    }

    void TearDown() override
    {
        CDemoReplay::CancelCurrent();
        CloseQuestion();
        qxvtest::leave_question_stage(player, drv);
        Globals::m_pfnLiveMethodMarks = nullptr;
    }

    void AddSharedPicture(const std::string& name, const std::string& bytes) { qxvtest::add_stored_picture(subject, name, bytes); }

    // The catalogue record of the test question.
    CTM* AddRecord(int nID = kQuestion, int nKmId = 1) { return qxvtest::add_question_record(subject, nID, nKmId); }

    // A pack of the given frame script (UTF-8, stored GBK), demonstration script and pictures.
    void WritePack(const std::string& course, const std::string& slide = {},
        std::vector<std::pair<std::string, std::string>> pictures = {}, int nID = kQuestion)
    {
        std::vector<tool::PackEntry> entries;
        entries.push_back(tool::PackEntry::file("course.ini", plat::utf8_to_gbk(course)));
        if (!slide.empty())
            entries.push_back(tool::PackEntry::file("slide.scr", plat::utf8_to_gbk(slide)));
        for (auto& [name, bytes] : pictures)
            entries.push_back(tool::PackEntry::file(name, bytes));
        ASSERT_TRUE(tool::write_pack(dir / ("dat/tmdb/" + std::to_string(nID) + ".dat"), entries));
    }

    // A pack of n frames, 800 x 600 backgrounds of their own, frame k with `lines[k-1]` hint lines
    // "方法<m>". Keys in `extra` come first, so they win over the generated ones.
    void WriteFrames(int n, std::vector<int> lines = {}, const std::string& extra = {}, const std::string& slide = {})
    {
        qxvtest::FramePack pack;
        pack.frames = n;
        pack.lines = std::move(lines);
        pack.picture = [](int k) { return Jpeg(800, 600, plat::rgb(uint8_t(20 * k), 40, 60)); };
        pack.extra = extra;
        pack.slide = slide;
        ASSERT_TRUE(qxvtest::write_frame_pack(dir / ("dat/tmdb/" + std::to_string(kQuestion) + ".dat"), pack));
    }

    CFrameMgr* OpenQuestion(int nID = kQuestion)
    {
        CloseQuestion();
        q = CreateQuestion(&player, 0, 2, 1, nID);
        if (q)
            q->SetOwner(&player);
        return q;
    }

    void CloseQuestion()
    {
        qxvtest::close_question(q);
        q = nullptr;
    }

    // What the demonstration commands do: reload the question, set the demonstration mode, show
    // frame 1 with its hint, and start the replay.
    CDemoReplay* StartDemo()
    {
        if (!OpenQuestion())
            return nullptr;
        q->m_bDemo = 1;
        q->StartQuestion();
        return CDemoReplay::Start(&player);
    }

    CFrame* Frame(int n) const { return q->m_arrFrames[size_t(n - 1)]->m_pFrame; }

    std::vector<std::string> Boxes() const { return qxvtest::message_box_texts(); }

    std::string PageFile(const std::string& name) const { return qxvtest::read_bytes(dir / ("pf_blue/" + name)); }

    void OpenDatabase() { ASSERT_TRUE(qxvtest::open_learner_database()); }
    int Count(const std::string& sql) { return qxvtest::count_of(sql); }

    plat::Driver drv;
    qxvtest::TempDir dir { "qxv-engine" };
    TestPlayer player;
    CKM subject;
    CFrameMgr* q { nullptr };
};

} // namespace enginetest
