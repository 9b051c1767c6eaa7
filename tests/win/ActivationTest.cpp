// Where the keyboard goes when a window of ours goes away while it has it: back to the main window, on the
// control that had it, or, while the main window is in the notification area, out of the program as when any
// program's last window closes.
#include <thread>

#include "tests/win/MainFixture.h"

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
    struct Case {
        const char* Way;
        bool MainShown;
        std::function<void()> Settings;  // before the keyboard is put on 关于
        std::function<void()> Appear;    // the window that goes away comes up, if it is not the user's doing
        std::function<void()> User;      // the user's steps, until it has gone
    };
    const auto reminder = [this] {
        Click(form->RadioButton3);
        form->seMin3.SetValue(1);
        Click(form->btnStartTask);
    };
    const auto noDelay = [this] { Click(form->RadioButton2); };
    // The reminder's interval passes, as the task timer would count it.
    const auto remind = [this] {
        for (int i = 0; i < 60; ++i) form->TimerTaskTimer();
    };
    const auto closeTimeUp = [] { ClickWithMouse(FindChild(WaitForWindow(L"提示"), L"Button", L"关闭")); };
    const auto tooShort = [this] {
        ChooseFromTrayMenu(form->Handle(),
                           2);  // 执行任务, with no delay set: a message box says it is too short
        AnswerMessageBox();
    };
    const Case cases[] = {
        {"the time-up notice closed with 关闭", true, reminder, remind, closeTimeUp},
        {"the countdown counted out", true, [] {}, [this] { form->Prompt.ShowCountdown(1); },
         [] { Sleep(1500); }},
        {"the prompt taken away by 放弃任务", true, reminder, remind,
         [this] {
             ChooseFromTrayMenu(form->Handle(), 3);
             PostMessageW(FindChild(WaitForWindow(L"退出"), L"Button", L"确定"), BM_CLICK, 0, 0);
         }},
        {"a message box after a menu command", true, noDelay, [] {}, tooShort},
        {"a message box after a menu command, the window in the tray", false, noDelay, [] {}, tooShort},
        {"the time-up notice closed with 关闭, the window in the tray", false, reminder, remind, closeTimeUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Way);
        Open(Needs());
        c.Settings();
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
        EXPECT_FALSE(form->Prompt.PromptOnScreen());
        EXPECT_EQ(form->Visible(), c.MainShown);
        if (c.MainShown) {
            EXPECT_EQ(active, form->Handle()) << WindowText(active);
            EXPECT_EQ(foreground, form->Handle()) << WindowText(foreground);
            EXPECT_EQ(focus, button) << WindowText(focus);
            EXPECT_EQ(focusAfterTab, GetNextDlgTabItem(form->Handle(), button, FALSE))
                << WindowText(focusAfterTab);
        } else {
            // No window of ours keeps it, the application window included.
            EXPECT_EQ(active, nullptr) << WindowText(active);
            EXPECT_TRUE(foreground);
            EXPECT_NE(GetWindowThreadProcessId(foreground, nullptr), ui_) << WindowText(foreground);
        }
    }
}
