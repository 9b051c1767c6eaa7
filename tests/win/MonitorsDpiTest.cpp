// Where dialogs land over a window that is away, on one monitor or another, and what a move to another DPI
// redraws and lays out again.
#include <functional>
#include <optional>
#include <string>

#include "tests/win/MainFixture.h"
#include "ui/Dpi.h"
#include "tests/win/TestWindowSystem.h"

namespace {

RECT ScreenRect(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

class MonitorsDpiTest : public MainWindowTest {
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
};

}  // namespace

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

// Over a main window that is away, on the one monitor or on a second one, a dialog lands on the window's
// normal place, whole on that monitor's work area.
TEST_F(MonitorsDpiTest, DialogsOverAMainWindowThatIsAwayLandOnItsNormalPlace) {
    enum Screens { OneMonitor, TheSecondMonitor };
    const auto minimizeToButton = [this] { SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); };
    const auto hideInTray = [this] { Click(form->btnHide); };
    const auto show = [this] { form->Show(); };
    struct Case {
        const char* Away;
        Screens Where;
        std::function<void()> Leave, Return;
    } cases[] = {
        {"minimized to its button", OneMonitor, minimizeToButton, show},
        {"hidden in the tray", OneMonitor, hideInTray, show},
        // By another program: the window itself is minimized, and its own rectangle is not its place.
        {"minimized itself", OneMonitor, [this] { ShowWindow(form->Handle(), SW_MINIMIZE); },
         [this] { ShowWindow(form->Handle(), SW_RESTORE); }},
        {"minimized to its button", TheSecondMonitor, minimizeToButton, show},
        {"hidden in the tray", TheSecondMonitor, hideInTray, show},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Away) + (c.Where == TheSecondMonitor ? ", on the second monitor" : ""));
        Open(Needs());
        ScopedWindowSystem monitors;
        RECT normal = ScreenRect(form->Handle()), work{};
        if (c.Where == TheSecondMonitor) {
            monitors.MonitorCalls = {TwoMonitors::FromWindow, TwoMonitors::FromRect, TwoMonitors::Info};
            SetWindowPos(form->Handle(), nullptr, 1500, 100, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            // Its normal place, in the workspace coordinates of the second monitor, and so on the screen.
            normal = ScreenRect(form->Handle());
            OffsetRect(&normal, 60, 0);
            work = TwoMonitors::kSecond.rcWork;
        } else {
            MONITORINFO monitor{};
            monitor.cbSize = sizeof monitor;
            GetMonitorInfoW(MonitorFromRect(&normal, MONITOR_DEFAULTTONEAREST), &monitor);
            work = monitor.rcWork;
        }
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

// A window's normal place comes in workspace coordinates, offset by where the work area starts on the monitor
// that holds it, whichever monitor that is and wherever it stands.
TEST_F(MonitorsDpiTest, PlacesOnEachMonitorAreOffsetByItsOwnWorkArea) {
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

TEST_F(MonitorsDpiTest, ClockIsRedrawnWholeAfterAMoveToAnotherDpi) {
    form->Timer1.SetEnabled(false);
    form->RzLEDDisplay1.SetText(L"2026-12-12 10:20:30");
    UpdateWindow(form->RzLEDDisplay1.Handle());
    RECT frame;
    GetWindowRect(form->Handle(), &frame);
    RECT suggested{frame.left, frame.top, frame.left + 820, frame.top + 700};
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    form->RzLEDDisplay1.SetText(L"2026-12-12 10:20:31");  // the next tick: one cell changes
    Pump();
    const HWND led = form->RzLEDDisplay1.Handle();
    const Picture shown = PictureOf(led);
    RedrawWindow(led, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(shown == PictureOf(led)) << "cells left at the old size";
}

TEST_F(MonitorsDpiTest, BrowserHostFillsItsPaneAfterADpiChange) {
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
