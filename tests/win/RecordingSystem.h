#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/system/SystemCalls.h"

// Stands in for every system function: records each call as a line and answers as told, so that no test
// reaches the real system unless it hands over a real function itself.
class RecordingSystem : public SystemCalls {
public:
    static inline const HANDLE kToken = reinterpret_cast<HANDLE>(0x1234);

    mutable std::vector<std::string> Calls;
    mutable std::vector<std::wstring> Opened;
    mutable std::vector<HWND> Filtered;  // the windows whose message filter was changed  // what the shell
                                         // was asked to open, with its arguments
    BOOL OpenResult = TRUE, LookupResult = TRUE, AdjustResult = TRUE, ExitResult = TRUE;
    DWORD AdjustError = ERROR_SUCCESS;
    DWORD LockError = ERROR_SUCCESS;  // a refused lock, with the system's reason
    BOOL NotifyResult = TRUE;
    std::function<BOOL(DWORD, NOTIFYICONDATAA*)> NotifyAnswer;  // answers the icon's calls instead, when set
    mutable int OpenTokens = 0;                                 // opened and not closed yet
    std::optional<bool> TokenElevated = false;  // what the token says of its elevation; none: no answer

    HANDLE GetCurrentProcess() const override { return reinterpret_cast<HANDLE>(-1); }
    BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token) const override {
        Calls.push_back("OpenProcessToken " + std::to_string(access) +
                        (process == reinterpret_cast<HANDLE>(-1) ? " self" : " other"));
        if (!OpenResult) return FALSE;
        ++OpenTokens;
        *token = kToken;
        return TRUE;
    }
    BOOL LookupPrivilegeValueA(const char* system, const char* name, LUID* luid) const override {
        Calls.push_back(std::string("Lookup ") + (system ? "remote " : "") + name);
        luid->LowPart = 19;
        luid->HighPart = 0;
        return LookupResult;
    }
    BOOL AdjustTokenPrivileges(HANDLE token, BOOL all, TOKEN_PRIVILEGES* state, DWORD length,
                               TOKEN_PRIVILEGES* previous, DWORD* returned) const override {
        Calls.push_back("Adjust " + std::string(token == kToken ? "token" : "none") +
                        " all=" + std::to_string(all) + " count=" + std::to_string(state->PrivilegeCount) +
                        " luid=" + std::to_string(state->Privileges[0].Luid.LowPart) + " attr=" +
                        std::to_string(state->Privileges[0].Attributes) + " len=" + std::to_string(length) +
                        (previous && returned && *returned == 0 ? " previous" : ""));
        SetLastError(AdjustError);
        return token == kToken && AdjustResult;
    }
    BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind, void* information, DWORD length,
                             DWORD* returned) const override {
        Calls.push_back("GetTokenInformation " + std::string(token == kToken ? "token" : "none") + " " +
                        std::to_string(kind) + " len=" + std::to_string(length));
        if (!TokenElevated) return FALSE;
        static_cast<TOKEN_ELEVATION*>(information)->TokenIsElevated = *TokenElevated;
        *returned = sizeof(TOKEN_ELEVATION);
        return TRUE;
    }
    BOOL CloseHandle(HANDLE handle) const override {
        Calls.push_back("CloseHandle");
        if (handle == kToken) --OpenTokens;
        return TRUE;
    }
    BOOL ExitWindowsEx(UINT flags, DWORD reason) const override {
        Calls.push_back("ExitWindowsEx " + std::to_string(flags) + " " + std::to_string(reason));
        if (!ExitResult) SetLastError(ERROR_PRIVILEGE_NOT_HELD);
        return ExitResult;
    }
    BOOL LockWorkStation() const override {
        Calls.push_back("LockWorkStation");
        if (LockError == ERROR_SUCCESS) return TRUE;
        SetLastError(LockError);
        return FALSE;
    }
    // No temporary folder to give.
    DWORD GetTempPathW(DWORD, wchar_t*) const override {
        Calls.push_back("GetTempPathW");
        return 0;
    }
    // A file of no name is not found; any other opens.
    HINSTANCE ShellExecuteW(HWND parent, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                            const wchar_t* folder, INT show) const override {
        Calls.push_back("ShellExecuteW");
        Opened.push_back(std::to_wstring(reinterpret_cast<UINT_PTR>(parent)) + L" " +
                         (verb ? verb : L"(default)") + L" " + file + L" " +
                         (parameters ? parameters : L"-") + L" " + (folder ? folder : L"-") + L" " +
                         std::to_wstring(show));
        return reinterpret_cast<HINSTANCE>(file[0] ? 42 : SE_ERR_FNF);
    }
    BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data) const override {
        Calls.push_back("Shell_NotifyIconA " + std::to_string(message));
        return NotifyAnswer ? NotifyAnswer(message, data) : NotifyResult;
    }
    // Records which message the window lets through from processes of a lower integrity.
    BOOL ChangeWindowMessageFilterEx(HWND window, UINT message, DWORD action,
                                     CHANGEFILTERSTRUCT* status) const override {
        Calls.push_back("ChangeWindowMessageFilterEx " + std::to_string(message) + " " +
                        std::to_string(action) + (status ? " status" : ""));
        Filtered.push_back(window);
        return TRUE;
    }
};
