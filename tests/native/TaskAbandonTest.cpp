/*
 * Abandons a task while counting down, while waiting, or as a reminder with its notice open. Each
 * time it checks that the prompt is closed, the timer stopped and idle shown on that tick, the
 * mode kept and the counters cleared, and that nothing more is logged or run up to tick 400.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "tests/native/TaskRig.h"

namespace {

TEST(TaskAbandonTest, AbandonStopsTheTaskForGood) {
    // clang-format off
    const struct {
        const char* name;
        TaskModeValue checked;
        int abandonAt;
        Lines lines;
        bool promptShown;
    } cases[] = {
        {"during the countdown", tmDelay, 70, {"70 close", "70 timer off", "70 idle"}, true},
        {"while waiting", tmDelay, 30, {"30 close", "30 timer off", "30 idle"}, false},
        {"reminder with its notice open", tmReminder, 70, {"70 close", "70 timer off", "70 idle"}, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.ArmWith(c.checked);
        r.RunTo(c.abandonAt);
        r.Take();
        // Read before Abandon, because the expected state keeps this mode.
        const int mode = r.task.State().TaskMode;
        r.task.Abandon();
        EXPECT_EQ(std::make_tuple(mode, false, false, c.promptShown, 0, 0, 0), State(r.task));
        EXPECT_FALSE(r.panel.timerOn);
        // Rig::Second ticks the task only while the fake timer is on, so a quiet log here also
        // shows the timer stayed off.
        r.RunTo(400);
        EXPECT_EQ(c.lines, r.log.lines);
        EXPECT_TRUE(r.actions.calls.empty());
    }
}

}  // namespace
