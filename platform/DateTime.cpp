/*
 * Implements CTime's conversion between its stored count of seconds since the epoch and local
 * calendar fields using the C library. The calendar constructor goes through mktime. Format and
 * every GetX accessor expand the count again with localtime_r on each call, so their results
 * follow the process's current time zone.
 */
#include "platform/DateTime.h"

#include <ctime>
#include <locale.h>

namespace {

std::tm LocalTm(int64_t t)
{
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm {};
    localtime_r(&tt, &tm);
    return tm;
}

}  // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // -1 lets mktime decide whether daylight saving applies. mktime also normalises out-of-range
    // fields, so month 13 becomes January of the next year.
    tm.tm_isdst = -1;
    m_time = static_cast<int64_t>(std::mktime(&tm));
}

CTime CTime::GetCurrentTime()
{
    return CTime(static_cast<int64_t>(std::time(nullptr)));
}

std::string CTime::Format(const char* fmt) const
{
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    std::tm tm = LocalTm(m_time);
    char buf[256];
    // strftime_l returns 0 when the text does not fit in 256 bytes, so such a result comes back as
    // an empty string.
    size_t n = strftime_l(buf, sizeof buf, fmt, &tm, cLocale);
    return std::string(buf, n);
}

int CTime::GetYear() const { return LocalTm(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return LocalTm(m_time).tm_mon + 1; }
int CTime::GetDay() const { return LocalTm(m_time).tm_mday; }
int CTime::GetHour() const { return LocalTm(m_time).tm_hour; }
int CTime::GetMinute() const { return LocalTm(m_time).tm_min; }
int CTime::GetSecond() const { return LocalTm(m_time).tm_sec; }
