#pragma once
#include <windows.h>

#include "ui/ScopedFunctions.h"

namespace ui {

// The per-window DPI functions arrived with Windows 10 version 1607, the per-monitor DPI of shcore.dll with
// Windows 8.1. They are looked up once at run time, so that the program starts on Windows 7 and 8.1 too;
// where they are missing, the monitor's DPI, the system DPI and the classic calls stand in.
struct DpiFunctions {
    UINT(WINAPI* GetDpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* AdjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
    int(WINAPI* GetSystemMetricsForDpi)(int, UINT) = nullptr;
    // Asked only where GetDpiForWindow is missing, for the effective DPI (MDT_EFFECTIVE_DPI, 0).
    HRESULT(WINAPI* GetDpiForMonitor)(HMONITOR, int, UINT*, UINT*) = nullptr;
    UINT SystemDpi = 96;  // the screen's logical pixels per inch
};

// While one lives, the windows use the functions given (in tests: as Windows 7 or 8.1 would have them).
using ScopedDpiFunctions = ScopedFunctions<DpiFunctions>;

// This system's functions, or those of the innermost ScopedDpiFunctions.
const DpiFunctions& Dpi();

UINT WindowDpi(HWND hwnd);
// The frame around a client area of the given size, for a window of the style at the DPI.
void AdjustFrame(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);
int SystemMetric(int index, UINT dpi);

}  // namespace ui
