#pragma once
// A program folder in a temporary directory, a headless runtime on the virtual clock, a player
// window, a subject with the shared pictures (finish box, drag pictures, every menu picture), the
// learner's database, and helpers that act on a question as a person would and read back what it
// recorded.
#include "core/CKM.h"
#include "core/CTM.h"
#include "core/Globals.h"
#include "db/recordset.h"
#include "db/schema.h"
#include "engine/CButtonEx.h"
#include "engine/CComboBox_Ex.h"
#include "engine/CEditEx.h"
#include "engine/CFrame.h"
#include "engine/CFrameInfo.h"
#include "engine/CFrameMgr.h"
#include "engine/CQuestionFactory.h"
#include "engine/EngineMessages.h"
#include "lib/menu_pictures.h"
#include "lib/pack_writer.h"
#include "lib/picture_writer.h"
#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/image.h"
#include "platform/popups/menu.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "questions/bank1/QuestionMenus.h"
#include "questions/common/CScriptedQuestion.h"
#include "support/gestures.h"
#include "support/program_folder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qtest {

inline std::string Jpeg(int w, int h, plat::ColorRef color) { return qxvtest::solid_jpeg(w, h, color); }

// Every picture of the picture menu, drawn once per test program.
inline const std::vector<tool::EncodedPicture>& MenuPictures()
{
    static const std::vector<tool::EncodedPicture> pictures = tool::render_pictures(tool::menu_picture_jobs());
    return pictures;
}

// The owner of the frame windows: keeps what the engine posts it.
class Player : public plat::Window {
public:
    std::vector<uint32_t> posted;
    std::vector<std::pair<uintptr_t, intptr_t>> params;
    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        if (msg >= plat::WM_USER && msg < plat::WM_APP) {
            posted.push_back(msg);
            params.push_back({ wp, lp });
            return 0;
        }
        return plat::Window::window_proc(msg, wp, lp);
    }
    size_t Count(uint32_t msg) const
    {
        size_t n = 0;
        for (uint32_t m : posted)
            n += m == msg;
        return n;
    }
};

struct Record {
    int frame;
    int method;
    friend bool operator==(const Record&, const Record&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const Record& r)
{
    return os << "(" << r.frame << ", " << r.method << ")";
}

class QuestionFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        qxvtest::enter_question_stage(dir, subject, player);
        AddSharedPicture("share\\bk_finish.jpg", Jpeg(300, 80, plat::rgb(0, 200, 0)));
        AddSharedPicture("share\\bk_drag.jpg", Jpeg(53, 22, plat::rgb(0, 0, 200)));
        AddSharedPicture("share\\bk_drag1.jpg", Jpeg(53, 22, plat::rgb(200, 0, 0)));
        ASSERT_TRUE(qxvtest::open_learner_database());
        RegisterQuestionMenus();
    }

    void TearDown() override
    {
        CloseQuestion();
        qxvtest::leave_question_stage(player, drv);
        plat::clear_menu_resources();
    }

    void AddSharedPicture(const std::string& name, const std::string& bytes) { qxvtest::add_stored_picture(subject, name, bytes); }

    void AddMenuPictures()
    {
        for (const tool::EncodedPicture& p : MenuPictures())
            AddSharedPicture("menu_dvmain\\" + p.name, p.bytes);
    }

    CTM* AddRecord(int nID) { return qxvtest::add_question_record(subject, nID); }

    // A pack of `lines.size()` frames, frame k with lines[k-1] hint lines, each frame an 800 x 600
    // picture of its own.
    void WritePack(int nID, const std::vector<int>& lines)
    {
        qxvtest::FramePack pack;
        pack.frames = int(lines.size());
        pack.lines = lines;
        pack.picture = [](int k) { return FramePicture(k - 1); };
        ASSERT_TRUE(qxvtest::write_frame_pack(dir / ("dat/tmdb/" + std::to_string(nID) + ".dat"), pack));
    }

    static const std::string& FramePicture(int i)
    {
        static std::vector<std::string> cache;
        while (int(cache.size()) <= i)
            cache.push_back(Jpeg(800, 600, plat::rgb(uint8_t(30 + 10 * cache.size()), 60, 90)));
        return cache[size_t(i)];
    }

    // Creates the question and shows its first frame, as the exercise player does.
    CScriptedQuestion* Open(int nID, bool bExam = false)
    {
        CloseQuestion();
        q = dynamic_cast<CScriptedQuestion*>(CreateQuestion(&player, 0, 2, bExam ? 0 : 1, nID));
        if (!q)
            return nullptr;
        q->SetOwner(&player);
        q->m_bExam = bExam ? 1 : 0;
        q->StartQuestion();
        drv.run();
        return q;
    }

    void CloseQuestion()
    {
        qxvtest::close_question(q);
        q = nullptr;
    }

    CFrame* Frame(int n) const { return q->m_arrFrames[size_t(n - 1)]->m_pFrame; }
    int Cur() const { return q ? q->m_nCurFrame : 0; }

    // A client point of the frames in screen coordinates (every frame lies at the same place).
    plat::Point Screen(plat::Point client) const { return plat::client_to_screen(Frame(1)->hwnd(), client); }
    plat::Point Screen(int x, int y) const { return Screen(plat::Point { x, y }); }

    void Click(int x, int y) { drv.click(Screen(x, y)); }
    void DblClick(int x, int y) { drv.double_click(Screen(x, y)); }
    void RClick(int x, int y) { drv.right_click(Screen(x, y)); }
    // Holds the modifiers around a click.
    void ClickWith(int x, int y, std::initializer_list<uint32_t> mods)
    {
        drv.batch([&] {
            for (uint32_t m : mods)
                drv.key_down(m);
            drv.click(Screen(x, y));
            for (uint32_t m : mods)
                drv.key_up(m);
        });
    }

    // Every SaveMethod that reached the database, in order.
    std::vector<Record> Records()
    {
        std::vector<Record> out;
        db::Recordset rs(*g_pConnection, "select f_fmindex, f_method from tb_op_tm_detail order by rowid");
        while (!rs.eof()) {
            out.push_back({ rs.get_int("f_fmindex").value_or(-1), rs.get_int("f_method").value_or(-1) });
            rs.move_next();
        }
        return out;
    }
    void ClearRecords() { g_pConnection->execute("delete from tb_op_tm_detail"); }

    std::vector<std::string> Boxes() const { return qxvtest::message_box_texts(); }

    plat::Driver drv;
    qxvtest::TempDir dir { "qxv-questions" };
    Player player;
    CKM subject;
    CScriptedQuestion* q { nullptr };
};

} // namespace qtest
