#include <gtest/gtest.h>

#include "tests/native/TaskRig.h"

namespace {

TEST(TaskPromptTest, ShowsClosesAndDiscardsThePromptAsTheTaskGoes) {
    Rig r;
    r.panel.countdownLength = 5;
    r.ArmWith(tmReminder);
    r.RunTo(60);
    EXPECT_EQ((Lines{"0 close", "0 armed", "0 timer on", "60 time-up"}), r.Take());
    r.prompt.onScreen = false;  // the user closes the notice
    r.RunTo(120);
    EXPECT_EQ((Lines{"120 time-up"}), r.Take());

    // Arming closes the notice on screen; the countdown is shown once, not again when the user closes it,
    // and discarded before the action.
    r.ArmWith(tmDelay);
    r.RunTo(182);
    r.prompt.onScreen = false;
    r.RunTo(185);
    EXPECT_EQ((Lines{"120 close", "120 armed", "120 timer on", "180 countdown 5", "185 timer off", "185 idle",
                     "185 discard", "185 action 0"}),
              r.Take());

    // Without a countdown nothing is shown; the prompt is still discarded before the action.
    r.panel.countdownTicked = false;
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
        if (c.closedAt) {
            r.RunTo(c.closedAt);
            r.prompt.onScreen = false;
        }
        r.RunTo(c.runTo);
        EXPECT_EQ(c.lines, r.log.lines);
    }
}

}  // namespace
