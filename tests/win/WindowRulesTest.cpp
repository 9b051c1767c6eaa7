// The rules of Windows that the program's windows follow: the keyboard, where dialogs land, the taskbar
// button, stacking against the prompt, redraws on a DPI change, and messages about windows that are not ours.
#include "tests/win/MainFixture.h"
#include "ui/Dpi.h"

namespace {

// Types through the real keyboard, to whichever control has the focus.
void Type(std::initializer_list<WORD> keys, bool shift = false) {
    std::vector<INPUT> input;
    const auto key = [&](WORD vk, bool up) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        input.push_back(i);
    };
    if (shift) key(VK_SHIFT, false);
    for (WORD vk : keys) {
        key(vk, false);
        key(vk, true);
    }
    if (shift) key(VK_SHIFT, true);
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
    Sleep(200);
}

// The UI thread's keyboard state, seen from the user's thread.
GUITHREADINFO KeyboardOf(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(thread, &info);
    return info;
}

HWND FocusOf(DWORD thread) { return KeyboardOf(thread).hwndFocus; }

RECT ScreenRect(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

bool Above(HWND upper, HWND lower) {
    for (HWND w = upper; w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == lower) return true;
    }
    return false;
}

class WindowRulesTest : public MainWindowTest {
protected:
    const DWORD ui_ = GetCurrentThreadId();
};

}  // namespace

TEST_F(WindowRulesTest, DialogsOpenWithTheKeyboardInTheirFirstBox) {
    struct Case {
        const wchar_t* Caption;
        void (TFrmMain::*Open)();
        int Boxes;  // password boxes, walked by Tab before the buttons
    };
    const Case cases[] = {{L"退出", &TFrmMain::btnExitClick, 1}, {L"修改密码", &TFrmMain::btnSetPWClick, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Boxes);
        std::wstring typed, afterTabs, firstClass, lastClass;
        HWND firstBox = nullptr, afterShiftTab = nullptr;
        bool openAfterEnter = false;
        const auto className = [](HWND hwnd) {
            wchar_t name[32] = L"";
            GetClassNameW(hwnd, name, 32);
            return std::wstring(name);
        };
        {
            UserThread user([&] {
                HWND dialog = WaitForWindow(c.Caption);
                Sleep(200);
                firstBox = FocusOf(ui_);
                firstClass = className(firstBox);
                Type({'X', 'Y', 'Z'});
                typed = WindowText(firstBox);
                Type({VK_RETURN, VK_ESCAPE});
                openAfterEnter = IsWindowVisible(dialog);
                for (int i = 0; i < c.Boxes; ++i) Type({VK_TAB});
                afterTabs = WindowText(FocusOf(ui_));
                Type({VK_TAB}, true);
                afterShiftTab = FocusOf(ui_);
                lastClass = className(afterShiftTab);
                PostMessageW(dialog, WM_CLOSE, 0, 0);
            });
            (form.get()->*c.Open)();
        }
        EXPECT_EQ(firstClass, L"Edit");
        EXPECT_EQ(typed, L"xyz");
        EXPECT_TRUE(openAfterEnter);
        EXPECT_EQ(afterTabs, L"确定");
        // Shift+Tab goes back from the button to the last box.
        EXPECT_EQ(lastClass, L"Edit");
        EXPECT_EQ(afterShiftTab == firstBox, c.Boxes == 1);
    }
}

TEST_F(WindowRulesTest, DialogsOverAMinimizedOrHiddenMainWindowLandOnItsNormalPlace) {
    const RECT normal = ScreenRect(form->Handle());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&normal, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    for (bool minimize : {true, false}) {
        SCOPED_TRACE(minimize ? "minimized" : "hidden in the tray");
        if (minimize) {
            SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        } else {
            Click(form->btnHide);
        }
        Pump();
        ASSERT_FALSE(form->Visible());
        RECT dialog{};
        {
            UserThread user([&] {
                HWND check = WaitForWindow(L"退出");
                dialog = ScreenRect(check);
                PostMessageW(check, WM_CLOSE, 0, 0);
            });
            form->btnExitClick();
        }
        EXPECT_GE(dialog.left, work.left);
        EXPECT_GE(dialog.top, work.top);
        EXPECT_LE(dialog.right, work.right);
        EXPECT_LE(dialog.bottom, work.bottom);
        EXPECT_NEAR((dialog.left + dialog.right) / 2, (normal.left + normal.right) / 2, 1);
        EXPECT_NEAR((dialog.top + dialog.bottom) / 2, (normal.top + normal.bottom) / 2, 1);
        form->Show();
        Pump();
        EXPECT_TRUE(form->Visible());
        EXPECT_FALSE(IsIconic(ui::App().Handle));
    }
}

TEST_F(WindowRulesTest, PromptThatAppearsUnderAnOpenDialogLeavesItOnTopWithTheKeyboard) {
    ArmOneMinuteDelay(taShutdown, 60);
    for (int i = 0; i < 59; ++i) form->TimerTaskTimer();
    ASSERT_FALSE(form->PromptForm);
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
            typed = WindowText(focus);
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
        form->btnCancelTaskClick();
    }
    EXPECT_TRUE(promptShown);
    EXPECT_TRUE(above);
    EXPECT_EQ(active, dialog);
    EXPECT_TRUE(focusInDialog);
    EXPECT_EQ(typed, L"ab");
    EXPECT_TRUE(form->TaskState.Armed);
}

TEST_F(WindowRulesTest, OneTaskbarButtonWhileAnyWindowIsShown) {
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
    const HWND app = ui::App().Handle;
    EXPECT_EQ(WindowText(app), L"Dormora");
    EXPECT_EQ(buttons(), std::vector<HWND>{app});

    ArmOneMinuteDelay(taShutdown, 60);
    for (int i = 0; i < 60; ++i) form->TimerTaskTimer();
    ASSERT_TRUE(form->PromptForm && form->PromptForm->Visible());
    EXPECT_EQ(GetWindow(form->PromptForm->Handle(), GW_OWNER), app);
    EXPECT_EQ(buttons(), std::vector<HWND>{app});

    // Minimized: the main window goes, the prompt stays; the button stays.
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(form->PromptForm->Visible());
    EXPECT_TRUE(IsIconic(app));
    // Windows tells the owned windows that their owner closes; Wine does not: what Windows sends is sent
    // here.
    SendMessageW(form->PromptForm->Handle(), WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
    EXPECT_TRUE(form->PromptForm->Visible());
    EXPECT_EQ(buttons(), std::vector<HWND>{app});
    SendMessageW(app, WM_SYSCOMMAND, SC_RESTORE, 0);
    Pump();
    EXPECT_TRUE(form->Visible());

    // Hidden in the tray with the prompt on screen, then with nothing on screen.
    Click(form->btnHide);
    EXPECT_EQ(buttons(), std::vector<HWND>{app});
    form->PromptForm->Close();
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

TEST_F(WindowRulesTest, TaskbarButtonCloseRunsTheExitCheck) {
    bool asked = false;
    {
        UserThread user([&] {
            HWND check = WaitForWindow(L"退出");
            asked = check != nullptr;
            PostMessageW(check, WM_CLOSE, 0, 0);
        });
        SendMessageW(ui::App().Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(form->Visible());

    // Asked again while the check is open: no second check on top of the first.
    int checks = 0;
    {
        UserThread user([&] {
            HWND check = WaitForWindow(L"退出");
            PostMessageW(ui::App().Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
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

TEST_F(WindowRulesTest, HidingWithoutANotificationAreaKeepsTheWindowAndSaysSo) {
    form->NotifyIconA = [](DWORD, PNOTIFYICONDATAA) CALLBACK -> BOOL { return FALSE; };
    std::wstring told;
    {
        UserThread user([&] { told = AnswerMessageBox(); });
        Click(form->btnHide);
    }
    EXPECT_EQ(told, L"无法在通知区域显示图标，窗口不能隐藏至托盘。");
    EXPECT_TRUE(form->Visible());
}

TEST_F(WindowRulesTest, ClockIsRedrawnWholeAfterAMoveToAnotherDpi) {
    form->Timer1.SetEnabled(false);
    form->RzLEDDisplay1.SetText(L"2026-12-12 10:20:30");
    UpdateWindow(form->RzLEDDisplay1.Handle);
    RECT frame;
    GetWindowRect(form->Handle(), &frame);
    RECT suggested{frame.left, frame.top, frame.left + 820, frame.top + 700};
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    form->RzLEDDisplay1.SetText(L"2026-12-12 10:20:31");  // the next tick: one cell changes
    Pump();
    const auto capture = [&] {
        const HWND led = form->RzLEDDisplay1.Handle;
        RECT client;
        GetClientRect(led, &client);
        HDC dc = GetDC(led);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < client.bottom; y += 2)
            for (int x = 0; x < client.right; x += 2) pixels.push_back(GetPixel(dc, x, y));
        ReleaseDC(led, dc);
        return pixels;
    };
    const std::vector<COLORREF> shown = capture();
    RedrawWindow(form->RzLEDDisplay1.Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(shown == capture()) << "cells left at the old size";
}

TEST_F(WindowRulesTest, BrowserHostFillsItsPaneAfterADpiChange) {
    Pump();
    const HWND host = FindChild(form->WebBrowser1.Handle, L"AtlAxWin", nullptr);
    ASSERT_TRUE(host);
    RECT frame;
    GetWindowRect(form->Handle(), &frame);
    RECT suggested{frame.left, frame.top, frame.left + 820, frame.top + 700};
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT pane, inside;
    GetClientRect(form->WebBrowser1.Handle, &pane);
    GetWindowRect(host, &inside);
    EXPECT_EQ(pane.right, MulDiv(530, 144, 96));
    EXPECT_EQ(inside.right - inside.left, pane.right);
    EXPECT_EQ(inside.bottom - inside.top, pane.bottom);
}

TEST_F(WindowRulesTest, MessagesAboutWindowsThatAreNotOursAreLeftAlone) {
    // A child that is not one of our controls, with user data that points nowhere (as the browser's may).
    HWND stranger = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, form->Handle(),
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(stranger, GWLP_USERDATA, 0x1234);
    HDC dc = GetDC(stranger);
    SendMessageW(form->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(stranger));
    SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), reinterpret_cast<LPARAM>(stranger));
    SendMessageW(form->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(stranger), MAKELPARAM(HTCLIENT, 0));
    ReleaseDC(stranger, dc);
    EXPECT_EQ(ui::ControlFrom(stranger), nullptr);
    EXPECT_EQ(ui::ControlFrom(form->btnExit.Handle), &form->btnExit);
    DestroyWindow(stranger);
}

TEST_F(WindowRulesTest, FullWidthDigitsCountAsTheirValues) {
    form->seMin1.SetFocus();
    SetWindowTextW(form->seMin1.Handle, L"");
    SendMessageW(form->seMin1.Handle, WM_CHAR, L'\uFF11', 0);  // "１" from an input method in full width
    EXPECT_EQ(form->seMin1.Text(), L"1");
    EXPECT_EQ(form->seMin1.Value(), 1);
    SetWindowTextW(form->seMin1.Handle, L"\uFF14\uFF15");  // pasted
    EXPECT_EQ(form->seMin1.Value(), 45);
}

// Windows 7 and 8.1 have no per-monitor DPI functions: the forms use the system DPI and the classic calls.
class WithoutPerMonitorDpi : public testing::TestWithParam<UINT> {
protected:
    void SetUp() override {
        saved_ = ui::Dpi();
        ui::Dpi() = {};
        ui::Dpi().SystemDpi = GetParam();
    }
    void TearDown() override { ui::Dpi() = saved_; }

private:
    ui::DpiFunctions saved_;
};

TEST_P(WithoutPerMonitorDpi, FormsAreLaidOutAtTheSystemDpi) {
    const UINT dpi = GetParam();
    TFrmMain form;
    RECT client;
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, MulDiv(530, dpi, 96));
    EXPECT_EQ(client.bottom, MulDiv(433, dpi, 96));
    RECT exit;
    GetWindowRect(form.btnExit.Handle, &exit);
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&exit), 2);
    EXPECT_EQ(exit.left, MulDiv(444, dpi, 96));
    EXPECT_EQ(exit.top, MulDiv(386, dpi, 96));
    EXPECT_EQ(exit.right - exit.left, MulDiv(75, dpi, 96));
    RECT edit, buttons;
    GetWindowRect(form.seHour1.Handle, &edit);
    GetWindowRect(form.seHour1.UpDown, &buttons);
    EXPECT_EQ(buttons.right - edit.left, MulDiv(47, dpi, 96));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.btnExit.Handle, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    EXPECT_EQ(font.lfHeight, -MulDiv(12, dpi, 96));
}

INSTANTIATE_TEST_SUITE_P(Dpi, WithoutPerMonitorDpi, testing::Values(96u, 144u));
