#pragma once
// A date-time as the database stores it: days since 1899-12-30 00:00, local time.
#include "core/COleDateTimeSpan.h"
#include "db/ole_date.h"
#include "platform/base/clock.h"

#include <cstdint>
#include <string>

class COleDateTime {
public:
    COleDateTime() = default;
    explicit COleDateTime(double date) : m_dt(date) { }

    // "YYYY-MM-DD HH:MM:SS".
    std::string Format() const { return db::format_ole_date(m_dt); }
    COleDateTimeSpan operator-(const COleDateTime& other) const { return COleDateTimeSpan(m_dt - other.m_dt); }

    double m_dt { 0 };
};

// The stored date of a time given in seconds since 1970, in the machine's local time.
inline double OleDateOf(int64_t t)
{
    return db::ole_date_from_tm(plat::local_time(t));
}
