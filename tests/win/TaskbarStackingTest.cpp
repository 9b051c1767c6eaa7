// The taskbar button that the program's windows share, and how the prompt stacks against a dialog that is
// open when it appears.
#include "tests/win/MainFixture.h"

namespace {

bool Above(HWND upper, HWND lower) {
    for (HWND w = upper; w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == lower) return true;
    }
    return false;
}

class TaskbarStackingTest : public MainWindowTest {};

}  // namespace

TEST_F(TaskbarStackingTest, PromptThatAppearsUnderAnOpenDialogLeavesItOnTopWithTheKeyboard) {
    ArmOneMinuteDelay(taShutdown, 60);
    for (int i = 0; i < 59; ++i) form->TimerTaskTimer();
    ASSERT_FALSE(form->Prompt.PromptForm());
    HWND dialog = nullptr, active = nullptr;
    bool promptShown = false, above = false, focusInDialog = false;
    std::wstring typed;
    {
        UserThread user([&] {
            dialog = WaitForWindow(L"退出");
            // The task timer fires inside the dialog's loop and brings up the countdown.
            const HWND prompt = WaitForWindow(L"提示", 3000);
            promptShown = prompt != nullptr;
            Sleep(300);
            above = Above(dialog, prompt);
            active = KeyboardOf(ui_).hwndActive;
            const HWND focus = FocusOf(ui_);
            focusInDialog = GetParent(focus) == dialog;
            Type({'A', 'B'});
            typed = ui::WindowText(focus);
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
        form->btnCancelTaskClick();
    }
    EXPECT_TRUE(promptShown);
    EXPECT_TRUE(above);
    EXPECT_EQ(active, dialog);
    EXPECT_TRUE(focusInDialog);
    EXPECT_EQ(typed, L"ab");
    EXPECT_TRUE(form->TaskState.State().Armed);
}

TEST_F(TaskbarStackingTest, OneTaskbarButtonWhileAnyWindowIsShown) {
    // Windows gives a button to each visible top-level window that has no owner and is no tool window.
    const auto buttons = [this] {
        std::vector<HWND> found;
        EnumThreadWindows(
            ui_,
            [](HWND hwnd, LPARAM data) CALLBACK -> BOOL {
                if (IsWindowVisible(hwnd) && !GetWindow(hwnd, GW_OWNER) &&
                    !(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
                    reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    };
    const HWND app = ui::App().Handle();
    EXPECT_EQ(ui::WindowText(app), L"Dormora");
    EXPECT_EQ(buttons(), std::vector<HWND>{app});

    ArmOneMinuteDelay(taShutdown, 60);
    for (int i = 0; i < 60; ++i) form->TimerTaskTimer();
    ASSERT_TRUE(form->Prompt.PromptForm() && form->Prompt.PromptForm()->Visible());
    EXPECT_EQ(GetWindow(form->Prompt.PromptForm()->Handle(), GW_OWNER), app);
    EXPECT_EQ(buttons(), std::vector<HWND>{app});

    // Minimized: the main window goes, the prompt stays; the button stays.
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(form->Prompt.PromptForm()->Visible());
    EXPECT_TRUE(IsIconic(app));
    // Windows tells the owned windows that their owner closes; Wine does not: what Windows sends is sent
    // here.
    SendMessageW(form->Prompt.PromptForm()->Handle(), WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
    EXPECT_TRUE(form->Prompt.PromptForm()->Visible());
    EXPECT_EQ(buttons(), std::vector<HWND>{app});
    SendMessageW(app, WM_SYSCOMMAND, SC_RESTORE, 0);
    Pump();
    EXPECT_TRUE(form->Visible());

    // Hidden in the tray with the prompt on screen, then with nothing on screen.
    Click(form->btnHide);
    EXPECT_EQ(buttons(), std::vector<HWND>{app});
    form->Prompt.PromptForm()->Close();
    Pump();
    EXPECT_TRUE(buttons().empty());
    form->N1Click();
    EXPECT_EQ(buttons(), std::vector<HWND>{app});

    HWND dialogOwner = nullptr;
    std::vector<HWND> whileOpen;
    {
        UserThread user([&] {
            HWND about = WaitForWindow(L"关于");
            dialogOwner = GetWindow(about, GW_OWNER);
            whileOpen = buttons();
            PostMessageW(about, WM_CLOSE, 0, 0);
        });
        form->btnAboutClick();
    }
    EXPECT_EQ(dialogOwner, app);
    EXPECT_EQ(whileOpen, std::vector<HWND>{app});
}

TEST_F(TaskbarStackingTest, TaskbarButtonCloseRunsTheExitCheck) {
    bool asked = false;
    {
        UserThread user([&] {
            HWND check = WaitForWindow(L"退出");
            asked = check != nullptr;
            PostMessageW(check, WM_CLOSE, 0, 0);
        });
        SendMessageW(ui::App().Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(form->Visible());

    // Asked again while the check is open: no second check on top of the first.
    int checks = 0;
    {
        UserThread user([&] {
            HWND check = WaitForWindow(L"退出");
            PostMessageW(ui::App().Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            Sleep(300);
            for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, nullptr, L"退出")) != nullptr;) {
                checks += IsWindowVisible(w) ? 1 : 0;
            }
            PostMessageW(check, WM_CLOSE, 0, 0);
        });
        form->btnExitClick();
    }
    EXPECT_EQ(checks, 1);
}

TEST_F(TaskbarStackingTest, HidingWithoutANotificationAreaKeepsTheWindowAndSaysSo) {
    system.NotifyResult = FALSE;
    std::wstring told;
    {
        UserThread user([&] { told = AnswerMessageBox(); });
        Click(form->btnHide);
    }
    EXPECT_EQ(told, L"无法在通知区域显示图标，窗口不能隐藏至托盘。");
    EXPECT_TRUE(form->Visible());
}
