#pragma once
#include <windows.h>

#include "task/logic/DateTime.h"

// The machine's clocks, as the task and the clock display read them.
class LocalClock : public Clock {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
    DateTime LocalToUtc(const DateTime& local) const override;
    // The unbiased interrupt time (Windows 7 on): it leaves out the time the machine slept.
    AwakeTime Awake() const override;
};

DateTime FromSystemTime(const SYSTEMTIME& t);
SYSTEMTIME ToSystemTime(const DateTime& t);
