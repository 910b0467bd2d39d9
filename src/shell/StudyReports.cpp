#include "shell/StudyReports.h"

#include "core/CKM.h"
#include "core/CSession.h"
#include "core/CTM.h"
#include "core/CTest.h"
#include "core/CVideo.h"
#include "core/CZSD.h"
#include "core/CZhangjie.h"
#include "core/DurableWrite.h"
#include "core/FailureText.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/ole_date.h"
#include "db/recordset.h"
#include "platform/base/heap.h"
#include "platform/base/profile.h"
#include "platform/controls/msgbox.h"
#include "shell/CHtmlDlg.h"
#include "shell/CPageFile.h"
#include "shell/CStudioDlg.h"
#include "shell/PageText.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr const char* kNbsp = "&nbsp;";
// Spans beyond this many days are taken as this many: whatever the table holds, the parts stay
// within a long.
constexpr double kMaxSpanDays = 1e8;
// The calendar the database's date-times can name (years 100 to 9999).
constexpr double kFirstDate = -657434.0;
constexpr double kLastDate = 2958465.99998;

double Rounded(double days)
{
    if (!std::isfinite(days))
        days = 0;
    days = std::clamp(days, -kMaxSpanDays, kMaxSpanDays);
    return days >= 0 ? days + 0.5 / 86400.0 : days - 0.5 / 86400.0;
}

double CalendarDate(double date)
{
    if (!std::isfinite(date))
        return 0;
    return std::clamp(date, kFirstDate, kLastDate);
}

template <class... Args>
std::string Format(const char* fmt, Args... args)
{
    // One pass for the usual short text; a longer one is formatted again at its size.
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, fmt, args...);
    if (n < 0)
        return {};
    if (size_t(n) < sizeof buf)
        return std::string(buf, size_t(n));
    std::string s(size_t(n), '\0');
    std::snprintf(s.data(), s.size() + 1, fmt, args...);
    return s;
}

// The statements of the report being written that failed: said once when its page is done.
struct ReportFailures {
    size_t count { 0 };
    int code { 0 };       // the first failure's result code
    bool noDatabase { false };
};
ReportFailures* s_pReportFailures = nullptr;

// The query rule of the reports: each row in turn; a database error ends this query and lets the
// report go on. The engine's text goes to the session log (the first of a report with its
// statement); the learner is told once when the report is done (SayReportFailures).
void RunQuery(std::string_view sql, const db::Params& params, const std::function<void(db::Recordset&)>& onRow)
{
    try {
        if (!g_pConnection)
            throw db::Error("database connection is not open");
        db::Recordset rs(*g_pConnection, sql, params);
        while (!rs.eof()) {
            onRow(rs);
            rs.move_next();
        }
        rs.close();
    } catch (const std::exception& e) {
        if (!s_pReportFailures) {
            DurableWrite::ShowDbError(e);
            return;
        }
        ReportFailures& failures = *s_pReportFailures;
        if (failures.count++ == 0) {
            const auto* dbError = dynamic_cast<const db::Error*>(&e);
            failures.code = dbError ? dbError->code() : db::rc::kError;
            failures.noDatabase = !g_pConnection;
            Globals::WriteLog(std::string("report statement failed: ") + e.what() + " (" + std::string(sql) + ")");
        }
    }
}

// Says once what the report could not read: the database, why, and that the rest is shown.
void SayReportFailures(const ReportFailures& failures)
{
    if (failures.count == 0)
        return;
    Globals::WriteLog("the report lacks what " + std::to_string(failures.count) + " failed statements would have read");
    std::string path = g_pConnection && !g_pConnection->path().empty() ? g_pConnection->path()
                                                                       : Globals::AppFilePath("oprecord.mdb");
    plat::message_box(plat::kNoWindow, FailureText::ReportIncomplete(path, failures.noDatabase, failures.code),
        "Varnok", plat::MB_OK | plat::MB_ICONWARNING);
}

// Reads a column into `target` unless it is NULL.
template <class T>
void Read(const std::optional<T>& value, T& target)
{
    if (value)
        target = *value;
}

// The size of the learner's database file with its log: a report of every row of the history
// takes about as much text.
size_t HistoryBytes()
{
    if (!g_pConnection || g_pConnection->path().empty())
        return 0;
    std::error_code ec;
    uintmax_t bytes = 0;
    for (const char* suffix : { "", "-wal" }) {
        uintmax_t n = std::filesystem::file_size(g_pConnection->path() + suffix, ec);
        bytes += ec ? 0 : n;
    }
    return size_t(std::min<uintmax_t>(bytes, uintmax_t(1) << 30));
}

} // namespace

void WarmUpForReports()
{
    // The activity report's text (about the database's size, as much as the heap takes at once)
    // and its tree and layout (about a third of the database's size).
    const size_t history = HistoryBytes();
    plat::warm_heap_for_large_work(std::min(history, plat::kHeapBlockLimit) + history / 3);
}

namespace {

// The shared frame: the page file, its head, the report's own text, then the right pane. A
// report whose text grows with the history says how large it expects it (`expectedBytes`).
void WriteReportPage(const std::function<void(CPageFile&)>& body, size_t expectedBytes = 0)
{
    CPageFile file(ProgramFolder::GeneratedFilePath(".analysis.htm"));
    file.ExpectSize(expectedBytes);
    if (!file.IsOpen()) {
        plat::message_box(plat::kNoWindow, FailureText::FileFailed(file.GetPath(), file.GetError()));
        return;
    }
    // The report shown (its file is being written over) goes before the new one is made: a report
    // of years of history takes tens of megabytes, and the two never need to be kept together.
    CStudioDlg* main = AfxGetMainWnd();
    if (main && main->m_pRightHtmlDlg)
        main->m_pRightHtmlDlg->GetBrowser().ReleasePage();
    file.Write("<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head></head>\r\n");
    file.Write("<style type=\"text/css\" media=\"all\">@import \"css/css_stat.css\";</style>\r\n");
    file.Write("<body  style=\"overflow:hidden;font-size:12.0pt;font-family:宋体;color:black\" >\r\n");
    ReportFailures failures;
    {
        // The report's thousands of statements read one state of the database: one read
        // transaction for all of them instead of one each (each took and dropped the file's locks).
        // No box waits while it is held: a failure is said once the page is done.
        std::optional<db::ReadSnapshot> snapshot;
        if (g_pConnection)
            snapshot.emplace(*g_pConnection);
        s_pReportFailures = &failures;
        body(file);
        s_pReportFailures = nullptr;
    }
    if (!file.Close()) {
        plat::message_box(plat::kNoWindow, FailureText::FileFailed(file.GetPath(), file.GetError()));
        SayReportFailures(failures);
        return;
    }
    if (main && main->m_pRightHtmlDlg)
        main->m_pRightHtmlDlg->Navigate(file.GetPath());
    SayReportFailures(failures);
}

void WriteSummaryLines(CPageFile& file, const char* title)
{
    std::string first, last, span;
    PastRunsTable runs = PastRuns();
    RunQuery("SELECT min(f_start) as firsttime,max(f_start) as lasttime,max(f_start) - min(f_start) as diff  FROM "
            + runs.from,
        runs.params, [&](db::Recordset& rs) {
            std::optional<double> f = rs.get_double("firsttime");
            std::optional<double> l = rs.get_double("lasttime");
            if (f)
                first = ReportDay(*f);
            if (l) {
                last = ReportDay(*l);
                span = Format("%ld", SpanDays(*l - f.value_or(0)) + 1);
            }
        });
    file.Write(title);
    file.Write(Format("&nbsp;&nbsp;&nbsp;&nbsp;首次学习：<u>%s</u>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;最近学习：<u>%s</u> "
                      "&nbsp&nbsp;&nbsp;&nbsp;&nbsp;时间跨度：<u>%s</u>天<BR>\r\n",
        first.c_str(), last.c_str(), span.c_str()));

    int total = 0;
    double diff = 0;
    RunQuery("select count(*) as total, sum(f_end - f_start) as diff from " + runs.from, runs.params, [&](db::Recordset& rs) {
        Read(rs.get_int("total"), total);
        Read(rs.get_double("diff"), diff);
    });
    std::string running = SpanText(diff, { .bSeconds = false, .bLongMinutes = false, .bNbspWhenEmpty = false });
    file.Write(Format("&nbsp;&nbsp;&nbsp;&nbsp;程序启动&nbsp;&nbsp;累计：<u>%d</u>次&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;运行时长："
                      "<u>%s</u><BR>\r\n",
        total, running.c_str()));
}

std::string Title(const char* text)
{
    return std::string("<h3 align=center style='margin-top:0cm;margin-right:0cm;margin-bottom:8.0pt;margin-left:0cm;"
                       "text-align:center;'><span style='font-family:宋体;font-size:16.0pt'>")
        + text + "</span></h3>\r\n";
}

// A section heading: an h4 closed by h3, as the pages have always had it.
std::string Heading(const char* text, const char* size)
{
    return std::string("<h4 align=center style='margin-top:13pt;margin-right:0cm;margin-bottom:5.0pt;margin-left:0cm;"
                       "text-align:left;'><span style='font-family:黑体;font-size:")
        + size + "'>" + text + "</span></h3>\r\n";
}

const char* HideScript()
{
    return "<script language=\"javascript\" type=\"text/javascript\">\tfunction hideaction(obj){var img=obj;"
           "img.imgRolln=img.src; img.src=img.lowsrc; ;img.lowsrc=img.imgRolln;\t\tif(img.style.display=='none'){"
           "\timg.style.display='';\t\t}else { img.style.display='none'; } }</script>";
}

std::string& AppendNumber(std::string& out, int n)
{
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
    return out.append(buf, size_t(end - buf));
}

// ---- Report tables -----------------------------------------------------------------------------
//
// Each table of a report is written from the list of its columns: a column's title, its width, its
// heading cell's markup and how it makes its cell in a row. A markup is a cell's opening tag with
// "%d" where the column's width goes. The pages have always spaced some cells unlike their
// neighbours (`align="center"width=`, a space before `>`), and each column's markup keeps its own.

template <class Row>
struct Column {
    const char* title;   // its heading's text; null in a table without a heading row
    int width;
    const char* heading; // its heading cell's markup
    // Appends the column's cell of `row`, `width` wide.
    void (*cell)(std::string& out, const Row& row, int width);
};

// `markup` with `width` in its "%d".
void AppendMarkup(std::string& out, std::string_view markup, int width)
{
    const size_t slot = markup.find("%d");
    if (slot == std::string_view::npos) {
        out.append(markup);
        return;
    }
    out.append(markup.substr(0, slot));
    AppendNumber(out, width);
    out.append(markup.substr(slot + 2));
}

// A cell: `markup` with `width`, `text`, and the closing tag of the element the markup opens.
void AppendCell(std::string& out, std::string_view markup, int width, std::string_view text)
{
    AppendMarkup(out, markup, width);
    out.append(text);
    const size_t name = markup.find('<') + 1;
    const size_t nameEnd = markup.find_first_of(" >", name);
    out.append("</").append(markup.substr(name, nameEnd - name)).append(">");
}

template <class Columns>
void AppendHeadings(std::string& out, const Columns& columns)
{
    for (const auto& c : columns)
        AppendCell(out, c.heading, c.width, c.title);
}

template <class Columns, class Row>
void AppendCells(std::string& out, const Columns& columns, const Row& row)
{
    for (const auto& c : columns)
        c.cell(out, row, c.width);
}

// The cell that opens or closes a detail block (block and k as in DetailBlock), ending its table.
std::string DetailLink(const char* block, int k, int width)
{
    std::string out;
    AppendCell(out, "<td width = %dpx>", width,
        Format("<a href=\"javascript:hideaction(%s%d);\">详情<img id=\"icon\" src=\"img/close.gif\" lowsrc='img/open.gif' "
               "width=\"12\" height=\"11\" border=\"0\" /></a>",
            block, k));
    return out.append("</tr></table>\r\n");
}

constexpr const char* kTable = "<table id =\"table\" width=730px  cellpadding=\"0\" cellspacing=\"0\">\r\n";
constexpr const char* kTmTable = "<table id =\"tmtable\" width=730px  cellpadding=\"0\" cellspacing=\"0\">\r\n";

// The opening of a detail block, hidden until its link (block and k as in DetailLink) shows it.
std::string DetailBlock(const char* block, int k)
{
    return Format(
        "<div id=\"%s%d\" style=\"overflow:auto;white-space:normal;vertical-align:middle;display:none\">\r\n", block, k);
}

// The opening of a report's scrolling block, `height` pixels high. On a low screen the main window
// is shorter than its full height and the pane runs below it: the block is as much shorter there,
// so that its end (its last row, its scroll bar's down arrow) stays in the window.
std::string ScrollBlock(int height)
{
    if (CStudioDlg* main = AfxGetMainWnd())
        height = main->PageHeight(height);
    return Format("<div style=\"overflow-y:auto; height:%dpx;\">", height);
}

std::string AllParts(const COleDateTimeSpan& span)
{
    return SpanText(span.GetTotalDays());
}

} // namespace

long SpanDays(double days)
{
    return long(Rounded(days));
}

std::string SpanText(double days, SpanTextStyle style)
{
    double r = Rounded(days);
    long d = long(r);
    long h = long(r * 24) % 24;
    long m = long(r * 1440) % 60;
    long s = long(r * 86400) % 60;
    // A report writes this for each of a million rows: the parts are put together without printf.
    std::string out;
    if (d > 0)
        out.append(std::to_string(d)).append("天");
    if (h > 0)
        out.append(std::to_string(h)).append("小时");
    if (m > 0)
        out.append(std::to_string(m)).append(style.bLongMinutes ? "分钟" : "分");
    if (style.bSeconds && s > 0)
        out.append(std::to_string(s)).append("秒");
    if (out.empty() && style.bNbspWhenEmpty)
        out = kNbsp;
    return out;
}

std::string DurationText(int64_t seconds)
{
    std::string out;
    if (seconds >= 3600)
        out += Format("%lld小时", (long long)(seconds / 3600));
    int64_t rest = seconds % 3600;
    if (rest >= 60)
        out += Format("%lld分钟", (long long)(rest / 60));
    return out.empty() ? kNbsp : out;
}

std::string ReportDay(double date)
{
    std::tm t = db::ole_date_to_tm(CalendarDate(date));
    return Format("%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

std::string ReportRunTime(double date)
{
    std::tm t = db::ole_date_to_tm(CalendarDate(date));
    return Format("%02d-%02d %02d:%02d", t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
}

void ReportDetailTime(double date, std::string& out)
{
    db::format_ole_date(CalendarDate(date), out);
}

std::string VideoSectionNumber(const std::string& fileName)
{
    size_t first = fileName.find('.');
    size_t last = fileName.rfind('.');
    if (first == std::string::npos || first == last)
        return {};
    return fileName.substr(first + 1, last - first - 1);
}

// ---- Study-time report -------------------------------------------------------------------------

namespace {

// A chapter's time in the study-time report: the sum of its rows' f_end - f_start.
struct ChapterTime {
    double sum { 0 };
    bool summed { false };   // some row had both times
    // What the query's sum() gives, 0 where it gives NULL (no row with both times, or no number).
    double Total() const { return summed && !std::isnan(sum) ? sum : 0; }
};

// The times of the chapters in the rows `from` names ("from <table> [where ...]"), by chapter id in
// ascending order: what "select f_zjid, sum(f_end - f_start) ... group by f_zjid" gives, without
// sorting years of rows to add them up. sum() adds a group's rows in the order the table is read
// (its grouping sort keeps rows of one key in that order), and so does this. A row without a
// chapter belongs to no chapter the report shows. False when a row is not of the shape the program
// writes (a chapter id that is not a whole number, a time that is not a number), or the rows could
// not be read: the caller then runs the query itself, with its own rules and error.
bool ChapterTimes(const std::string& from, std::map<int64_t, ChapterTime>& times)
{
    if (!g_pConnection)
        return false;
    auto number = [](const db::NumberField& f) { return f.type == db::FieldType::Real || f.type == db::FieldType::Null; };
    try {
        db::Recordset rs(*g_pConnection, "select f_zjid, f_start, f_end " + from);
        db::NumberField row[3];
        for (; !rs.eof(); rs.move_next()) {
            rs.read_numbers(row);
            const auto& [id, start, end] = row;
            if (id.type == db::FieldType::Null)
                continue;
            if (id.type != db::FieldType::Integer || !number(start) || !number(end))
                return false;
            ChapterTime& t = times[id.integer];
            if (start.type == db::FieldType::Null || end.type == db::FieldType::Null)
                continue;
            // A difference that is no number (infinity less infinity) is NULL to sum().
            double d = end.real - start.real;
            if (std::isnan(d))
                continue;
            t.sum += d;
            t.summed = true;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The totals row of the study-time report.
struct TimeTotals {
    COleDateTimeSpan video, exercise, exam;
};

// A column of the study-time report. Row i shows chapter i in the chapter columns and paper i in
// the paper columns, side by side (the two are otherwise unrelated); where the list has no
// chapter or paper i, its columns show "&nbsp;".
struct TimeColumn {
    const char* title;
    int width;              // its heading's; every cell of the rows is kTimeCellWidth wide
    const char* heading;    // its heading cell's markup
    bool videoOnly;         // shown only when there are video lessons
    std::string (*chapter)(const CZhangjie&); // a chapter column's cell (null in a paper column)
    std::string (*paper)(const CTest&);       // a paper column's cell
    std::string (*total)(const TimeTotals&);  // its cell in the totals row
};

constexpr int kTimeCellWidth = 100;
constexpr const char* kTimeCell = "<td align=\"center\" width=\"%d\">";
constexpr const char* kTimeHeading = "<th align=\"center\"  valign=\"middle\"  width=\"%d\">";

constexpr TimeColumn kTimeColumns[] = {
    { "章节", 70, "<th align=\"center\" valign=\"middle\" width=\"%d\" class=\"thl\">", false,
        [](const CZhangjie& c) { return Format("第%d章", c.m_nZjId); }, nullptr,
        [](const TimeTotals&) { return std::string("合计"); } },
    { "听课", 100, "<th align=\"center\"   valign=\"middle\"  width=\"%d\">", true,
        [](const CZhangjie& c) { return AllParts(c.m_spanVideo); }, nullptr,
        [](const TimeTotals& t) { return AllParts(t.video); } },
    { "练习", 100, kTimeHeading, false, [](const CZhangjie& c) { return AllParts(c.m_spanExercise); }, nullptr,
        [](const TimeTotals& t) { return SpanText(t.exercise.GetTotalDays(), { .bLongMinutes = true }); } },
    { "总计", 100, kTimeHeading, true, [](const CZhangjie& c) { return AllParts(c.m_spanExercise + c.m_spanVideo); },
        nullptr, [](const TimeTotals& t) { return AllParts(t.exercise + t.video); } },
    { "考试", 70, " <th align=\"center\"  valign=\"middle\"  width=\"%d\">", false, nullptr,
        [](const CTest& t) { return Format("考卷%d", t.m_nTestId); },
        [](const TimeTotals&) { return std::string(kNbsp); } },
    { "用时", 100, kTimeHeading, false, nullptr, [](const CTest& t) { return AllParts(t.m_spanTime); },
        [](const TimeTotals& t) { return AllParts(t.exam); } },
};

} // namespace


void CHtmlDlg::WriteStudyTimeReport()
{
    WriteReportPage([](CPageFile& file) {
        WriteSummaryLines(file, Title("学习用时分析报告").c_str());
        const bool video = g_bNoVideoFolder == 0;
        std::vector<const TimeColumn*> columns;
        for (const TimeColumn& c : kTimeColumns)
            if (video || !c.videoOnly)
                columns.push_back(&c);
        file.Write(Heading("时间分布", "14.0pt"));
        file.Write(ScrollBlock(470));
        file.Write("<table id =\"table\" width=730px  style=\"font-size:12.0pt;font-family:宋体;color:black\" "
                   "cellpadding=\"0\" cellspacing=\"0\">\r\n");
        std::string headings = "<tr>";
        for (const TimeColumn* c : columns)
            AppendCell(headings, c->heading, c->width, c->title);
        file.Write(headings.append("</tr>\r\n"));

        CKM* km = g_pCurrentSubject;
        std::vector<CZhangjie*> chapters = km ? km->m_arrChapters : std::vector<CZhangjie*> {};
        std::vector<CTest*> papers = km ? km->m_arrTests : std::vector<CTest*> {};
        // The chapter of a row is found by its position in the list; a row naming no position
        // (0, negative, past the end) is left out.
        auto chapterAt = [&](int pos) -> CZhangjie* {
            return pos >= 1 && size_t(pos) <= chapters.size() ? chapters[size_t(pos - 1)] : nullptr;
        };
        auto chapterSpans = [&](const std::string& from, COleDateTimeSpan CZhangjie::*field) {
            std::map<int64_t, ChapterTime> times;
            if (ChapterTimes(from, times)) {
                for (const auto& [id, time] : times)
                    if (CZhangjie* c = chapterAt(static_cast<int>(id)))
                        c->*field = COleDateTimeSpan(time.Total());
                return;
            }
            int zj = 0;
            RunQuery("select f_zjid, sum(f_end - f_start) as diff " + from + " group by f_zjid", {},
                [&](db::Recordset& rs) {
                    Read(rs.get_int("f_zjid"), zj);
                    double diff = rs.get_double("diff").value_or(0);
                    if (CZhangjie* c = chapterAt(zj))
                        c->*field = COleDateTimeSpan(diff);
                });
        };
        chapterSpans("from tb_op_video", &CZhangjie::m_spanVideo);
        chapterSpans("from tb_op_tm where f_opid like 'op%'", &CZhangjie::m_spanExercise);
        int paperId = 0;
        RunQuery("select f_id, sum(f_end - f_start) as diff from tb_op_test group by f_id", {}, [&](db::Recordset& rs) {
            Read(rs.get_int("f_id"), paperId);
            double diff = rs.get_double("diff").value_or(0);
            for (CTest* t : papers)
                if (t && t->m_nTestId == paperId) {
                    t->m_spanTime = COleDateTimeSpan(diff);
                    break;
                }
        });

        TimeTotals totals;
        const size_t n = std::max(chapters.size(), papers.size());
        for (size_t i = 0; i < n; ++i) {
            const CZhangjie* c = i < chapters.size() ? chapters[i] : nullptr;
            const CTest* t = i < papers.size() ? papers[i] : nullptr;
            if (c) {
                totals.video += c->m_spanVideo;
                totals.exercise += c->m_spanExercise;
            }
            if (t)
                totals.exam += t->m_spanTime;
            std::string row = "<tr style=\"font-size:12.0pt;font-family:宋体;color:black\">";
            for (const TimeColumn* col : columns) {
                std::string text = col->chapter ? (c ? col->chapter(*c) : kNbsp) : (t ? col->paper(*t) : kNbsp);
                AppendCell(row, kTimeCell, kTimeCellWidth, text);
            }
            file.Write(row.append("</tr>\r\n"));
        }
        std::string row = "<tr  style=\"font-size:12.0pt;font-family:宋体;color:black\">";
        for (const TimeColumn* col : columns)
            AppendCell(row, kTimeCell, kTimeCellWidth, col->total(totals));
        file.Write(row.append("</tr>\r\n"));
        file.Write("</table></div>");
        file.Write("</body></html>");
    });
}

// ---- Study activity report ---------------------------------------------------------------------

namespace {

// A detail row's fields from the numbers read at once (db::Recordset::read_numbers), each as the
// getter of its name reads it; a field stored as text or bytes is read by name.
std::optional<double> RealField(db::Recordset& rs, const db::NumberField& f, const char* name)
{
    switch (f.type) {
    case db::FieldType::Null: return std::nullopt;
    case db::FieldType::Integer: return double(f.integer);
    case db::FieldType::Real: return f.real;
    default: return rs.get_double(name);
    }
}

std::optional<int> IntField(db::Recordset& rs, const db::NumberField& f, const char* name)
{
    switch (f.type) {
    case db::FieldType::Null: return std::nullopt;
    case db::FieldType::Integer: return static_cast<int>(f.integer);   // the low 32 bits, as get_int
    default: return rs.get_int(name);
    }
}

// f_result as the report reads it: the whole number its text starts with (0 for none), which for
// a stored whole number is the number held within an int.
int ResultField(db::Recordset& rs, const db::NumberField& f)
{
    switch (f.type) {
    case db::FieldType::Null: return 0;
    case db::FieldType::Integer:
        return int(std::clamp<int64_t>(f.integer, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    default: {
        std::optional<std::string> text = rs.get_text("f_result");
        return text ? plat::parse_int_prefix(*text, 0) : 0;
    }
    }
}

// A recorded run's line: its number (from 1) and the run.
struct RunLine {
    int number;
    const CSession& run;
};

constexpr const char* kRunCell = "<td width = %dpx>";
constexpr int kRunLinkWidth = 100; // the cell of the run's detail link, after its line

constexpr Column<RunLine> kRunColumns[] = {
    { nullptr, 100, nullptr,
        [](std::string& out, const RunLine& r, int width) {
            AppendCell(out, kRunCell, width, Format("第%d次", r.number));
        } },
    { nullptr, 300, nullptr,
        [](std::string& out, const RunLine& r, int width) {
            AppendCell(out, kRunCell, width,
                "<u>" + ReportRunTime(r.run.m_dtStart.m_dt) + "</u>&nbsp;至 &nbsp;<u>" + ReportRunTime(r.run.m_dtEnd.m_dt)
                    + "</u>&nbsp; ");
        } },
    { nullptr, 100, nullptr,
        [](std::string& out, const RunLine& r, int width) {
            std::string length = SpanText((r.run.m_dtEnd - r.run.m_dtStart).GetTotalDays(),
                { .bSeconds = false, .bLongMinutes = true });
            AppendCell(out, kRunCell, width, "共计：&nbsp;<u>" + length + "</u>&nbsp;");
        } },
};

// The texts of a row of a run's detail table.
struct DetailTexts {
    std::string activity, start, end, used;
};

// A column of a run's detail table. Its cells are all of one markup, its text is a C string (up
// to a NUL) of the row's texts.
struct DetailColumn {
    const char* title;
    int width;
    const char* heading;
    std::string DetailTexts::*text;
};

constexpr const char* kDetailHeading = "<th align=\"center\"   valign=\"middle\"  width=\"%d\">";
constexpr const char* kDetailCell = "<td align=\"center\" width=\"%d\">";

constexpr DetailColumn kDetailColumns[] = {
    { "活动", 200, kDetailHeading, &DetailTexts::activity },
    { "开始", 150, kDetailHeading, &DetailTexts::start },
    { "结束", 150, kDetailHeading, &DetailTexts::end },
    { "用时", 120, "<th align=\"center\"  valign=\"middle\"  width=\"%d\">", &DetailTexts::used },
};

// A detail row's markup around its texts: piece i goes before column i's text, the last piece
// after the last text. Made once a report and written piece by piece: a long history has a
// million rows.
std::vector<std::string> DetailRowPieces()
{
    std::vector<std::string> pieces(std::size(kDetailColumns) + 1);
    for (size_t i = 0; i < std::size(kDetailColumns); ++i) {
        pieces[i] = i == 0 ? "<tr class=\"row\" >" : "</td>";
        AppendMarkup(pieces[i], kDetailCell, kDetailColumns[i].width);
    }
    pieces.back() = "</td></tr>";
    return pieces;
}

// A report's statements go through a runner: RunQuery on the report's connection, or a maker
// thread's own, which stops at the first failure.
using QueryRunner
    = std::function<void(std::string_view, const db::Params&, const std::function<void(db::Recordset&)>&)>;

// What every run's text repeats, made once a report.
struct RunPieces {
    std::vector<std::string> detailRow = DetailRowPieces();
    std::string detailHeadings;
    RunPieces()
    {
        detailHeadings = kTmTable;
        AppendHeadings(detailHeadings.append("<tr>"), kDetailColumns);
        detailHeadings.append("\r\n");
    }
};

// Appends the text of run k (from 1): its line, its detail link and its hidden block of activities.
void AppendRun(std::string& out, const CSession& run, int k, const RunPieces& pieces, const QueryRunner& query)
{
    out.append("<table><tr>");
    AppendCells(out, kRunColumns, RunLine { k, run });
    out.append("\r\n");
    out.append(DetailLink("action", k, kRunLinkWidth));
    out.append(DetailBlock("action", k));
    bool open = false;
    // The session id comes back from the database: it is bound, never spliced into the text.
    const db::Params id { run.m_strSessionId };
    // Each statement starts with empty times; a NULL time keeps the previous row's. Its first
    // columns are f_start and f_end, then those of `numbers` read at once with them.
    auto detail = [&](const char* sql, size_t numbers,
                      const std::function<void(db::Recordset&, const db::NumberField*, std::string&)>& activity) {
        DetailTexts texts;
        double dStart = 0, dEnd = 0;
        db::NumberField f[6];
        query(sql, id, [&](db::Recordset& rs) {
            if (!open) {
                open = true;
                out.append(pieces.detailHeadings);
            }
            rs.read_numbers(std::span(f, 2 + numbers));
            if (auto v = RealField(rs, f[0], "f_start")) {
                dStart = *v;
                ReportDetailTime(*v, texts.start);
            }
            if (auto v = RealField(rs, f[1], "f_end")) {
                dEnd = *v;
                ReportDetailTime(*v, texts.end);
            }
            texts.activity.clear();
            activity(rs, f + 2, texts.activity);
            texts.used = SpanText(dEnd - dStart);
            for (size_t t = 0; t < std::size(kDetailColumns); ++t) {
                out.append(pieces.detailRow[t]);
                out.append(std::string_view((texts.*kDetailColumns[t].text).c_str()));
            }
            out.append(pieces.detailRow.back());
        });
    };
    // Each statement names the columns it reads: a report reads a million rows.
    detail("select f_start, f_end, f_result, f_filename from tb_op_video where f_sessionid = ? order by f_start", 1,
        [&](db::Recordset& rs, const db::NumberField* f, std::string& out) {
            std::string name = HtmlEscape(rs.get_text("f_filename").value_or(""));
            bool done = ResultField(rs, f[0]) > 0;
            out.append("听课").append(name.c_str()).append(done ? "（完成）" : "（部分）");
        });
    int zj = 0, zsd = 0, tm = 0;
    detail("select f_start, f_end, f_result, f_zjid, f_zsdid, f_id from tb_op_tm where f_sessionid = ? and "
           "f_opid like 'op%' order by f_start",
        4, [&](db::Recordset& rs, const db::NumberField* f, std::string& out) {
            Read(IntField(rs, f[1], "f_zjid"), zj);
            Read(IntField(rs, f[2], "f_zsdid"), zsd);
            Read(IntField(rs, f[3], "f_id"), tm);
            bool right = ResultField(rs, f[0]) > 0;
            out.append("练习(");
            AppendNumber(out, zj).append(".");
            AppendNumber(out, zsd).append(".");
            AppendNumber(out, tm).append(right ? ")（正确）" : ")（错误）");
        });
    int paper = 0, score = 0;
    detail("select f_start, f_end, f_id, f_score from tb_op_test where f_sessionid = ? order by f_start", 2,
        [&](db::Recordset& rs, const db::NumberField* f, std::string& out) {
            Read(IntField(rs, f[0], "f_id"), paper);
            Read(IntField(rs, f[1], "f_score"), score);
            out.append("考试");
            AppendNumber(out, paper).append("（得分:");
            AppendNumber(out, score).append("）");
        });
    if (open)
        out.append("</table>");
    out.append("</div>");
}

// Runs made by one thread at a time.
constexpr size_t kChunkRuns = 8;
std::optional<unsigned> s_nRunMakers; // set by tests; else as the machine's processors allow

// The threads besides this one that make a long history's runs.
unsigned RunMakers()
{
    if (s_nRunMakers)
        return *s_nRunMakers;
    // This thread, the page's writer thread and the makers, on as many processors as there are.
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp(processors, 3u, 6u) - 2;
}

// Writes the texts of the runs from the first on, a chunk of kChunkRuns runs at a time, made by
// threads of their own, each reading the database through a connection of its own (and by this
// thread when no chunk is ready), while this thread writes them out in order. Gives how many runs
// were written: all of them, or those before the first chunk a thread could not make (a statement
// failed), which the caller then makes itself, with RunQuery's rule for a failure. A short history
// is left to the caller whole.
size_t WriteRunsWithMakers(CPageFile& file, const std::vector<CSession>& runs, const RunPieces& pieces)
{
    const unsigned makers = RunMakers();
    if (makers == 0 || runs.size() < 2 * kChunkRuns || !g_pConnection || g_pConnection->path().empty())
        return 0;
    const std::string path = g_pConnection->path();
    const size_t chunks = (runs.size() + kChunkRuns - 1) / kChunkRuns;
    // Chunks made ahead of the one written next: a few each, so that no thread waits on another,
    // and their texts stay a few megabytes.
    const size_t window = 4 * size_t(makers + 1);
    enum class State { Free, Done, Failed };
    struct Slot {
        std::string text;
        State state { State::Free };
    };
    std::vector<Slot> slots(window);
    std::mutex mutex;
    std::condition_variable cv;
    size_t claimed = 0, written = 0;
    bool stop = false;

    // Under the lock: the next chunk to make, none while the window is full or every chunk is taken.
    auto claim = [&]() -> std::optional<size_t> {
        if (stop || claimed >= chunks || claimed >= written + window)
            return std::nullopt;
        return claimed++;
    };
    // Makes chunk c into its slot, reading through `connection`.
    auto make = [&](size_t c, db::Connection& connection) {
        Slot& slot = slots[c % window];
        bool failed = false;
        const QueryRunner query = [&](std::string_view sql, const db::Params& params,
                                      const std::function<void(db::Recordset&)>& onRow) {
            if (failed)
                return;
            db::Recordset rs(connection, sql, params);
            while (!rs.eof()) {
                onRow(rs);
                rs.move_next();
            }
            rs.close();
        };
        try {
            slot.text.clear();
            for (size_t i = c * kChunkRuns; i < std::min(runs.size(), (c + 1) * kChunkRuns); ++i)
                AppendRun(slot.text, runs[i], static_cast<int>(i) + 1, pieces, query);
        } catch (const std::exception&) {
            failed = true;
        }
        std::lock_guard lock(mutex);
        slot.state = failed ? State::Failed : State::Done;
        cv.notify_all();
    };
    auto maker = [&] {
        db::Connection connection;
        if (!connection.open(path))
            return;   // the others make its share
        db::ReadSnapshot snapshot(connection);
        std::unique_lock lock(mutex);
        while (true) {
            cv.wait(lock, [&] { return stop || claimed >= chunks || claimed < written + window; });
            std::optional<size_t> c = claim();
            if (!c)
                return;
            lock.unlock();
            make(*c, connection);
            lock.lock();
        }
    };
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < makers; ++i) {
        try {
            threads.emplace_back(maker);
        } catch (const std::system_error&) {
            break;
        }
    }
    {
        std::unique_lock lock(mutex);
        while (written < chunks) {
            Slot& slot = slots[written % window];
            if (slot.state == State::Done) {
                lock.unlock();
                file.Write(slot.text);
                lock.lock();
                slot.state = State::Free;
                ++written;
                cv.notify_all();
            } else if (slot.state == State::Failed) {
                break;
            } else if (std::optional<size_t> c = claim()) {
                lock.unlock();
                make(*c, *g_pConnection);
                lock.lock();
            } else {
                cv.wait(lock);
            }
        }
        stop = true;
        cv.notify_all();
    }
    for (std::thread& t : threads)
        t.join();
    return std::min(runs.size(), written * kChunkRuns);
}

} // namespace

void SetActivityReportMakers(std::optional<unsigned> makers)
{
    s_nRunMakers = makers;
}

void CHtmlDlg::WriteActivityReport()
{
    WriteReportPage([](CPageFile& file) {
        WriteSummaryLines(file, Title("学习活动记录").c_str());
        file.Write(Heading("活动记录", "14.0pt"));
        file.Write(ScrollBlock(400));

        std::vector<CSession> runs;
        PastRunsTable past = PastRuns();
        RunQuery("select * from " + past.from + " order by f_start", past.params, [&](db::Recordset& rs) {
            CSession s;
            Read(rs.get_text("f_sessionid"), s.m_strSessionId);
            Read(rs.get_double("f_start"), s.m_dtStart.m_dt);
            Read(rs.get_double("f_end"), s.m_dtEnd.m_dt);
            runs.push_back(std::move(s));
        });

        const RunPieces pieces;
        std::string text;
        for (size_t i = WriteRunsWithMakers(file, runs, pieces); i < runs.size(); ++i) {
            text.clear();
            AppendRun(text, runs[i], static_cast<int>(i) + 1, pieces, RunQuery);
            file.Write(text);
        }
        file.Write("</div>");
        file.Write("</body>");
        file.Write(HideScript());
        file.Write("</html>");
    }, HistoryBytes());
}

// ---- Study progress report ---------------------------------------------------------------------

namespace {

struct VideoCounts {
    int total { 0 }, done { 0 }, open { 0 };
    int64_t totalTime { 0 }, doneTime { 0 }, openTime { 0 };
    void Add(const CVideo& v)
    {
        int64_t length = v.m_nLength;
        ++total;
        totalTime += length;
        if (v.m_nStatus == 1) {
            ++done;
            doneTime += length;
        } else {
            ++open;
            // A partly watched section counts only what is left of it (never less than nothing).
            openTime += v.m_nStatus == 0 ? length : std::max<int64_t>(0, length - v.m_nEndPos);
        }
    }
    void Add(const VideoCounts& o)
    {
        total += o.total, done += o.done, open += o.open;
        totalTime += o.totalTime, doneTime += o.doneTime, openTime += o.openTime;
    }
};

struct QuestionCounts {
    int total { 0 }, notDone { 0 }, started { 0 }, completed { 0 }, mastered { 0 };
    void Add(const CTM& tm)
    {
        ++total;
        switch (tm.m_nStatus) {
        case -1: ++started; break;
        case 1: ++completed; break;
        case 2: ++mastered; break;
        default: ++notDone; break;
        }
    }
    void Add(const QuestionCounts& o)
    {
        total += o.total, notDone += o.notDone, started += o.started, completed += o.completed, mastered += o.mastered;
    }
};

// "count/duration" of a video cell.
std::string Counted(int count, int64_t seconds)
{
    return Format("%d/%s", count, DurationText(seconds).c_str());
}

// The count columns of the chapter tables: their headings, then their cells in each chapter's row
// and in the totals row.
constexpr const char* kCountHeading = "<td align=\"center\" width=\"%d\">";
constexpr const char* kCountHeadingTight = "<td align=\"center\"width=\"%d\">";
// A cell of no alignment of its own.
constexpr const char* kPlainCell = "<td width=\"%d\">";

constexpr Column<VideoCounts> kVideoCountColumns[] = {
    { "总节数/时长", 150, kCountHeading,
        [](std::string& out, const VideoCounts& c, int width) {
            AppendCell(out, kPlainCell, width, Counted(c.total, c.totalTime));
        } },
    { "完成节数/时长", 150, kCountHeading,
        [](std::string& out, const VideoCounts& c, int width) {
            AppendCell(out, kPlainCell, width, Counted(c.done, c.doneTime));
        } },
    { "未完成节数/时长", 150, kCountHeadingTight,
        [](std::string& out, const VideoCounts& c, int width) {
            AppendCell(out, kPlainCell, width, Counted(c.open, c.openTime));
        } },
};

// A whole number as a count cell.
void AppendCountCell(std::string& out, int width, int n)
{
    AppendMarkup(out, kPlainCell, width);
    AppendNumber(out, n).append("</td>");
}

constexpr Column<QuestionCounts> kQuestionCountColumns[] = {
    { "总数", 60, kCountHeading,
        [](std::string& out, const QuestionCounts& c, int width) { AppendCountCell(out, width, c.total); } },
    { "未做", 60, kCountHeading,
        [](std::string& out, const QuestionCounts& c, int width) { AppendCountCell(out, width, c.notDone); } },
    { "未完成", 60, kCountHeadingTight,
        [](std::string& out, const QuestionCounts& c, int width) { AppendCountCell(out, width, c.started); } },
    { "完成", 60, kCountHeadingTight,
        [](std::string& out, const QuestionCounts& c, int width) { AppendCountCell(out, width, c.completed); } },
    { "掌握", 60, kCountHeadingTight,
        [](std::string& out, const QuestionCounts& c, int width) { AppendCountCell(out, width, c.mastered); } },
};

// A chapter table has the chapter's name first, its count columns, and its detail link last.
constexpr int kChapterWidth = 200;
constexpr int kLinkWidth = 60;
constexpr const char* kChapterCell = "<td  width=\"%d\">";

template <class Columns>
void WriteChapterHeadings(CPageFile& file, const Columns& columns)
{
    std::string out = kTable;
    AppendCell(out.append("<tr>"), kCountHeading, kChapterWidth, "章节");
    AppendHeadings(out, columns);
    AppendCell(out, kCountHeadingTight, kLinkWidth, kNbsp);
    file.Write(out.append("</tr></table>\r\n"));
}

// Chapter k's row (its name, its counts) with its detail link, and the opening of its hidden
// detail block and table.
template <class Columns, class Counts>
void WriteChapterRow(CPageFile& file, const char* block, int k, const CZhangjie& c, const Columns& columns, const Counts& counts)
{
    std::string out = kTable;
    std::string name = HtmlEscape(c.m_strName);
    AppendCell(out.append("<tr>"), kChapterCell, kChapterWidth, Format("%d.%s", k, name.c_str()));
    AppendCells(out, columns, counts);
    file.Write(out.append("\r\n"));
    file.Write(DetailLink(block, k, kLinkWidth));
    file.Write(DetailBlock(block, k));
    file.Write(kTmTable);
}

// The totals row; `linkMarkup` is that of its last cell, where the chapters' rows have their link.
template <class Columns, class Counts>
void WriteChapterTotals(CPageFile& file, const Columns& columns, const Counts& sum, const char* linkMarkup)
{
    std::string out = kTable;
    AppendCell(out.append("<tr>"), kChapterCell, kChapterWidth, "合计");
    AppendCells(out, columns, sum);
    AppendCell(out, linkMarkup, kLinkWidth, kNbsp);
    file.Write(out.append("</tr></table>\r\n"));
}

// The table of a chapter's video sections, in its detail block. A row opens as the pages have
// always had it for the section's status (VideoRowStart).
constexpr Column<CVideo> kVideoColumns[] = {
    { "状态", 50, "<th align=\"center\" width=\"%d\" class=\"thl\">",
        [](std::string& out, const CVideo& v, int width) {
            if (v.m_nStatus == 0)
                AppendCell(out, "<td  width=\"%d\" class=\"spec\">", width, kNbsp);
            else
                AppendCell(out, "<td  align=\"center\" width=\"%d\" class=\"spec\">", width,
                    v.m_nStatus == 1 ? "<img src=\"img/img_r.png\"  alt = \"内容全部学习完成\">"
                                     : "<img src=\"img/img_hr.png\"  alt = \"仅完成部分内容学习\">");
        } },
    { "编号", 150, "<th align=\"center\" width=\"%d\">",
        [](std::string& out, const CVideo& v, int width) {
            AppendCell(out, "<td align=center width=\"%d\">", width, HtmlEscape(VideoSectionNumber(v.m_strFileName)));
        } },
    { "内容", 530, "<th align=\"center\"width=\"%d\">",
        [](std::string& out, const CVideo& v, int width) { AppendCell(out, kPlainCell, width, HtmlEscape(v.m_strDesc)); } },
};

const char* VideoRowStart(const CVideo& v)
{
    return v.m_nStatus == 0 ? "<tr class=\"row\">" : "<tr class=\"row\" >";
}

// The rows of a chapter's questions, in its detail block (a table without headings). A question
// completed or mastered has always ended its last cell twice.
bool QuestionDone(const CTM& tm)
{
    return tm.m_nStatus == 2 || tm.m_nStatus == 1;
}

constexpr Column<CTM> kQuestionColumns[] = {
    { nullptr, 50, nullptr,
        [](std::string& out, const CTM& tm, int width) {
            const char* icon = tm.m_nStatus == 2 ? "<img src=\"img/img_r.png\"  alt = \"完成，所有方法已操作\">"
                : tm.m_nStatus == 1              ? "<img src=\"img/img_hr.png\"  alt = \"完成，但该题有多种方法，部分方法未操作\">"
                : tm.m_nStatus == -1             ? "<img src=\"img/img_w.png\"  alt = \"未正确完成\">"
                                                 : kNbsp;
            AppendCell(out, "<th  align=\"center\" width=\"%d\" class=\"spec\">", width, icon);
        } },
    { nullptr, 50, nullptr,
        [](std::string& out, const CTM& tm, int width) {
            AppendCell(out, "<td align=\"center\" width=\"%d\">", width, HtmlEscape(tm.m_strNumber));
        } },
    { nullptr, 100, nullptr,
        [](std::string& out, const CTM& tm, int width) {
            // A record without a knowledge point has no description: its tool tip is empty.
            std::string desc = tm.m_pZSD ? HtmlEscape(tm.m_pZSD->m_strDesc) : std::string();
            AppendCell(out, "<td align=\"center\" width=\"%d\">", width,
                "<SPAN TITLE=\"" + desc + "\">" + HtmlEscape(tm.m_strZsdDesc) + "</SPAN>");
        } },
    { nullptr, 450, nullptr,
        [](std::string& out, const CTM& tm, int width) {
            std::string no = std::to_string(tm.m_nTmId);
            std::string link = QuestionDone(tm) ? "id = \"" + no + "\"" : "ID=\"" + no + "\"";
            AppendCell(out, "<td align=\"left\" width=\"%d\">", width,
                "<a class=\"row\" " + link + "/>" + RequirementToHtml(tm.m_strTmDesc) + "</a>");
            if (QuestionDone(tm))
                out.append("</td>");
        } },
};

std::string PaperTime(int64_t t)
{
    std::time_t tt = std::time_t(t);
    std::tm local {};
    if (!localtime_r(&tt, &local))
        return kNbsp;
    return Format("%02d-%02d %02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
}

// A paper handed in has its last score, time and duration; one never handed in shows "&nbsp;".
bool HandedIn(const CTest& t)
{
    return t.m_tLastChange > 0;
}

constexpr const char* kPaperHeading = "<td  align=\"center\" width=\"%d\">";

constexpr Column<CTest> kPaperColumns[] = {
    { "状态", 50, "<td  align=\"center\" width=\"%d\" >",
        [](std::string& out, const CTest& t, int width) {
            if (HandedIn(t))
                AppendCell(out, "<th  align=\"center\" width=\"%d\" class=\"spec\">", width,
                    Format("<img src=\"img/%s\">", t.m_nLastScore >= 60 ? "img_r.png" : "img_w.png"));
            else
                AppendCell(out, "<th  width=\"%d\"  class=\"spec\">", width, kNbsp);
        } },
    { "编号", 100, kPaperHeading,
        [](std::string& out, const CTest& t, int width) {
            AppendCell(out, "<td  align=\"center\"  width=\"%d\">", width,
                Format("%s试卷%d", t.m_nType != 0 ? "随机" : "", t.m_nTestId));
        } },
    { "上次得分", 100, kPaperHeading,
        [](std::string& out, const CTest& t, int width) {
            AppendCell(out, "<td  align=\"center\" width=\"%d\">", width,
                HandedIn(t) ? Format("%d分", t.m_nLastScore) : kNbsp);
        } },
    { "上次考试时间", 200, kPaperHeading,
        [](std::string& out, const CTest& t, int width) {
            AppendCell(out, "<td  align=\"center\"  width=\"%d\">", width, HandedIn(t) ? PaperTime(t.m_tLastChange) : kNbsp);
        } },
    { "上次用时", 100, kPaperHeading,
        [](std::string& out, const CTest& t, int width) {
            AppendCell(out, "<td  align=\"center\"  width=\"%d\">", width,
                HandedIn(t) ? Format("%d分钟", t.m_nTimeUsed / 60) : kNbsp);
        } },
};

} // namespace

void CHtmlDlg::WriteProgressReport()
{
    WriteReportPage([](CPageFile& file) {
        file.Write(Title("学习进度分析"));
        file.Write(ScrollBlock(470));
        CStudioDlg* main = AfxGetMainWnd();
        // Without a subject every section is empty.
        CKM* km = main ? main->m_pCurKM : nullptr;
        std::vector<CZhangjie*> chapters = km ? km->m_arrChapters : std::vector<CZhangjie*> {};

        if (g_bNoVideoFolder == 0) {
            file.Write(Heading("学习环节：听课", "12.0pt"));
            WriteChapterHeadings(file, kVideoCountColumns);
            std::string headings = "<tr>";
            AppendHeadings(headings, kVideoColumns);
            headings.append("</tr>\r\n");
            VideoCounts sum;
            for (size_t i = 0; i < chapters.size(); ++i) {
                const CZhangjie* c = chapters[i];
                if (!c)
                    continue;
                int k = int(i) + 1;
                std::vector<const CVideo*> videos;
                VideoCounts counts;
                for (const CVideo* v : km->m_arrVideos)
                    if (v && v->m_nZjId == c->m_nZjId) {
                        videos.push_back(v);
                        counts.Add(*v);
                    }
                sum.Add(counts);
                WriteChapterRow(file, "video", k, *c, kVideoCountColumns, counts);
                file.Write(headings);
                std::string row;
                for (const CVideo* v : videos) {
                    row.assign(VideoRowStart(*v));
                    AppendCells(row, kVideoColumns, *v);
                    file.Write(row.append("</tr>\r\n"));
                }
                file.Write("</table></div>");
            }
            WriteChapterTotals(file, kVideoCountColumns, sum, "<td width = %dpx>");
        }

        file.Write(Heading("学习环节：练习", "12.0pt"));
        WriteChapterHeadings(file, kQuestionCountColumns);
        QuestionCounts sum;
        std::string row;
        for (size_t i = 0; i < chapters.size(); ++i) {
            const CZhangjie* c = chapters[i];
            if (!c)
                continue;
            int k = int(i) + 1;
            QuestionCounts counts;
            for (const CZSD* p : c->m_arrZSD)
                if (p)
                    for (const CTM* tm : p->m_arrTM)
                        if (tm)
                            counts.Add(*tm);
            sum.Add(counts);
            WriteChapterRow(file, "exer", k, *c, kQuestionCountColumns, counts);
            for (const CTM* tm : g_questionList)
                if (tm && tm->m_nZjId == c->m_nZjId) {
                    row.assign("<tr class=\"row\" id = \"").append(std::to_string(tm->m_nTmId)).append("\">");
                    AppendCells(row, kQuestionColumns, *tm);
                    file.Write(row.append("</tr>\r\n"));
                }
            file.Write("</table></div>\r\n");
        }
        WriteChapterTotals(file, kQuestionCountColumns, sum, kPlainCell);

        file.Write(Heading("学习环节：考试", "12.0pt"));
        file.Write("<table id =\"examtable\" width=550px  cellpadding=\"0\" cellspacing=\"0\">\r\n");
        std::string headings = "<tr>";
        AppendHeadings(headings, kPaperColumns);
        file.Write(headings.append("</tr>\r\n"));
        if (km) {
            for (const CTest* t : km->m_arrTests) {
                if (!t)
                    continue;
                row.assign("<tr>");
                AppendCells(row, kPaperColumns, *t);
                file.Write(row.append("</tr>\r\n"));
            }
        }
        file.Write("</table>");
        file.Write("</div>");
        file.Write("</body>");
        file.Write(HideScript());
        file.Write("</html>");
    });
}

void CHtmlDlg::WriteReport4()
{
}
