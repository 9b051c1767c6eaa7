#pragma once
#include <windows.h>

#include <shellapi.h>

#include <memory>

// The system functions that the actions, the tutorial link and the notification-area icon call. Nothing in
// it reaches the system by default: the program's entry makes the real table (SystemCallsWin32) once and
// hands it to the main window; tests hand over one that records the calls, and one that leaves a function
// out does not compile.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;
    virtual HANDLE GetCurrentProcess() const = 0;
    virtual BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token) const = 0;
    virtual BOOL LookupPrivilegeValueA(const char* system, const char* name, LUID* luid) const = 0;
    virtual BOOL AdjustTokenPrivileges(HANDLE token, BOOL disableAll, TOKEN_PRIVILEGES* newState,
                                       DWORD length, TOKEN_PRIVILEGES* previous, DWORD* returned) const = 0;
    virtual BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind, void* information,
                                     DWORD length, DWORD* returned) const = 0;
    virtual BOOL CloseHandle(HANDLE handle) const = 0;
    virtual BOOL ExitWindowsEx(UINT flags, DWORD reason) const = 0;
    virtual BOOL LockWorkStation() const = 0;
    virtual DWORD GetTempPathW(DWORD size, wchar_t* buffer) const = 0;
    virtual HINSTANCE ShellExecuteW(HWND parent, const wchar_t* verb, const wchar_t* file,
                                    const wchar_t* parameters, const wchar_t* folder, INT show) const = 0;
    virtual BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) const = 0;
    virtual BOOL ChangeWindowMessageFilterEx(HWND window, UINT message, DWORD action,
                                             CHANGEFILTERSTRUCT* status) const = 0;
};

// A handle closed through the table when its owner goes, whichever way the code leaves.
struct ClosedThrough {
    const SystemCalls* System;
    void operator()(HANDLE handle) const { System->CloseHandle(handle); }
};
using OwnedSystemHandle = std::unique_ptr<void, ClosedThrough>;

// This process's token, opened through the table with the access asked; empty when the system refused it.
OwnedSystemHandle OpenOwnToken(const SystemCalls& os, DWORD access);

// The real functions. The shell's are looked up in shell32 from the system folder on their first call, not
// at start.
class SystemCallsWin32 : public SystemCalls {
public:
    HANDLE GetCurrentProcess() const override { return ::GetCurrentProcess(); }
    BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token) const override {
        return ::OpenProcessToken(process, access, token);
    }
    BOOL LookupPrivilegeValueA(const char* system, const char* name, LUID* luid) const override {
        return ::LookupPrivilegeValueA(system, name, luid);
    }
    BOOL AdjustTokenPrivileges(HANDLE token, BOOL disableAll, TOKEN_PRIVILEGES* newState, DWORD length,
                               TOKEN_PRIVILEGES* previous, DWORD* returned) const override {
        return ::AdjustTokenPrivileges(token, disableAll, newState, length, previous, returned);
    }
    BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind, void* information, DWORD length,
                             DWORD* returned) const override {
        return ::GetTokenInformation(token, kind, information, length, returned);
    }
    BOOL CloseHandle(HANDLE handle) const override { return ::CloseHandle(handle); }
    BOOL ExitWindowsEx(UINT flags, DWORD reason) const override { return ::ExitWindowsEx(flags, reason); }
    BOOL LockWorkStation() const override { return ::LockWorkStation(); }
    DWORD GetTempPathW(DWORD size, wchar_t* buffer) const override { return ::GetTempPathW(size, buffer); }
    HINSTANCE ShellExecuteW(HWND parent, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                            const wchar_t* folder, INT show) const override;
    BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) const override;
    BOOL ChangeWindowMessageFilterEx(HWND window, UINT message, DWORD action,
                                     CHANGEFILTERSTRUCT* status) const override {
        return ::ChangeWindowMessageFilterEx(window, message, action, status);
    }
};
