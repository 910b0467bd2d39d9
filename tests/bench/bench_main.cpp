// The benchmark program: runs the benchmarks as usual, then prints the figures as one
// short table (measure, now, target), each ratio taken from this one run (medians when the run
// repeats). Started with the memory-run flag it is the memory run's child process instead.
#include "bench_memory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Milliseconds and counter values gathered from the runs, keyed by benchmark name. A run with
// arguments is stored under two keys, its bare function name and the name with arguments, so
// PrintTable can ask for either.
struct Figures {
    std::map<std::string, double> ms;                       // real time
    std::map<std::string, double> cpu_ms;                   // processor time of the benchmark's thread
    std::map<std::string, std::map<std::string, double>> counters;
};

// Leaves the usual console output to its base class and copies the figures the table needs into a
// Figures on the way through.
class TableReporter : public benchmark::ConsoleReporter {
public:
    // Keeps a reference, so the Figures must outlive the reporter; main declares it first for that
    // reason.
    explicit TableReporter(Figures& out) : m_out(out) { }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A failed run stores nothing, so a benchmark that never succeeded looks to PrintTable
            // like one that did not run, and its rows are left out.
            if (run.error_occurred)
                continue;
            // With repetitions the library also reports aggregates such as mean and standard
            // deviation. The median is taken and the others are skipped, since stored under the
            // same key they would overwrite it.
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            std::string name = run.run_name.function_name;
            // Once a median is known for this function name, later single runs may not replace it.
            // The mark ignores arguments, so it covers each argument variant of the benchmark.
            if (!median && m_medians.count(name))
                continue;
            if (median)
                m_medians[name] = true;
            // The adjusted time is per iteration in the run's own unit, and the multiplier is how
            // many of those units make a second. 2,500,000 ns / 1e9 * 1e3 gives 2.5 ms.
            double ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            double cpu = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            // By function name, and by name with arguments ("BM_X/400", whatever iteration or
            // repetition counts the benchmark sets).
            const std::string with_args = run.run_name.args.empty() ? name : name + "/" + run.run_name.args;
            // Without arguments both keys are equal and the same values are written twice. With
            // arguments the bare name ends up holding the variant stored last.
            for (const std::string& key : { name, with_args }) {
                m_out.ms[key] = ms;
                m_out.cpu_ms[key] = cpu;
                for (const auto& [counterName, counter] : run.counters)
                    m_out.counters[key][counterName] = counter.value;
            }
        }
    }

private:
    Figures& m_out;
    // Used as a set: the presence of a name counts, not the value.
    std::map<std::string, bool> m_medians;
};

// Collects the rows first and prints them afterwards, because the column widths depend on the
// longest texts. A measure whose benchmarks did not run gives no row, so a filtered run prints a
// shorter table.
void PrintTable(const Figures& f)
{
    // -1 stands for "did not run"; a measured time is not negative, so callers can test the sign.
    auto ms = [&](const char* name) {
        auto it = f.ms.find(name);
        return it == f.ms.end() ? -1.0 : it->second;
    };
    auto cpu_ms = [&](const char* name) {
        auto it = f.cpu_ms.find(name);
        return it == f.cpu_ms.end() ? -1.0 : it->second;
    };
    auto counter = [&](const char* name, const char* key) {
        auto it = f.counters.find(name);
        if (it == f.counters.end())
            return -1.0;
        auto c = it->second.find(key);
        return c == it->second.end() ? -1.0 : c->second;
    };
    struct Row {
        std::string measure;
        std::string now;
        std::string target;
        bool met;
    };
    std::vector<Row> rows;
    // A target of 0 or less means the ratio is shown for information and counts as met. Otherwise
    // equality passes: 6 ms / 12 ms = 0.50 meets 0.5. The test on y drops a missing benchmark and
    // also prevents a division by zero.
    auto ratio = [&](const char* a, const char* b, double target, const char* shown) {
        double x = ms(a), y = ms(b);
        if (x < 0 || y <= 0)
            return;
        char now[96];
        std::snprintf(now, sizeof now, "%.2f / %.2f ms = %.2f", x, y, x / y);
        rows.push_back({ std::string(a) + " / " + b, now, shown, target <= 0 || x / y <= target });
    };
    // Unlike a ratio, a time must be strictly below its target: exactly 10 ms does not meet "< 10
    // ms".
    auto time = [&](const char* a, double target) {
        double x = ms(a);
        if (x < 0)
            return;
        char now[48], goal[48];
        std::snprintf(now, sizeof now, "%.1f ms", x);
        std::snprintf(goal, sizeof goal, "< %.0f ms", target);
        rows.push_back({ a, now, goal, x < target });
    };
    // The peak memory a benchmark's fresh process reported (its counter peak_MB), when it ran.
    auto peak = [&](const char* name, const char* measure, double target) {
        // The result tells the caller whether the row was added, so that rows built on other
        // counters of the same benchmark can depend on it.
        double mb = counter(name, "peak_MB");
        if (mb < 0)
            return false;
        char now[48], goal[48];
        std::snprintf(now, sizeof now, "%.1f MB", mb);
        std::snprintf(goal, sizeof goal, "< %.0f MB", target);
        rows.push_back({ measure, now, goal, mb < target });
        return true;
    };
    ratio("BM_CreateQuestion14FramesToFrame1", "BM_DecodeQuestionPictures", 0.5, "<= 0.5");
    ratio("BM_OpenAndStepThroughAllFrames", "BM_DecodeQuestionPictures", 0, "-");
    ratio("BM_ListPageRowClickRedraw", "BM_ListPageLoadLayoutDraw", 0.1, "<= 0.1");
    ratio("BM_OpenPane04WithSubPane", "BM_DecodeJpeg800x600", 0.75, "<= 0.75");
    time("BM_ListPageLoadLayoutDraw", 10);
    // A frame shown for the first time: the switch itself and, after it is on the screen, the next
    // frame's pixels readied (in-process the work after the present is part of the click).
    if (double c = cpu_ms("BM_FirstFrameSwitchByClick"), w = cpu_ms("BM_FrameSwitchByClick"); c > 0 && w > 0) {
        char now[96];
        std::snprintf(now, sizeof now, "%.2f ms (a frame shown before: %.2f ms)", c, w);
        rows.push_back({ "frame switch to a frame not shown before, processor time", now, "< 10 ms", c < 10 });
    }
    time("BM_ShellStartUpToHomePage", 40);
    if (peak("BM_PeakRss2000Questions", "peak RSS, headless, 2,000 questions in one process", 80)) {
        char now[64];
        double r1000 = counter("BM_PeakRss2000Questions", "rss1000_MB");
        double r2000 = counter("BM_PeakRss2000Questions", "rss2000_MB");
        std::snprintf(now, sizeof now, "%+.1f MB (%.1f -> %.1f)", r2000 - r1000, r1000, r2000);
        rows.push_back({ "RSS growth, questions 1,000 to 2,000", now, "flat (< 2 MB)", r2000 - r1000 < 2 });
    }
    // The reports over years of history (report_bench.cpp).
    time("BM_ActivityReport/400", 300);
    time("BM_ActivityReport/2000", 1000);
    // Both times are divided by their days before they are compared. 120 ms for 400 days is 0.3 ms
    // a day and 660 ms for 2,000 days is 0.33, a ratio of 1.10, which meets 1.5.
    if (double a = ms("BM_ActivityReport/400"), b = ms("BM_ActivityReport/2000"); a > 0 && b > 0) {
        char now[96];
        std::snprintf(now, sizeof now, "%.3f / %.3f ms a day = %.2f", b / 2000, a / 400, (b / 2000) / (a / 400));
        rows.push_back({ "activity report, time a day at 2,000 / at 400 days", now, "<= 1.5", (b / 2000) / (a / 400) <= 1.5 });
    }
    // Past 2,000 days the page outgrows what the heap takes at once: a day must cost no more there
    // (the processor time of the thread that opens it, which a busy machine disturbs least).
    time("BM_ActivityReport/10000", 1000);
    if (double a = cpu_ms("BM_ActivityReport/2000"), b = cpu_ms("BM_ActivityReport/10000"); a > 0 && b > 0) {
        char now[96];
        std::snprintf(now, sizeof now, "%.4f / %.4f ms a day = %.2f", b / 10000, a / 2000, (b / 10000) / (a / 2000));
        rows.push_back({ "activity report, processor time a day at 10,000 / at 2,000 days", now, "<= 1.2",
            (b / 10000) / (a / 2000) <= 1.2 });
    }
    time("BM_StudyTimeReport2000", 100);
    time("BM_StudyTimeReportFirstOpen2000", 100);
    if (double c = cpu_ms("BM_StudyTimeReportFirstOpen2000"); c > 0) {
        char now[48];
        std::snprintf(now, sizeof now, "%.1f ms", c);
        rows.push_back({ "BM_StudyTimeReportFirstOpen2000, processor time", now, "< 60 ms", c < 60 });
    }
    time("BM_ProgressReport2000", 100);
    time("BM_ProgressAfterActivity2000", 100);
    time("BM_ActivityDetailOpen2000", 50);
    peak("BM_PeakRssActivityReport/2000", "peak RSS, the 2,000-day activity report open", 150);
    if (double p400 = counter("BM_PeakRssActivityReport/400", "peak_MB"), p2000 = counter("BM_PeakRssActivityReport/2000", "peak_MB"),
        p10000 = counter("BM_PeakRssActivityReport/10000", "peak_MB");
        p400 > 0 && p2000 > 0 && p10000 > 0) {
        // Memory growth per day on each side of 2,000 days: 1600 is 2000 - 400, 8000 is 10000 -
        // 2000, and 1024 turns MB into KB. With peaks of 50, 82 and 232 MB this gives 20.5 KB
        // below and 19.2 KB above, which meets the target. Taking differences cancels the memory
        // the process uses whatever the history's length.
        const double below = (p2000 - p400) / 1600 * 1024, above = (p10000 - p2000) / 8000 * 1024;
        char now[128];
        std::snprintf(now, sizeof now, "%.1f KB a day above 2,000 days, %.1f below (%.0f / %.0f / %.0f MB)", above, below,
            p400, p2000, p10000);
        rows.push_back({ "peak RSS of the activity report, growth a day", now, "above <= below", above <= below });
    }
    // These rows have no target and are always marked as met; they need both history lengths to
    // have run.
    for (const char* place : { "BM_StartUpWithHistory", "BM_ExerListWithHistory", "BM_ReviewListWithHistory" }) {
        std::string a = std::string(place) + "/50", b = std::string(place) + "/2000";
        if (ms(a.c_str()) >= 0 && ms(b.c_str()) >= 0) {
            char now[96];
            std::snprintf(now, sizeof now, "%.1f ms at 50 days, %.1f ms at 2,000", ms(a.c_str()), ms(b.c_str()));
            rows.push_back({ place, now, "-", true });
        }
    }
    // The starting widths are the lengths of the headings "measure" and "now", so the headings fit
    // even over shorter rows or none.
    size_t w0 = 7, w1 = 3;
    for (const Row& r : rows) {
        w0 = std::max(w0, r.measure.size());
        w1 = std::max(w1, r.now.size());
    }
    // The * width takes an int, hence the casts from size_t.
    std::printf("\n%-*s  %-*s  %s\n", int(w0), "measure", int(w1), "now", "target");
    for (const Row& r : rows)
        std::printf("%-*s  %-*s  %s%s\n", int(w0), r.measure.c_str(), int(w1), r.now.c_str(), r.target.c_str(),
            r.met ? "" : "  (not met)");
}

} // namespace

// The child-process flags are handled before the benchmark library sees the arguments, since it
// would reject them as unrecognized. Each test checks argc first, so no missing argument is read.
int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], bench::kMemoryRunFlag) == 0)
        return bench::MemoryRun(argv[2], std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], bench::kReportRunFlag) == 0)
        return bench::ReportRun(argv[2], std::atoi(argv[3]));
    if (argc == 6 && std::strcmp(argv[1], bench::kHistoryRunFlag) == 0)
        return bench::HistoryRun(argv[2], std::atoi(argv[3]), argv[4], std::atoi(argv[5]));
    // Opens a report of argv[3] days argv[4] times in this one process: "2000 3" becomes the list
    // 2000, 2000, 2000. The count is raised to at least 1 before the cast to size_t, so a negative
    // number cannot turn into a huge size.
    if (argc == 5 && std::strcmp(argv[1], bench::kReportOpensFlag) == 0) {
        std::vector<double> ms, cpu;
        std::vector<long> faults;
        bool ok = bench::OpenReports(argv[2], std::vector<int>(size_t(std::max(1, std::atoi(argv[4]))), std::atoi(argv[3])), ms,
            &cpu, &faults);
        // Indexes cpu and faults by the size of ms, so OpenReports has to fill the three lists in
        // step.
        for (size_t i = 0; i < ms.size(); ++i)
            std::printf("%.1f ms (cpu %.1f ms, %ld page faults)\n", ms[i], cpu[i], faults[i]);
        // VmHWM is the highest resident size the process has reached, so it is read after the
        // reports have been opened.
        std::printf("peak RSS %ld kB\n", bench::StatusKb("VmHWM"));
        return ok ? 0 : 1;
    }
    // Initialize takes the flags it knows out of argv; whatever is left is then reported as an
    // error and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Figures figures;
    TableReporter reporter(figures);
    // Fills figures through the reporter, so it must finish before PrintTable reads them.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(figures);
    benchmark::Shutdown();
    return 0;
}
