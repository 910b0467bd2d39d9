#pragma once
// What the three study reports share: the text of a time span, the durations of the progress
// report, and the time texts of their cells. The reports themselves are operations of CHtmlDlg
// (StudyReports.cpp), each table of them written from the list of its columns there.
#include <cstdint>
#include <optional>
#include <string>

// How a span becomes text: days "天", hours "小时", minutes "分" (or "分钟"), seconds "秒", each
// part only when above 0, after half a second of rounding away from zero.
struct SpanTextStyle {
    bool bSeconds { true };       // write the seconds part
    bool bLongMinutes { false };  // "%ld分钟" instead of "%ld分"
    bool bNbspWhenEmpty { true }; // "&nbsp;" instead of an empty text
};
std::string SpanText(double days, SpanTextStyle style = {});
// The whole days of a span under the same rounding.
long SpanDays(double days);
// Video lengths in the progress report: hours and minutes of whole seconds, "&nbsp;" when empty.
std::string DurationText(int64_t seconds);
// Date texts of a database date-time: "%04d-%02d-%02d", "%02d-%02d %02d:%02d" and
// "%04d-%02d-%02d %02d:%02d:%02d". A value outside the calendar is taken at its nearest end.
std::string ReportDay(double date);
std::string ReportRunTime(double date);
// The last one into `out`, its room used again.
void ReportDetailTime(double date, std::string& out);
// The section number of a video file: the part between its first and its last dot.
std::string VideoSectionNumber(const std::string& fileName);
// When the report menu opens: the memory a report of the learner's history will take is made
// ready while the learner chooses (platform/base/heap.h).
void WarmUpForReports();
// How many threads besides the caller make the runs of a long activity report (0: the caller
// alone); nullopt: as many as the machine's processors allow. For tests, which compare the ways.
void SetActivityReportMakers(std::optional<unsigned> makers);
