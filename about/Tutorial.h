#pragma once
#include <windows.h>

#include <functional>

// The two system calls the tutorial link makes; tests hand over ones that record or emulate them.
using GetTempPathCall = std::function<DWORD(DWORD, wchar_t*)>;
using ShellExecuteCall =
    std::function<HINSTANCE(HWND, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, INT)>;

// Writes the usage tutorial, a page inside the program, to the temporary folder and asks the shell to open
// it in the user's web browser.
void OpenTutorial(const GetTempPathCall& getTempPath, const ShellExecuteCall& shellExecute);
