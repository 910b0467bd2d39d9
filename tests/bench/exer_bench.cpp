// Exercise list: the page of all 400 questions of the generated catalogue built, written, loaded
// and drawn in its pane, as a filter click or the return from the player rebuilds it. Target:
// under 50 ms.
#include "activities/CExerDlg.h"
#include "activities/StudioActivities.h"
#include "bench_data.h"
#include "core/CStudioApp.h"
#include "core/Globals.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "shell/CStudioDlg.h"

#include <benchmark/benchmark.h>

namespace {

// The main window with the exercise list on screen; runs `body` on it, then takes it down.
template <class Body>
void WithExerciseList(benchmark::State& state, Body body)
{
    plat::Driver drv;
    g_strAppDir = bench::ProgramFolder();
    CStudioApp app;
    app.m_strSessionId = "qxvbench";
    InstallStudioActivities();
    {
        CStudioDlg dlg;
        dlg.Create(nullptr);
        plat::show_window(dlg.hwnd(), plat::SW_SHOW);
        dlg.OnButtonExer(nullptr);
        drv.run();
        if (!dlg.m_pExerDlg || dlg.m_pExerDlg->m_arrTM.size() != 400)
            state.SkipWithError("the exercise list does not hold the 400 questions");
        else
            body(drv, *dlg.m_pExerDlg);
        dlg.destroy_window();
        drv.run();
    }
    RemoveStudioActivities();
    Globals::FreeCatalogue();
    g_strAppDir.clear();
}

void BM_ExerListBuildAndRender400(benchmark::State& state)
{
    WithExerciseList(state, [&](plat::Driver& drv, CExerDlg& list) {
        for (auto _ : state) {
            list.BuildListPage(0);
            drv.run(); // loaded, values pushed, laid out and painted
            benchmark::DoNotOptimize(list.m_arrTM.data());
        }
        state.counters["rows"] = double(list.m_arrTM.size());
    });
}
BENCHMARK(BM_ExerListBuildAndRender400)->Unit(benchmark::kMillisecond);

// A click on a row of the list: its highlight moves there and the start box takes its number
// (the row pressed, the page's handlers run, the changed boxes painted). Rows 3 to 7 in turn, as
// the live benchmark clicks them.
void BM_ExerListRowClick(benchmark::State& state)
{
    WithExerciseList(state, [&](plat::Driver& drv, CExerDlg& list) {
        html::Document& doc = list.GetPage().document();
        std::vector<plat::Point> rows;
        for (const char* id : { "1003", "1004", "1005", "1006", "1007" }) {
            html::Element* el = doc.find_by_id(id);
            auto box = el ? list.GetBrowser().GetView().element_box(*el) : std::nullopt;
            if (!box) {
                state.SkipWithError("no row on screen");
                return;
            }
            rows.push_back(plat::client_to_screen(list.GetBrowser().hwnd(), { box->left + 300, (box->top + box->bottom) / 2 }));
        }
        size_t i = 0;
        for (auto _ : state) {
            drv.click(rows[i++ % rows.size()]);
            drv.run();
        }
    });
}
BENCHMARK(BM_ExerListRowClick)->Unit(benchmark::kMicrosecond);

// The page text alone: selection, escaping and row formatting.
void BM_ExerListPageText400(benchmark::State& state)
{
    WithExerciseList(state, [&](plat::Driver&, CExerDlg& list) {
        for (auto _ : state) {
            auto text = list.BuildListHtml();
            benchmark::DoNotOptimize(text);
        }
    });
}
BENCHMARK(BM_ExerListPageText400)->Unit(benchmark::kMillisecond);

} // namespace
