/*
 * Tests that the system actions reach Windows only through a table of system functions, here a
 * RecordingSystem whose recorded call lines are compared whole. Compile-time checks prove that a
 * table must supply every function and that the main window's dependencies cannot be made without
 * one. Power-off and restart must open the process token, enable the shutdown privilege, call
 * ExitWindowsEx and disable the privilege again, closing every token they open. A failure at each
 * step is checked, as is the error each action reports. Opening a file and locking the station are
 * checked for what they hand the system and how a refusal comes back.
 */
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "app/Main.h"
#include "task/SystemActionsWin32.h"
#include "tests/win/RecordingSystem.h"

namespace {

// A stand-in that leaves a system function out cannot be made, and neither can the main window's
// dependencies without a table of system functions: nothing falls back to the real system.
struct AllButLocking : SystemCalls {
    HANDLE GetCurrentProcess() const override { return nullptr; }
    BOOL OpenProcessToken(HANDLE, DWORD, HANDLE*) const override { return FALSE; }
    BOOL LookupPrivilegeValueA(const char*, const char*, LUID*) const override { return FALSE; }
    BOOL AdjustTokenPrivileges(HANDLE, BOOL, TOKEN_PRIVILEGES*, DWORD, TOKEN_PRIVILEGES*,
                               DWORD*) const override {
        return FALSE;
    }
    BOOL GetTokenInformation(HANDLE, TOKEN_INFORMATION_CLASS, void*, DWORD, DWORD*) const override {
        return FALSE;
    }
    BOOL CloseHandle(HANDLE) const override { return FALSE; }
    BOOL ExitWindowsEx(UINT, DWORD) const override { return FALSE; }
    DWORD GetTempPathW(DWORD, wchar_t*) const override { return 0; }
    HINSTANCE ShellExecuteW(HWND, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                            INT) const override {
        return nullptr;
    }
    BOOL Shell_NotifyIconA(DWORD, NOTIFYICONDATAA*) const override { return FALSE; }
    BOOL ChangeWindowMessageFilterEx(HWND, UINT, DWORD, CHANGEFILTERSTRUCT*) const override { return FALSE; }
};
// AllButLocking overrides every call but LockWorkStation, so it stays abstract and cannot be made;
// RecordingSystem overrides them all and can.
static_assert(!std::is_default_constructible_v<AllButLocking>);
static_assert(std::is_default_constructible_v<RecordingSystem>);
// Each concept holds when a designated initializer with exactly those members compiles; the
// assertion below therefore requires System to be given.
template <class Dependencies>
concept MadeWithoutSystem = requires(Profile& profile, Elevation& elevation, Clock& clock) {
    Dependencies{.PasswordProfile = profile,
                 .ProcessElevation = elevation,
                 .Time = clock,
                 .ConfigDir = ConfigFolder("c:\\")};
};
template <class Dependencies>
concept MadeWithSystem =
    requires(Profile& profile, Elevation& elevation, Clock& clock, RecordingSystem& system) {
        Dependencies{.PasswordProfile = profile,
                     .ProcessElevation = elevation,
                     .Time = clock,
                     .System = system,
                     .ConfigDir = ConfigFolder("c:\\")};
    };
static_assert(!MadeWithoutSystem<MainDependencies> && MadeWithSystem<MainDependencies>);

class SystemActionsTest : public testing::Test {
protected:
    RecordingSystem os;
    HWND owner = nullptr;
    // The owner is read through the lambda at each call, so a test may set it after the actions
    // are made, as the open test does.
    SystemActionsWin32 actions{os, [this] { return owner; }};
};

// 40 is TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY (0x20 + 0x8); luid 19 is RecordingSystem's lookup
// answer; attr 2 is SE_PRIVILEGE_ENABLED and 0 disables; len 16 is sizeof(TOKEN_PRIVILEGES) with
// its one entry; "previous" means a buffer for the previous state was passed with its returned
// length at zero.
const std::vector<std::string> kEnable = {"OpenProcessToken 40 self", "Lookup SeShutdownPrivilege",
                                          "Adjust token all=0 count=1 luid=19 attr=2 len=16 previous",
                                          "CloseHandle"};
const std::vector<std::string> kDisable = {"OpenProcessToken 40 self", "Lookup SeShutdownPrivilege",
                                           "Adjust token all=0 count=1 luid=19 attr=0 len=16 previous",
                                           "CloseHandle"};

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

TEST_F(SystemActionsTest, PowerOffAndRestartEnableTheShutdownPrivilegeAroundTheCall) {
    EXPECT_TRUE(actions.Run(taShutdown, L"").Succeeded);
    // 13 is EWX_SHUTDOWN | EWX_FORCE | EWX_POWEROFF (1 + 4 + 8); 6 is EWX_REBOOT | EWX_FORCE (2 +
    // 4).
    EXPECT_EQ(os.Calls, Joined({kEnable, {"ExitWindowsEx 13 0"}, kDisable}));
    os.Calls.clear();
    EXPECT_TRUE(actions.Run(taRestart, L"").Succeeded);
    EXPECT_EQ(os.Calls, Joined({kEnable, {"ExitWindowsEx 6 0"}, kDisable}));
    EXPECT_EQ(os.OpenTokens, 0);
}

TEST_F(SystemActionsTest, NoShutdownWhenThePrivilegeCannotBeEnabled) {
    struct Case {
        const char* Name;
        BOOL Open, Lookup, Adjust;
    };
    // Each case fails one step of enabling: the token is not opened, the privilege is not found,
    // or the adjustment is refused.
    for (const Case& c : {Case{"token", FALSE, TRUE, TRUE}, Case{"lookup", TRUE, FALSE, TRUE},
                          Case{"adjust", TRUE, TRUE, FALSE}}) {
        SCOPED_TRACE(c.Name);
        os.Calls.clear();
        os.OpenResult = c.Open;
        os.LookupResult = c.Lookup;
        os.AdjustResult = c.Adjust;
        EXPECT_FALSE(ExitSystem(os, kPowerOffFlags));
        for (const std::string& call : os.Calls) EXPECT_EQ(call.find("ExitWindowsEx"), std::string::npos);
        EXPECT_EQ(os.OpenTokens, 0);  // every token opened is closed again
    }
}

TEST_F(SystemActionsTest, AdjustmentThatLeavesNotAllAssignedStillCountsAsEnabled) {
    // The adjustment returns TRUE while the last error says not every privilege was assigned;
    // enabling must still succeed.
    os.AdjustError = ERROR_NOT_ALL_ASSIGNED;
    EXPECT_TRUE(EnablePrivilege(os, "SeShutdownPrivilege", true));
}

TEST_F(SystemActionsTest, RefusedShutdownKeepsTheSystemsReasonAfterDisabling) {
    // The refused exit leaves ERROR_PRIVILEGE_NOT_HELD, and the disabling that follows sets the
    // last error to ERROR_SUCCESS, so the reported error has to be taken before disabling.
    os.ExitResult = FALSE;
    const ActionResult result = actions.Run(taShutdown, L"");
    EXPECT_FALSE(result.Succeeded);
    EXPECT_EQ(result.Error, static_cast<unsigned long>(ERROR_PRIVILEGE_NOT_HELD));
    EXPECT_EQ(os.Calls, Joined({kEnable, {"ExitWindowsEx 13 0"}, kDisable}));
}

TEST_F(SystemActionsTest, OpenPassesTheWholePathToTheShellWithTheDefaultVerb) {
    // 0x42 is recorded as 66 in the opened line; the final 5 is SW_SHOW, and the two dashes are
    // the absent parameters and folder.
    owner = reinterpret_cast<HWND>(0x42);
    EXPECT_TRUE(actions.Run(taOpenFile, L"D:\\文档\\ünï ☃.txt").Succeeded);
    // An empty name makes RecordingSystem answer SE_ERR_FNF, which the result must report as
    // ERROR_FILE_NOT_FOUND.
    const ActionResult empty = actions.Run(taOpenFile, L"");
    EXPECT_FALSE(empty.Succeeded);
    EXPECT_EQ(empty.Error, static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(os.Opened,
              (std::vector<std::wstring>{L"66 (default) D:\\文档\\ünï ☃.txt - - 5", L"66 (default)  - - 5"}));
}

TEST_F(SystemActionsTest, LockAsksTheSystemAndReportsItsRefusal) {
    EXPECT_TRUE(actions.Run(taLock, L"").Succeeded);
    // From here on LockWorkStation fails and leaves this as the last error.
    os.LockError = ERROR_ACCESS_DENIED;
    const ActionResult refused = actions.Run(taLock, L"");
    EXPECT_FALSE(refused.Succeeded);
    EXPECT_EQ(refused.Error, static_cast<unsigned long>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(os.Calls, (std::vector<std::string>{"LockWorkStation", "LockWorkStation"}));
}
