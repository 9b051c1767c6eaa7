// A window that the system will not make (out of window handles or desktop heap): the user is told in the
// system's words and the program goes on; an armed action still comes on its tick.
#include "tests/win/MainFixture.h"
#include "ui/system/Text.h"
#include "tests/win/TestWindowSystem.h"

namespace {

// Makes every window but the one of this caption, which fails as when the desktop heap is spent.
const wchar_t* refusedCaption = nullptr;

HWND WINAPI CreateAllButTheRefused(DWORD exStyle, LPCWSTR className, LPCWSTR caption, DWORD style, int x,
                                   int y, int width, int height, HWND owner, HMENU menu, HINSTANCE instance,
                                   LPVOID param) {
    if (caption && refusedCaption && std::wstring_view(caption) == refusedCaption) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return CreateWindowExW(exStyle, className, caption, style, x, y, width, height, owner, menu, instance,
                           param);
}

class WindowFailureTest : public MainWindowTest {};

}  // namespace

TEST_F(WindowFailureTest, RefusedWindowIsReportedAndTheTaskGoesOn) {
    struct Case {
        const char* What;
        const wchar_t* Refused;
        std::function<void()> Settings;
        std::function<void()> Act;        // on the windows' thread
        std::function<void()> UserSteps;  // before the report is answered
        bool ArmedAfter;
        std::vector<std::string> Actions;  // what the system was asked to do
    };
    // The task timer's ticks up to the trigger of a one-minute delay or reminder.
    const auto minute = [this] {
        for (int i = 0; i < 60; ++i) form->TimerTaskTimer();
    };
    const auto reminder = [this] {
        Click(form->RadioButton3);
        form->seMin3.SetValue(1);
        Click(form->btnStartTask);
    };
    const Case cases[] = {
        // The countdown cannot be shown: the power-off comes at the trigger, as without a countdown.
        {"the countdown at its tick",
         L"提示",
         [this] { ArmOneMinuteDelay(taShutdown, 60); },
         minute,
         {},
         false,
         {"ExitWindowsEx 13 0"}},
        {"the reminder's notice", L"提示", reminder, minute, {}, true, {}},
        {"the abandon check",
         L"退出",
         [this] { ArmOneMinuteDelay(taRestart, 60); },
         [this] { Click(form->btnCancelTask); },
         {},
         true,
         {}},
        // The dialog's own window is made, its OK button is not: the dialog goes, the task stays armed.
        {"a control of the abandon check",
         L"确定",
         [this] { ArmOneMinuteDelay(taRestart, 60); },
         [this] { Click(form->btnCancelTask); },
         {},
         true,
         {}},
        {"the abandon check from the tray menu",
         L"退出",
         [this] { ArmOneMinuteDelay(taRestart, 60); },
         [] {},
         [this] { ChooseFromTrayMenu(form->Handle(), 3); },
         true,
         {}},
        {"the About box", L"关于", [] {}, [this] { Click(form->btnAbout); }, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Open(Needs());
        c.Settings();
        system.Calls.clear();
        std::wstring told;
        {
            ScopedWindowSystem refusing;
            refusing.WindowCalls = {CreateAllButTheRefused};
            refusedCaption = c.Refused;
            UserThread user([&] {
                if (c.UserSteps) c.UserSteps();
                told = AnswerMessageBox();
            });
            c.Act();
        }
        refusedCaption = nullptr;
        EXPECT_EQ(told, L"操作未能完成：" + ui::SystemErrorText(ERROR_NOT_ENOUGH_MEMORY));
        EXPECT_TRUE(form->Visible());
        EXPECT_EQ(form->TaskState.State().Armed, c.ArmedAfter);
        std::vector<std::string> actions;
        for (const std::string& call : system.Calls) {
            if (call.starts_with("ExitWindowsEx")) actions.push_back(call);
        }
        EXPECT_EQ(actions, c.Actions);
        EXPECT_FALSE(PumpFor(std::chrono::milliseconds(50)));  // no quit: the program goes on
    }
}
