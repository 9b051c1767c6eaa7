#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/native/TaskRig.h"

namespace {

const std::wstring kTargetPassed = L"当前日期已经超过您设定的日期了,请检查！";
const std::wstring kTooShort = L"间隔时间太短了，请重新设置";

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
        Spins spins;
        const std::wstring* message;  // null: arms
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
        r.RefusedArming(c.modeBefore);
        r.panel.pickerDate = c.picker;
        r.panel.hour1 = c.spins.hour1, r.panel.min1 = c.spins.min1;
        r.panel.hour2 = c.spins.hour2, r.panel.min2 = c.spins.min2;
        r.panel.hour3 = c.spins.hour3, r.panel.min3 = c.spins.min3;
        r.ArmWith(c.checked);
        EXPECT_EQ(c.mode, r.task.State().TaskMode);
        EXPECT_EQ(c.interval, r.task.State().IntervalSeconds);
        EXPECT_EQ(!c.message, r.task.State().Armed);
        if (c.message) {
            EXPECT_EQ(std::vector<std::wstring>{*c.message}, r.panel.messages);
            EXPECT_EQ(Lines{"0 message"}, r.log.lines);
        } else {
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
        std::get<0>(expected) = c.mode;
        std::get<5>(expected) = c.interval;
        r.panel.pickerDate = {2001, 1, 1, 0, 0, 0};
        r.panel.min2 = r.panel.min3 = 0;
        r.ArmWith(c.checked);
        EXPECT_EQ(expected, State(r.task));
        r.RunTo(c.runTo);
        EXPECT_EQ(c.lines, r.log.lines);
    }
}

}  // namespace
