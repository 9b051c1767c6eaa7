#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "about/Banner.h"
#include "app/TrayIcon.h"
#include "password/logic/PasswordStore.h"
#include "task/Prompt.h"
#include "task/SystemActionsWin32.h"
#include "ui/system/SystemCalls.h"
#include "task/logic/Task.h"
#include "ui/Form.h"
#include "ui/Led.h"
#include "ui/PopupMenu.h"
#include "ui/SpinEdit.h"

// The password file's folder, ending in a backslash. It has none by default: an empty name would send the
// profile functions to the Windows folder.
struct ConfigFolder {
    explicit ConfigFolder(std::string path) : Path(std::move(path)) {}
    std::string Path;
};

// What the main window depends on, handed over whole when it is made; tests make it with their own. Each part
// is named where it is made: one left out does not compile.
struct MainDependencies {
    Profile& PasswordProfile;           // the password file's profile functions
    const Elevation& ProcessElevation;  // what a refused write of that file means
    Clock& Time;                        // what the clock display and the fixed-time trigger read
    const SystemCalls& System;          // what the actions, the tutorial link and the icon call
    ConfigFolder ConfigDir;             // where the password file is
};

// The main window: clock, task settings, command buttons, and the notification-area icon. It owns the task
// state and shows the settings panel to the task logic; the icon and the prompt are objects of their own.
//
// Windows, controls and handlers keep the names they had in the form designer. What each one is:
//   WebBrowser1     the banner pane across the top
//   Label1          "当前时间", before RzLEDDisplay1, the LED clock that Timer1 sets every second while the
//                   window is on screen (TimerTask while a task is armed)
//   GroupBox1       "任务执行时间设置", when the task acts; a radio button and a row for each timing mode:
//     RadioButton1  "定 时", fixed time: DateTimePicker1 (the date), seHour1, seMin1; Label8, Label9
//     RadioButton2  "延 时", delay: seHour2, seMin2; Label2, Label3, Label4
//     RadioButton3  "提 醒", reminder interval: seHour3, seMin3; Label12, Label11, Label10
//   GroupBox2       "任务设定", what the task does: ComboBox1 the action (Label5); edtFile the file to open
//                   and btnOpen "选择" to choose it (Label7); CheckBox2 "执行行前" the countdown and
//                   RzSpinEdit3 its seconds (Label6)
//   Label13         the reminder's note, shown in GroupBox2's place in reminder mode
//   Label14         the red hint on locking; Label15 the link "使用教程" to the tutorial
//   the buttons     btnSetPW "修改密码", btnStartTask "执行任务", btnCancelTask "放弃任务",
//                   btnHide "隐藏至托盘", btnAbout "关于", btnExit "退出"
//   TimerTask       the task's one-second ticks, running while a task is armed, in Timer1's stead
//   PopupMenu1      the tray icon's menu: N1 "主界面" (shows or hides this window), N3 "执行任务",
//                   N4 "放弃任务", N6 "修改密码", N8 "退出"; N2, N5 and N7 are separators
// A handler is named after the control it was first made for: RadioButton1Click serves the three radio
// buttons; the menu items N3, N4, N6 and N8 run the handlers of the buttons of the same text.
class TFrmMain : public ui::Form, private TaskPanel {
    // What the window is handed, and the actions it takes through it: made first, as the parts below refer
    // to them.
    const MainDependencies needs_;
    SystemActionsWin32 actions_{needs_.System, [this] { return Handle(); }};

public:
    explicit TFrmMain(MainDependencies needs);
    // The window goes first, its icon with it: no handler runs while the parts go, whatever their order.
    ~TFrmMain() override;

    // The window colour, the face of the browser control it holds until its page has loaded: painted with the
    // rest of the form, it does not change colour again when the browser comes.
    BannerPane WebBrowser1{{.Face = COLOR_WINDOW}};
    ui::Label Label1{{.Text = L"当前时间"}};
    // Shown in the place of GroupBox2 in reminder mode only.
    ui::Label Label13{{.Text = L"提醒功能\r\n\r\n每隔一段时间弹出提示框，\r\n\r\n防止长时间玩电脑有害健康！",
                       .Centered = true,
                       .Visible = false}};
    ui::Label Label14{
        {.Text = L"提示：使用锁定计算机功能，请先给Windows用户加个密码，否则锁定后也可以登陆系统！",
         .Color = RGB(255, 0, 0)}};
    ui::Led RzLEDDisplay1;
    ui::GroupBox GroupBox1{{.Text = L"任务执行时间设置"}}, GroupBox2{{.Text = L"任务设定"}};
    ui::Link Label15{{.Text = L"使用教程", .Color = RGB(0, 0, 255), .OnClick = On(&TFrmMain::Label15Click)}};
    ui::Button btnSetPW{{.Text = L"修改密码", .OnClick = On(&TFrmMain::btnSetPWClick)}};
    ui::Button btnStartTask{{.Text = L"执行任务", .OnClick = On(&TFrmMain::btnStartTaskClick)}};
    ui::Button btnCancelTask{
        {.Text = L"放弃任务", .OnClick = On(&TFrmMain::btnCancelTaskClick), .Enabled = false}};
    ui::Button btnHide{{.Text = L"隐藏至托盘", .OnClick = On(&TFrmMain::btnHideClick)}};
    ui::Button btnAbout{{.Text = L"关于", .OnClick = On(&TFrmMain::btnAboutClick)}};
    ui::Button btnExit{{.Text = L"退出", .OnClick = On(&TFrmMain::btnExitClick)}};
    ui::RadioButton RadioButton1{
        {.Text = L"定 时", .Checked = true, .OnClick = On(&TFrmMain::RadioButton1Click)}};
    ui::RadioButton RadioButton2{{.Text = L"延 时", .OnClick = On(&TFrmMain::RadioButton1Click)}};
    ui::RadioButton RadioButton3{{.Text = L"提 醒", .OnClick = On(&TFrmMain::RadioButton1Click)}};
    ui::DatePicker DateTimePicker1;
    ui::SpinEdit seHour1{{.Max = 23}}, seMin1{{.Max = 59}};
    ui::SpinEdit seHour2{{.Max = 100, .Enabled = false}}, seMin2{{.Max = 100, .Enabled = false}};
    ui::SpinEdit seHour3{{.Max = 100, .Enabled = false}}, seMin3{{.Max = 100, .Enabled = false}};
    ui::SpinEdit RzSpinEdit3{{.Max = 100, .Value = 60}};
    ui::Label Label8{{.Text = L"时"}}, Label9{{.Text = L"分钟后"}};
    ui::Label Label2{{.Text = L"延迟", .Enabled = false}}, Label3{{.Text = L"小时", .Enabled = false}};
    ui::Label Label4{{.Text = L"分钟后", .Enabled = false}};
    ui::Label Label12{{.Text = L"每隔", .Enabled = false}}, Label11{{.Text = L"小时", .Enabled = false}};
    ui::Label Label10{{.Text = L"分钟后弹出提醒提示框一次", .Enabled = false}};
    ui::Label Label5{{.Text = L"执行任务："}}, Label6{{.Text = L"秒进行倒计时提示"}};
    ui::Label Label7{{.Text = L"文 件 名：", .Enabled = false}};
    // Centred from creation: an edit box takes its alignment when it is made, not from a later restyle.
    ui::Edit edtFile{{.ReadOnly = true, .Centered = true, .Enabled = false}};
    ui::Button btnOpen{{.Text = L"选择", .OnClick = On(&TFrmMain::btnOpenClick), .Enabled = false}};
    ui::ComboList ComboBox1{{.Items = kActionTexts, .OnChange = On(&TFrmMain::ComboBox1Change)}};
    ui::CheckBox CheckBox2{{.Text = L"执行行前", .Checked = true, .OnClick = On(&TFrmMain::CheckBox2Click)}};
    // The controls of each timing mode's row in GroupBox1, by TaskModeValue: usable while its mode is
    // checked.
    const std::vector<ui::Control*> ModeRows[3]{{&DateTimePicker1, &seHour1, &Label8, &seMin1, &Label9},
                                                {&Label2, &seHour2, &Label3, &seMin2, &Label4},
                                                {&Label12, &seHour3, &Label11, &seMin3, &Label10}};
    ui::Timer Timer1{*this, On(&TFrmMain::Timer1Timer)};
    ui::Timer TimerTask{*this, On(&TFrmMain::TimerTaskTimer)};
    ui::MenuItem N1, N2, N3, N4, N5, N6, N7, N8;
    ui::PopupMenu PopupMenu1{{{&N1, L"主界面", On(&TFrmMain::N1Click)},
                              {&N2, L"-", {}},
                              {&N3, L"执行任务", On(&TFrmMain::btnStartTaskClick)},
                              {&N4, L"放弃任务", On(&TFrmMain::btnCancelTaskClick)},
                              {&N5, L"-", {}},
                              {&N6, L"修改密码", On(&TFrmMain::btnSetPWClick)},
                              {&N7, L"-", {}},
                              {&N8, L"退出", On(&TFrmMain::btnExitClick)}}};

    // The parts the window owns beside its controls: the task is made after what it refers to.
    TrayIcon Tray{needs_.System};
    PromptHostWin32 Prompt;
    Task TaskState{*this, Prompt, needs_.Time, actions_};

    void FormCreate();
    void FormDestroy();
    void WMTrayIcon(LPARAM event);
    void Timer1Timer();
    void TimerTaskTimer();
    void RadioButton1Click();
    void ComboBox1Change();
    void CheckBox2Click();
    void btnOpenClick();
    void btnStartTaskClick();
    void btnCancelTaskClick();
    void btnSetPWClick();
    void btnHideClick();
    void N1Click();
    void btnAboutClick();
    void Label15Click();
    void btnExitClick();

protected:
    bool FormCloseQuery() override;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    // The table of the controls, one row a control at its designer place.
    std::vector<ui::ControlSpec> Layout();
    void ToggleMainWindow();
    PasswordStore Passwords() const;
    // Timer1, the clock's own timer while no task's runs.
    void StartClock();
    // Out of sight with no task armed, nothing wakes the program: the clock's timer waits for the window.
    void WindowShown(bool shown);
    bool clockAsleep_ = false;  // Timer1 stopped until the window is shown

    // TaskPanel
    std::optional<TaskModeValue> CheckedMode() const override;
    DateTime PickerDate() const override;
    int SpinValue(TaskSpin spin) const override;
    bool CountdownTicked() const override;
    int ActionIndex() const override;
    void ShowArmed(bool armed) override;
    bool StartTaskTimer() override;
    void StopTaskTimer() override;
    bool ConfirmRestart() override;
    void ShowMessage(const std::wstring& text) override;
    void ShowNotice(const std::wstring& text) override;
    void ReportActionFailure(int action, unsigned long error) override;
};
