#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <utility>

#include "ui/system/SystemCalls.h"
#include "task/logic/Task.h"

constexpr UINT kPowerOffFlags = EWX_SHUTDOWN | EWX_FORCE | EWX_POWEROFF;
constexpr UINT kRestartFlags = EWX_REBOOT | EWX_FORCE;

// Enables or disables a privilege in this process's token; true when the adjustment call succeeded.
bool EnablePrivilege(const SystemCalls& os, const char* name, bool enable);
// Shuts down or restarts with the shutdown privilege enabled around the call; true when the system accepted.
// A refusal leaves the system's error as the thread's last error.
bool ExitSystem(const SystemCalls& os, UINT flags);

// The window that the shell's own windows belong to when it opens a file (a message, the choice of a
// program), asked at each opening: the window that makes the actions may not exist yet when it does.
using OwnerWindow = std::function<HWND()>;

class SystemActionsWin32 : public SystemActions {
public:
    SystemActionsWin32(const SystemCalls& os, OwnerWindow owner) : os_(os), owner_(std::move(owner)) {}

    ActionResult Run(TaskActionValue action, const std::wstring& file) override;

private:
    const SystemCalls& os_;
    const OwnerWindow owner_;
};
