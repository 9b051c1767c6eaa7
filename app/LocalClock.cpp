#include "app/LocalClock.h"

DateTime LocalClock::Now() const {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return FromSystemTime(now);
}

DateTime LocalClock::UtcNow() const {
    SYSTEMTIME now;
    GetSystemTime(&now);
    return FromSystemTime(now);
}

DateTime LocalClock::LocalToUtc(const DateTime& local) const {
    const SYSTEMTIME time = ToSystemTime(local);
    SYSTEMTIME utc;
    // No zone given: the current one, with its daylight-saving rules for the date converted. It refuses only
    // a date that does not exist, which the panel never makes.
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &time, &utc)) return local;
    return FromSystemTime(utc);
}

AwakeTime LocalClock::Awake() const {
    ULONGLONG awake = 0;
    QueryUnbiasedInterruptTime(&awake);
    return AwakeTime{static_cast<long long>(awake)};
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
