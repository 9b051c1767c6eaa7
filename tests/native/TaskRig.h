// The task wired to the stand-ins of TaskFakes.h, driven one simulated second at a time.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "task/logic/Task.h"
#include "tests/native/TaskFakes.h"

using Lines = std::vector<std::string>;

// With the fakes' defaults, delay and reminder run every 60 s, and the fixed-time target (2010-01-01 00:00,
// the picker's time of day ignored) falls 90 s after the clock's start, across a year boundary.

struct Rig {
    EventLog log;
    FakePanel panel{log};
    FakePrompt prompt{log};
    FakeClock clock;
    RecordingActions actions{log};
    Task task{panel, prompt, clock, actions};

    // The open action has a file to open, as the user chose it.
    Rig() { task.SetTargetFile(L"C:\\日记.txt"); }

    // One second: the clock moves, then the task's timer fires if it is running.
    void Second() {
        ++log.tick;
        clock.Pass(1);
        if (panel.timerOn) task.Tick();
    }
    // Seconds in which the timer sends nothing: the thread is held up, or (with the awake clock standing
    // still) the machine sleeps. The timer's next tick comes a second after.
    void HeldUp(int seconds) {
        log.tick += seconds;
        clock.Pass(seconds);
    }
    void Asleep(int seconds) {
        log.tick += seconds;
        clock.Advance(seconds);
    }
    void RunTo(int tick) {
        while (log.tick < tick) Second();
    }
    void ArmWith(std::optional<TaskModeValue> checked) {
        panel.checkedMode = checked;
        task.Arm();
    }
    // Leaves the task idle in a mode, as an arming refused for its settings does.
    void RefusedArming(TaskModeValue mode) {
        panel.pickerDate = {2001, 1, 1, 0, 0, 0};
        panel.min2 = panel.min3 = 0;
        ArmWith(mode);
        Take();
        panel.messages.clear();
    }
    Lines Take() { return std::exchange(log.lines, {}); }
};

inline auto State(const Task& task) {
    const TaskFields& t = task.State();
    return std::make_tuple(t.TaskMode, t.Armed, t.Triggered, t.PromptShown, t.ElapsedSeconds,
                           t.IntervalSeconds, t.CountdownTicks);
}
