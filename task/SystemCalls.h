#pragma once
#include <windows.h>

#include <shellapi.h>

#include <functional>

// Opens a file through shell32's ShellExecuteW, loading shell32 from the system folder on the first call.
HINSTANCE ShellExecuteFromSystem(HWND parent, const wchar_t* verb, const wchar_t* file,
                                 const wchar_t* parameters, const wchar_t* folder, INT show);
// Shell_NotifyIconA, loading shell32 from the system folder on the first call.
BOOL NotifyIconFromSystem(DWORD message, NOTIFYICONDATAA* data);

// The system functions that the actions, the tutorial link and the notification-area icon call. The main
// window hands this table of the real functions to them; tests hand over one that records the calls.
struct SystemCalls {
    std::function<HANDLE()> GetCurrentProcess = ::GetCurrentProcess;
    std::function<BOOL(HANDLE, DWORD, HANDLE*)> OpenProcessToken = ::OpenProcessToken;
    std::function<BOOL(const char*, const char*, LUID*)> LookupPrivilegeValueA = ::LookupPrivilegeValueA;
    std::function<BOOL(HANDLE, BOOL, TOKEN_PRIVILEGES*, DWORD, TOKEN_PRIVILEGES*, DWORD*)>
        AdjustTokenPrivileges = ::AdjustTokenPrivileges;
    std::function<BOOL(HANDLE)> CloseHandle = ::CloseHandle;
    std::function<BOOL(UINT, DWORD)> ExitWindowsEx = ::ExitWindowsEx;
    std::function<BOOL()> LockWorkStation = ::LockWorkStation;
    std::function<DWORD(DWORD, wchar_t*)> GetTempPathW = ::GetTempPathW;
    std::function<HINSTANCE(HWND, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, INT)>
        ShellExecuteW = ShellExecuteFromSystem;
    std::function<BOOL(DWORD, NOTIFYICONDATAA*)> Shell_NotifyIconA = NotifyIconFromSystem;
};
