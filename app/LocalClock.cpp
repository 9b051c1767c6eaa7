#include "app/LocalClock.h"

DateTime LocalClock::Now() const {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return FromSystemTime(now);
}

DateTime FromSystemTime(const SYSTEMTIME& t) {
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

SYSTEMTIME ToSystemTime(const DateTime& t) {
    SYSTEMTIME s{};
    s.wYear = static_cast<WORD>(t.Year);
    s.wMonth = static_cast<WORD>(t.Month);
    s.wDay = static_cast<WORD>(t.Day);
    s.wHour = static_cast<WORD>(t.Hour);
    s.wMinute = static_cast<WORD>(t.Minute);
    s.wSecond = static_cast<WORD>(t.Second);
    return s;
}
