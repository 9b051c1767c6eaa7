// The DPI functions that the forms are laid out with: replaced for a while, and missing where Windows has no
// per-window DPI functions.
#include "tests/win/MainFixture.h"
#include "ui/Dpi.h"
#include "tests/win/TestWindowSystem.h"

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
    HMONITOR Found = nullptr;  // the monitor that the monitor functions gave for a window
} monitorDpi;

HMONITOR WINAPI RecordMonitorFromWindow(HWND hwnd, DWORD flags) {
    monitorDpi.Found = MonitorFromWindow(hwnd, flags);
    return monitorDpi.Found;
}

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

class DpiFunctionsTest : public testing::TestWithParam<OlderWindows> {
protected:
    void SetUp() override {
        monitorDpi = {GetParam().MonitorAnswer, GetParam().MonitorDpi};
        system_.DpiCalls = FunctionsOf(GetParam());
        system_.MonitorCalls = {RecordMonitorFromWindow, MonitorFromRect, GetMonitorInfoW};
    }

private:
    ScopedWindowSystem system_;
};

}  // namespace

TEST_P(DpiFunctionsTest, FormsAreLaidOutAtTheMonitorsOrTheSystemDpi) {
    const OlderWindows& windows = GetParam();
    const UINT dpi = windows.Expected;
    MainParts parts;
    TFrmMain form(parts.Needs());
    if (windows.MonitorDpiCall) {
        // The window's monitor, as the monitor functions tell it (a test may put another display there).
        EXPECT_EQ(monitorDpi.Asked, MonitorFromWindow(form.Handle(), MONITOR_DEFAULTTONEAREST));
        EXPECT_EQ(monitorDpi.Asked, monitorDpi.Found);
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

// A test's system stands while its scope lives, starting from the one before, which comes back after.
TEST(DpiFunctionsTest, ReplacedWhileTheScopeLives) {
    const ui::WindowSystem& system = ui::App().System();
    {
        ScopedWindowSystem outer;
        outer.DpiCalls = {.SystemDpi = 120};
        EXPECT_EQ(ui::App().System().Dpi().SystemDpi, 120u);
        EXPECT_FALSE(ui::App().System().Dpi().GetDpiForWindow);
        {
            ScopedWindowSystem inner;
            EXPECT_EQ(ui::App().System().Dpi().SystemDpi, 120u);
            inner.DpiCalls.SystemDpi = 192;
            EXPECT_EQ(ui::App().System().Dpi().SystemDpi, 192u);
            EXPECT_EQ(ui::App().System().Windows().CreateWindowExW, system.Windows().CreateWindowExW);
        }
        EXPECT_EQ(ui::App().System().Dpi().SystemDpi, 120u);
    }
    EXPECT_EQ(&ui::App().System(), &system);
}

INSTANTIATE_TEST_SUITE_P(
    OlderWindows, DpiFunctionsTest,
    testing::Values(OlderWindows{"Windows7At96", false, S_OK, 0, 96, 96},
                    OlderWindows{"Windows7At144", false, S_OK, 0, 144, 144},
                    OlderWindows{"Windows81MonitorAt144", true, S_OK, 144, 96, 144},
                    OlderWindows{"Windows81MonitorAt96", true, S_OK, 96, 144, 96},
                    OlderWindows{"Windows81MonitorUnanswered", true, E_INVALIDARG, 0, 120, 120}),
    [](const testing::TestParamInfo<OlderWindows>& tested) { return tested.param.Name; });
