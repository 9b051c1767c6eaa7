#include "task/logic/Task.h"

#include <iterator>

DateTime Task::GetTargetTime() const {
    DateTime target = panel_.PickerDate();
    target.Hour = panel_.SpinValue(TaskSpin::FixedHour);
    target.Minute = panel_.SpinValue(TaskSpin::FixedMinute);
    target.Second = 0;
    return target;
}

void Task::Arm() {
    if (const auto mode = panel_.CheckedMode()) state_.TaskMode = *mode;
    if (state_.TaskMode == tmFixedTime) {
        target_ = GetTargetTime();
        if (clock_.Now() >= target_) {
            panel_.ShowMessage(L"当前日期已经超过您设定的日期了,请检查！");
            return;
        }
    } else {
        const bool delay = state_.TaskMode == tmDelay;
        const int hours = panel_.SpinValue(delay ? TaskSpin::DelayHours : TaskSpin::ReminderHours);
        const int minutes = panel_.SpinValue(delay ? TaskSpin::DelayMinutes : TaskSpin::ReminderMinutes);
        state_.IntervalSeconds = hours * 60 * 60 + minutes * 60;
        if (state_.IntervalSeconds <= 0) {
            panel_.ShowMessage(L"间隔时间太短了，请重新设置");
            return;
        }
    }
    prompt_.ClosePrompt();
    state_.PromptShown = false;
    RestartCount();
    panel_.ShowArmed(true);
    state_.Armed = true;
    panel_.SetTaskTimer(true);
}

void Task::Tick() {
    if (!state_.Armed) return;
    if (!state_.Triggered) {
        if (state_.TaskMode == tmFixedTime) {
            state_.Triggered = clock_.Now() >= target_;
        } else {
            ++state_.ElapsedSeconds;
            state_.Triggered = state_.ElapsedSeconds >= state_.IntervalSeconds;
        }
        if (!state_.Triggered) return;
        state_.CountdownTicks = 0;
    }
    if (state_.TaskMode != tmReminder && panel_.CountdownTicked()) {
        RunCountdownStep();
    } else {
        ExecuteTask();
    }
}

void Task::RunCountdownStep() {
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
    ++state_.CountdownTicks;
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
    panel_.SetTaskTimer(false);
    panel_.ShowArmed(false);
    prompt_.DiscardPrompt();

    const int action = panel_.ActionIndex();
    if (action < 0 || action >= std::ssize(kActionTexts)) return;
    const ActionResult result = actions_.Run(static_cast<TaskActionValue>(action), state_.TargetFile);
    if (!result.Succeeded) panel_.ReportActionFailure(action, result.Error);
}

void Task::Abandon() {
    prompt_.ClosePrompt();
    Disarm();
    // Idle, the timer would tick for nothing.
    panel_.SetTaskTimer(false);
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
