#include <chrono>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/native/TaskRig.h"

namespace {

TEST(TaskTimelineTest, ShowsThePromptAndActsOnTheRightTicks) {
    // clang-format off
    const struct {
        const char* name;
        TaskModeValue checked;
        bool ticked;
        int length;
        int action;
        int runTo;
        Lines lines;
        bool armedAfter;
        int jumpAt = 0, jumpBy = 0;  // the clock set after that tick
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
        r.clock.Advance(c.jumpBy);
        r.RunTo(c.runTo);
        EXPECT_EQ(c.lines, r.log.lines);
        EXPECT_EQ(c.armedAfter, r.task.State().Armed);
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
             r.panel.min2 = 0;
             r.ArmWith(tmDelay);
         }},
        {"after the action",
         [](Rig& r) {
             r.panel.countdownTicked = false;
             r.ArmWith(tmDelay);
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
        for (int i = 0; i < 200; ++i) {
            r.clock.Advance(1);
            r.task.Tick();  // a tick already queued when the timer stopped
        }
        EXPECT_EQ(before, State(r.task));
        EXPECT_EQ(Lines{}, r.log.lines);
    }
}

// The panel is locked while a task waits for its moment: its ticks read none of the settings again.
TEST(TaskTimelineTest, WaitingTicksReadNothing) {
    for (const TaskModeValue mode : {tmFixedTime, tmDelay, tmReminder}) {
        SCOPED_TRACE(mode);
        Rig r;
        r.ArmWith(mode);
        r.panel.reads = 0;
        r.RunTo(50);
        EXPECT_FALSE(r.task.State().Triggered);
        EXPECT_EQ(0, r.panel.reads);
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
        r.ArmWith(c.checked);
        r.RunTo(c.runTo);
        EXPECT_EQ(c.lines, r.log.lines);
        EXPECT_EQ(1u, r.actions.calls.size());
    }
}

// What the machine does to the task's time, after a tick. Defaults: delay and reminder of 60 s, fixed time 90
// s ahead, countdown of 30 s.
TEST(TaskTimelineTest, KeepsItsMomentWhileTheMachineStallsSleepsOrChangesZone) {
    enum Event { kHeldUp, kAsleep, kZoneMoved };
    // clang-format off
    const struct {
        const char* name;
        TaskModeValue checked;
        int at;
        Event event;
        int seconds;  // of the stall or sleep; the zone's new offset east of UTC
        int runTo;
        Lines lines;
    } cases[] = {
        // One tick comes after the stall, and counts every second of it.
        {"delay, held up 20 s while waiting", tmDelay, 30, kHeldUp, 20, 100,
         {"60 countdown 30", "90 timer off", "90 idle", "90 discard", "90 action 0"}},
        {"delay, held up past the trigger", tmDelay, 30, kHeldUp, 40, 120,
         {"71 countdown 30", "101 timer off", "101 idle", "101 discard", "101 action 0"}},
        {"delay, held up during the countdown", tmDelay, 70, kHeldUp, 15, 100,
         {"60 countdown 30", "90 timer off", "90 idle", "90 discard", "90 action 0"}},
        {"reminder, held up while waiting", tmReminder, 100, kHeldUp, 10, 190,
         {"60 time-up", "120 time-up", "180 time-up"}},
        // The awake clock stands still: the moment moves by the sleep, as ticks did.
        {"delay, asleep while waiting", tmDelay, 30, kAsleep, 600, 700,
         {"660 countdown 30", "690 timer off", "690 idle", "690 discard", "690 action 0"}},
        {"delay, asleep during the countdown", tmDelay, 70, kAsleep, 600, 700,
         {"60 countdown 30", "690 timer off", "690 idle", "690 discard", "690 action 0"}},
        // The fixed time is a moment: the local clock moves an hour, the trigger does not.
        {"fixed time, zone moved east", tmFixedTime, 30, kZoneMoved, 9 * 3600, 130,
         {"90 countdown 30", "120 timer off", "120 idle", "120 discard", "120 action 0"}},
        {"fixed time, zone moved west", tmFixedTime, 30, kZoneMoved, 7 * 3600, 130,
         {"90 countdown 30", "120 timer off", "120 idle", "120 discard", "120 action 0"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.ArmWith(c.checked);
        r.Take();
        r.RunTo(c.at);
        switch (c.event) {
            case kHeldUp: r.HeldUp(c.seconds); break;
            case kAsleep: r.Asleep(c.seconds); break;
            case kZoneMoved: r.clock.MoveZone(c.seconds); break;
        }
        r.RunTo(c.runTo);
        EXPECT_EQ(c.lines, r.log.lines);
    }
}

// The timer's ticks come up to most of a second late, never early: each counts one second, none twice.
TEST(TaskTimelineTest, LateTicksCountOneSecondEach) {
    Rig r;
    r.panel.countdownTicked = false;
    r.ArmWith(tmDelay);
    r.Take();
    const long long lateBy[] = {0, 9'000'000, 0, 5'000'000, 9'900'000, 100'000};  // in 100 ns
    for (int tick = 1; tick <= 60; ++tick) {
        r.clock.awake = std::chrono::seconds{tick} + AwakeTime{lateBy[tick % std::size(lateBy)]};
        r.log.tick = tick;
        r.task.Tick();
    }
    EXPECT_EQ((Lines{"60 timer off", "60 idle", "60 discard", "60 action 0"}), r.log.lines);
}

}  // namespace
