// The picture main menu: opening pane 04 (26 items) with a click on its title and its sub-pane 04_05
// (19 items) by resting on the owner item, both built on that first use, through to the screen;
// beside it, the decoding of the same 92 pictures alone, which every first opening must pay.
#include "engine/CBkDialog.h"
#include "engine/CButtonST.h"
#include "engine/CFrame.h"
#include "engine/CFrameInfo.h"
#include "lib/menu_pictures.h"
#include "menus/CMenuPaneTable.h"
#include "menus/CMenu_DvMain.h"
#include "platform/draw/image.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "question_bench.h"
#include "support/gestures.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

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

// The stage with a one-frame pack and the menu's pictures in the subject's store.
struct Fixture : bench::QuestionStage {
    Fixture()
        : QuestionStage(QuestionClassOf<MenuQuestion>)
    {
        qxvtest::FramePack pack;
        pack.frames = 1;
        pack.picture = [](int) { return plat::encode_jpeg(plat::Surface(800, 600, plat::argb(236, 233, 216)), 85); };
        qxvtest::write_frame_pack(PackPath(), pack);
        for (const tool::EncodedPicture& p : tool::render_pictures(tool::menu_picture_jobs()))
            qxvtest::add_stored_picture(subject, "menu_dvmain\\" + p.name, p.bytes);
    }
    ~Fixture() { g_pfnGetCurrentMenu = nullptr; }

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
};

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
        plat::Point title = qxvtest::center_of(g_pMenu->m_pTitleBtn[3]);
        state.ResumeTiming();

        drv.click(title);
        drv.move(qxvtest::center_of(g_pMenu->m_pItemBtn_04[4])).advance(1);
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
