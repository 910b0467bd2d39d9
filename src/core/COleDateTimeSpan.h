#pragma once
// A length of time in days as a floating value, with a validity status: what the reports add up
// from the database's date-time differences.
class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    explicit COleDateTimeSpan(double days) : m_span(days) { }
    COleDateTimeSpan(long days, int hours, int minutes, int seconds)
        : m_span(double(days) + (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0)
    {
    }

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24.0; }
    double GetTotalMinutes() const { return m_span * 1440.0; }
    double GetTotalSeconds() const { return m_span * 86400.0; }
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other)
    {
        m_span += other.m_span;
        if (other.m_status != valid)
            m_status = other.m_status;
        return *this;
    }
    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const
    {
        COleDateTimeSpan r = *this;
        r += other;
        return r;
    }

    double m_span { 0 };
    DateTimeSpanStatus m_status { valid };
};
