// The real mouse, for the window tests and the end-to-end driver alike: what a user's click does, through the
// system's input queue, to whatever window is under the pointer.
#pragma once
#include <windows.h>

// Moves the pointer to the middle of the window and presses and releases the left button there.
inline void ClickWithMouse(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    const auto absolute = [](LONG at, int extent) { return MulDiv(at, 65535, extent - 1); };
    for (const DWORD step : {MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = absolute((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN));
        input.mi.dy = absolute((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN));
        input.mi.dwFlags = step | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof input);
        Sleep(100);
    }
}
