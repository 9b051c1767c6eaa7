#include "app/Main.h"

#include "about/About.h"
#include "about/Tutorial.h"
#include "app/logic/ClockText.h"
#include "app/LocalClock.h"
#include "about/Contact.h"
#include "app/Version.h"
#include "password/CheckPW.h"
#include "password/SetPass.h"
#include "ui/Application.h"
#include "ui/FileDialog.h"
#include "ui/system/Text.h"

namespace {

const ui::Font kFormFont{L"宋体", 12};
const ui::Font kBold16{L"宋体", 16, true};
const ui::Font kLinkFont{L"宋体", 12, false, true};

constexpr UINT kShowBanner = WM_APP + 1;

}  // namespace

TFrmMain::TFrmMain(MainDependencies needs) : needs_(std::move(needs)) {
    Create({.Caption = L"Dormora v" DORMORA_VERSION_SHORT L" email:" DORMORA_CONTACT,
            .ClientWidth = 530,
            .ClientHeight = 433,
            .Style = ui::FormStyle::Minimizable,
            .Place = ui::Position::ScreenCenter,
            .TextFont = &kFormFont,
            .Role = ui::FormRole::Main},
           Layout());
    StartClock();
    FormCreate();
}

std::vector<ui::ControlSpec> TFrmMain::Layout() {
    // clang-format off
    return {
        {.Target = &WebBrowser1, .Place = {0, 0, 530, 161}, .TabOrder = 2, .Name = L"Dormora 定时关机助手"},
        {.Target = &Label1, .Place = {10, 173, 68, 16}, .TextFont = &kBold16},
        {.Target = &RzLEDDisplay1, .Place = {83, 168, 350, 30}, .Name = L"当前时间"},
        {.Target = &GroupBox1, .Place = {10, 208, 423, 97}, .TabOrder = 0},
        {.Target = &GroupBox2, .Place = {10, 312, 423, 100}, .TabOrder = 1},
        {.Target = &Label13, .Place = {104, 320, 221, 80}, .TextFont = &kBold16},
        {.Target = &Label14, .Place = {2, 418, 474, 12}},
        {.Target = &Label15, .Place = {472, 418, 48, 12}, .TextFont = &kLinkFont},
        {.Target = &btnSetPW, .Place = {444, 230, 75, 25}, .TabOrder = 3},
        {.Target = &btnStartTask, .Place = {444, 261, 75, 25}, .TabOrder = 4},
        {.Target = &btnCancelTask, .Place = {444, 293, 75, 25}, .TabOrder = 5},
        {.Target = &btnHide, .Place = {444, 324, 75, 25}, .TabOrder = 6},
        {.Target = &btnAbout, .Place = {444, 355, 75, 25}, .TabOrder = 8},
        {.Target = &btnExit, .Place = {444, 386, 75, 25}, .TabOrder = 7},

        // GroupBox1: a radio button for each timing mode, and the mode's row.
        {.Target = &RadioButton1, .Place = {16, 16, 49, 17}, .Parent = &GroupBox1, .TabOrder = 0},
        {.Target = &DateTimePicker1, .Place = {72, 16, 95, 20}, .Parent = &GroupBox1, .TabOrder = 2,
         .Name = L"定时 日期"},
        {.Target = &seHour1, .Place = {166, 16, 47, 20}, .Parent = &GroupBox1, .TabOrder = 5, .Name = L"定时 时"},
        {.Target = &Label8, .Place = {215, 19, 12, 12}, .Parent = &GroupBox1},
        {.Target = &seMin1, .Place = {234, 16, 47, 20}, .Parent = &GroupBox1, .TabOrder = 6, .Name = L"定时 分钟"},
        {.Target = &Label9, .Place = {287, 19, 36, 12}, .Parent = &GroupBox1},
        {.Target = &RadioButton2, .Place = {16, 40, 49, 17}, .Parent = &GroupBox1, .TabOrder = 1},
        {.Target = &Label2, .Place = {72, 43, 24, 12}, .Parent = &GroupBox1},
        {.Target = &seHour2, .Place = {102, 40, 47, 20}, .Parent = &GroupBox1, .TabOrder = 3, .Name = L"延迟 小时"},
        {.Target = &Label3, .Place = {151, 43, 24, 12}, .Parent = &GroupBox1},
        {.Target = &seMin2, .Place = {178, 40, 47, 20}, .Parent = &GroupBox1, .TabOrder = 4, .Name = L"延迟 分钟"},
        {.Target = &Label4, .Place = {231, 43, 36, 12}, .Parent = &GroupBox1},
        {.Target = &RadioButton3, .Place = {16, 64, 49, 17}, .Parent = &GroupBox1, .TabOrder = 9},
        {.Target = &Label12, .Place = {72, 67, 24, 12}, .Parent = &GroupBox1},
        {.Target = &seHour3, .Place = {102, 64, 47, 20}, .Parent = &GroupBox1, .TabOrder = 8, .Name = L"每隔 小时"},
        {.Target = &Label11, .Place = {151, 67, 24, 12}, .Parent = &GroupBox1},
        {.Target = &seMin3, .Place = {178, 64, 47, 20}, .Parent = &GroupBox1, .TabOrder = 7, .Name = L"每隔 分钟"},
        {.Target = &Label10, .Place = {231, 67, 144, 12}, .Parent = &GroupBox1},

        // GroupBox2: the action and the countdown.
        {.Target = &Label5, .Place = {16, 21, 60, 12}, .Parent = &GroupBox2},
        {.Target = &ComboBox1, .Place = {80, 16, 121, 20}, .Parent = &GroupBox2, .TabOrder = 0, .Name = L"执行任务"},
        {.Target = &Label7, .Place = {16, 46, 60, 12}, .Parent = &GroupBox2},
        {.Target = &edtFile, .Place = {80, 40, 265, 20}, .Parent = &GroupBox2, .Name = L"文件名"},
        {.Target = &btnOpen, .Place = {352, 40, 41, 22}, .Parent = &GroupBox2, .TabOrder = 4},
        {.Target = &CheckBox2, .Place = {16, 72, 73, 17}, .Parent = &GroupBox2, .TabOrder = 1},
        {.Target = &RzSpinEdit3, .Place = {86, 72, 47, 20}, .Parent = &GroupBox2, .TabOrder = 2,
         .Name = L"倒计时秒数"},
        {.Target = &Label6, .Place = {136, 76, 96, 12}, .Parent = &GroupBox2},
    };
    // clang-format on
}

TFrmMain::~TFrmMain() {
    FormDestroy();
    Destroy();
}

void TFrmMain::FormCreate() {
    // The banner page loads once the window has painted: nothing waits for it.
    PostMessageW(Handle(), kShowBanner, 0, 0);
    DateTimePicker1.SetValue(ToSystemTime(needs_.Time.Now()));
    Tray.Attach(Handle(), ui::App().Icon());
}

// Accepted, the close goes on and ends the program (ui::Form).
bool TFrmMain::FormCloseQuery() { return CheckPassword(Passwords(), cmExitProgram); }

void TFrmMain::FormDestroy() { Tray.Remove(); }

PasswordStore TFrmMain::Passwords() const { return {needs_.PasswordProfile, needs_.ConfigDir.Path}; }

LRESULT TFrmMain::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // Sent by ShowWindow before the window appears or goes, to the notification area or minimized alike.
    if (msg == WM_SHOWWINDOW && !lp) WindowShown(wp != 0);
    if (msg == WM_TRAYICON) {
        WMTrayIcon(lp);
        return 0;
    }
    // With no icon to bring it back, a window hidden in the notification area shows itself.
    if (!Tray.HandleMessage(msg) && !Visible()) ToggleMainWindow();
    if (msg == kShowBanner) {
        // A posted message comes before the paints: the window and its controls are drawn before the
        // browser's libraries load, and flushed to the screen now rather than when the thread next waits for
        // a message, once they have loaded.
        RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        WebBrowser1.ShowPage();
        return 0;
    }
    // The session ends and the process with it, before the window is destroyed: the icon goes now.
    if (msg == WM_ENDSESSION && wp) FormDestroy();
    return DefaultHandling(msg, wp, lp);
}

void TFrmMain::WMTrayIcon(LPARAM event) {
    switch (event) {
        case WM_LBUTTONDBLCLK: ToggleMainWindow(); break;
        case WM_RBUTTONDOWN: {
            POINT at;
            GetCursorPos(&at);
            PopupMenu1.Popup(Handle(), at);
            break;
        }
        default: break;
    }
}

void TFrmMain::ToggleMainWindow() {
    // A box or dialog open over this window keeps it: the box comes forward, as a disabled window's taskbar
    // button brings it, and its owner is not hidden from under it.
    if (const HWND modal = ui::App().ModalWindow()) {
        SetForegroundWindow(modal);
        return;
    }
    SetVisible(!Visible());
    ui::App().SetShowMainForm(Visible());
    SetForegroundWindow(ui::App().Handle());
}

void TFrmMain::Timer1Timer() {
    wchar_t separator[8] = L":";
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIME, separator, 8);
    RzLEDDisplay1.SetText(FormatClock(needs_.Time.Now(), separator));
}

// While a task is armed its timer sets the clock too, so that one timer fires a second, not two.
void TFrmMain::TimerTaskTimer() {
    Timer1Timer();
    TaskState.Tick();
}

void TFrmMain::RadioButton1Click() {
    const TaskModeValue mode = CheckedMode().value_or(tmFixedTime);
    for (int row = tmFixedTime; row <= tmReminder; ++row) {
        for (ui::Control* control : ModeRows[row]) control->SetEnabled(row == mode);
    }
    GroupBox2.SetVisible(mode != tmReminder);
    Label13.SetVisible(mode == tmReminder);
}

void TFrmMain::ComboBox1Change() {
    const bool open = ComboBox1.ItemIndex() == taOpenFile;
    Label7.SetEnabled(open);
    btnOpen.SetEnabled(open);
    edtFile.SetEnabled(open);
    if (open) btnOpen.SetFocus();
}

void TFrmMain::CheckBox2Click() {
    RzSpinEdit3.SetEnabled(CheckBox2.Checked());
    Label6.SetEnabled(CheckBox2.Checked());
}

void TFrmMain::btnOpenClick() {
    if (ComboBox1.ItemIndex() != taOpenFile) return;
    const std::optional<std::wstring> file = ui::ChooseFile(Handle());
    if (!file) return;
    TaskState.SetTargetFile(*file);
    edtFile.SetText(*file);
}

void TFrmMain::btnStartTaskClick() { TaskState.Arm(); }

void TFrmMain::btnCancelTaskClick() {
    if (CheckPassword(Passwords(), cmAbandonTask)) TaskState.Abandon();
}

// Each dialog is made for one modal use and destroyed when it closes.
void TFrmMain::btnSetPWClick() { TFrmSetPass(Passwords(), needs_.ProcessElevation).ShowModal(); }

void TFrmMain::btnHideClick() {
    if (!Tray.ShowBeforeHiding()) {
        ui::ShowMessage(L"无法在通知区域显示图标，窗口不能隐藏至托盘。");
        return;
    }
    Hide();
}

void TFrmMain::N1Click() { ToggleMainWindow(); }

void TFrmMain::btnAboutClick() { TFrmAbout().ShowModal(); }

void TFrmMain::Label15Click() { OpenTutorial(needs_.System); }

void TFrmMain::btnExitClick() { Close(); }

std::optional<TaskModeValue> TFrmMain::CheckedMode() const {
    const std::pair<const ui::CheckControl*, TaskModeValue> buttons[] = {
        {&RadioButton1, tmFixedTime}, {&RadioButton2, tmDelay}, {&RadioButton3, tmReminder}};
    for (const auto& [button, mode] : buttons) {
        if (button->Checked()) return mode;
    }
    return std::nullopt;
}

DateTime TFrmMain::PickerDate() const {
    const DateTime picked = FromSystemTime(DateTimePicker1.Value());
    return {picked.Year, picked.Month, picked.Day};
}

int TFrmMain::SpinValue(TaskSpin spin) const {
    switch (spin) {
        case TaskSpin::FixedHour: return seHour1.Value();
        case TaskSpin::FixedMinute: return seMin1.Value();
        case TaskSpin::DelayHours: return seHour2.Value();
        case TaskSpin::DelayMinutes: return seMin2.Value();
        case TaskSpin::ReminderHours: return seHour3.Value();
        case TaskSpin::ReminderMinutes: return seMin3.Value();
        case TaskSpin::CountdownLength: return RzSpinEdit3.Value();
    }
    return 0;
}

bool TFrmMain::CountdownTicked() const { return CheckBox2.Checked(); }

int TFrmMain::ActionIndex() const { return ComboBox1.ItemIndex(); }

void TFrmMain::ShowArmed(bool armed) {
    GroupBox1.SetEnabled(!armed);
    GroupBox2.SetEnabled(!armed);
    btnCancelTask.SetEnabled(armed);
    btnStartTask.SetEnabled(!armed);
    // The button just pressed may have been disabled: keep the keyboard on the window.
    const HWND focus = GetFocus();
    if (GetActiveWindow() == Handle() && (!focus || !IsWindowEnabled(focus))) {
        (armed ? btnCancelTask : btnStartTask).SetFocus();
    }
}

void TFrmMain::StartClock() {
    // Without its timer the clock would stand still and say nothing of why.
    if (!Timer1.SetEnabled(true)) ui::App().ReportFailure(GetLastError());
}

void TFrmMain::WindowShown(bool shown) {
    if (!shown) {
        clockAsleep_ = Timer1.Enabled();
        Timer1.SetEnabled(false);
    } else if (clockAsleep_) {
        clockAsleep_ = false;
        // Read before the window paints: its first paint shows the current second, not the hidden one.
        Timer1Timer();
        StartClock();
    }
}

bool TFrmMain::StartTaskTimer() {
    if (!TimerTask.SetEnabled(true)) {
        ui::App().ReportFailure(GetLastError());
        return false;
    }
    // The task's timer sets the clock from now on, seen or not: its ticks are counted.
    Timer1.SetEnabled(false);
    clockAsleep_ = false;
    return true;
}

void TFrmMain::StopTaskTimer() {
    TimerTask.SetEnabled(false);
    if (Visible()) {
        StartClock();
    } else {
        clockAsleep_ = true;
    }
}

bool TFrmMain::ConfirmRestart() {
    // Restarting the count puts the moment off, as abandoning the task would: the same check guards it.
    const PasswordStore passwords = Passwords();
    return passwords.ReadStoredDigest().empty() || CheckPassword(passwords, cmAbandonTask);
}

void TFrmMain::ShowMessage(const std::wstring& text) { ui::ShowMessage(text); }

void TFrmMain::ShowNotice(const std::wstring& text) { ui::ShowNotice(text); }

void TFrmMain::ReportActionFailure(int action, unsigned long error) {
    ShowNotice(std::wstring(kActionTexts[action]) + L"失败：" + ui::SystemErrorText(error));
}
