#include <filesystem>
#include <fstream>

#include "tests/win/MainFixture.h"
#include "tests/win/TestWindowSystem.h"
#include "ui/system/Text.h"

namespace {

// Selects a list item the way a user's choice does: the selection changes, then the window hears of it.
void Choose(ui::ComboList& list, int index) {
    list.SetItemIndex(index);
    SendMessageW(GetParent(list.Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list.Handle()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list.Handle()));
    Pump();
}

void Tick(TFrmMain& form, int ticks) {
    for (int i = 0; i < ticks; ++i) form.TimerTaskTimer();
    Pump();
}

bool Locked(TFrmMain& f) {
    return !IsWindowEnabled(f.GroupBox1.Handle()) && !IsWindowEnabled(f.GroupBox2.Handle()) &&
           !IsWindowEnabled(f.btnStartTask.Handle()) && IsWindowEnabled(f.btnCancelTask.Handle());
}

bool Idle(TFrmMain& f) {
    return IsWindowEnabled(f.GroupBox1.Handle()) && IsWindowEnabled(f.GroupBox2.Handle()) &&
           IsWindowEnabled(f.btnStartTask.Handle()) && !IsWindowEnabled(f.btnCancelTask.Handle());
}

// Starts no timer, as when the process is out of USER handles.
UINT_PTR WINAPI RefuseTimer(HWND, UINT_PTR, UINT, TIMERPROC) {
    SetLastError(ERROR_NO_MORE_USER_HANDLES);
    return 0;
}

class TaskWindowTest : public MainWindowTest {};

}  // namespace

TEST_F(TaskWindowTest, ModeButtonsEnableTheirRowAndReminderSwapsTheTaskPanel) {
    struct Case {
        ui::RadioButton TFrmMain::* Button;
        int Mode;
    };
    for (const Case& c : {Case{&TFrmMain::RadioButton2, tmDelay}, Case{&TFrmMain::RadioButton3, tmReminder},
                          Case{&TFrmMain::RadioButton1, tmFixedTime}}) {
        SCOPED_TRACE(c.Mode);
        Click(form.get()->*c.Button);
        EXPECT_TRUE((form.get()->*c.Button).Checked());
        for (int row = tmFixedTime; row <= tmReminder; ++row) {
            for (const ui::Control* control : form->ModeRows[row]) {
                EXPECT_EQ(IsWindowEnabled(control->Handle()) != 0, row == c.Mode);
            }
        }
        EXPECT_EQ(form->GroupBox2.Visible(), c.Mode != tmReminder);
        EXPECT_EQ(form->Label13.Visible(), c.Mode == tmReminder);
    }
    EXPECT_FALSE(form->RadioButton2.Checked());
    EXPECT_FALSE(form->RadioButton3.Checked());
}

TEST_F(TaskWindowTest, FileRowFollowsTheOpenActionAndCountdownFollowsItsBox) {
    Choose(form->ComboBox1, taOpenFile);
    EXPECT_TRUE(IsWindowEnabled(form->btnOpen.Handle()));
    EXPECT_TRUE(IsWindowEnabled(form->edtFile.Handle()));
    EXPECT_TRUE(IsWindowEnabled(form->Label7.Handle()));
    EXPECT_EQ(GetFocus(), form->btnOpen.Handle());
    Choose(form->ComboBox1, taLock);
    EXPECT_FALSE(IsWindowEnabled(form->btnOpen.Handle()));
    EXPECT_FALSE(IsWindowEnabled(form->edtFile.Handle()));

    Click(form->CheckBox2);
    EXPECT_FALSE(form->CheckBox2.Checked());
    EXPECT_FALSE(IsWindowEnabled(form->RzSpinEdit3.Handle()));
    EXPECT_FALSE(IsWindowEnabled(form->Label6.Handle()));
    Click(form->CheckBox2);
    EXPECT_TRUE(IsWindowEnabled(form->RzSpinEdit3.Handle()));
    EXPECT_TRUE(IsWindowEnabled(form->Label6.Handle()));
}

TEST_F(TaskWindowTest, RefusedArmingShowsItsMessageAndChangesNothingElse) {
    struct Case {
        ui::RadioButton TFrmMain::* Mode;
        const wchar_t* Message;
    };
    for (const Case& c : {Case{&TFrmMain::RadioButton1, L"当前日期已经超过您设定的日期了,请检查！"},
                          Case{&TFrmMain::RadioButton2, L"间隔时间太短了，请重新设置"},
                          Case{&TFrmMain::RadioButton3, L"间隔时间太短了，请重新设置"}}) {
        Click(form.get()->*c.Mode);
        std::wstring shown;
        {
            UserThread user([&] { shown = AnswerMessageBox(); });
            Click(form->btnStartTask);
        }
        EXPECT_EQ(shown, c.Message);
        EXPECT_FALSE(form->TaskState.State().Armed);
        EXPECT_FALSE(form->TimerTask.Enabled());
        EXPECT_TRUE(Idle(*form));
    }
}

TEST_F(TaskWindowTest, ArmingLocksThePanelAndStartsTheTaskTimer) {
    ArmOneMinuteDelay();
    EXPECT_TRUE(form->TaskState.State().Armed);
    EXPECT_EQ(form->TaskState.State().IntervalSeconds, 60);
    EXPECT_TRUE(form->TimerTask.Enabled());
    EXPECT_TRUE(Locked(*form));
    EXPECT_EQ(GetFocus(), form->btnCancelTask.Handle());  // the pressed button went grey; the keys stay here
    // One timer a second: the task's sets the clock too.
    EXPECT_FALSE(form->Timer1.Enabled());
    const std::wstring shown = form->RzLEDDisplay1.Text();
    PumpFor(std::chrono::milliseconds(1300));
    EXPECT_NE(form->RzLEDDisplay1.Text(), shown);
}

TEST_F(TaskWindowTest, CountdownShowsThePromptAndAFailedActionIsReportedWhenIdle) {
    ArmOneMinuteDelay(taLock, 2);
    Tick(*form, 60);
    ASSERT_TRUE(form->Prompt.PromptForm());
    TFrmPrompt& prompt = *form->Prompt.PromptForm();
    EXPECT_TRUE(prompt.Visible());
    EXPECT_EQ(ui::WindowText(prompt.Handle()), L"提示");
    EXPECT_EQ(prompt.Label2.Text(), L"2");
    EXPECT_TRUE(prompt.Label1.Visible() && prompt.Label3.Visible() && prompt.Label5.Visible());
    EXPECT_FALSE(prompt.Label4.Visible() || prompt.Button1.Visible());
    EXPECT_TRUE(GetWindowLongW(prompt.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongW(prompt.Handle(), GWL_STYLE) & WS_SYSMENU);
    Tick(*form, 1);
    EXPECT_TRUE(form->TaskState.State().Armed);

    // The system refuses to lock: the failure is told once the window is idle again.
    system.LockError = ERROR_ACCESS_DENIED;
    system.Calls.clear();
    std::wstring shown;
    bool idleWhenShown = false;
    {
        UserThread user([&] {
            HWND box = WaitForWindow(L"Dormora");
            idleWhenShown = !IsWindowEnabled(form->btnCancelTask.Handle()) && !form->Prompt.PromptForm();
            shown = ui::WindowText(GetDlgItem(box, 0xFFFF));
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        form->TimerTaskTimer();
    }
    EXPECT_TRUE(idleWhenShown);
    EXPECT_EQ(system.Calls, std::vector<std::string>{"LockWorkStation"});
    EXPECT_EQ(shown, L"锁定计算机失败：" + ui::SystemErrorText(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(form->TaskState.State().Armed);
    EXPECT_FALSE(form->TimerTask.Enabled());
    EXPECT_TRUE(form->Timer1.Enabled());  // the clock's own timer again
    EXPECT_TRUE(Idle(*form));
    EXPECT_EQ(form->ComboBox1.ItemIndex(), taLock);  // the settings stay as they were
    EXPECT_EQ(form->seMin2.Value(), 1);
}

TEST_F(TaskWindowTest, ReminderShowsTheTimeUpFaceAndStaysArmed) {
    Click(form->RadioButton3);
    form->seMin3.SetValue(1);
    Click(form->btnStartTask);
    Tick(*form, 60);
    ASSERT_TRUE(form->Prompt.PromptForm());
    TFrmPrompt& prompt = *form->Prompt.PromptForm();
    EXPECT_TRUE(prompt.Visible());
    EXPECT_TRUE(prompt.Label4.Visible() && prompt.Button1.Visible());
    EXPECT_FALSE(prompt.Label1.Visible() || prompt.Label2.Visible() || prompt.Label5.Visible());
    EXPECT_EQ(prompt.Label4.Text(), L"时间到了！");
    Click(prompt.Button1);
    EXPECT_FALSE(prompt.Visible());
    Tick(*form, 60);
    EXPECT_EQ(form->Prompt.PromptForm(), &prompt);  // the same window serves every reminder
    EXPECT_TRUE(prompt.Visible());
    EXPECT_TRUE(form->TaskState.State().Armed);
    EXPECT_TRUE(Locked(*form));
}

TEST_F(TaskWindowTest, ReminderTurnsACountdownOnScreenIntoTheTimeUpFace) {
    Click(form->RadioButton3);
    form->seMin3.SetValue(1);
    Click(form->btnStartTask);
    Tick(*form, 59);
    // A countdown face still on screen when the reminder falls due: a show alone would only raise it.
    TFrmPrompt& prompt = *form->Prompt.Window();
    prompt.ShowCountdown(1000);
    ASSERT_TRUE(prompt.Label2.Visible());
    Tick(*form, 1);
    EXPECT_EQ(form->Prompt.PromptForm(), &prompt);
    EXPECT_TRUE(prompt.Visible());
    EXPECT_TRUE(prompt.Label4.Visible() && prompt.Button1.Visible());
    EXPECT_FALSE(prompt.Label1.Visible() || prompt.Label2.Visible() || prompt.Label5.Visible());
}

TEST_F(TaskWindowTest, PromptCountsDownByItselfAndClosesItself) {
    ArmOneMinuteDelay(taShutdown, 2);
    form->TimerTask.SetEnabled(false);  // only the prompt's own timer runs here
    Tick(*form, 60);
    ASSERT_TRUE(form->Prompt.PromptForm());
    TFrmPrompt& prompt = *form->Prompt.PromptForm();
    EXPECT_EQ(prompt.Label2.Text(), L"2");
    PumpFor(std::chrono::milliseconds(1300));
    EXPECT_EQ(prompt.Label2.Text(), L"1");
    EXPECT_TRUE(prompt.Visible());
    PumpFor(std::chrono::milliseconds(1000));
    EXPECT_FALSE(prompt.Visible());
    EXPECT_FALSE(prompt.Timer1.Enabled());
}

TEST_F(TaskWindowTest, ArmingAgainClosesAVisiblePromptAndRestartsTheCount) {
    ArmOneMinuteDelay();
    Tick(*form, 61);
    ASSERT_TRUE(form->Prompt.PromptForm() && form->Prompt.PromptForm()->Visible());
    form->btnStartTaskClick();  // the menu's "执行任务" while armed
    // Read at once: the running timer keeps its phase, and its next tick may come in the pump.
    const TaskFields restarted = form->TaskState.State();
    Pump();
    EXPECT_FALSE(form->Prompt.PromptForm()->Visible());
    EXPECT_EQ(restarted.ElapsedSeconds, 0);
    EXPECT_EQ(restarted.CountdownTicks, 0);
    EXPECT_FALSE(restarted.Triggered);
    EXPECT_TRUE(Locked(*form));
    EXPECT_TRUE(form->TimerTask.Enabled());
}

// The file chosen in the open dialog, whatever its name, is the task's and shows in its box, centred also
// after the window was hidden and shown again; a cancelled dialog chooses none.
TEST_F(TaskWindowTest, ChosenFileIsTheTasksAndShownCentred) {
    // Beside the test's folder, not in it: the dialog goes on watching a folder it has shown for a while, and
    // such a folder cannot be removed meanwhile.
    const std::filesystem::path file =
        folder.parent_path() / (folder.filename().wstring() + L" 文件 ünïcode ☃.txt");
    std::ofstream(file).close();
    Choose(form->ComboBox1, taOpenFile);
    {
        UserThread user([] { PostMessageW(WaitForWindow(L"打开"), WM_CLOSE, 0, 0); });
        Click(form->btnOpen);
    }
    EXPECT_EQ(form->TaskState.State().TargetFile, L"");
    const std::filesystem::path current = std::filesystem::current_path();
    {
        UserThread user([&] { AnswerOpenDialog(file.c_str()); });
        Click(form->btnOpen);
    }
    // The dialog makes the chosen file's folder the current one, as the designer's does.
    std::filesystem::current_path(current);
    EXPECT_EQ(form->TaskState.State().TargetFile, file.wstring());
    form->Hide();
    form->Show();
    EXPECT_EQ(form->edtFile.Text(), file.wstring());
    EXPECT_EQ(GetWindowLongW(form->edtFile.Handle(), GWL_STYLE) & (ES_CENTER | ES_RIGHT), ES_CENTER);
    std::filesystem::remove(file);
}

// A request to show the prompt while it is on screen only raises it: it stays where the user moved it.
TEST_F(TaskWindowTest, APromptOnScreenIsOnlyRaisedAndKeepsItsPlace) {
    TFrmPrompt& prompt = *form->Prompt.Window();
    prompt.ShowTimeUp();
    SetWindowPos(prompt.Handle(), nullptr, 5, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    prompt.ShowTimeUp();
    Pump();
    RECT at;
    GetWindowRect(prompt.Handle(), &at);
    EXPECT_EQ(at.left, 5);
    EXPECT_EQ(at.top, 7);
    EXPECT_TRUE(prompt.Visible());
}

// The menu's "执行任务" on an armed task would put its moment off: with a password set, it asks for it first,
// and a cancelled check leaves the count where it was.
TEST_F(TaskWindowTest, ReArmingFromTheMenuAsksForThePasswordWhereOneIsSet) {
    PasswordStore(profile, configDir).WriteStoredDigest(PasswordDigest("letmein"));
    ArmOneMinuteDelay(taShutdown, 10);
    Tick(*form, 30);
    struct Case {
        const char* What;
        const wchar_t* Entry;
        const wchar_t* Button;
        bool Restarted;
    };
    for (const Case& c : {Case{"cancelled", L"letmein", L"取消", false},
                          Case{"a wrong entry, then cancelled", L"wrong", L"确定", false},
                          Case{"the password", L"letmein", L"确定", true}}) {
        SCOPED_TRACE(c.What);
        bool asked = false;
        std::wstring refused;
        {
            UserThread user([&] {
                ChooseFromTrayMenu(form->Handle(), 2);
                const HWND dialog = WaitForWindow(L"退出");
                if (!dialog) return;
                asked = FindChild(dialog, L"Static", L"正确输入密码才能放弃任务\n默认没有密码！");
                AnswerCheck(c.Entry, c.Button);
                if (std::wstring_view(c.Entry) == L"wrong") {
                    refused = AnswerMessageBox();
                    AnswerCheck(L"", L"取消");
                }
            });
        }
        EXPECT_TRUE(asked);
        EXPECT_EQ(refused, std::wstring_view(c.Entry) == L"wrong" ? L"密码不正确!" : L"");
        EXPECT_TRUE(form->TaskState.State().Armed);
        // Real ticks have gone on meanwhile; a restart would have taken the count back to about nothing.
        EXPECT_EQ(form->TaskState.State().ElapsedSeconds >= 30, !c.Restarted);
        EXPECT_TRUE(Locked(*form));
    }
}

// Out of USER handles, the system starts no timer: the clock's is reported at start, and the task's at
// arming, which leaves the panel idle, since no tick would ever come.
TEST_F(TaskWindowTest, RefusedTimersAreReportedAndNothingIsArmed) {
    const std::wstring expected = L"操作未能完成：" + ui::SystemErrorText(ERROR_NO_MORE_USER_HANDLES);
    ScopedWindowSystem refusing;
    refusing.TimerCalls = {RefuseTimer};
    std::wstring told;
    {
        UserThread user([&] { told = AnswerMessageBox(); });
        Open(Needs());
    }
    EXPECT_EQ(told, expected);
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_TRUE(form->Visible());

    told.clear();
    {
        UserThread user([&] { told = AnswerMessageBox(); });
        ArmOneMinuteDelay();
    }
    EXPECT_EQ(told, expected);
    EXPECT_FALSE(form->TaskState.State().Armed);
    EXPECT_FALSE(form->TimerTask.Enabled());
    EXPECT_TRUE(Idle(*form));
}

TEST_F(TaskWindowTest, OpenActionWithNoFileChosenSaysSo) {
    Click(form->CheckBox2);  // no countdown
    ArmOneMinuteDelay(taOpenFile);
    std::wstring told;
    {
        UserThread user([&] { told = AnswerMessageBox(); });
        Tick(*form, 60);
    }
    EXPECT_EQ(told, L"打开程序或文件失败：没有选择要打开的程序或文件。");
    EXPECT_TRUE(system.Opened.empty());
    EXPECT_TRUE(Idle(*form));
}
