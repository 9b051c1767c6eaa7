#pragma once
#include <windows.h>

namespace ui {

// A window's DPI, and the frame and metrics at a DPI, through the window system the application was given
// (ui/WindowSystem.h): the newest calls where Windows has them, the older ones where it has not.
UINT WindowDpi(HWND hwnd);
// The frame around a client area of the given size, for a window of the style at the DPI.
void AdjustFrame(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);
int SystemMetric(int index, UINT dpi);

}  // namespace ui
