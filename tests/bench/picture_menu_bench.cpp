// The picture main menu: opening pane 04 (26 items) with a click on its title and its sub-pane 04_05
// (19 items) by resting on the owner item, both built on that first use, through to the screen;
// beside it, the decoding of the same 92 pictures alone, which every first opening must pay.
#include "core/CKM.h"
#include "core/Globals.h"
#include "engine/CBkDialog.h"
#include "engine/CButtonST.h"
#include "engine/CFrame.h"
#include "engine/CFrameInfo.h"
#include "engine/CFrameMgr.h"
#include "engine/CQuestionFactory.h"
#include "lib/menu_pictures.h"
#include "lib/pack_writer.h"
#include "menus/CMenuPaneTable.h"
#include "menus/CMenu_DvMain.h"
#include "platform/codepage.h"
#include "platform/driver.h"
#include "platform/image.h"
#include "platform/runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kQuestion = 1001;
CMenu_DvMain* g_pMenu = nullptr;

class MenuQuestion : public CFrameMgr {
public:
    void SetupFrame(int n) override
    {
        if (n != 1 || m_arrFrames.empty())
            return;
        CFrame* f = m_arrFrames[0]->m_pFrame;
        g_pMenu = new CMenu_DvMain(f, 7, 33);
        CMenu_DvMain::SetProvider([] { return g_pMenu; });
        f->RepositionChildren();
    }
};

class Owner : public plat::Window {
};

struct Fixture {
    Fixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qxv-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        g_strAppDir = dir;
        std::filesystem::create_directories(dir + "/pf_blue");
        std::filesystem::create_directories(dir + "/dat/tmdb");
        std::string course = "[Course]\r\nbackG_1=bk1.jpg\r\nTISHI_1=20,30,0,0\r\nTISHI_1_LC=0\r\n";
        tool::write_pack(dir + "/dat/tmdb/1001.dat",
            { tool::PackEntry::file("course.ini", plat::utf8_to_gbk(course)),
                tool::PackEntry::file("bk1.jpg", plat::encode_jpeg(plat::Surface(800, 600, plat::argb(236, 233, 216)), 85)) });
        for (const tool::EncodedPicture& p : tool::render_pictures(tool::menu_picture_jobs())) {
            auto record = std::make_unique<CDBImage>();
            record->m_strName = plat::ascii_lower("menu_dvmain\\" + p.name);
            record->m_hData.assign(p.bytes.begin(), p.bytes.end());
            record->m_bHasData = true;
            subject.AddStoredImage(std::move(record));
        }
        g_pCurrentSubject = &subject;
        AddQuestionClass(kQuestion, QuestionClassOf<MenuQuestion>);
        plat::CreateParams p;
        p.handler = &owner;
        p.style = plat::WS_POPUP | plat::WS_VISIBLE;
        p.rect = { 0, 0, 1000, 700 };
        plat::create_window(p);
    }
    ~Fixture()
    {
        owner.destroy_window();
        g_pCurrentSubject = nullptr;
        g_pfnGetCurrentMenu = nullptr;
        ClearQuestionClasses();
        std::filesystem::remove_all(dir);
        g_strAppDir.clear();
    }
    CFrameMgr* Open()
    {
        CFrameMgr* q = CreateQuestion(&owner, 0, 2, 1, kQuestion);
        q->SetOwner(&owner);
        q->StartQuestion();
        plat::run_until_idle();
        return q;
    }
    // The stored pictures that opening pane 04 and sub-pane 04_05 decode.
    std::vector<const CDBImage*> PanePictures()
    {
        std::vector<std::string> names;
        for (const char* key : { "04", "04_05" }) {
            const CMenuPane* pane = CMenuPaneTable::Find(key);
            names.push_back(std::string("menu_dvmain\\bk_") + key + ".jpg");
            for (int k = 1; k <= pane->m_nItems; ++k) {
                names.push_back("menu_dvmain\\btn_" + pane->ItemKey(k) + "_in.jpg");
                names.push_back("menu_dvmain\\btn_" + pane->ItemKey(k) + "_out.jpg");
            }
        }
        std::vector<const CDBImage*> out;
        for (const std::string& n : names)
            out.push_back(subject.m_mapImages.at(n));
        return out;
    }

    std::string dir;
    CKM subject;
    Owner owner;
};

plat::Point Center(plat::Window* w)
{
    plat::Rect r = plat::get_window_rect(w->hwnd());
    return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
}

void BM_DecodePane04AndSubPane(benchmark::State& state)
{
    plat::Driver drv;
    Fixture fx;
    std::vector<const CDBImage*> pictures = fx.PanePictures();
    for (auto _ : state) {
        std::vector<plat::ImageRef> held;
        for (const CDBImage* p : pictures)
            held.push_back(plat::decode_image({ p->m_hData.data(), p->m_hData.size() }).image);
        benchmark::DoNotOptimize(held.data());
        state.PauseTiming();
        held.clear();
        state.ResumeTiming();
    }
    state.counters["pictures"] = double(pictures.size());
}
BENCHMARK(BM_DecodePane04AndSubPane)->Unit(benchmark::kMillisecond);

// Title 04 clicked and owner item 04_05 rested on, on a menu that has built nothing yet; through to
// both panes on the screen.
void BM_OpenPane04WithSubPane(benchmark::State& state)
{
    plat::Driver drv;
    Fixture fx;
    for (auto _ : state) {
        state.PauseTiming();
        CFrameMgr* q = fx.Open();
        drv.move({ 900, 650 }).advance(5);
        // The question's frame composed on the screen before: only the panes are measured.
        benchmark::DoNotOptimize(plat::screen().pixel(500, 200));
        plat::Point title = Center(g_pMenu->m_pTitleBtn[3]);
        state.ResumeTiming();

        drv.click(title);
        drv.move(Center(g_pMenu->m_pItemBtn_04[4])).advance(1);
        benchmark::DoNotOptimize(plat::screen().pixel(500, 200));

        state.PauseTiming();
        if (!g_pMenu->GetPane(CMenu_DvMain::kPane_04_05) || !g_pMenu->m_bMenuMode)
            state.SkipWithError("the sub-pane did not open");
        CFrameMgr::DeleteQuestion(q);
        plat::run_until_idle();
        drv.advance(1000);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPane04WithSubPane)->Unit(benchmark::kMillisecond);

} // namespace
