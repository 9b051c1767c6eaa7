#pragma once
#include <windows.h>

namespace ui {

// The per-monitor DPI functions arrived with Windows 10 version 1607. They are looked up at run time, so that
// the program starts on Windows 7 and 8.1 too; where they are missing, the system DPI and the classic calls
// stand in. Tests replace the table to run the windows as those systems would.
struct DpiFunctions {
    UINT(WINAPI* GetDpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* AdjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
    int(WINAPI* GetSystemMetricsForDpi)(int, UINT) = nullptr;
    UINT SystemDpi = 96;  // the screen's logical pixels per inch

    static DpiFunctions Lookup();
};

DpiFunctions& Dpi();

UINT WindowDpi(HWND hwnd);
// The frame around a client area of the given size, for a window of the style at the DPI.
void AdjustFrame(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);
int SystemMetric(int index, UINT dpi);

}  // namespace ui
