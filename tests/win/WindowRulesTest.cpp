// The rules of Windows that the program's windows follow: the keyboard, where dialogs land, the taskbar
// button, stacking against the prompt, redraws on a DPI change, and messages about windows that are not ours.
#include <optional>
#include <system_error>
#include <type_traits>

#include "tests/win/MainFixture.h"
#include "ui/Dpi.h"
#include "ui/Monitors.h"

namespace {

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
    // Where the exit check opens on the screen.
    RECT ExitCheckPlace() {
        RECT dialog{};
        {
            UserThread user([&] {
                HWND check = WaitForWindow(L"退出");
                dialog = ScreenRect(check);
                PostMessageW(check, WM_CLOSE, 0, 0);
            });
            form->btnExitClick();
        }
        return dialog;
    }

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
                Type({VK_TAB}, VK_SHIFT);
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

// However a dialog or message box is closed, the window it was opened from has the keyboard again, on the
// control that had it, and Tab goes on from there.
TEST_F(WindowRulesTest, KeyboardComesBackToWhereTheDialogWasOpenedFrom) {
    enum Way { OK, Cancel, CloseBox, AltF4, Enter };
    const wchar_t* const wayNames[] = {L"确定", L"取消", L"the close box", L"Alt+F4", L"Enter"};
    struct Case {
        ui::Button TFrmMain::*Focused;
        const wchar_t* Caption;
        Way How;
        int MenuItem;  // 0: Space on the focused button; n: the notification-area menu's n-th item
    };
    const Case cases[] = {
        {&TFrmMain::btnAbout, L"关于", CloseBox, 0},
        {&TFrmMain::btnAbout, L"关于", AltF4, 0},
        {&TFrmMain::btnExit, L"退出", Cancel, 0},
        {&TFrmMain::btnExit, L"退出", CloseBox, 0},
        {&TFrmMain::btnExit, L"退出", AltF4, 0},
        {&TFrmMain::btnSetPW, L"修改密码", OK, 0},
        {&TFrmMain::btnSetPW, L"修改密码", Cancel, 0},
        {&TFrmMain::btnSetPW, L"修改密码", AltF4, 0},
        // Delay mode with no delay: "执行任务" answers with a message box.
        {&TFrmMain::btnStartTask, L"Dormora", Enter, 0},
        // From the menu, the keyboard on another button meanwhile: "放弃任务" and "修改密码".
        {&TFrmMain::btnAbout, L"退出", Cancel, 3},
        {&TFrmMain::btnAbout, L"修改密码", Cancel, 4},
        {&TFrmMain::btnHide, L"修改密码", CloseBox, 4},
    };
    Click(form->RadioButton2);
    for (const Case& c : cases) {
        const HWND button = (form.get()->*c.Focused).Handle();
        SCOPED_TRACE(WindowText(button) + L" → " + c.Caption + L" closed by " + wayNames[c.How] +
                     (c.MenuItem ? L" from the menu" : L""));
        SetForegroundWindow(form->Handle());
        SetFocus(button);
        Pump();
        ASSERT_EQ(GetFocus(), button);
        HWND focusAfter = nullptr, focusAfterTab = nullptr;
        {
            UserThread user([&] {
                if (c.MenuItem) {
                    ChooseFromTrayMenu(form->Handle(), c.MenuItem);
                } else {
                    Type({VK_SPACE});
                }
                const HWND dialog = WaitForWindow(c.Caption);
                switch (c.How) {
                    case OK:
                        PostMessageW(FindChild(dialog, L"Button", L"确定"), BM_CLICK, 0, 0);
                        AnswerMessageBox();
                        break;
                    case Cancel: PostMessageW(FindChild(dialog, L"Button", L"取消"), BM_CLICK, 0, 0); break;
                    case CloseBox: PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); break;
                    case AltF4: Type({VK_F4}, VK_MENU); break;
                    case Enter: Type({VK_RETURN}); break;
                }
                Sleep(300);
                focusAfter = FocusOf(ui_);
                Type({VK_TAB});
                focusAfterTab = FocusOf(ui_);
            });
            PumpFor(std::chrono::milliseconds(100));
        }
        EXPECT_EQ(focusAfter, button) << WindowText(focusAfter);
        EXPECT_EQ(focusAfterTab, GetNextDlgTabItem(form->Handle(), button, FALSE))
            << WindowText(focusAfterTab);
        EXPECT_NE(focusAfterTab, button);
    }
}

// A dialog opened from the menu while the window is in the notification area leaves it there when it closes.
TEST_F(WindowRulesTest, DialogClosedWhileTheWindowIsInTheTrayBringsNothingBack) {
    Click(form->btnHide);
    ASSERT_FALSE(form->Visible());
    HWND activeAfter = nullptr;
    {
        UserThread user([&] {
            ChooseFromTrayMenu(form->Handle(), 4);
            PostMessageW(FindChild(WaitForWindow(L"修改密码"), L"Button", L"取消"), BM_CLICK, 0, 0);
            Sleep(300);
            activeAfter = KeyboardOf(ui_).hwndActive;
        });
        PumpFor(std::chrono::milliseconds(100));
    }
    EXPECT_FALSE(form->Visible());
    EXPECT_NE(activeAfter, form->Handle());
}

TEST_F(WindowRulesTest, DialogsOverAMinimizedOrHiddenMainWindowLandOnItsNormalPlace) {
    const RECT normal = ScreenRect(form->Handle());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&normal, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    struct Case {
        const char* Away;
        std::function<void()> Leave, Return;
    } cases[] = {
        {"minimized to its button", [&] { SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); },
         [&] { form->Show(); }},
        {"hidden in the tray", [&] { Click(form->btnHide); }, [&] { form->Show(); }},
        // By another program: the window itself is minimized, and its own rectangle is not its place.
        {"minimized itself", [&] { ShowWindow(form->Handle(), SW_MINIMIZE); },
         [&] { ShowWindow(form->Handle(), SW_RESTORE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Away);
        c.Leave();
        Pump();
        ASSERT_TRUE(!form->Visible() || IsIconic(form->Handle()));
        const RECT dialog = ExitCheckPlace();
        EXPECT_GE(dialog.left, work.left);
        EXPECT_GE(dialog.top, work.top);
        EXPECT_LE(dialog.right, work.right);
        EXPECT_LE(dialog.bottom, work.bottom);
        EXPECT_NEAR((dialog.left + dialog.right) / 2, (normal.left + normal.right) / 2, 1);
        EXPECT_NEAR((dialog.top + dialog.bottom) / 2, (normal.top + normal.bottom) / 2, 1);
        c.Return();
        Pump();
        EXPECT_TRUE(form->Visible());
        EXPECT_FALSE(IsIconic(form->Handle()));
        EXPECT_FALSE(IsIconic(ui::App().Handle()));
    }
}

// Two monitors side by side, the second with the taskbar on its left, so that its work area starts 60 pixels
// in. Xvfb lays every screen at 0,0 and Wine ignores the work area that a window manager sets: the monitors
// are made here. A window belongs to the monitor that holds the middle of its normal place.
struct TwoMonitors {
    static constexpr MONITORINFO kPrimary{sizeof(MONITORINFO), {0, 0, 1280, 1024}, {0, 0, 1280, 984}, 1};
    static constexpr MONITORINFO kSecond{
        sizeof(MONITORINFO), {1280, 0, 2560, 1024}, {1340, 0, 2560, 1024}, 0};
    static HMONITOR Of(const RECT& r) {
        return reinterpret_cast<HMONITOR>((r.left + r.right) / 2 >= 1280 ? 2 : 1);
    }
    static HMONITOR WINAPI FromWindow(HWND hwnd, DWORD) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(hwnd, &placement);
        return Of(placement.rcNormalPosition);
    }
    static HMONITOR WINAPI FromRect(LPCRECT r, DWORD) { return Of(*r); }
    static BOOL WINAPI Info(HMONITOR monitor, LPMONITORINFO info) {
        *info = monitor == reinterpret_cast<HMONITOR>(2) ? kSecond : kPrimary;
        return TRUE;
    }
};

TEST_F(WindowRulesTest, DialogsOverTheMainWindowAwayOnASecondMonitorLandOnThatMonitor) {
    const ui::ScopedMonitorFunctions monitors(
        {TwoMonitors::FromWindow, TwoMonitors::FromRect, TwoMonitors::Info});
    SetWindowPos(form->Handle(), nullptr, 1500, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Its normal place, in the workspace coordinates of the second monitor, and so on the screen.
    RECT normal = ScreenRect(form->Handle());
    OffsetRect(&normal, 60, 0);
    const RECT work = TwoMonitors::kSecond.rcWork;
    struct Case {
        const char* Away;
        std::function<void()> Leave;
    } cases[] = {
        {"minimized to its button", [&] { SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
        {"hidden in the tray", [&] { Click(form->btnHide); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Away);
        c.Leave();
        Pump();
        const RECT dialog = ExitCheckPlace();
        EXPECT_GE(dialog.left, work.left);
        EXPECT_LE(dialog.right, work.right);
        EXPECT_NEAR((dialog.left + dialog.right) / 2, (normal.left + normal.right) / 2, 1);
        EXPECT_NEAR((dialog.top + dialog.bottom) / 2, (normal.top + normal.bottom) / 2, 1);
        form->Show();
        Pump();
    }
}

// A window's normal place comes in workspace coordinates, offset by where the work area starts on the monitor
// that holds it, whichever monitor that is and wherever it stands.
TEST(Workspace, PlacesOnEachMonitorAreOffsetByItsOwnWorkArea) {
    struct Case {
        const char* Monitor;
        RECT Screen, Work, Place, Expected;
    } cases[] = {
        {"primary, taskbar at the bottom",
         {0, 0, 1920, 1080},
         {0, 0, 1920, 1040},
         {100, 50, 600, 450},
         {100, 50, 600, 450}},
        {"primary, taskbar on the left",
         {0, 0, 1920, 1080},
         {62, 0, 1920, 1080},
         {100, 50, 600, 450},
         {162, 50, 662, 450}},
        {"primary, taskbar at the top",
         {0, 0, 1920, 1080},
         {0, 40, 1920, 1080},
         {100, 50, 600, 450},
         {100, 90, 600, 490}},
        {"right of the primary, taskbar on the left",
         {1920, 0, 3840, 1080},
         {1982, 0, 3840, 1080},
         {2100, 50, 2600, 450},
         {2162, 50, 2662, 450}},
        {"left of the primary, taskbar at the top",
         {-1280, -200, 0, 824},
         {-1280, -160, 0, 824},
         {-1000, 50, -500, 450},
         {-1000, 90, -500, 490}},
        {"below the primary, no taskbar",
         {0, 1080, 1920, 2160},
         {0, 1080, 1920, 2160},
         {100, 1200, 600, 1600},
         {100, 1200, 600, 1600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Monitor);
        MONITORINFO holder{};
        holder.cbSize = sizeof holder;
        holder.rcMonitor = c.Screen;
        holder.rcWork = c.Work;
        const RECT screen = ui::ScreenFromWorkspace(c.Place, holder);
        EXPECT_TRUE(EqualRect(&screen, &c.Expected))
            << screen.left << "," << screen.top << "," << screen.right << "," << screen.bottom;
    }
}

TEST_F(WindowRulesTest, PromptThatAppearsUnderAnOpenDialogLeavesItOnTopWithTheKeyboard) {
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
    EXPECT_TRUE(form->TaskState.State().Armed);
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
    const HWND app = ui::App().Handle();
    EXPECT_EQ(WindowText(app), L"Dormora");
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

TEST_F(WindowRulesTest, TaskbarButtonCloseRunsTheExitCheck) {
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

TEST_F(WindowRulesTest, HidingWithoutANotificationAreaKeepsTheWindowAndSaysSo) {
    system.NotifyResult = FALSE;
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
    UpdateWindow(form->RzLEDDisplay1.Handle());
    RECT frame;
    GetWindowRect(form->Handle(), &frame);
    RECT suggested{frame.left, frame.top, frame.left + 820, frame.top + 700};
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    form->RzLEDDisplay1.SetText(L"2026-12-12 10:20:31");  // the next tick: one cell changes
    Pump();
    const auto capture = [&] {
        const HWND led = form->RzLEDDisplay1.Handle();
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
    RedrawWindow(form->RzLEDDisplay1.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(shown == capture()) << "cells left at the old size";
}

TEST_F(WindowRulesTest, BrowserHostFillsItsPaneAfterADpiChange) {
    Pump();
    const HWND host = FindChild(form->WebBrowser1.Handle(), L"AtlAxWin", nullptr);
    ASSERT_TRUE(host);
    RECT frame;
    GetWindowRect(form->Handle(), &frame);
    RECT suggested{frame.left, frame.top, frame.left + 820, frame.top + 700};
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT pane, inside;
    GetClientRect(form->WebBrowser1.Handle(), &pane);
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
    EXPECT_EQ(ui::ControlFrom(form->btnExit.Handle()), &form->btnExit);
    DestroyWindow(stranger);
}

TEST_F(WindowRulesTest, FullWidthDigitsCountAsTheirValues) {
    form->seMin1.SetFocus();
    SetWindowTextW(form->seMin1.Handle(), L"");
    SendMessageW(form->seMin1.Handle(), WM_CHAR, L'\uFF11', 0);  // "１" from an input method in full width
    EXPECT_EQ(form->seMin1.Text(), L"1");
    EXPECT_EQ(form->seMin1.Value(), 1);
    SetWindowTextW(form->seMin1.Handle(), L"\uFF14\uFF15");  // pasted
    EXPECT_EQ(form->seMin1.Value(), 45);
}

// A setting is given to the kinds that have it and to no other: a raw window style, a handler or a colour
// given where the kind has none does not compile. Each check that must fail has a twin that must hold, so
// that a misspelt check cannot pass for a refused setting.
template <class Settings>
concept TakesStyle = requires {
    Settings{.Style = DWORD{}};
};
template <class Settings>
concept TakesHandler = requires {
    Settings{.Handler = ui::Event{}};
};
template <class Settings>
concept TakesClick = requires {
    Settings{.OnClick = ui::Event{}};
};
template <class Settings>
concept TakesColor = requires {
    Settings{.Color = COLORREF{}};
};
template <class Settings>
concept TakesCentered = requires {
    Settings{.Centered = true};
};
template <class Settings>
concept TakesState = requires {
    Settings{.Enabled = false};
}
|| requires { Settings{.Visible = false}; }
|| requires { Settings{.Tag = 0}; };

static_assert(!TakesStyle<ui::ControlSpec> && !TakesHandler<ui::ControlSpec> && !TakesColor<ui::ControlSpec>);
static_assert(!TakesClick<ui::ControlSpec> && !TakesState<ui::ControlSpec>);
static_assert(!TakesStyle<ui::ButtonSettings> && !TakesStyle<ui::LabelSettings> &&
              !TakesStyle<ui::EditSettings>);
static_assert(TakesCentered<ui::LabelSettings> && TakesCentered<ui::EditSettings>);
static_assert(!TakesCentered<ui::ButtonSettings>);
static_assert(!TakesClick<ui::LabelSettings> && !TakesClick<ui::EditSettings> &&
              !TakesClick<ui::SpinSettings>);
static_assert(!TakesHandler<ui::ButtonSettings> && !TakesHandler<ui::LabelSettings>);
static_assert(TakesClick<ui::ButtonSettings> && TakesClick<ui::LinkSettings> &&
              TakesClick<ui::CheckSettings>);
static_assert(!TakesColor<ui::EditSettings> && !TakesColor<ui::ButtonSettings> &&
              !TakesColor<ui::SpinSettings>);
static_assert(TakesColor<ui::LabelSettings> && TakesColor<ui::LinkSettings>);
static_assert(!std::is_constructible_v<ui::Label, ui::SpinSettings>);
static_assert(!std::is_constructible_v<ui::Button, ui::ComboSettings>);
static_assert(!std::is_constructible_v<ui::Edit, ui::LabelSettings>);
// A control's window and its children are its own to set.
template <class Kind>
concept HandleAssignable = requires(Kind& control) {
    control.Handle = HWND{};
};
template <class Kind>
concept ChildrenAssignable = requires(Kind& control) {
    control.Children = std::vector<ui::Control*>{};
};
static_assert(!HandleAssignable<ui::Button> && !ChildrenAssignable<ui::GroupBox>);

namespace {

// A form whose button can go before the form does, as the members of a window class go before its base.
class OneButtonForm : public ui::Form {
public:
    OneButtonForm() {
        const ui::ControlSpec layout[] = {{.Target = &*Button, .Text = L"OK", .Place = {8, 8, 75, 25}}};
        Create({.Caption = L"one button", .ClientWidth = 100, .ClientHeight = 50, .TextFont = &kFont},
               layout);
    }

    std::optional<ui::Button> Button{std::in_place, ui::ButtonSettings{.OnClick = [this] { ++Clicks; }}};
    int Clicks = 0;

private:
    static constexpr ui::Font kFont{L"宋体", 12};
};

}  // namespace

// A form whose window refuses to be made, as the system refuses a window when it has no room for one.
class RefusedForm : public ui::Form {
public:
    RefusedForm() {
        Create({.Caption = L"refused", .ClientWidth = 100, .ClientHeight = 50, .TextFont = &kFont}, {});
    }

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        return msg == WM_NCCREATE ? FALSE : DefaultHandling(msg, wp, lp);
    }

private:
    static constexpr ui::Font kFont{L"宋体", 12};
};

TEST(FormTest, AWindowTheSystemDoesNotMakeIsReported) { EXPECT_THROW(RefusedForm(), std::system_error); }

TEST(FormTest, AControlThatIsGoneAnswersNoMoreForItsWindowAndTheBaseDestroysTheWindow) {
    HWND formWindow = nullptr;
    {
        OneButtonForm form;
        formWindow = form.Handle();
        const HWND button = form.Button->Handle();
        const auto click = [&] {
            SendMessageW(formWindow, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
        };
        click();
        EXPECT_EQ(form.Clicks, 1);
        form.Button.reset();
        EXPECT_EQ(ui::ControlFrom(button), nullptr);
        click();
        EXPECT_EQ(form.Clicks, 1);
    }
    EXPECT_FALSE(IsWindow(formWindow));
}

namespace {

// Windows before 10 version 1607 have no per-window DPI functions. Windows 8.1 lays a window out at the DPI
// of its monitor, which shcore.dll tells; Windows 7, and 8.1 when that call fails, at the system DPI. The
// classic calls answer for the system DPI.
struct OlderWindows {
    const char* Name;
    bool MonitorDpiCall;
    HRESULT MonitorAnswer;
    UINT MonitorDpi, SystemDpi, Expected;
};

void PrintTo(const OlderWindows& windows, std::ostream* out) { *out << windows.Name; }

struct MonitorDpiRecord {
    HRESULT Answer = S_OK;
    UINT Dpi = 0;
    HMONITOR Asked = nullptr;
    int Type = -1;
} monitorDpi;

HRESULT WINAPI RecordGetDpiForMonitor(HMONITOR monitor, int type, UINT* x, UINT* y) {
    monitorDpi.Asked = monitor;
    monitorDpi.Type = type;
    if (FAILED(monitorDpi.Answer)) return monitorDpi.Answer;
    *x = *y = monitorDpi.Dpi;
    return S_OK;
}

ui::DpiFunctions FunctionsOf(const OlderWindows& windows) {
    ui::DpiFunctions functions;
    functions.SystemDpi = windows.SystemDpi;
    if (windows.MonitorDpiCall) functions.GetDpiForMonitor = RecordGetDpiForMonitor;
    return functions;
}

class WithoutPerWindowDpi : public testing::TestWithParam<OlderWindows> {
protected:
    void SetUp() override { monitorDpi = {GetParam().MonitorAnswer, GetParam().MonitorDpi}; }

private:
    const ui::ScopedDpiFunctions functions_{FunctionsOf(GetParam())};
};

}  // namespace

TEST_P(WithoutPerWindowDpi, FormsAreLaidOutAtTheMonitorsOrTheSystemDpi) {
    const OlderWindows& windows = GetParam();
    const UINT dpi = windows.Expected;
    ProfileWin32 profile;
    ElevationWin32 elevation;
    LocalClock clock;
    const RecordingSystem system;
    TFrmMain form(
        {.PasswordProfile = profile, .ProcessElevation = elevation, .Time = clock, .System = system});
    if (windows.MonitorDpiCall) {
        EXPECT_EQ(monitorDpi.Asked, MonitorFromWindow(form.Handle(), MONITOR_DEFAULTTONEAREST));
        EXPECT_EQ(monitorDpi.Type, 0) << "MDT_EFFECTIVE_DPI";
    }
    RECT client;
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, MulDiv(530, dpi, 96));
    EXPECT_EQ(client.bottom, MulDiv(433, dpi, 96));
    RECT exit;
    GetWindowRect(form.btnExit.Handle(), &exit);
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&exit), 2);
    EXPECT_EQ(exit.left, MulDiv(444, dpi, 96));
    EXPECT_EQ(exit.top, MulDiv(386, dpi, 96));
    EXPECT_EQ(exit.right - exit.left, MulDiv(75, dpi, 96));
    // The spin edit keeps its designed width; its buttons take the scroll bar's width, which the classic call
    // gives at the system DPI.
    RECT edit, buttons;
    GetWindowRect(form.seHour1.Handle(), &edit);
    GetWindowRect(form.seHour1.UpDown(), &buttons);
    EXPECT_EQ(buttons.right - edit.left, MulDiv(47, dpi, 96));
    EXPECT_EQ(buttons.right - buttons.left, MulDiv(GetSystemMetrics(SM_CXVSCROLL), static_cast<int>(dpi),
                                                   static_cast<int>(windows.SystemDpi)));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.btnExit.Handle(), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    EXPECT_EQ(font.lfHeight, -MulDiv(12, dpi, 96));
}

TEST(DpiFunctions, ReplacedWhileTheScopeLives) {
    const ui::DpiFunctions& system = ui::Dpi();
    ui::DpiFunctions outer, inner;
    outer.SystemDpi = 120;
    inner.SystemDpi = 192;
    {
        const ui::ScopedDpiFunctions replaced(outer);
        EXPECT_EQ(ui::Dpi().SystemDpi, 120u);
        EXPECT_FALSE(ui::Dpi().GetDpiForWindow);
        {
            const ui::ScopedDpiFunctions again(inner);
            EXPECT_EQ(ui::Dpi().SystemDpi, 192u);
        }
        EXPECT_EQ(ui::Dpi().SystemDpi, 120u);
    }
    EXPECT_EQ(&ui::Dpi(), &system);
}

INSTANTIATE_TEST_SUITE_P(
    Dpi, WithoutPerWindowDpi,
    testing::Values(OlderWindows{"Windows7At96", false, S_OK, 0, 96, 96},
                    OlderWindows{"Windows7At144", false, S_OK, 0, 144, 144},
                    OlderWindows{"Windows81MonitorAt144", true, S_OK, 144, 96, 144},
                    OlderWindows{"Windows81MonitorAt96", true, S_OK, 96, 144, 96},
                    OlderWindows{"Windows81MonitorUnanswered", true, E_INVALIDARG, 0, 120, 120}),
    [](const testing::TestParamInfo<OlderWindows>& tested) { return tested.param.Name; });
