#include "ui/Dpi.h"

#include <type_traits>

#include "ui/Monitors.h"
#include "ui/SystemLibrary.h"

namespace ui {
namespace {

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

DpiFunctions Lookup() {
    DpiFunctions found;
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto lookup = [user32](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            reinterpret_cast<void*>(GetProcAddress(user32, name)));
    };
    lookup(found.GetDpiForWindow, "GetDpiForWindow");
    lookup(found.AdjustWindowRectExForDpi, "AdjustWindowRectExForDpi");
    lookup(found.GetSystemMetricsForDpi, "GetSystemMetricsForDpi");
    // Where the per-window call answers, shcore.dll is not loaded at all.
    if (!found.GetDpiForWindow) {
        found.GetDpiForMonitor =
            SystemFunction<decltype(found.GetDpiForMonitor)>(L"shcore.dll", "GetDpiForMonitor");
    }
    const HDC screen = GetDC(nullptr);
    found.SystemDpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return found;
}

}  // namespace

const DpiFunctions& Dpi() {
    static const DpiFunctions found = Lookup();
    return ScopedDpiFunctions::Current(found);
}

UINT WindowDpi(HWND hwnd) {
    const DpiFunctions& functions = Dpi();
    if (functions.GetDpiForWindow) return functions.GetDpiForWindow(hwnd);
    // Windows 8.1 and 10 before 1607 lay a per-monitor aware window out at its monitor's DPI, and do not
    // scale it on a monitor of another DPI than the system's.
    UINT x = 0, y = 0;
    if (functions.GetDpiForMonitor &&
        SUCCEEDED(functions.GetDpiForMonitor(Monitors().MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST),
                                             kEffectiveDpi, &x, &y)) &&
        y) {
        return y;
    }
    return functions.SystemDpi;
}

void AdjustFrame(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) {
    const DpiFunctions& functions = Dpi();
    if (functions.AdjustWindowRectExForDpi) {
        functions.AdjustWindowRectExForDpi(&rect, style, FALSE, exStyle, dpi);
    } else {
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    }
}

int SystemMetric(int index, UINT dpi) {
    const DpiFunctions& functions = Dpi();
    if (functions.GetSystemMetricsForDpi) return functions.GetSystemMetricsForDpi(index, dpi);
    // The classic call answers for the system DPI.
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(functions.SystemDpi));
}

}  // namespace ui
