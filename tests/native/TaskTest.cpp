/*
 * Drives Task against fakes of its panel, prompt, clock and action runner, one second at a time,
 * and compares what they write to one shared EventLog. Each log line starts with the tick it was
 * written on, so a whole timeline is checked as one vector of strings. Rig's Second moves the tick
 * and the clock, then calls Tick only while the panel's timer is on. Tests call Take after setup
 * so that only later lines are compared, and read the task's fields through State as a tuple in a
 * fixed order. The last test replays random user and clock events from a fixed seed and checks
 * invariants after every event.
 */
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "task/Task.h"
#include "tests/native/TaskFakes.h"

namespace {

using Lines = std::vector<std::string>;

// The messages the panel must show when an arming is refused: a fixed-time target at or before the
// current minute, and a delay or reminder of zero.
const std::wstring kTargetPassed = L"当前日期已经超过您设定的日期了,请检查！";
const std::wstring kTooShort = L"间隔时间太短了，请重新设置";

// With the fakes' defaults, delay and reminder run every 60 s, and the fixed-time target (2010-01-01 00:00,
// the picker's time of day ignored) falls 90 s after the clock's start, across a year boundary.

struct Rig {
    // Declared first because every fake below takes a reference to it, and members are built in
    // declaration order.
    EventLog log;
    FakePanel panel{log};
    FakePrompt prompt{log};
    FakeClock clock;
    RecordingActions actions{log};
    // Built last, after every fake it refers to.
    Task task{panel, prompt, clock, actions};

    // One second: the clock moves, then the task's timer fires if it is running.
    void Second() {
        // The tick moves before the clock and the Tick call, so lines written during this second
        // carry the new tick number.
        ++log.tick;
        clock.Advance(1);
        // Once the task turns its timer off, later seconds still move the clock but no longer
        // reach the task, as with a real timer.
        if (panel.timerOn) task.Tick();
    }
    // Does nothing when the log's tick is already at or past the target, so RunTo(0) leaves
    // everything as it was.
    void RunTo(int tick) {
        while (log.tick < tick) Second();
    }
    // nullopt means no radio button is checked; the arming then keeps the task's current mode, as
    // the no-button cases show.
    void ArmWith(std::optional<TaskModeValue> checked) {
        panel.checkedMode = checked;
        task.Arm();
    }
    // Leaves the task idle in a mode, as an arming refused for its settings does.
    void RefusedArming(TaskModeValue mode) {
        // A picker date long past and zero minutes make every mode's settings invalid, so the
        // arming is refused whichever mode is checked, yet that mode is still recorded.
        panel.pickerDate = {2001, 1, 1, 0, 0, 0};
        panel.min2 = panel.min3 = 0;
        ArmWith(mode);
        // Drops the refusal's log line and message so the caller compares only what follows.
        Take();
        panel.messages.clear();
    }
    Lines Take() { return std::exchange(log.lines, {}); }
};

// Tuple order: mode, armed, triggered, prompt shown, elapsed seconds, interval seconds, countdown
// ticks; tests index it with std::get in that order.
auto State(const Task& task) {
    const TaskFields& t = task.State();
    return std::make_tuple(t.TaskMode, t.Armed, t.Triggered, t.PromptShown, t.ElapsedSeconds,
                           t.IntervalSeconds, t.CountdownTicks);
}

TEST(TaskArmTest, ArmsOrRefusesFromTheSettings) {
    const DateTime now{2009, 12, 18, 8, 5, 3};
    const DateTime today{2009, 12, 18, 0, 0, 0};
    struct Spins {
        int hour1, min1, hour2, min2, hour3, min3;
    };
    // clang-format off
    const struct {
        const char* name;
        DateTime now;
        std::optional<TaskModeValue> checked;  // the mode of the checked radio button
        TaskModeValue modeBefore;  // of an arming refused before
        DateTime picker;
        // Hour and minute spins for fixed time, delay and reminder, in that order; only the
        // checked mode's pair counts, e.g. the refused delay case sets the reminder's pair to 1 h
        // 1 m.
        Spins spins;
        const std::wstring* message;  // null: arms
        // interval is the expected IntervalSeconds, hours times 3600 plus minutes times 60: 100 h
        // 100 m gives 360000 + 6000 = 366000. The fixed-time cases expect 0.
        int mode, interval;
    } cases[] = {
        {"fixed: target is now", {2009, 12, 18, 8, 5, 0}, tmFixedTime, tmDelay, today, {8, 5, 0, 1, 0, 1},
         &kTargetPassed, tmFixedTime, 0},
        {"fixed: current minute", now, tmFixedTime, tmDelay, today, {8, 5, 0, 1, 0, 1}, &kTargetPassed,
         tmFixedTime, 0},
        {"fixed: one minute ahead", now, tmFixedTime, tmReminder, today, {8, 6, 0, 1, 0, 1}, nullptr,
         tmFixedTime, 0},
        {"fixed: far past", now, tmFixedTime, tmDelay, {2001, 1, 1, 0, 0, 0}, {12, 0, 0, 1, 0, 1},
         &kTargetPassed, tmFixedTime, 0},
        {"fixed: picker's time of day ignored", now, tmFixedTime, tmDelay, {2009, 12, 18, 23, 0, 0},
         {8, 4, 0, 1, 0, 1}, &kTargetPassed, tmFixedTime, 0},
        {"fixed: tomorrow at midnight", now, tmFixedTime, tmDelay, {2009, 12, 19, 0, 0, 0}, {0, 0, 0, 1, 0, 1},
         nullptr, tmFixedTime, 0},
        {"delay 0h0m", now, tmDelay, tmFixedTime, today, {0, 0, 0, 0, 1, 1}, &kTooShort, tmDelay, 0},
        {"delay 0h1m", now, tmDelay, tmFixedTime, today, {0, 0, 0, 1, 0, 0}, nullptr, tmDelay, 60},
        {"delay 100h100m", now, tmDelay, tmFixedTime, today, {0, 0, 100, 100, 0, 0}, nullptr, tmDelay, 366000},
        {"reminder 0h0m", now, tmReminder, tmDelay, today, {0, 0, 1, 1, 0, 0}, &kTooShort, tmReminder, 0},
        {"reminder 0h1m", now, tmReminder, tmDelay, today, {0, 0, 0, 0, 0, 1}, nullptr, tmReminder, 60},
        {"reminder 100h100m", now, tmReminder, tmDelay, today, {0, 0, 0, 0, 100, 100}, nullptr, tmReminder,
         366000},
        {"no button keeps reminder", now, std::nullopt, tmReminder, today, {0, 0, 0, 0, 0, 2}, nullptr,
         tmReminder, 120},
        {"no button keeps fixed time", now, std::nullopt, tmFixedTime, today, {8, 4, 0, 1, 0, 1},
         &kTargetPassed, tmFixedTime, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.clock.now = c.now;
        // Each case starts from a refusal in another mode, so a no-button arming must keep that
        // mode and a checked button must replace it.
        r.RefusedArming(c.modeBefore);
        r.panel.pickerDate = c.picker;
        r.panel.hour1 = c.spins.hour1, r.panel.min1 = c.spins.min1;
        r.panel.hour2 = c.spins.hour2, r.panel.min2 = c.spins.min2;
        r.panel.hour3 = c.spins.hour3, r.panel.min3 = c.spins.min3;
        r.ArmWith(c.checked);
        EXPECT_EQ(c.mode, r.task.State().TaskMode);
        EXPECT_EQ(c.interval, r.task.State().IntervalSeconds);
        // Armed exactly when no message is expected.
        EXPECT_EQ(!c.message, r.task.State().Armed);
        if (c.message) {
            EXPECT_EQ(std::vector<std::wstring>{*c.message}, r.panel.messages);
            // A refusal logs only the message at tick 0: no prompt closing and no timer change.
            EXPECT_EQ(Lines{"0 message"}, r.log.lines);
        } else {
            // An accepted arming closes any prompt, then marks itself armed, then starts the
            // timer, in that order.
            EXPECT_EQ((Lines{"0 close", "0 armed", "0 timer on"}), r.log.lines);
        }
    }
}

TEST(TaskArmTest, RefusedArmingLeavesARunningCountdownAlone) {
    // clang-format off
    const struct {
        const char* name;
        TaskModeValue checked;
        int mode, interval;
        int runTo;
        Lines lines;
    } cases[] = {
        {"fixed time passed", tmFixedTime, tmFixedTime, 60, 95,
         {"70 message", "90 timer off", "90 idle", "90 discard", "90 action 0"}},
        {"delay of zero", tmDelay, tmDelay, 0, 95,
         {"70 message", "90 timer off", "90 idle", "90 discard", "90 action 0"}},
        {"reminder of zero", tmReminder, tmReminder, 0, 70, {"70 message"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        // A 60 s delay with a 30 s countdown: trigger at tick 60, action due at 90.
        r.ArmWith(tmDelay);
        r.RunTo(70);  // counting down since 60
        r.Take();
        // A refused arming may change only the mode and the interval; every other field, the
        // countdown's progress included, must match this snapshot.
        auto expected = State(r.task);
        std::get<0>(expected) = c.mode;
        // The fixed-time refusal leaves the interval at 60, while zero delay or reminder settings
        // write 0.
        std::get<5>(expected) = c.interval;
        r.panel.pickerDate = {2001, 1, 1, 0, 0, 0};
        r.panel.min2 = r.panel.min3 = 0;
        r.ArmWith(c.checked);
        EXPECT_EQ(expected, State(r.task));
        // The countdown started earlier still ends in the action at tick 90; the reminder case
        // stops at 70 and checks only the refusal.
        r.RunTo(c.runTo);
        EXPECT_EQ(c.lines, r.log.lines);
    }
}

TEST(TaskTimelineTest, ShowsThePromptAndActsOnTheRightTicks) {
    // clang-format off
    const struct {
        const char* name;
        TaskModeValue checked;
        bool ticked;
        // With the box ticked, the action comes this many ticks after the trigger: the delay's
        // trigger at 60 plus 60 gives 120, and the fixed time's at 90 plus 10 gives 100.
        int length;
        int action;
        int runTo;
        Lines lines;
        bool armedAfter;
        int jumpAt = 0, jumpBy = 0;  // the clock set after that tick
        // When true, the fake prompt fails to make the countdown window; that is logged as
        // refused, and the action follows on the trigger tick.
        bool promptRefused = false;
    } cases[] = {
        {"delay with countdown", tmDelay, true, 60, taShutdown, 130,
         {"60 countdown 60", "120 timer off", "120 idle", "120 discard", "120 action 0"}, false},
        {"delay without countdown", tmDelay, false, 60, taRestart, 130,
         {"60 timer off", "60 idle", "60 discard", "60 action 1"}, false},
        {"fixed time with countdown", tmFixedTime, true, 10, taLock, 110,
         {"90 countdown 10", "100 timer off", "100 idle", "100 discard", "100 action 2"}, false},
        {"fixed time without countdown", tmFixedTime, false, 10, taOpenFile, 110,
         {"90 timer off", "90 idle", "90 discard", "90 action 3"}, false},
        {"reminder ignores the countdown box", tmReminder, true, 10, taShutdown, 190,
         {"60 time-up", "120 time-up", "180 time-up"}, true},
        {"zero-second countdown", tmDelay, true, 0, taShutdown, 70,
         {"60 countdown 0", "60 timer off", "60 idle", "60 discard", "60 action 0"}, false},
        {"fixed time, clock set back mid-countdown", tmFixedTime, true, 10, taLock, 110,
         {"90 countdown 10", "100 timer off", "100 idle", "100 discard", "100 action 2"}, false, 95, -3600},
        {"fixed time, clock set past the target", tmFixedTime, false, 10, taLock, 30,
         {"11 timer off", "11 idle", "11 discard", "11 action 2"}, false, 10, 3600},
        // A countdown the system cannot show: the action comes at the trigger, as without a countdown.
        {"delay, the countdown window not made", tmDelay, true, 60, taShutdown, 130,
         {"60 countdown 60 refused", "60 timer off", "60 idle", "60 discard", "60 action 0"}, false, 0, 0, true},
        {"fixed time, the countdown window not made", tmFixedTime, true, 10, taRestart, 110,
         {"90 countdown 10 refused", "90 timer off", "90 idle", "90 discard", "90 action 1"}, false, 0, 0, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.panel.countdownTicked = c.ticked;
        r.panel.countdownLength = c.length;
        r.panel.actionIndex = c.action;
        r.prompt.refused = c.promptRefused;
        r.ArmWith(c.checked);
        r.Take();
        r.RunTo(c.jumpAt);
        // Setting the clock back an hour at 95 leaves the action at 100, so the countdown counts
        // ticks; moving it an hour ahead at 10 makes the fixed time due on tick 11. With no jump,
        // RunTo(0) and Advance(0) change nothing.
        r.clock.Advance(c.jumpBy);
        r.RunTo(c.runTo);
        EXPECT_EQ(c.lines, r.log.lines);
        EXPECT_EQ(c.armedAfter, r.task.State().Armed);
        // Only the reminder stays armed with its timer running; every other case ends idle with
        // the timer off.
        EXPECT_EQ(c.armedAfter, r.panel.timerOn);
    }
}

TEST(TaskTimelineTest, IdleTicksDoNothing) {
    // clang-format off
    const struct {
        const char* name;
        std::function<void(Rig&)> setUp;
    } cases[] = {
        {"never armed, target long past", [](Rig& r) { r.clock.now = {2011, 1, 1, 0, 0, 0}; }},
        {"after a refused arming",
         [](Rig& r) {
             // A zero-minute delay gets the arming refused.
             r.panel.min2 = 0;
             r.ArmWith(tmDelay);
         }},
        {"after the action",
         [](Rig& r) {
             r.panel.countdownTicked = false;
             r.ArmWith(tmDelay);
             // Without a countdown the action runs on tick 60 and leaves the task idle.
             r.RunTo(60);
         }},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        c.setUp(r);
        r.Take();
        const auto before = State(r.task);
        // Tick is called directly, bypassing Second's timerOn check, so the task itself must
        // ignore 200 stray ticks while the clock moves.
        for (int i = 0; i < 200; ++i) {
            r.clock.Advance(1);
            r.task.Tick();  // a tick already queued when the timer stopped
        }
        EXPECT_EQ(before, State(r.task));
        EXPECT_EQ(Lines{}, r.log.lines);
    }
}

TEST(TaskTimelineTest, ReArmingWhileArmed) {
    // clang-format off
    const struct {
        const char* name;
        TaskModeValue checked;
        int reArmAt, runTo;
        Lines lines;
    } cases[] = {
        {"delay restarts", tmDelay, 70, 170,
         {"70 close", "70 armed", "70 timer on", "130 countdown 30", "160 timer off", "160 idle", "160 discard",
          "160 action 0"}},
        {"fixed time already passed", tmFixedTime, 100, 130,
         {"100 message", "120 timer off", "120 idle", "120 discard", "120 action 0"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.ArmWith(c.checked);
        r.RunTo(c.reArmAt);
        r.Take();
        // A delay re-armed at 70, mid-countdown, waits 60 s again from 70: trigger at 130, action
        // after the 30 s countdown at 160. A fixed time re-armed at 100 is refused as passed, and
        // the countdown begun at 90 goes on to 120.
        r.ArmWith(c.checked);
        r.RunTo(c.runTo);
        EXPECT_EQ(c.lines, r.log.lines);
        // Either way the action runs once; after an accepted re-arm, the first countdown no longer
        // acts.
        EXPECT_EQ(1u, r.actions.calls.size());
    }
}

TEST(TaskPromptTest, ShowsClosesAndDiscardsThePromptAsTheTaskGoes) {
    Rig r;
    // Five-second countdown, so the delay's action comes five ticks after its trigger.
    r.panel.countdownLength = 5;
    r.ArmWith(tmReminder);
    r.RunTo(60);
    EXPECT_EQ((Lines{"0 close", "0 armed", "0 timer on", "60 time-up"}), r.Take());
    r.prompt.onScreen = false;  // the user closes the notice
    // With the earlier notice closed, the reminder shows it again at 120.
    r.RunTo(120);
    EXPECT_EQ((Lines{"120 time-up"}), r.Take());

    // Arming closes the notice on screen; the countdown is shown once, not again when the user closes it,
    // and discarded before the action.
    r.ArmWith(tmDelay);
    r.RunTo(182);
    // Closing the countdown at 182 does not bring it back; the action still lands at 185, five
    // ticks after the trigger at 180.
    r.prompt.onScreen = false;
    r.RunTo(185);
    EXPECT_EQ((Lines{"120 close", "120 armed", "120 timer on", "180 countdown 5", "185 timer off", "185 idle",
                     "185 discard", "185 action 0"}),
              r.Take());

    // Without a countdown nothing is shown; the prompt is still discarded before the action.
    r.panel.countdownTicked = false;
    // Armed at 185, the delay triggers at 245 and, with no countdown, acts on that same tick.
    r.ArmWith(tmDelay);
    r.RunTo(250);
    EXPECT_EQ((Lines{"185 close", "185 armed", "185 timer on", "245 timer off", "245 idle", "245 discard",
                     "245 action 0"}),
              r.Take());
}

TEST(TaskPromptTest, TriggerWhileThePromptIsVisible) {
    // clang-format off
    const struct {
        const char* name;
        TaskModeValue checked;
        int closedAt;  // 0: left open
        int runTo;
        Lines lines;
    } cases[] = {
        {"countdown shown once the notice is closed", tmDelay, 63, 75,
         {"64 countdown 6", "70 timer off", "70 idle", "70 discard", "70 action 0"}},
        {"notice left open: no countdown, action on time", tmDelay, 0, 75,
         {"70 timer off", "70 idle", "70 discard", "70 action 0"}},
        {"reminder shows its notice over a countdown", tmReminder, 0, 60, {"60 time-up"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.panel.countdownLength = 10;
        r.ArmWith(c.checked);
        r.prompt.onScreen = true;  // put on screen by another part of the program
        r.Take();
        // When the notice is closed at 63, the countdown appears on the next tick with only the
        // time left: 60 + 10 - 64 = 6 seconds.
        if (c.closedAt) {
            r.RunTo(c.closedAt);
            r.prompt.onScreen = false;
        }
        r.RunTo(c.runTo);
        EXPECT_EQ(c.lines, r.log.lines);
    }
}

TEST(TaskActionTest, ActionIndexIsReadAtExecution) {
    // A path with non-ASCII characters and a space, so the test checks that it reaches the action
    // unchanged.
    const std::wstring file = L"D:\\报告\\月报 2009.xls";
    // clang-format off
    const struct {
        // Indices 4 and -1 match none of the four actions: the task still stops, goes idle and
        // discards the prompt, but calls nothing.
        int index;
        Lines lines;
    } cases[] = {
        {taShutdown, {"60 timer off", "60 idle", "60 discard", "60 action 0"}},
        {taRestart, {"60 timer off", "60 idle", "60 discard", "60 action 1"}},
        {taLock, {"60 timer off", "60 idle", "60 discard", "60 action 2"}},
        {taOpenFile, {"60 timer off", "60 idle", "60 discard", "60 action 3"}},
        {4, {"60 timer off", "60 idle", "60 discard"}},
        {-1, {"60 timer off", "60 idle", "60 discard"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Rig r;
        r.task.SetTargetFile(file);
        r.panel.countdownTicked = false;
        // Starts from an index other than the one under test, so only a read at action time can
        // produce the expected line.
        r.panel.actionIndex = c.index == taLock ? taOpenFile : taLock;
        r.ArmWith(tmDelay);
        r.RunTo(30);
        r.panel.actionIndex = c.index;
        r.Take();
        // Runs one tick past the trigger at 60, where the action comes at once because there is no
        // countdown.
        r.RunTo(61);
        EXPECT_EQ(c.lines, r.log.lines);
        if (c.index == taOpenFile) {
            ASSERT_EQ(1u, r.actions.calls.size());
            EXPECT_EQ(file, r.actions.calls[0].file);
        }
    }
}

TEST(TaskActionTest, FailureIsReportedOnceTheWindowIsIdle) {
    // clang-format off
    const struct {
        int index;
        unsigned long error;
        Lines lines;
    } cases[] = {
        {taLock, 5, {"60 countdown 0", "60 timer off", "60 idle", "60 discard", "60 action 2", "60 failure 2 5"}},
        {taOpenFile, 2, {"60 countdown 0", "60 timer off", "60 idle", "60 discard", "60 action 3", "60 failure 3 2"}},
        {4, 5, {"60 countdown 0", "60 timer off", "60 idle", "60 discard"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Rig r;
        // A zero-length countdown puts the action on the trigger tick, 60.
        r.panel.countdownLength = 0;
        r.panel.actionIndex = c.index;
        r.actions.fail = true;
        r.actions.error = c.error;
        // Runs inside the action call, so it sees the task exactly as it is while the action runs.
        r.actions.during = [&r] {
            // Idle, the prompt discarded, before the action runs; only PromptShown is left as it was.
            EXPECT_EQ(std::make_tuple(tmDelay, false, false, true, 0, 0, 0), State(r.task));
            EXPECT_FALSE(r.prompt.onScreen);
        };
        r.ArmWith(tmDelay);
        r.Take();
        r.RunTo(61);
        // The failure line follows the action line and carries the action index and the error
        // code; index 4 runs nothing and reports nothing.
        EXPECT_EQ(c.lines, r.log.lines);
    }
}

TEST(TaskAbandonTest, AbandonStopsTheTaskForGood) {
    // clang-format off
    const struct {
        const char* name;
        TaskModeValue checked;
        int abandonAt;
        Lines lines;
        // PromptShown stays true once a countdown has been shown; the reminder's notice does not
        // set it.
        bool promptShown;
    } cases[] = {
        {"during the countdown", tmDelay, 70, {"70 close", "70 idle"}, true},
        {"while waiting", tmDelay, 30, {"30 close", "30 idle"}, false},
        {"reminder with its notice open", tmReminder, 70, {"70 close", "70 idle"}, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.ArmWith(c.checked);
        r.RunTo(c.abandonAt);
        r.Take();
        const int mode = r.task.State().TaskMode;
        r.task.Abandon();
        // Abandon clears armed, triggered and every counter but keeps the mode.
        EXPECT_EQ(std::make_tuple(mode, false, false, c.promptShown, 0, 0, 0), State(r.task));
        // The timer keeps running, so later ticks reach the task and must do nothing; the log up
        // to tick 400 checks this.
        EXPECT_TRUE(r.panel.timerOn);
        r.RunTo(400);
        EXPECT_EQ(c.lines, r.log.lines);
        EXPECT_TRUE(r.actions.calls.empty());
    }
}

// Random use, checking what must hold whatever happens.
TEST(TaskRandomTest, InvariantsHoldUnderRandomUse) {
    // A fixed seed replays the same events on every run, so a failure can be reproduced.
    std::mt19937 rng(20091218);
    // Both bounds are inclusive.
    auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    enum Event { kTick, kArm, kAbandon, kClockJump, kSettings, kUserCloses };
    Rig r;
    DateTime fixedTarget{2010, 1, 1, 0, 0, 0};  // the fakes' defaults
    // actionsSinceArm restarts at each accepted arming; the other counters record how often each
    // path was reached and are checked at the end.
    int actionsSinceArm = 0, armings = 0, actions = 0, countdowns = 0, notices = 0, abandons = 0;
    // Stops at the first failure so that one broken invariant does not flood the output with
    // traces.
    for (int n = 0; n < 50000 && !HasFailure(); ++n) {
        SCOPED_TRACE(testing::Message() << "event " << n);
        const auto before = State(r.task);
        const bool wasArmed = std::get<1>(before), wasTriggered = std::get<2>(before);
        const int mode = std::get<0>(before), elapsed = std::get<4>(before), interval = std::get<5>(before);
        const std::size_t calls = r.actions.calls.size(), lines = r.log.lines.size();
        const std::size_t messages = r.panel.messages.size();
        // Idle, the user sets up and arms; armed, time mostly passes.
        const int roll = pick(0, 999);
        // Out of 1000 rolls, an armed task gets 970 ticks, 5 armings, 5 abandons, 10 clock jumps
        // and 10 prompt closings; an idle one gets 300 ticks, 200 armings, 100 jumps and 400
        // settings changes. Settings change only while the task is idle.
        const Event event = wasArmed ? (roll < 970   ? kTick
                                        : roll < 975 ? kArm
                                        : roll < 980 ? kAbandon
                                        : roll < 990 ? kClockJump
                                                     : kUserCloses)
                                     : (roll < 300   ? kTick
                                        : roll < 500 ? kArm
                                        : roll < 600 ? kClockJump
                                                     : kSettings);
        switch (event) {
            case kTick: {
                r.Second();
                if (!wasArmed) {
                    EXPECT_EQ(lines, r.log.lines.size());
                }
                if (wasArmed && mode == tmReminder) {
                    EXPECT_TRUE(r.task.State().Armed);
                }
                if (r.actions.calls.size() > calls) {
                    // An action is due if the task had already triggered, if the clock has reached
                    // the fixed minute, or if this second completes the interval, e.g. elapsed 59
                    // with interval 60.
                    const bool due = wasTriggered || (mode == tmFixedTime ? r.clock.now >= fixedTarget
                                                                          : elapsed + 1 >= interval);
                    EXPECT_TRUE(wasArmed && mode != tmReminder && due);
                    // After acting, the task is idle, its timer is off and its prompt is gone.
                    EXPECT_FALSE(r.task.State().Armed || r.panel.timerOn || r.prompt.onScreen);
                }
                break;
            }
            case kArm:
                r.task.Arm();
                // An arming counts as accepted when it added no message; a refused one leaves
                // actionsSinceArm running, because the countdown it leaves alone may still act.
                if (r.panel.messages.size() == messages) {
                    actionsSinceArm = 0;
                    ++armings;
                }
                break;
            case kAbandon:
                r.task.Abandon();
                ++abandons;
                break;
            case kClockJump: r.clock.Advance(pick(-600, 600)); break;
            case kSettings: {
                // -1 stands for no checked button.
                const int checked = pick(-1, 2);  // none, or a mode's button
                r.panel.checkedMode =
                    checked < 0 ? std::nullopt : std::optional(static_cast<TaskModeValue>(checked));
                // The target lies between one minute back and four minutes ahead; cut to its
                // minute, it may already have passed, which exercises refusals.
                const DateTime target = AddSeconds(r.clock.now, pick(-60, 240));
                fixedTarget = {target.Year, target.Month, target.Day, target.Hour, target.Minute, 0};
                // The picker gets a random time of day, which the task must ignore; the fixed time
                // comes from the picker's date and the hour1/min1 spins.
                r.panel.pickerDate = {target.Year, target.Month, target.Day, pick(0, 23), pick(0, 59), 0};
                r.panel.hour1 = target.Hour, r.panel.min1 = target.Minute;
                // hour2 is 1 only about once in 51 draws, so minutes of 0 leave many delays and
                // reminders refused.
                r.panel.hour2 = pick(0, 50) == 0, r.panel.min2 = pick(0, 3);
                r.panel.hour3 = 0, r.panel.min3 = pick(0, 3);
                r.panel.countdownTicked = pick(0, 1);
                r.panel.countdownLength = pick(0, 40);
                // Index 4 runs no action.
                r.panel.actionIndex = pick(0, 4);
                r.actions.fail = pick(0, 3) == 0;
                r.actions.error = static_cast<unsigned long>(pick(1, 1000));
                break;
            }
            case kUserCloses: r.prompt.onScreen = false; break;
        }
        // Only a tick may run an action.
        if (event != kTick) {
            EXPECT_EQ(calls, r.actions.calls.size());
        }
        actionsSinceArm += static_cast<int>(r.actions.calls.size() - calls);
        actions += static_cast<int>(r.actions.calls.size() - calls);
        for (std::size_t i = lines; i < r.log.lines.size(); ++i) {
            const std::string& line = r.log.lines[i];
            countdowns += line.find(" countdown ") != std::string::npos;
            notices += line.find(" time-up") != std::string::npos;
        }
        // No accepted arming leads to more than one action.
        EXPECT_LE(actionsSinceArm, 1);
        // The panel's armed indicator must follow the task after every event.
        EXPECT_EQ(r.task.State().Armed, r.panel.armedShown);
        if (r.task.State().Armed) {
            EXPECT_TRUE(r.panel.timerOn);
        }
    }
    // The run must have reached every path it checks.
    EXPECT_GT(armings, 100);
    EXPECT_GT(actions, 20);
    EXPECT_GT(countdowns, 20);
    EXPECT_GT(notices, 20);
    EXPECT_GT(abandons, 20);
}

}  // namespace
