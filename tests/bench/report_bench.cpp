// The study reports and the other places whose cost grows with a learner's history, on databases
// of 50, 400, 2,000 and 10,000 days of daily use made here: each day one run with 50 exercise attempts of 5
// steps, an exam of 40 questions, 10 video intervals, plus the state rows a year of use leaves.
// Each history gets a program folder of its own: the generated folder's content and pages, linked,
// and its own learner's database.
//
// Targets: the activity report on the screen (the click to the pane painted) in under 300 ms at
// 400 days and under 1 s at 2,000 and at 10,000 days, its time per day at 2,000 days no more than
// 1.5 times that at 400, and its processor time per day at 10,000 days no more than 1.2 times that
// at 2,000; the time and progress reports under 100 ms at 2,000 days (the study-time report's first
// open in a run too, with under 60 ms of processor time); a run's detail block opened
// in under 50 ms; the program's peak memory with the 2,000-day report open under 150 MB, and a day
// of history adding no more to it above 2,000 days than below.
#include "activities/CErrorDlg.h"
#include "activities/CExerDlg.h"
#include "activities/StudioActivities.h"
#include "bench_data.h"
#include "bench_memory.h"
#include "core/CStudioApp.h"
#include "core/Globals.h"
#include "db/connection.h"
#include "db/ole_date.h"
#include "html/element.h"
#include "platform/base/heap.h"
#include "platform/controls/msgbox.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "shell/CHtmlDlg.h"
#include "shell/CStudioDlg.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace report_bench {

namespace fs = std::filesystem;

// Days of history as OLE dates from 2020-01-01.
constexpr const char* kDays = "WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n + 1 < ?1) ";

// The rows of `days` days of use, written in one transaction with SQL of their own.
bool WriteHistory(const std::string& path, int days, std::string* error)
{
    db::Connection c;
    if (!c.open(path, error))
        return false;
    const double base = db::ole_date(2020, 1, 1, 0, 0, 0);
    // OLE day 0 is julian day 2415018.5.
    const std::string at = "(?2 + n + 2415018.5)";
    const std::string run = "(?2 + n + 8.0 / 24)";
    try {
        db::Transaction t(c);
        c.execute(std::string(kDays)
                + "INSERT INTO tb_op_login(f_sessionid,f_kmid,f_userid,f_start,f_end,f_jifen) SELECT strftime('qxv%Y%m%d-080000', "
                + at + "), 1, 'default', " + run + ", " + run + " + 2.0 / 24, 0 FROM d",
            { days, base });
        // 50 exercise attempts a day, a minute apart, each of five steps.
        const std::string a = "(" + run + " + k / 1440.0)";
        const std::string k50 = ", k(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM k WHERE k + 1 < 50) ";
        c.execute(std::string(kDays) + k50
                + "INSERT INTO tb_op_tm(f_userid,f_sessionid,f_opid,f_kmid,f_zjid,f_zsdid,f_id,f_start,f_end,f_jifen,f_result) "
                  "SELECT 'default', strftime('qxv%Y%m%d-080000', " + at + "), 'op' || strftime('%Y-%m-%d %H:%M:%S', " + a
                + " + 2415018.5), 1, 1 + k % 10, 1 + k % 4, 1001 + (n * 50 + k) % 400, " + a + ", " + a
                + " + 45 / 86400.0, 0, CASE WHEN k % 3 = 0 THEN -1 ELSE 1 END FROM d, k",
            { days, base });
        c.execute(std::string(kDays) + k50 + ", s(s) AS (SELECT 1 UNION ALL SELECT s + 1 FROM s WHERE s < 5) "
                + "INSERT INTO tb_op_tm_detail(f_userid,f_sessionid,f_opid,f_id,f_fmindex,f_method) SELECT 'default', "
                  "strftime('qxv%Y%m%d-080000', " + at + "), 'op' || strftime('%Y-%m-%d %H:%M:%S', " + a
                + " + 2415018.5), 1001 + (n * 50 + k) % 400, s, 1 FROM d, k, s",
            { days, base });
        // The exam: its 40 question rows in tb_op_tm, its paper row in tb_op_test.
        const std::string e = "(" + run + " + 1.0 / 24 + k / 1440.0)";
        c.execute(std::string(kDays) + ", k(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM k WHERE k + 1 < 40) "
                + "INSERT INTO tb_op_tm(f_userid,f_sessionid,f_opid,f_kmid,f_zjid,f_zsdid,f_id,f_start,f_end,f_jifen,f_result) "
                  "SELECT 'default', strftime('qxv%Y%m%d-080000', " + at + "), 'test_' || (n % 3 + 1), 1, 1 + k / 4, 1, "
                  "1001 + k * 10, " + e + ", " + e + " + 50 / 86400.0, 0, k % 2 FROM d, k",
            { days, base });
        c.execute(std::string(kDays)
                + "INSERT INTO tb_op_test(f_sessionid,f_opid,f_kmid,f_userid,f_id,f_start,f_end,f_score,f_jifen) SELECT "
                  "strftime('qxv%Y%m%d-080000', " + at + "), 'test', 1, 'default', n % 3 + 1, " + run + " + 1.0 / 24, " + run
                + " + 1.0 / 24 + 40 / 1440.0, 50 + n % 50, 0 FROM d",
            { days, base });
        const std::string v = "(" + run + " + 1.7 / 24 + k / 1440.0)";
        c.execute(std::string(kDays) + ", k(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM k WHERE k + 1 < 10) "
                + "INSERT INTO tb_op_video(f_userid,f_sessionid,f_opid,f_kmid,f_zjid,f_zsdid,f_filename,f_startpos,f_endpos,"
                  "f_start,f_end,f_jifen,f_result,f_desc) SELECT 'default', strftime('qxv%Y%m%d-080000', " + at
                + "), 'video', 1, 1 + k, 1, 'lesson.' || printf('%02d', k + 1) || '.avi', 0, 30, " + v + ", " + v
                + " + 30 / 86400.0, 0, k % 2, '' FROM d, k",
            { days, base });
        // The state rows: every question's status, the methods used, the papers handed in.
        c.execute("WITH RECURSIVE q(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM q WHERE i + 1 < 400) "
                  "INSERT INTO tb_st_tm(f_userid,f_kmid,f_zjid,f_zsdid,f_id,f_status) SELECT 'default', 1, 1 + i / 40, "
                  "1 + i % 4, 1001 + i, CASE i % 4 WHEN 0 THEN -1 WHEN 1 THEN 1 WHEN 2 THEN 2 ELSE 0 END FROM q");
        c.execute("WITH RECURSIVE q(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM q WHERE i + 1 < 259), "
                  "f(f) AS (SELECT 1 UNION ALL SELECT f + 1 FROM f WHERE f < 5) "
                  "INSERT INTO tb_st_tmmethod(f_userid,f_kmid,f_id,f_fmindex,f_method) SELECT 'default', 1, 1001 + i, f, 1 "
                  "FROM q, f");
        c.execute("INSERT INTO tb_st_test(f_userid,f_kmid,f_id,f_lastchange,f_timeused,f_score) VALUES "
                  "('default',1,1,1700000000,2400,75),('default',1,2,1700000000,2400,55),('default',1,3,1700000000,2400,90)");
        if (!t.commit(error))
            return false;
    } catch (const std::exception& ex) {
        if (error)
            *error = ex.what();
        return false;
    }
    c.close();
    return true;
}

struct History {
    qxvtest::TempDir dir { "qxv-history" };
    std::string error;
};

// The program folder of a history, made once per process; empty with `error` set when it could
// not be made.
const History& HistoryFolder(int days)
{
    static std::map<int, std::unique_ptr<History>> made;
    auto& h = made[days];
    if (h)
        return *h;
    h = std::make_unique<History>();
    const std::string& shared = bench::ProgramFolder();
    std::error_code ec;
    for (const char* name : { "dat", "pf_blue" })
        fs::create_directory_symlink(shared + "/" + name, h->dir / name, ec);
    std::string db = h->dir / "oprecord.mdb";
    fs::copy_file(shared + "/dat/tmdb/0001.dat", db, ec);
    if (ec)
        h->error = ec.message();
    else
        WriteHistory(db, days, &h->error);
    return *h;
}

// The history's program folder, or null when it could not be made (the benchmark then says why).
const History* UsableHistory(benchmark::State& state, int days)
{
    const History& h = HistoryFolder(days);
    if (!h.error.empty()) {
        state.SkipWithError(h.error.c_str());
        return nullptr;
    }
    return &h;
}

// A run of the program on a program folder as its start sets one up: the folder first (the
// application's log goes there), the application, no lesson videos.
struct FolderRun {
    plat::Driver drv;
    std::optional<CStudioApp> app;
    explicit FolderRun(const std::string& folder)
    {
        g_strAppDir = folder;
        app.emplace();
        app->m_strSessionId = "qxvbench";
        g_bNoVideoFolder = 1;
    }
};

// The main window of a run on `folder`, started as the program starts it: `body(drv, dlg)` runs on
// it when the folder's database opens. False when the database does not open.
template <class Body>
bool OnMainWindow(const std::string& folder, Body body)
{
    FolderRun run(folder);
    plat::Driver& drv = run.drv;
    Globals::OpenConnection();
    InstallStudioActivities();
    bool opened = g_pConnection != nullptr;
    if (opened) {
        CStudioDlg dlg;
        dlg.Create(nullptr);
        plat::show_window(dlg.hwnd(), plat::SW_SHOW);
        drv.run();
        body(drv, dlg);
        dlg.destroy_window();
        drv.run();
    }
    RemoveStudioActivities();
    Globals::FreeCatalogue();
    Globals::CloseConnection();
    plat::clear_message_box_log();
    return opened;
}

// The main window of a run on a history; `body` runs on it.
template <class Body>
void WithMainWindow(benchmark::State& state, int days, Body body)
{
    const History* h = UsableHistory(state, days);
    if (!h)
        return;
    if (!OnMainWindow(h->dir.path(), body))
        state.SkipWithError("the history's database does not open");
    g_strAppDir.clear();
}

// Opens the report menu, then times a click on report `id` to the right pane painted.
void TimeReport(benchmark::State& state, int days, int id)
{
    WithMainWindow(state, days, [&](plat::Driver& drv, CStudioDlg& dlg) {
        dlg.GetPage().click_id("ButtonKSDG");
        drv.run();
        html::Page& menu = dlg.m_pLeftHtmlDlg->GetPage();
        for (auto _ : state) {
            menu.click_id(std::to_string(id));
            drv.run();
        }
        if (!plat::message_box_log().empty())
            state.SkipWithError("the report said something in a message box");
        else if (!dlg.m_pRightHtmlDlg->GetPage().error().empty())
            state.SkipWithError(("the pane refused the report: " + dlg.m_pRightHtmlDlg->GetPage().error()).c_str());
        state.counters["days"] = days;
    });
}

void BM_ActivityReport(benchmark::State& state) { TimeReport(state, int(state.range(0)), 2); }
BENCHMARK(BM_ActivityReport)->Arg(50)->Arg(400)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_StudyTimeReport2000(benchmark::State& state) { TimeReport(state, 2000, 1); }
BENCHMARK(BM_StudyTimeReport2000)->Unit(benchmark::kMillisecond);

// The progress report opened over the activity report, as the live benchmark and a learner open it:
// the activity report's page is let go first (its tree and text are years of history).
void BM_ProgressAfterActivity2000(benchmark::State& state)
{
    WithMainWindow(state, 2000, [&](plat::Driver& drv, CStudioDlg& dlg) {
        dlg.GetPage().click_id("ButtonKSDG");
        drv.run();
        html::Page& menu = dlg.m_pLeftHtmlDlg->GetPage();
        for (auto _ : state) {
            state.PauseTiming();
            menu.click_id("2");
            drv.run();
            state.ResumeTiming();
            menu.click_id("3");
            drv.run();
        }
        if (!plat::message_box_log().empty() || !dlg.m_pRightHtmlDlg->GetPage().error().empty())
            state.SkipWithError("a report was refused");
    });
}
BENCHMARK(BM_ProgressAfterActivity2000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The study-time report's first open in a run of the program, as a learner opens it: the report
// menu shown and read, then the link clicked once (the opens above are the median of many).
void BM_StudyTimeReportFirstOpen2000(benchmark::State& state)
{
    const History* h = UsableHistory(state, 2000);
    if (!h)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        bool refused = false;
        bool opened = OnMainWindow(h->dir.path(), [&](plat::Driver& drv, CStudioDlg& dlg) {
            dlg.GetPage().click_id("ButtonKSDG");
            drv.run();
            for (int i = 0; i < 2000 && plat::heap_warm_up_running(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            state.ResumeTiming();
            dlg.m_pLeftHtmlDlg->GetPage().click_id("1");
            drv.run();
            state.PauseTiming();
            refused = !plat::message_box_log().empty() || !dlg.m_pRightHtmlDlg->GetPage().error().empty();
        });
        g_strAppDir.clear();
        if (!opened || refused) {
            state.SkipWithError("the report did not open");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StudyTimeReportFirstOpen2000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ProgressReport2000(benchmark::State& state) { TimeReport(state, 2000, 3); }
BENCHMARK(BM_ProgressReport2000)->Unit(benchmark::kMillisecond);

// The first run's "详情" link of the 2,000-day activity report: its block opened and painted.
void BM_ActivityDetailOpen2000(benchmark::State& state)
{
    WithMainWindow(state, 2000, [&](plat::Driver& drv, CStudioDlg& dlg) {
        dlg.GetPage().click_id("ButtonKSDG");
        drv.run();
        dlg.m_pLeftHtmlDlg->GetPage().click_id("2");
        drv.run();
        html::Page& page = dlg.m_pRightHtmlDlg->GetPage();
        html::Element* link = nullptr;
        page.document().for_each_element([&](html::Element& e) {
            if (e.is("a") && e.attr_or("href") == "javascript:hideaction(action1);")
                link = &e;
            return !link;
        });
        html::Element* block = page.document().find_by_id("action1");
        if (!link || !block) {
            state.SkipWithError("no detail link in the report");
            return;
        }
        for (auto _ : state) {
            page.click(*link);
            dlg.m_pRightHtmlDlg->GetBrowser().Invalidate();
            drv.run();
            state.PauseTiming();
            if (block->style_property("display") == "none")
                state.SkipWithError("the block did not open");
            page.click(*link);
            dlg.m_pRightHtmlDlg->GetBrowser().Invalidate();
            drv.run();
            state.ResumeTiming();
        }
    });
}
BENCHMARK(BM_ActivityDetailOpen2000)->Unit(benchmark::kMillisecond);

// The other places whose cost could grow with the history: start-up to the home page (the
// database opened and checked, the states read), the exercise list with its status column, the
// review list.
void BM_StartUpWithHistory(benchmark::State& state)
{
    const History* h = UsableHistory(state, int(state.range(0)));
    if (!h)
        return;
    FolderRun run(h->dir.path());
    plat::Driver& drv = run.drv;
    InstallStudioActivities();
    for (auto _ : state) {
        Globals::OpenConnection();
        CStudioDlg dlg;
        dlg.Create(nullptr);
        plat::show_window(dlg.hwnd(), plat::SW_SHOW);
        drv.run();
        state.PauseTiming();
        if (!g_pConnection)
            state.SkipWithError("the history's database does not open");
        dlg.destroy_window();
        drv.run();
        Globals::FreeCatalogue();
        Globals::CloseConnection();
        state.ResumeTiming();
    }
    RemoveStudioActivities();
    g_strAppDir.clear();
}
BENCHMARK(BM_StartUpWithHistory)->Arg(50)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ExerListWithHistory(benchmark::State& state)
{
    WithMainWindow(state, int(state.range(0)), [&](plat::Driver& drv, CStudioDlg& dlg) {
        dlg.OnButtonExer(nullptr);
        drv.run();
        for (auto _ : state) {
            dlg.m_pExerDlg->BuildListPage(0);
            drv.run();
        }
    });
}
BENCHMARK(BM_ExerListWithHistory)->Arg(50)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ReviewListWithHistory(benchmark::State& state)
{
    WithMainWindow(state, int(state.range(0)), [&](plat::Driver& drv, CStudioDlg& dlg) {
        for (auto _ : state) {
            dlg.OnButtonErrors(nullptr);
            drv.run();
        }
    });
}
BENCHMARK(BM_ReviewListWithHistory)->Arg(50)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);

// Peak memory of a fresh process that starts the main window on a history and opens the activity
// report: at 2,000 days against its target, and at 400 and 10,000 days for what a day of history
// adds below and above 2,000 days.
void BM_PeakRssActivityReport(benchmark::State& state)
{
    const History* h = UsableHistory(state, int(state.range(0)));
    if (!h)
        return;
    for (auto _ : state) {
        const std::string out = bench::RunFreshProcess(bench::kReportRunFlag, h->dir.path());
        long peak = 0, bytes = 0;
        if (std::sscanf(out.c_str(), "%ld %ld", &peak, &bytes) != 2) {
            state.SkipWithError("the report run gave no figures");
            return;
        }
        state.counters["peak_MB"] = double(peak) / 1024;
        state.counters["page_MB"] = double(bytes) / (1024 * 1024);
    }
}
BENCHMARK(BM_PeakRssActivityReport)->Arg(400)->Arg(2000)->Arg(10000)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

} // namespace report_bench

namespace bench {

int ReportRun(const std::string& folder, int fd)
{
    report_bench::FolderRun run(folder);
    plat::Driver& drv = run.drv;
    Globals::OpenConnection();
    InstallStudioActivities();
    long bytes = 0;
    {
        CStudioDlg dlg;
        dlg.Create(nullptr);
        plat::show_window(dlg.hwnd(), plat::SW_SHOW);
        drv.run();
        dlg.GetPage().click_id("ButtonKSDG");
        drv.run();
        dlg.m_pLeftHtmlDlg->GetPage().click_id("2");
        drv.run();
        std::error_code ec;
        bytes = long(std::filesystem::file_size(Globals::PageFilePath(".analysis.htm"), ec));
        if (!dlg.m_pRightHtmlDlg->GetPage().error().empty())
            bytes = -1;
        char line[96];
        int n = std::snprintf(line, sizeof line, "%ld %ld\n", StatusKb("VmHWM"), bytes);
        if (::write(fd, line, size_t(n)) != n)
            return 1;
        dlg.destroy_window();
        drv.run();
    }
    RemoveStudioActivities();
    Globals::CloseConnection();
    return 0;
}

// One report from the click on its menu link to its pane painted; a function of its own so that a
// profiler can be told to count only this (callgrind --toggle-collect='bench::OpenOneReport*').
[[gnu::noinline]] void OpenOneReport(plat::Driver& drv, html::Page& menu, int id)
{
    menu.click_id(std::to_string(id));
    drv.run();
}

bool OpenReports(const std::string& folder, const std::vector<int>& ids, std::vector<double>& ms, std::vector<double>* cpu,
    std::vector<long>* faults)
{
    auto thread_cpu = [] {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    bool ok = false;
    bool opened = report_bench::OnMainWindow(folder, [&](plat::Driver& drv, CStudioDlg& dlg) {
        dlg.GetPage().click_id("ButtonKSDG");
        drv.run();
        // The learner reads the menu before choosing: the memory it readies meanwhile is ready.
        for (int i = 0; i < 2000 && plat::heap_warm_up_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        html::Page& menu = dlg.m_pLeftHtmlDlg->GetPage();
        for (int id : ids) {
            auto t0 = std::chrono::steady_clock::now();
            double c0 = thread_cpu();
            rusage r0 {};
            getrusage(RUSAGE_THREAD, &r0);
            OpenOneReport(drv, menu, id);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            if (cpu)
                cpu->push_back(thread_cpu() - c0);
            rusage r1 {};
            getrusage(RUSAGE_THREAD, &r1);
            if (faults)
                faults->push_back(r1.ru_minflt - r0.ru_minflt + r1.ru_majflt - r0.ru_majflt);
        }
        ok = plat::message_box_log().empty() && dlg.m_pRightHtmlDlg->GetPage().error().empty();
    });
    return opened && ok;
}

int HistoryRun(const std::string& shared, int days, const std::string& db, int fd)
{
    namespace fs = std::filesystem;
    qxvtest::TempDir dir("qxv-history");
    std::error_code ec;
    fs::create_directory_symlink(fs::absolute(shared) / "dat", dir / "dat", ec);
    if (!ec)
        fs::copy(shared + "/pf_blue", dir / "pf_blue", fs::copy_options::recursive, ec);
    const std::string mine = dir / "oprecord.mdb";
    if (!ec)
        fs::copy_file(shared + "/dat/tmdb/0001.dat", mine, ec);
    std::string error = ec ? ec.message() : std::string();
    if (error.empty() && report_bench::WriteHistory(mine, days, &error))
        fs::copy_file(mine, db, fs::copy_options::overwrite_existing, ec);
    if (!error.empty() || ec) {
        std::fprintf(stderr, "history of %d days: %s\n", days, error.empty() ? ec.message().c_str() : error.c_str());
        return 1;
    }
    // The in-process figures: each report opened five times, the median of the time and of the
    // UI thread's processor time; the activity report's first open apart.
    std::string line;
    std::vector<double> ms[4], cpu[4]; // first activity open, study time, activity, progress
    if (!OpenReports(dir.path(), { 2 }, ms[0], &cpu[0]) || !OpenReports(dir.path(), { 1, 1, 1, 1, 1 }, ms[1], &cpu[1])
        || !OpenReports(dir.path(), { 2, 2, 2, 2, 2 }, ms[2], &cpu[2])
        || !OpenReports(dir.path(), { 3, 3, 3, 3, 3 }, ms[3], &cpu[3])) {
        line = "error\n";
    } else {
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        for (int k : { 1, 2, 3, 0 })
            line += std::to_string(median(ms[k])) + " " + std::to_string(median(cpu[k])) + " ";
        line += "\n";
    }
    return ::write(fd, line.data(), line.size()) == ssize_t(line.size()) ? 0 : 1;
}

} // namespace bench
