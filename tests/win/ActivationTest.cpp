// Where the keyboard goes when a window of ours goes away while it has it: back to the main window, on the
// control that had it, or, while the main window is in the notification area, out of the program as when any
// program's last window closes.
#include <dwmapi.h>

#include <algorithm>
#include <thread>

#include "tests/win/MainFixture.h"
#include "tests/win/TestWindowSystem.h"

namespace {

// Another program's window, below ours: where the keyboard goes when the program has no window left to take
// it.
class OtherProgram {
public:
    OtherProgram()
        : thread_([this] {
              threadId_ = GetCurrentThreadId();
              window_ = CreateWindowExW(0, L"STATIC", L"另一个程序", WS_OVERLAPPEDWINDOW, 0, 0, 240, 120,
                                        nullptr, nullptr, nullptr, nullptr);
              SetWindowPos(window_, HWND_BOTTOM, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
              ready_ = true;
              MSG msg;
              while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
              DestroyWindow(window_);
          }) {
        while (!ready_) Sleep(10);
    }
    ~OtherProgram() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    HWND Window() const { return window_; }

private:
    std::atomic<bool> ready_{false};
    DWORD threadId_ = 0;
    HWND window_ = nullptr;
    std::thread thread_;
};

class ActivationTest : public MainWindowTest {
protected:
    OtherProgram other_;
};

}  // namespace

TEST_F(ActivationTest, KeyboardGoesBackOrLeavesTheProgramWhenAWindowOfOursGoesAway) {
    // Where the keyboard is to be once the user's steps are done.
    enum Keyboard { OnTheButton, InTheOtherProgram, OnThePrompt };
    struct Case {
        const char* Way;
        bool MainShown;
        std::function<void()> Settings;  // before the keyboard is put on 关于
        std::function<void()> Appear;    // on the windows' thread, before the user's steps
        std::function<void()> User;      // the user's steps
        Keyboard Expected;
    };
    const auto reminder = [this] {
        Click(form->RadioButton3);
        form->seMin3.SetValue(1);
        Click(form->btnStartTask);
    };
    const auto noDelay = [this] { Click(form->RadioButton2); };
    const auto oneMinute = [this] {
        Click(form->RadioButton2);
        form->seMin2.SetValue(1);
    };
    // The reminder's interval passes, as the task timer would count it.
    const auto remind = [this] {
        for (int i = 0; i < 60; ++i) form->TimerTaskTimer();
    };
    const auto prompt = [this] { return form->Prompt.PromptForm()->Handle(); };
    const auto closeTimeUp = [] { ClickWithMouse(FindChild(WaitForWindow(L"提示"), L"Button", L"关闭")); };
    const auto abandon = [] {
        ChooseFromTrayMenu(ui::App().MainWindow(), 3);
        PostMessageW(FindChild(WaitForWindow(L"退出"), L"Button", L"确定"), BM_CLICK, 0, 0);
    };
    const auto tooShort = [this] {
        ChooseFromTrayMenu(form->Handle(),
                           2);  // 执行任务, with no delay set: a message box says it is too short
        AnswerMessageBox();
    };
    const auto escape = [this] {
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        PostMessageW(form->Handle(), WM_TRAYICON, 1, WM_RBUTTONDOWN);
        Sleep(300);
        Type({VK_ESCAPE});
    };
    const Case cases[] = {
        {"the time-up notice closed with 关闭", true, reminder, remind, closeTimeUp, OnTheButton},
        // The countdown has the keyboard when the task acts and discards its window.
        {"the countdown's window discarded as the task acts", true,
         [this] { ArmOneMinuteDelay(taShutdown, 1); },
         [this, prompt] {
             for (int i = 0; i < 60; ++i) form->TimerTaskTimer();
             EXPECT_EQ(GetActiveWindow(), prompt());
             form->TimerTaskTimer();
             EXPECT_EQ(std::count(system.Calls.begin(), system.Calls.end(), "ExitWindowsEx 13 0"), 1);
         },
         [] {}, OnTheButton},
        {"the time-up notice taken away by the abandon while it has the keyboard", true, reminder,
         [this, remind, prompt] {
             remind();
             SetActiveWindow(prompt());
             EXPECT_EQ(GetActiveWindow(), prompt());
             form->TaskState.Abandon();
         },
         [] {}, OnTheButton},
        {"the prompt taken away by 放弃任务", true, reminder, remind, abandon, OnTheButton},
        // A box open over the window: the tray's toggle brings the box forward and leaves its owner on
        // screen.
        {"a message box, the tray icon double-clicked meanwhile", true, noDelay, [] {},
         [this] {
             ChooseFromTrayMenu(form->Handle(), 2);
             WaitForWindow(L"Dormora");
             PostMessageW(form->Handle(), WM_TRAYICON, 1, WM_LBUTTONDBLCLK);
             Sleep(300);
             AnswerMessageBox();
         },
         OnTheButton},
        {"a message box after a menu command, the window in the tray", false, noDelay, [] {}, tooShort,
         InTheOtherProgram},
        {"the time-up notice closed with 关闭, the window in the tray", false, reminder, remind, closeTimeUp,
         InTheOtherProgram},
        {"the prompt taken away by 放弃任务, the window in the tray", false, reminder, remind, abandon,
         InTheOtherProgram},
        {"修改密码 from the menu cancelled, the window in the tray", false, [] {}, [] {},
         [this] {
             ChooseFromTrayMenu(form->Handle(), 4);
             PostMessageW(FindChild(WaitForWindow(L"修改密码"), L"Button", L"取消"), BM_CLICK, 0, 0);
         },
         InTheOtherProgram},
        // The menu made the hidden window the foreground one; nothing that follows may leave it there.
        {"the tray menu left with Esc, the window in the tray", false, [] {}, [] {}, escape,
         InTheOtherProgram},
        {"执行任务 from the tray menu, the window in the tray", false, oneMinute, [] {},
         [this] { ChooseFromTrayMenu(form->Handle(), 2); }, InTheOtherProgram},
        // The prompt alone on screen: its taskbar button reaches it.
        {"the taskbar button pressed, the time-up notice alone on screen", false, reminder, remind,
         [this] {
             SetForegroundWindow(other_.Window());
             Sleep(200);
             SetForegroundWindow(ui::App().Handle());
         },
         OnThePrompt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Way);
        Open(Needs());
        system.Calls.clear();
        c.Settings();
        SetWindowPos(other_.Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        const HWND button = form->btnAbout.Handle();
        SetForegroundWindow(form->Handle());
        SetFocus(button);
        Pump();
        ASSERT_EQ(GetFocus(), button);
        if (!c.MainShown) {
            Click(form->btnHide);
            ASSERT_FALSE(form->Visible());
        }
        c.Appear();
        HWND active = nullptr, focus = nullptr, focusAfterTab = nullptr, foreground = nullptr;
        {
            UserThread user([&] {
                c.User();
                Sleep(300);
                const GUITHREADINFO keyboard = KeyboardOf(ui_);
                active = keyboard.hwndActive;
                focus = keyboard.hwndFocus;
                foreground = GetForegroundWindow();
                Type({VK_TAB});
                focusAfterTab = FocusOf(ui_);
            });
            PumpFor(std::chrono::milliseconds(100));
        }
        EXPECT_EQ(form->Visible(), c.MainShown);
        switch (c.Expected) {
            case OnTheButton:
                EXPECT_FALSE(form->Prompt.PromptOnScreen());
                EXPECT_EQ(active, form->Handle()) << ui::WindowText(active);
                EXPECT_EQ(foreground, form->Handle()) << ui::WindowText(foreground);
                EXPECT_EQ(focus, button) << ui::WindowText(focus);
                EXPECT_EQ(focusAfterTab, GetNextDlgTabItem(form->Handle(), button, FALSE))
                    << ui::WindowText(focusAfterTab);
                break;
            case InTheOtherProgram:
                // No window of ours keeps it, the application window included.
                EXPECT_FALSE(form->Prompt.PromptOnScreen());
                EXPECT_EQ(active, nullptr) << ui::WindowText(active);
                EXPECT_EQ(foreground, other_.Window()) << ui::WindowText(foreground);
                break;
            case OnThePrompt:
                ASSERT_TRUE(form->Prompt.PromptOnScreen());
                EXPECT_EQ(active, prompt()) << ui::WindowText(active);
                EXPECT_EQ(foreground, prompt()) << ui::WindowText(foreground);
                EXPECT_EQ(ui::WindowText(focus), L"关闭");
                break;
        }
    }
}

// Windows on another virtual desktop, and suspended store apps, are cloaked: on the screen as far as the
// window list goes, out of the user's sight. The keyboard never goes to one.
TEST_F(ActivationTest, KeyboardLeavesForAWindowTheUserCanSee) {
    static HWND cloaked = nullptr;
    ScopedWindowSystem cloaking;
    cloaking.DwmCalls = {[](HWND hwnd, DWORD attribute, PVOID value, DWORD size) WINAPI -> HRESULT {
        if (attribute != DWMWA_CLOAKED || size != sizeof(DWORD)) return E_INVALIDARG;
        *static_cast<DWORD*>(value) = hwnd == cloaked ? 2 /* DWM_CLOAKED_SHELL */ : 0;
        return S_OK;
    }};
    const OtherProgram onAnotherDesktop;
    cloaked = onAnotherDesktop.Window();
    Click(form->btnHide);
    SetWindowPos(other_.Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(cloaked, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HWND foreground = nullptr;
    {
        // The icon's menu, left with Esc: the program hands the keyboard on.
        UserThread user([&] {
            SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
            PostMessageW(form->Handle(), WM_TRAYICON, 1, WM_RBUTTONDOWN);
            Sleep(300);
            Type({VK_ESCAPE});
            Sleep(300);
            foreground = GetForegroundWindow();
        });
    }
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(foreground, other_.Window()) << (foreground == cloaked ? "the cloaked window" : "another");
    cloaked = nullptr;
}

// What the program tells on its own, at a task's tick, is on top of every window: the user may be in another
// program, which keeps the foreground.
TEST_F(ActivationTest, BoxShownOnItsOwnStaysInSight) {
    system.LockError = ERROR_ACCESS_DENIED;
    ArmOneMinuteDelay(taLock, 0);
    Click(form->btnHide);
    bool topmost = false;
    std::wstring told;
    {
        UserThread user([&] {
            const HWND box = WaitForWindow(L"Dormora");
            Sleep(300);  // raised from the box's own loop
            topmost = (GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            told = AnswerMessageBox();
        });
        for (int i = 0; i < 60; ++i) form->TimerTaskTimer();
    }
    EXPECT_TRUE(topmost);
    EXPECT_EQ(told.rfind(L"锁定计算机失败：", 0), 0u) << told;
}
