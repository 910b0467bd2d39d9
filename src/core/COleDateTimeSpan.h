#pragma once
// A length of time in days as a floating value: what the reports add up from the database's
// date-time differences.
class COleDateTimeSpan {
public:
    COleDateTimeSpan() = default;
    explicit COleDateTimeSpan(double days) : m_span(days) { }
    COleDateTimeSpan(long days, int hours, int minutes, int seconds)
        : m_span(double(days) + (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0)
    {
    }

    double GetTotalDays() const { return m_span; }
    double GetTotalSeconds() const { return m_span * 86400.0; }

    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other)
    {
        m_span += other.m_span;
        return *this;
    }
    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const
    {
        COleDateTimeSpan r = *this;
        r += other;
        return r;
    }

    double m_span { 0 };
};
