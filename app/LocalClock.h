#pragma once
#include <windows.h>

#include "task/logic/DateTime.h"

// The machine's local time, as the task reads it.
class LocalClock : public Clock {
public:
    DateTime Now() const override;
};

DateTime FromSystemTime(const SYSTEMTIME& t);
SYSTEMTIME ToSystemTime(const DateTime& t);
