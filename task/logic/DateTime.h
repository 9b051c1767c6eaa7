#pragma once
#include <chrono>
#include <compare>
#include <ratio>

// A calendar date and time of day, local or UTC as its name says; fields compare in order, so the default
// ordering is chronological.
struct DateTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    auto operator<=>(const DateTime&) const = default;
};

// Time the machine has spent awake, in the system's 100 ns units: it only goes forward, whoever sets the
// clock or the time zone, and stands still while the machine sleeps.
using AwakeTime = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;

// The clocks the task and the clock display read.
class Clock {
public:
    virtual ~Clock() = default;
    // The local wall-clock time, as the display shows it.
    virtual DateTime Now() const = 0;
    virtual DateTime UtcNow() const = 0;
    // The UTC moment of a local time, by the rules the current time zone has for that date.
    virtual DateTime LocalToUtc(const DateTime& local) const = 0;
    virtual AwakeTime Awake() const = 0;
};
