#pragma once
#include <windows.h>

#include "ui/ScopedFunctions.h"

namespace ui {

// The calls that tell which monitor holds a window or a place, and where its work area lies. Tests replace
// them with monitors that this display cannot have: a second one, whose work area starts elsewhere than the
// primary's.
struct MonitorFunctions {
    HMONITOR(WINAPI* MonitorFromWindow)(HWND, DWORD);
    HMONITOR(WINAPI* MonitorFromRect)(LPCRECT, DWORD);
    BOOL(WINAPI* GetMonitorInfoW)(HMONITOR, LPMONITORINFO);
};

using ScopedMonitorFunctions = ScopedFunctions<MonitorFunctions>;

// This system's functions, or those of the innermost ScopedMonitorFunctions.
inline const MonitorFunctions& Monitors() {
    static const MonitorFunctions system{::MonitorFromWindow, ::MonitorFromRect, ::GetMonitorInfoW};
    return ScopedMonitorFunctions::Current(system);
}

}  // namespace ui
