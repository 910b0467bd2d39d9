// Study shell: start-up of the main window on the generated program folder, from its creation to
// the home page drawn (the catalogue and the states read from the database, the twelve panes
// made, the splash skipped). Target: under 300 ms.
#include "activities/StudioActivities.h"
#include "bench_data.h"
#include "core/CStudioApp.h"
#include "core/Globals.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "shell/CStudioDlg.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ShellStartUpToHomePage(benchmark::State& state)
{
    const std::string& folder = bench::ProgramFolder();
    plat::Driver drv;
    g_strAppDir = folder;
    CStudioApp app;
    app.m_strSessionId = "qxvbench";
    Globals::OpenConnection();
    if (!g_pConnection) {
        state.SkipWithError("no database in the generated folder");
        return;
    }
    InstallStudioActivities();
    for (auto _ : state) {
        CStudioDlg dlg;
        dlg.Create(nullptr);
        plat::show_window(dlg.hwnd(), plat::SW_SHOW);
        drv.run(); // every window painted, the home page among them
        benchmark::DoNotOptimize(dlg.m_pCurKM);
        state.PauseTiming();
        dlg.destroy_window();
        drv.run();
        Globals::FreeCatalogue();
        state.ResumeTiming();
    }
    RemoveStudioActivities();
    Globals::CloseConnection();
    g_strAppDir.clear();
}
BENCHMARK(BM_ShellStartUpToHomePage)->Unit(benchmark::kMillisecond);

} // namespace
