/*
 * Drives one Rig through 50000 random events with a fixed seed, so every run is the same: ticks,
 * arming, abandoning, wall-clock jumps, new settings and the user closing the prompt. After each
 * event it checks what must hold in any order. Only a tick may run an action, and only for a task
 * that was armed, not a reminder, and due. At most one action follows each accepted arming. The
 * shown state matches the task's, and an armed task has its timer on. Counters at the end show
 * that each path was reached.
 */
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "tests/native/TaskRig.h"

namespace {

// Random use, checking what must hold whatever happens.
TEST(TaskRandomTest, InvariantsHoldUnderRandomUse) {
    std::mt19937 rng(20091218);
    // Both bounds are inclusive.
    auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    enum Event { kTick, kArm, kAbandon, kClockJump, kSettings, kUserCloses };
    Rig r;
    DateTime fixedTarget{2010, 1, 1, 0, 0, 0};  // the fakes' defaults
    int actionsSinceArm = 0, armings = 0, actions = 0, countdowns = 0, notices = 0, abandons = 0;
    // Stops at the first failure, so one fault does not flood the output.
    for (int n = 0; n < 50000 && !HasFailure(); ++n) {
        SCOPED_TRACE(testing::Message() << "event " << n);
        // State before the event, to judge what the event was allowed to do.
        const auto before = State(r.task);
        const bool wasArmed = std::get<1>(before), wasTriggered = std::get<2>(before);
        const int mode = std::get<0>(before), elapsed = std::get<4>(before), interval = std::get<5>(before);
        const std::size_t calls = r.actions.calls.size(), lines = r.log.lines.size();
        const std::size_t messages = r.panel.messages.size();
        // Idle, the user sets up and arms; armed, time mostly passes.
        const int roll = pick(0, 999);
        // Armed: 97% ticks, 0.5% each for arm and abandon, and 1% each for a clock jump and a user
        // close. Idle: 30% ticks, 20% arm, 10% clock jump and 40% new settings.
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
                    // Due means already triggered, the fixed target reached, or this second
                    // bringing the elapsed count to the interval, for example elapsed 59 of 60.
                    const bool due = wasTriggered || (mode == tmFixedTime ? r.clock.now >= fixedTarget
                                                                          : elapsed + 1 >= interval);
                    EXPECT_TRUE(wasArmed && mode != tmReminder && due);
                    EXPECT_FALSE(r.task.State().Armed || r.panel.timerOn || r.prompt.onScreen);
                }
                break;
            }
            case kArm:
                r.task.Arm();
                // Counted as an arming only when no refusal message was added.
                if (r.panel.messages.size() == messages) {
                    actionsSinceArm = 0;
                    ++armings;
                }
                break;
            case kAbandon:
                r.task.Abandon();
                ++abandons;
                break;
            // Moves the wall clock only, up to ten minutes either way; the awake clock stays where
            // it is.
            case kClockJump: r.clock.Advance(pick(-600, 600)); break;
            case kSettings: {
                const int checked = pick(-1, 2);  // none, or a mode's button
                r.panel.checkedMode =
                    checked < 0 ? std::nullopt : std::optional(static_cast<TaskModeValue>(checked));
                const DateTime target = AddSeconds(r.clock.now, pick(-60, 240));
                // Mirrors the target Arm should derive: the spins' hour and minute, with seconds
                // 0.
                fixedTarget = {target.Year, target.Month, target.Day, target.Hour, target.Minute, 0};
                // A random time of day, which the target must ignore.
                r.panel.pickerDate = {target.Year, target.Month, target.Day, pick(0, 23), pick(0, 59), 0};
                r.panel.hour1 = target.Hour, r.panel.min1 = target.Minute;
                // Usually 0 hours and 0 to 3 minutes, so zero intervals and refusals occur.
                r.panel.hour2 = pick(0, 50) == 0, r.panel.min2 = pick(0, 3);
                r.panel.hour3 = 0, r.panel.min3 = pick(0, 3);
                r.panel.countdownTicked = pick(0, 1);
                r.panel.countdownLength = pick(0, 40);
                // Index 4 lies outside the actions and runs nothing.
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
        // Reset at each accepted arming, so the check below bounds the actions per arming.
        actionsSinceArm += static_cast<int>(r.actions.calls.size() - calls);
        actions += static_cast<int>(r.actions.calls.size() - calls);
        for (std::size_t i = lines; i < r.log.lines.size(); ++i) {
            const std::string& line = r.log.lines[i];
            countdowns += line.find(" countdown ") != std::string::npos;
            notices += line.find(" time-up") != std::string::npos;
        }
        EXPECT_LE(actionsSinceArm, 1);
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
