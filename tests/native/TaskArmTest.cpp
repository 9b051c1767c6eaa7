/*
 * Checks how Task::Arm reads the panel: which settings arm and which are refused with a message,
 * and how a refusal leaves a running countdown. It also covers the restart check asked of an
 * already armed task, and a timer the system will not start leaving the task idle. The log's tick
 * prefixes check both the timing and the order of what the user sees.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/native/TaskRig.h"

namespace {

// Shown when the fixed-time target is not later than the clock's current time.
const std::wstring kTargetPassed = L"当前日期已经超过您设定的日期了,请检查！";
// Shown when the chosen mode's own hour and minute spins add up to zero.
const std::wstring kTooShort = L"间隔时间太短了，请重新设置";

TEST(TaskArmTest, ArmsOrRefusesFromTheSettings) {
    // now has seconds, so a target in the current minute (8:05) already lies behind it.
    const DateTime now{2009, 12, 18, 8, 5, 3};
    const DateTime today{2009, 12, 18, 0, 0, 0};
    // Spin values in panel order: fixed time, delay, reminder.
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
        // Each mode reads only its own pair: "delay 0h0m" is refused though the reminder pair is
        // 1h1m.
        Spins spins;
        const std::wstring* message;  // null: arms
        // Expected after Arm, refused or not. For delay and reminder the interval is (hours × 60 +
        // minutes) × 60; for example, 100 h 100 min gives 6100 min, or 366000 s. For fixed time it
        // is 0.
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
        // Sets the mode that a case with no button checked keeps.
        r.RefusedArming(c.modeBefore);
        r.panel.pickerDate = c.picker;
        r.panel.hour1 = c.spins.hour1, r.panel.min1 = c.spins.min1;
        r.panel.hour2 = c.spins.hour2, r.panel.min2 = c.spins.min2;
        r.panel.hour3 = c.spins.hour3, r.panel.min3 = c.spins.min3;
        r.ArmWith(c.checked);
        EXPECT_EQ(c.mode, r.task.State().TaskMode);
        EXPECT_EQ(c.interval, r.task.State().IntervalSeconds);
        // A refusal still leaves the checked mode in place, only not armed.
        EXPECT_EQ(!c.message, r.task.State().Armed);
        if (c.message) {
            EXPECT_EQ(std::vector<std::wstring>{*c.message}, r.panel.messages);
            // A refusal logs only its message: no close and no timer.
            EXPECT_EQ(Lines{"0 message"}, r.log.lines);
        } else {
            // An accepted arming closes the prompt, shows armed and then starts the timer, all on
            // tick 0.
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
        r.ArmWith(tmDelay);
        r.RunTo(70);  // counting down since 60
        r.Take();
        auto expected = State(r.task);
        // A refused arming still takes the checked mode. Delay and reminder refusals also set the
        // interval to 0, while the fixed-time refusal keeps the 60 s of the delay armed before.
        // Everything else must stay as it was.
        std::get<0>(expected) = c.mode;
        std::get<5>(expected) = c.interval;
        // Every mode's settings now refuse: the target is in the past, and delay and reminder are
        // 0 h 0 min.
        r.panel.pickerDate = {2001, 1, 1, 0, 0, 0};
        r.panel.min2 = r.panel.min3 = 0;
        r.ArmWith(c.checked);
        EXPECT_EQ(expected, State(r.task));
        // The countdown begun at 60 still ends at 90 with action 0; the reminder case runs only to
        // 70 and checks the message alone.
        r.RunTo(c.runTo);
        EXPECT_EQ(c.lines, r.log.lines);
    }
}

// The menu's "执行任务" on an armed task asks first, once the settings have passed; the count starts again
// only when the check lets it, for a task still armed whose settings still pass. The check's dialog lets the
// ticks go on. Defaults: delay and reminder of 60 s, fixed time 90 s ahead, countdown of 30 s.
TEST(TaskArmTest, RestartingAnArmedTaskAsksFirst) {
    // clang-format off
    const struct {
        const char* name;
        TaskModeValue checked;
        int at;
        bool allowed;
        int openFor;  // seconds the check's dialog is open
        int runTo;
        // Log expected after the first Take. For example, "delay, accepted" re-arms at 48, so its
        // countdown comes at 48 + 60 = 108 and its action at 108 + 30 = 138.
        Lines lines;
    } cases[] = {
        {"delay, cancelled", tmDelay, 43, false, 5, 100,
         {"43 ask", "60 countdown 30", "90 timer off", "90 idle", "90 discard", "90 action 0"}},
        {"delay, accepted", tmDelay, 43, true, 5, 200,
         {"43 ask", "48 close", "48 armed", "48 timer on", "108 countdown 30", "138 timer off", "138 idle",
          "138 discard", "138 action 0"}},
        {"reminder, cancelled", tmReminder, 43, false, 5, 130, {"43 ask", "60 time-up", "120 time-up"}},
        {"reminder, accepted", tmReminder, 43, true, 5, 130, {"43 ask", "48 close", "48 armed", "48 timer on",
                                                               "108 time-up"}},
        {"fixed time, accepted: the same moment", tmFixedTime, 43, true, 5, 130,
         {"43 ask", "48 close", "48 armed", "48 timer on", "90 countdown 30", "120 timer off", "120 idle",
          "120 discard", "120 action 0"}},
        {"the task acted while the check was open", tmDelay, 43, true, 50, 200,
         {"43 ask", "60 countdown 30", "90 timer off", "90 idle", "90 discard", "90 action 0"}},
        {"the fixed time passed while the check was open", tmFixedTime, 80, true, 20, 130,
         {"80 ask", "90 countdown 30", "100 message", "120 timer off", "120 idle", "120 discard",
          "120 action 0"}},
        {"settings refused: nothing asked", tmFixedTime, 100, true, 0, 130,
         {"100 message", "120 timer off", "120 idle", "120 discard", "120 action 0"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        // The check logs "ask", then moves the rig openFor seconds ahead from inside Arm, ticks
        // included, before it answers.
        r.panel.confirmRestart = [&r, &c] {
            r.log.Add("ask");
            r.RunTo(r.log.tick + c.openFor);
            return c.allowed;
        };
        r.ArmWith(c.checked);
        EXPECT_EQ((Lines{"0 close", "0 armed", "0 timer on"}), r.Take());  // nothing asked from idle
        r.RunTo(c.at);
        r.Take();
        // Arms again while armed; the check comes up only when the settings pass.
        r.ArmWith(c.checked);
        r.RunTo(c.runTo);
        EXPECT_EQ(c.lines, r.log.lines);
        // Whatever the check answers, and however long it stays open, the task acts at most once.
        EXPECT_LE(r.actions.calls.size(), 1u);
    }
}

// The system would not start the task's timer: without ticks the task would never come, so it is not armed.
TEST(TaskArmTest, ArmingWithoutItsTimerLeavesTheTaskIdle) {
    Rig r;
    // The fake refuses only while its timer is off.
    r.panel.timerRefused = true;
    r.ArmWith(tmDelay);
    // The task is armed and shown so before the timer start fails, then shown idle again.
    EXPECT_EQ((Lines{"0 close", "0 armed", "0 timer refused", "0 idle"}), r.Take());
    EXPECT_FALSE(r.task.State().Armed);
    EXPECT_FALSE(r.panel.armedShown);
    r.task.Tick();  // one already queued
    EXPECT_EQ(Lines{}, r.Take());

    r.panel.timerRefused = false;
    // The same task arms normally once the timer starts.
    r.ArmWith(tmDelay);
    r.RunTo(60);
    EXPECT_EQ((Lines{"0 close", "0 armed", "0 timer on", "60 countdown 30"}), r.Take());
}

}  // namespace
