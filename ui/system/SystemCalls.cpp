/*
 * Opens this process's token through the table; the shell's two functions are looked up once, on
 * their first call.
 */
#include "ui/system/SystemCalls.h"

#include "ui/system/SystemLibrary.h"

OwnedSystemHandle OpenOwnToken(const SystemCalls& os, DWORD access) {
    HANDLE token = nullptr;
    // On failure the owner is made empty, so its closer never runs.
    if (!os.OpenProcessToken(os.GetCurrentProcess(), access, &token)) token = nullptr;
    return OwnedSystemHandle(token, ClosedThrough{&os});
}

HINSTANCE SystemCallsWin32::ShellExecuteW(HWND parent, const wchar_t* verb, const wchar_t* file,
                                          const wchar_t* parameters, const wchar_t* folder, INT show) const {
    static const auto shellExecute =
        ui::SystemFunction<decltype(&::ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    // Without the function, this returns a ShellExecute error code of 32 or less.
    if (!shellExecute) return reinterpret_cast<HINSTANCE>(SE_ERR_DLLNOTFOUND);
    return shellExecute(parent, verb, file, parameters, folder, show);
}

BOOL SystemCallsWin32::Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) const {
    static const auto notifyIcon =
        ui::SystemFunction<decltype(&::Shell_NotifyIconA)>(L"shell32.dll", "Shell_NotifyIconA");
    // A missing function counts as a failed call.
    return notifyIcon && notifyIcon(message, data);
}
