/*
 * Finds the DPI and desktop-composition functions this Windows offers and leaves null those it
 * lacks; each accessor fills its table in a function-local static on the first call, once per
 * process.
 */
#include "ui/WindowSystem.h"

#include <type_traits>

#include "ui/system/SystemLibrary.h"

namespace ui {
namespace {

DpiFunctions LookUpDpi() {
    DpiFunctions found;
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // Casts each address to the type of the field it fills, so one lambda serves all three pointer
    // types.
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
    // The screen's vertical logical DPI becomes the system DPI, replacing the default of 96.
    const HDC screen = GetDC(nullptr);
    found.SystemDpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return found;
}

}  // namespace

const DpiFunctions& WindowSystemWin32::Dpi() const {
    static const DpiFunctions found = LookUpDpi();
    return found;
}

const DwmFunctions& WindowSystemWin32::Dwm() const {
    static const DwmFunctions found{SystemFunction<decltype(DwmFunctions::DwmGetWindowAttribute)>(
        L"dwmapi.dll", "DwmGetWindowAttribute")};
    return found;
}

}  // namespace ui
