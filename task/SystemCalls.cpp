/*
 * Loads shell32 functions on their first call only. Each wrapper looks its function up once into a
 * function-local static and returns a failure value when the lookup fails.
 */
#include "task/SystemCalls.h"

#include <shellapi.h>

#include "ui/SystemLibrary.h"

HINSTANCE ShellExecuteFromSystem(HWND parent, const wchar_t* verb, const wchar_t* file,
                                 const wchar_t* parameters, const wchar_t* folder, INT show) {
    static const auto shellExecute =
        ui::SystemFunction<decltype(&::ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    // A missing function is reported as SE_ERR_DLLNOTFOUND, a value below 33, which callers read
    // as a failed ShellExecute.
    if (!shellExecute) return reinterpret_cast<HINSTANCE>(SE_ERR_DLLNOTFOUND);
    return shellExecute(parent, verb, file, parameters, folder, show);
}

BOOL NotifyIconFromSystem(DWORD message, NOTIFYICONDATAA* data) {
    // The shell's library is loaded when the icon is first needed, not at start.
    static const auto notifyIcon =
        ui::SystemFunction<decltype(&::Shell_NotifyIconA)>(L"shell32.dll", "Shell_NotifyIconA");
    // Returns FALSE when the function could not be found.
    return notifyIcon && notifyIcon(message, data);
}
