#pragma once
#include <windows.h>

#include <string>

#include "task/SystemCalls.h"
#include "task/Task.h"

constexpr UINT kPowerOffFlags = EWX_SHUTDOWN | EWX_FORCE | EWX_POWEROFF;
constexpr UINT kRestartFlags = EWX_REBOOT | EWX_FORCE;

// Enables or disables a privilege in this process's token; true when the adjustment call succeeded.
bool EnablePrivilege(const SystemCalls& os, const char* name, bool enable);
// Shuts down or restarts with the shutdown privilege enabled around the call; true when the system accepted.
// A refusal leaves the system's error as the thread's last error.
bool ExitSystem(const SystemCalls& os, UINT flags);

class SystemActionsWin32 : public SystemActions {
public:
    explicit SystemActionsWin32(const SystemCalls& os) : os_(os) {}

    HWND Parent = nullptr;  // of the shell's own windows when it opens a file

    ActionResult Run(TaskActionValue action, const std::wstring& file) override;

private:
    const SystemCalls& os_;
};
