#include "ui/Dpi.h"

#include <type_traits>

namespace ui {

DpiFunctions DpiFunctions::Lookup() {
    DpiFunctions found;
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto lookup = [user32](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            reinterpret_cast<void*>(GetProcAddress(user32, name)));
    };
    lookup(found.GetDpiForWindow, "GetDpiForWindow");
    lookup(found.AdjustWindowRectExForDpi, "AdjustWindowRectExForDpi");
    lookup(found.GetSystemMetricsForDpi, "GetSystemMetricsForDpi");
    const HDC screen = GetDC(nullptr);
    found.SystemDpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return found;
}

DpiFunctions& Dpi() {
    static DpiFunctions functions = DpiFunctions::Lookup();
    return functions;
}

UINT WindowDpi(HWND hwnd) {
    const DpiFunctions& dpi = Dpi();
    return dpi.GetDpiForWindow ? dpi.GetDpiForWindow(hwnd) : dpi.SystemDpi;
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
