#pragma once
// The framework's time value: seconds since 1970-01-01 00:00:00 UTC, shown in local time.
#include <cstdint>
#include <string>

class CTime {
public:
    CTime() = default;
    explicit CTime(int64_t secondsSinceEpoch) : m_time(secondsSinceEpoch) {}
    // Local time of the given calendar date (like the framework's constructor).
    CTime(int year, int month, int day, int hour, int minute, int second);
    static CTime GetCurrentTime();
    int64_t GetTime() const { return m_time; }
    // strftime-style formatting in local time, C locale ("%Y-%m-%d %H:%M:%S").
    std::string Format(const char* fmt) const;
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    auto operator<=>(const CTime&) const = default;

private:
    int64_t m_time = 0;
};
