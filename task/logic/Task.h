#pragma once
#include <optional>
#include <string>
#include <utility>

#include "task/logic/DateTime.h"

enum TaskModeValue { tmFixedTime = 0, tmDelay = 1, tmReminder = 2 };
enum TaskActionValue { taShutdown = 0, taRestart = 1, taLock = 2, taOpenFile = 3 };
// The actions as ComboBox1 lists them and a failure names them, in the order of TaskActionValue.
inline constexpr const wchar_t* kActionTexts[] = {L"关闭计算机", L"重启计算机", L"锁定计算机",
                                                  L"打开程序或文件"};

// The spin edits of the settings panel, by what they set: the fixed time's hour and minute (seHour1,
// seMin1), the delay (seHour2, seMin2), the reminder's interval (seHour3, seMin3), the countdown's seconds
// (RzSpinEdit3).
enum class TaskSpin {
    FixedHour,
    FixedMinute,
    DelayHours,
    DelayMinutes,
    ReminderHours,
    ReminderMinutes,
    CountdownLength
};

// The settings panel of the main window, read when a value is needed. The panel is locked while a task is
// armed, so the fixed time is read once at arming and not at every tick.
class TaskPanel {
public:
    virtual ~TaskPanel() = default;
    virtual std::optional<TaskModeValue> CheckedMode() const = 0;  // of RadioButton1 to RadioButton3, if any
    virtual DateTime PickerDate() const = 0;  // DateTimePicker1; only the calendar date counts
    virtual int SpinValue(TaskSpin spin) const = 0;
    virtual bool CountdownTicked() const = 0;  // CheckBox2
    virtual int ActionIndex() const = 0;       // ComboBox1
    // Idle: both group boxes and btnStartTask enabled, btnCancelTask disabled; armed: the reverse.
    virtual void ShowArmed(bool armed) = 0;
    // TimerTask. Starting a running timer keeps its phase; false when the system would not start it, which
    // the panel has told the user.
    virtual bool StartTaskTimer() = 0;
    virtual void StopTaskTimer() = 0;
    // Asked before an armed task's count starts again, which puts its moment off as abandoning would; true
    // when it may. Where a password is set, only its holder may.
    virtual bool ConfirmRestart() = 0;
    virtual void ShowMessage(const std::wstring& text) = 0;
    // Told at the task's tick, whatever the user is doing then.
    virtual void ShowNotice(const std::wstring& text) = 0;
    virtual void ReportActionFailure(int action, unsigned long error) = 0;
};

// The shared prompt window (PromptForm, which the main window's PromptHostWin32 keeps) as the task wants it
// shown, by the prompt's own rules of showing (PromptCountdown). The window is made when first needed and
// kept, hidden when closed, until it is discarded.
class PromptHost {
public:
    virtual ~PromptHost() = default;
    // The countdown face with the seconds to go; asked only while the prompt is not on screen. False when the
    // window could not be made (which the host reports).
    virtual bool ShowCountdown(int seconds) = 0;
    virtual void ShowTimeUp() = 0;
    virtual bool PromptOnScreen() const = 0;
    virtual void ClosePrompt() = 0;    // hides it when it is on screen
    virtual void DiscardPrompt() = 0;  // closes and destroys it, if there is one
};

// Outcome of a system action: the system's error code when it failed.
struct ActionResult {
    bool Succeeded = true;
    unsigned long Error = 0;
};

class SystemActions {
public:
    virtual ~SystemActions() = default;
    // The file counts for taOpenFile only.
    virtual ActionResult Run(TaskActionValue action, const std::wstring& file) = 0;
};

// The task's state: its timing mode, whether it is armed and has fallen due, its counts, and the file the
// open action opens.
struct TaskFields {
    int TaskMode = tmFixedTime;
    bool Armed = false;
    bool Triggered = false;
    bool PromptShown = false;
    int ElapsedSeconds = 0;
    int IntervalSeconds = 0;
    int CountdownTicks = 0;
    std::wstring TargetFile;  // full path, kept in UTF-16 so that any file name can be opened
};

// The one task of the program: its state, changed only by its commands (the user's choice of a file, arming,
// the per-second ticker, abandoning), and the execution.
class Task {
public:
    Task(TaskPanel& panel, PromptHost& prompt, Clock& clock, SystemActions& actions)
        : panel_(panel), prompt_(prompt), clock_(clock), actions_(actions) {}
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    const TaskFields& State() const { return state_; }

    DateTime GetTargetTime() const;
    void SetTargetFile(std::wstring file) { state_.TargetFile = std::move(file); }
    void Arm();
    void Tick();
    void ExecuteTask();
    void Abandon();  // after the password check has accepted the abandon

private:
    // What arming reads of the settings: the timing mode, the interval of a delay or reminder, and the fixed
    // time as a UTC moment.
    struct Timing {
        int Mode;
        int IntervalSeconds;
        DateTime TargetUtc;
    };
    // The settings' timing; none when they fail validation, which the user is told, and then the task keeps
    // only the mode and interval read.
    std::optional<Timing> ReadTiming();
    // The seconds a tick counts: those the machine was awake since the last counted moment, one at least.
    int CountSeconds();
    void RunCountdownStep(int seconds);
    // The count towards the next trigger starts again from zero.
    void RestartCount();
    // No task any more: its interval and count are gone.
    void Disarm();

    TaskPanel& panel_;
    PromptHost& prompt_;
    Clock& clock_;
    SystemActions& actions_;
    TaskFields state_;
    DateTime targetUtc_;   // the fixed time as the last arming read it: a zone change does not move it
    AwakeTime counted_{};  // the moment the task's counts have reached
};
