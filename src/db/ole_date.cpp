/*
 * Converts between calendar parts, "YYYY-MM-DD HH:MM:SS" text and day numbers counted from
 * 1899-12-30. Both directions pass through a day count from 1970-01-01, shifted by kOleEpoch.
 * Formatting first splits the number with ole_date_to_tm; parsing checks the parts before handing
 * them to ole_date, which checks nothing itself.
 */
#include "db/ole_date.h"

#include <cmath>
#include <cstdio>

namespace db {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
long long days_from_civil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, so that a leap day ends its year: 2000-02-29 belongs to year
    // 1999 here.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

void civil_from_days(long long z, int& y, int& m, int& d)
{
    // Moves the origin to 0000-03-01, where a 400-year era of 146097 days starts.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = (long long)yoe + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

// Works out to -25569.
const long long kOleEpoch = days_from_civil(1899, 12, 30);

} // namespace

double ole_date(int year, int month, int day, int hour, int minute, int second)
{
    long long days = days_from_civil(year, unsigned(month), unsigned(day)) - kOleEpoch;
    // The time is added even to a negative day: 1899-12-29 06:00 gives -1 + 0.25 = -0.75.
    return double(days) + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

double ole_date_from_tm(const std::tm& t)
{
    return ole_date(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

std::tm ole_date_to_tm(double date)
{
    // Rounding comes before the split, so 23:59:59.7 carries into the next day instead of showing
    // 60 seconds.
    long long total = std::llround(date * 86400.0);
    // Rounds down, which keeps secs within 0 to 86399: -0.75 gives total -64800, day -1 and 21600
    // seconds, 06:00.
    long long days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
    long long secs = total - days * 86400;
    std::tm t {};
    int y, m, d;
    civil_from_days(days + kOleEpoch, y, m, d);
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = int(secs / 3600);
    t.tm_min = int(secs / 60 % 60);
    t.tm_sec = int(secs % 60);
    // The remainder can be as low as -6; adding 11 (4 for Thursday, 7 more) keeps the sum
    // positive.
    t.tm_wday = int(((days + kOleEpoch) % 7 + 11) % 7); // 1970-01-01 was a Thursday
    t.tm_isdst = -1;
    return t;
}

void format_ole_date(double date, std::string& out)
{
    std::tm t = ole_date_to_tm(date);
    const int year = t.tm_year + 1900;
    const int parts[] = { t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec };
    bool plain = year >= 0 && year <= 9999;
    for (int p : parts)
        plain = plain && p >= 0 && p <= 99;
    if (plain) {
        // The usual case digit by digit: reports write a million of these.
        char buf[19] = { char('0' + year / 1000), char('0' + year / 100 % 10), char('0' + year / 10 % 10),
            char('0' + year % 10), '-', 0, 0, '-', 0, 0, ' ', 0, 0, ':', 0, 0, ':', 0, 0 };
        const int at[] = { 5, 8, 11, 14, 17 };
        for (size_t k = 0; k < 5; ++k) {
            buf[at[k]] = char('0' + parts[k] / 10);
            buf[at[k] + 1] = char('0' + parts[k] % 10);
        }
        // buf has no terminating zero, so its length must be given.
        out.assign(buf, sizeof buf);
        return;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, t.tm_mon + 1, t.tm_mday, t.tm_hour,
        t.tm_min, t.tm_sec);
    out.assign(buf);
}

std::string format_ole_date(double date)
{
    std::string out;
    format_ole_date(date, out);
    return out;
}

std::optional<double> parse_ole_date(std::string_view text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::string copy(text);
    int n = 0;
    int got = std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &n);
    if (got == 5) {
        s = 0;
        // The first scan stopped before its %n, so the shorter shape is scanned again to set n.
        got = std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d%n", &y, &mo, &d, &h, &mi, &n);
        if (got != 5)
            return std::nullopt;
    } else if (got != 6) {
        return std::nullopt;
    }
    // Refuses trailing characters: "2024-01-02 03:04:05Z" has 20, of which 19 were read.
    if (size_t(n) != copy.size())
        return std::nullopt;
    // February 29 passes this table; the leap test below then refuses it for 1900 and allows it
    // for 2000.
    static const int kDays[] = { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && d == 29 && !leap)
        return std::nullopt;
    return ole_date(y, mo, d, h, mi, s);
}

} // namespace db
