#include "task/SystemActionsWin32.h"

#include <shellapi.h>

namespace {

constexpr DWORD kTokenAccess = TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY;

ActionResult Outcome(bool succeeded) { return {succeeded, succeeded ? 0 : GetLastError()}; }

// ShellExecute answers with a number of its own below 33; the system's error code says the same in words.
DWORD ShellError(INT_PTR code) {
    switch (code) {
        case 0: return ERROR_NOT_ENOUGH_MEMORY;
        case SE_ERR_SHARE: return ERROR_SHARING_VIOLATION;
        case SE_ERR_ASSOCINCOMPLETE:
        case SE_ERR_NOASSOC: return ERROR_NO_ASSOCIATION;
        case SE_ERR_DDETIMEOUT:
        case SE_ERR_DDEFAIL:
        case SE_ERR_DDEBUSY: return ERROR_DDE_FAIL;
        case SE_ERR_DLLNOTFOUND: return ERROR_DLL_NOT_FOUND;
        default: return static_cast<DWORD>(code);
    }
}

}  // namespace

bool EnablePrivilege(const SystemCalls& os, const char* name, bool enable) {
    const OwnedSystemHandle token = OpenOwnToken(os, kTokenAccess);
    TOKEN_PRIVILEGES newState{};
    TOKEN_PRIVILEGES previous{};
    // The previous state's buffer is passed as 16 bytes, the length of a record with a count and one
    // privilege (LUID and attributes), as the program has always passed it.
    static_assert(sizeof previous == 16);
    newState.PrivilegeCount = 1;
    if (!os.LookupPrivilegeValueA(nullptr, name, &newState.Privileges[0].Luid)) return false;
    newState.Privileges[0].Attributes = enable ? SE_PRIVILEGE_ENABLED : 0;
    DWORD returned = 0;
    // Success of the call is what counts: a token without the privilege still answers TRUE.
    return os.AdjustTokenPrivileges(token.get(), FALSE, &newState, sizeof previous, &previous, &returned) !=
           0;
}

bool ExitSystem(const SystemCalls& os, UINT flags) {
    if (!EnablePrivilege(os, "SeShutdownPrivilege", true)) return false;
    const bool accepted = os.ExitWindowsEx(flags, 0) != 0;
    const DWORD error = GetLastError();
    EnablePrivilege(os, "SeShutdownPrivilege", false);
    SetLastError(error);
    return accepted;
}

ActionResult SystemActionsWin32::Run(TaskActionValue action, const std::wstring& file) {
    switch (action) {
        case taShutdown: return Outcome(ExitSystem(os_, kPowerOffFlags));
        case taRestart: return Outcome(ExitSystem(os_, kRestartFlags));
        case taLock: return Outcome(os_.LockWorkStation() != 0);
        case taOpenFile: {
            const auto code = reinterpret_cast<INT_PTR>(
                os_.ShellExecuteW(owner_(), nullptr, file.c_str(), nullptr, nullptr, SW_SHOW));
            if (code > 32) return {};
            return {false, ShellError(code)};
        }
    }
    return {};
}
