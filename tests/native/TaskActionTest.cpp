/*
 * Checks how a triggered task's action is chosen and reported: the action index is read from the
 * panel when the action runs, and indices outside the known actions run nothing. A failing action
 * is reported only after the window is idle and the prompt discarded, and opening with no file
 * chosen shows a notice in place of any system call.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tests/native/TaskRig.h"

namespace {

TEST(TaskActionTest, ActionIndexIsReadAtExecution) {
    const std::wstring file = L"D:\\报告\\月报 2009.xls";
    // clang-format off
    const struct {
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
        // Arms with an index that differs from the tested one, so only a read at execution time
        // gives the expected action line.
        r.panel.actionIndex = c.index == taLock ? taOpenFile : taLock;
        r.ArmWith(tmDelay);
        r.RunTo(30);
        // Changed at tick 30, before the delay triggers at 60.
        r.panel.actionIndex = c.index;
        r.Take();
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
        // A zero-length countdown is still shown, as "60 countdown 0", and the action follows on
        // the same tick.
        r.panel.countdownLength = 0;
        r.panel.actionIndex = c.index;
        r.actions.fail = true;
        r.actions.error = c.error;
        // Runs inside RecordingActions::Run, between the action's line and the failure line.
        r.actions.during = [&r] {
            // Idle, the prompt discarded, before the action runs; only PromptShown is left as it was.
            EXPECT_EQ(std::make_tuple(tmDelay, false, false, true, 0, 0, 0), State(r.task));
            EXPECT_FALSE(r.prompt.onScreen);
        };
        r.ArmWith(tmDelay);
        r.Take();
        r.RunTo(61);
        // Index 4 runs nothing, so no failure line follows.
        EXPECT_EQ(c.lines, r.log.lines);
    }
}

// With no file chosen the shell has nothing of the user's to open: the notice says so, in place of whatever
// the shell would make of an empty name.
TEST(TaskActionTest, OpenWithNoFileChosenSaysSo) {
    Rig r;
    // With an empty name the action is replaced by a notice, logged after the prompt is discarded.
    r.task.SetTargetFile(L"");
    r.panel.countdownTicked = false;
    r.panel.actionIndex = taOpenFile;
    r.ArmWith(tmDelay);
    r.Take();
    r.RunTo(61);
    EXPECT_EQ((Lines{"60 timer off", "60 idle", "60 discard", "60 notice"}), r.log.lines);
    EXPECT_EQ(std::vector<std::wstring>{L"打开程序或文件失败：没有选择要打开的程序或文件。"},
              r.panel.notices);
    EXPECT_TRUE(r.actions.calls.empty());
}

}  // namespace
