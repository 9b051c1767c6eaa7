#pragma once
#include <windows.h>

namespace ui {

// The per-window DPI functions arrived with Windows 10 version 1607, the per-monitor DPI of shcore.dll with
// Windows 8.1. They are looked up at run time, so that the program starts on Windows 7 and 8.1 too; where
// they are missing, the monitor's DPI, the system DPI and the classic calls stand in.
struct DpiFunctions {
    UINT(WINAPI* GetDpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* AdjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
    int(WINAPI* GetSystemMetricsForDpi)(int, UINT) = nullptr;
    // Asked only where GetDpiForWindow is missing, for the effective DPI (MDT_EFFECTIVE_DPI, 0).
    HRESULT(WINAPI* GetDpiForMonitor)(HMONITOR, int, UINT*, UINT*) = nullptr;
    UINT SystemDpi = 96;  // the screen's logical pixels per inch
};

// The calls that tell which monitor holds a window or a place, and where its work area lies.
struct MonitorFunctions {
    HMONITOR(WINAPI* MonitorFromWindow)(HWND, DWORD);
    HMONITOR(WINAPI* MonitorFromRect)(LPCRECT, DWORD);
    BOOL(WINAPI* GetMonitorInfoW)(HMONITOR, LPMONITORINFO);
};

// The call that makes every window of ours (forms, controls, the application window, the banner host), which
// fails when the system runs out of window handles or desktop heap.
struct WindowCreation {
    HWND(WINAPI* CreateWindowExW)
    (DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, LPVOID);
};

// The call that starts a window's timer, which fails when the process is out of USER handles.
struct TimerFunctions {
    UINT_PTR(WINAPI* SetTimer)(HWND, UINT_PTR, UINT, TIMERPROC);
};

// Asks whether Windows keeps a window out of sight though it counts as visible (DWMWA_CLOAKED): a suspended
// store app, a window on another virtual desktop. The call is from Windows Vista on, the attribute from
// Windows 8; where either is missing no window is cloaked.
struct DwmFunctions {
    HRESULT(WINAPI* DwmGetWindowAttribute)(HWND, DWORD, PVOID, DWORD) = nullptr;
};

// What the window layer asks of the system where the answer depends on the Windows version or the display:
// made once by the entry (WindowSystemWin32) and given to the application, which every window reaches.
// Tests give one whose answers they replace: an older Windows, a second monitor, a refused window or timer.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    virtual const DpiFunctions& Dpi() const = 0;
    virtual const MonitorFunctions& Monitors() const = 0;
    virtual const WindowCreation& Windows() const = 0;
    virtual const TimerFunctions& Timers() const = 0;
    virtual const DwmFunctions& Dwm() const = 0;
};

// This system's functions. Those of a DLL that Windows 7 lacks are looked up on their first use, from the
// system folder, so that a start pays only for what it asks.
class WindowSystemWin32 : public WindowSystem {
public:
    const DpiFunctions& Dpi() const override;
    const MonitorFunctions& Monitors() const override { return monitors_; }
    const WindowCreation& Windows() const override { return windows_; }
    const TimerFunctions& Timers() const override { return timers_; }
    const DwmFunctions& Dwm() const override;

private:
    const MonitorFunctions monitors_{::MonitorFromWindow, ::MonitorFromRect, ::GetMonitorInfoW};
    const WindowCreation windows_{::CreateWindowExW};
    const TimerFunctions timers_{::SetTimer};
};

}  // namespace ui
