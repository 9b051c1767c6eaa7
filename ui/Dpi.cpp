#include "ui/Dpi.h"

#include "ui/Application.h"

namespace ui {
namespace {

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

}  // namespace

UINT WindowDpi(HWND hwnd) {
    const WindowSystem& system = App().System();
    const DpiFunctions& functions = system.Dpi();
    if (functions.GetDpiForWindow) return functions.GetDpiForWindow(hwnd);
    // Windows 8.1 and 10 before 1607 lay a per-monitor aware window out at its monitor's DPI, and do not
    // scale it on a monitor of another DPI than the system's.
    UINT x = 0, y = 0;
    if (functions.GetDpiForMonitor &&
        SUCCEEDED(functions.GetDpiForMonitor(
            system.Monitors().MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x, &y)) &&
        y) {
        return y;
    }
    return functions.SystemDpi;
}

void AdjustFrame(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) {
    const DpiFunctions& functions = App().System().Dpi();
    if (functions.AdjustWindowRectExForDpi) {
        functions.AdjustWindowRectExForDpi(&rect, style, FALSE, exStyle, dpi);
    } else {
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    }
}

int SystemMetric(int index, UINT dpi) {
    const DpiFunctions& functions = App().System().Dpi();
    if (functions.GetSystemMetricsForDpi) return functions.GetSystemMetricsForDpi(index, dpi);
    // The classic call answers for the system DPI.
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(functions.SystemDpi));
}

}  // namespace ui
