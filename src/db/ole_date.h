#pragma once
// Date-time columns hold OLE dates: days since 1899-12-30 00:00 as a REAL, in local time, so that
// `f_end - f_start` is a number of days and min/max order runs by time.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace db {

// The OLE date of a calendar time given by its parts (no range checks beyond what the arithmetic
// needs; months and days are taken as given).
double ole_date(int year, int month, int day, int hour, int minute, int second);
// The OLE date of a broken-down local time.
double ole_date_from_tm(const std::tm& t);
// Calendar parts of an OLE date, rounded to the nearest second.
std::tm ole_date_to_tm(double date);
// "YYYY-MM-DD HH:MM:SS" of an OLE date.
std::string format_ole_date(double date);
// The same text into `out` (its room used again: a report writes a million of these).
void format_ole_date(double date, std::string& out);
// The OLE date of a "YYYY-MM-DD HH:MM:SS" text (the seconds part may be left out); nullopt when the
// text is not of that shape or names no valid time.
std::optional<double> parse_ole_date(std::string_view text);

} // namespace db
