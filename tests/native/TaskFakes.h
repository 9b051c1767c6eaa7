// Stand-ins for the main window, the prompt window, the clock and the system, so that Task runs natively.
// Everything the task does to them goes into one log, each line prefixed with its tick, so that tests can
// check both the timing and the order of what the user would see.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "task/logic/Task.h"

struct EventLog {
    int tick = 0;
    std::vector<std::string> lines;

    void Add(const std::string& what) { lines.push_back(std::to_string(tick) + " " + what); }
};

inline DateTime AddSeconds(const DateTime& t, long long seconds) {
    using namespace std::chrono;
    const sys_seconds start = sys_days{year{t.Year} / t.Month / t.Day} + hours{t.Hour} + minutes{t.Minute} +
                              std::chrono::seconds{t.Second};
    const sys_seconds moved = start + std::chrono::seconds{seconds};
    const sys_days day = floor<days>(moved);
    const year_month_day date{day};
    const hh_mm_ss<std::chrono::seconds> time{moved - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

// The machine's clocks. Local time is UTC moved by the zone's offset, the same the year round; the awake
// clock moves only while time passes with the machine awake.
class FakeClock : public Clock {
public:
    DateTime now{2009, 12, 31, 23, 58, 30};  // local
    long long zoneOffset = 8 * 60 * 60;      // seconds east of UTC
    AwakeTime awake{};

    DateTime Now() const override { return now; }
    DateTime UtcNow() const override { return AddSeconds(now, -zoneOffset); }
    DateTime LocalToUtc(const DateTime& local) const override { return AddSeconds(local, -zoneOffset); }
    AwakeTime Awake() const override { return awake; }

    // Time passes with the machine awake.
    void Pass(long long seconds) {
        now = AddSeconds(now, seconds);
        awake += std::chrono::seconds{seconds};
    }
    // The wall clock alone moves, forward or back: the user sets it, or (forward) the machine sleeps.
    void Advance(long long seconds) { now = AddSeconds(now, seconds); }
    // The user picks another time zone: the local time moves, the moment does not.
    void MoveZone(long long offset) {
        now = AddSeconds(now, offset - zoneOffset);
        zoneOffset = offset;
    }
};

// The settings controls as plain fields; what the task shows on the panel is kept and logged.
class FakePanel : public TaskPanel {
public:
    explicit FakePanel(EventLog& log) : log_(log) {}

    std::optional<TaskModeValue> checkedMode;
    DateTime pickerDate{2010, 1, 1, 17, 45, 33};  // a time of day the target must ignore
    int hour1 = 0, min1 = 0, hour2 = 0, min2 = 1, hour3 = 0, min3 = 1;
    int countdownLength = 30;
    bool countdownTicked = true;
    int actionIndex = taShutdown;

    bool armedShown = false;
    bool timerOn = false;
    bool timerRefused = false;  // the system will not start the task's timer
    // The password check before an armed task's count starts again; it may let time pass meanwhile.
    std::function<bool()> confirmRestart = [] { return true; };
    std::vector<std::wstring> messages;
    std::vector<std::wstring> notices;
    struct Failure {
        int action;
        unsigned long error;
    };
    std::vector<Failure> failures;

    mutable int reads = 0;  // of the settings, each a round trip to a control in the program

    std::optional<TaskModeValue> CheckedMode() const override { return ++reads, checkedMode; }
    DateTime PickerDate() const override { return ++reads, pickerDate; }
    int SpinValue(TaskSpin spin) const override {
        ++reads;
        switch (spin) {
            case TaskSpin::FixedHour: return hour1;
            case TaskSpin::FixedMinute: return min1;
            case TaskSpin::DelayHours: return hour2;
            case TaskSpin::DelayMinutes: return min2;
            case TaskSpin::ReminderHours: return hour3;
            case TaskSpin::ReminderMinutes: return min3;
            case TaskSpin::CountdownLength: return countdownLength;
        }
        ADD_FAILURE() << "unknown spin";
        return 0;
    }
    bool CountdownTicked() const override { return ++reads, countdownTicked; }
    int ActionIndex() const override { return ++reads, actionIndex; }

    void ShowArmed(bool armed) override {
        armedShown = armed;
        log_.Add(armed ? "armed" : "idle");
    }
    bool StartTaskTimer() override {
        if (!timerOn && timerRefused) {
            log_.Add("timer refused");
            return false;
        }
        timerOn = true;
        log_.Add("timer on");
        return true;
    }
    void StopTaskTimer() override {
        timerOn = false;
        log_.Add("timer off");
    }
    bool ConfirmRestart() override { return confirmRestart(); }
    void ShowMessage(const std::wstring& text) override {
        messages.push_back(text);
        log_.Add("message");
    }
    void ShowNotice(const std::wstring& text) override {
        notices.push_back(text);
        log_.Add("notice");
    }
    void ReportActionFailure(int action, unsigned long error) override {
        failures.push_back({action, error});
        log_.Add("failure " + std::to_string(action) + " " + std::to_string(error));
    }

private:
    EventLog& log_;
};

// Records what the task asks of the prompt window. How the window carries it out (made on first need, a
// countdown closing itself, one face replacing another) is the window's own and tested with it. The prompt
// is on screen after a showing and off after a close or discard; a test sets onScreen for what the user or
// the window does meanwhile, and refused when the window cannot be made.
class FakePrompt : public PromptHost {
public:
    explicit FakePrompt(EventLog& log) : log_(log) {}

    bool onScreen = false;
    bool refused = false;  // the system will not make the window, as when it is out of window handles

    bool ShowCountdown(int seconds) override {
        Record("countdown " + std::to_string(seconds) + (refused ? " refused" : ""), !refused);
        return !refused;
    }
    void ShowTimeUp() override { Record("time-up", true); }
    bool PromptOnScreen() const override { return onScreen; }
    void ClosePrompt() override { Record("close", false); }
    void DiscardPrompt() override { Record("discard", false); }

private:
    void Record(const std::string& call, bool shown) {
        log_.Add(call);
        onScreen = shown;
    }

    EventLog& log_;
};

// Records each action with the tick it ran on; can be told to fail with a system error code.
class RecordingActions : public SystemActions {
public:
    explicit RecordingActions(EventLog& log) : log_(log) {}

    struct Call {
        int tick;
        int action;
        std::wstring file;
    };
    std::vector<Call> calls;
    bool fail = false;
    unsigned long error = 0;
    std::function<void()> during;  // runs inside the action, to look at the program at that moment

    ActionResult Run(TaskActionValue action, const std::wstring& file) override {
        calls.push_back({log_.tick, action, action == taOpenFile ? file : L""});
        log_.Add("action " + std::to_string(action));
        if (during) during();
        return fail ? ActionResult{false, error} : ActionResult{};
    }

private:
    EventLog& log_;
};
