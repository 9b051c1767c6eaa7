#include "task/logic/Task.h"

#include <algorithm>
#include <chrono>
#include <iterator>

DateTime Task::GetTargetTime() const {
    DateTime target = panel_.PickerDate();
    target.Hour = panel_.SpinValue(TaskSpin::FixedHour);
    target.Minute = panel_.SpinValue(TaskSpin::FixedMinute);
    target.Second = 0;
    return target;
}

std::optional<Task::Timing> Task::ReadTiming() {
    Timing timing{state_.TaskMode, state_.IntervalSeconds, targetUtc_};
    if (const auto mode = panel_.CheckedMode()) timing.Mode = *mode;
    const wchar_t* refusal = nullptr;
    if (timing.Mode == tmFixedTime) {
        // Kept as a UTC moment: a change of time zone moves the local clock, not the moment the user set.
        timing.TargetUtc = clock_.LocalToUtc(GetTargetTime());
        if (clock_.UtcNow() >= timing.TargetUtc) refusal = L"当前日期已经超过您设定的日期了,请检查！";
    } else {
        const bool delay = timing.Mode == tmDelay;
        const int hours = panel_.SpinValue(delay ? TaskSpin::DelayHours : TaskSpin::ReminderHours);
        const int minutes = panel_.SpinValue(delay ? TaskSpin::DelayMinutes : TaskSpin::ReminderMinutes);
        timing.IntervalSeconds = hours * 60 * 60 + minutes * 60;
        if (timing.IntervalSeconds <= 0) refusal = L"间隔时间太短了，请重新设置";
    }
    if (!refusal) return timing;
    state_.TaskMode = timing.Mode;
    state_.IntervalSeconds = timing.IntervalSeconds;
    panel_.ShowMessage(refusal);
    return std::nullopt;
}

void Task::Arm() {
    std::optional<Timing> timing = ReadTiming();
    if (!timing) return;
    if (state_.Armed) {
        if (!panel_.ConfirmRestart()) return;
        // The check's dialog lets the ticks go on: the task may have acted, or its fixed time passed,
        // meanwhile.
        if (!state_.Armed) return;
        timing = ReadTiming();
        if (!timing) return;
    }
    state_.TaskMode = timing->Mode;
    state_.IntervalSeconds = timing->IntervalSeconds;
    targetUtc_ = timing->TargetUtc;
    prompt_.ClosePrompt();
    state_.PromptShown = false;
    RestartCount();
    counted_ = clock_.Awake();
    panel_.ShowArmed(true);
    // Without its timer the task would never come: the panel is idle again, and has told the user why.
    state_.Armed = panel_.StartTaskTimer();
    if (!state_.Armed) panel_.ShowArmed(false);
}

void Task::Tick() {
    if (!state_.Armed) return;
    int seconds = CountSeconds();
    if (!state_.Triggered) {
        if (state_.TaskMode == tmFixedTime) {
            state_.Triggered = clock_.UtcNow() >= targetUtc_;
        } else {
            state_.ElapsedSeconds += seconds;
            state_.Triggered = state_.ElapsedSeconds >= state_.IntervalSeconds;
        }
        if (!state_.Triggered) return;
        state_.CountdownTicks = 0;
        // The countdown starts at the trigger, however late that came: the user gets all of its seconds.
        seconds = 1;
    }
    if (state_.TaskMode != tmReminder && panel_.CountdownTicked()) {
        RunCountdownStep(seconds);
    } else {
        ExecuteTask();
    }
}

int Task::CountSeconds() {
    using std::chrono::seconds;
    // The timer sends one tick after the thread was held up, not one for each second missed. A tick counts
    // the whole seconds awake since the last counted moment, one at least, as the timer meant it; what is
    // left of a second counts with the next tick. (Rounded, a tick late by most of a second and the on-time
    // one after it would count that second twice.)
    const seconds counted = std::max(std::chrono::floor<seconds>(clock_.Awake() - counted_), seconds{1});
    counted_ += counted;
    return static_cast<int>(counted.count());
}

void Task::RunCountdownStep(int seconds) {
    const int length = panel_.SpinValue(TaskSpin::CountdownLength);
    // A prompt still on screen (a reminder, say) delays the showing, never the action.
    if (!state_.PromptShown && !prompt_.PromptOnScreen()) {
        state_.PromptShown = true;
        // A countdown that cannot be shown never holds the action back: it comes now, as without a countdown.
        if (!prompt_.ShowCountdown(length - state_.CountdownTicks)) {
            ExecuteTask();
            return;
        }
    }
    state_.CountdownTicks += seconds;
    if (state_.CountdownTicks > length) ExecuteTask();
}

void Task::ExecuteTask() {
    if (state_.TaskMode == tmReminder) {
        RestartCount();
        prompt_.ShowTimeUp();
        return;
    }
    if (state_.TaskMode != tmFixedTime && state_.TaskMode != tmDelay) return;

    // Idle again before the action: a message loop running inside it finds no task.
    Disarm();
    panel_.StopTaskTimer();
    panel_.ShowArmed(false);
    prompt_.DiscardPrompt();

    const int action = panel_.ActionIndex();
    if (action < 0 || action >= std::ssize(kActionTexts)) return;
    // The shell has nothing of the user's to open in an empty name: what it says of one would mislead.
    if (action == taOpenFile && state_.TargetFile.empty()) {
        panel_.ShowNotice(std::wstring(kActionTexts[action]) + L"失败：没有选择要打开的程序或文件。");
        return;
    }
    const ActionResult result = actions_.Run(static_cast<TaskActionValue>(action), state_.TargetFile);
    if (!result.Succeeded) panel_.ReportActionFailure(action, result.Error);
}

void Task::Abandon() {
    prompt_.ClosePrompt();
    Disarm();
    // Idle, the timer would tick for nothing.
    panel_.StopTaskTimer();
    panel_.ShowArmed(false);
}

void Task::RestartCount() {
    state_.ElapsedSeconds = 0;
    state_.CountdownTicks = 0;
    state_.Triggered = false;
}

void Task::Disarm() {
    state_.Armed = false;
    state_.IntervalSeconds = 0;
    RestartCount();
}
