// A DLL that pretends to be atl.dll, planted beside a test program: loading it leaves a mark in the
// temporary folder, so that a test sees whether the program took it instead of the system's.
#include <windows.h>

extern "C" __declspec(dllexport) BOOL WINAPI AtlAxWinInit() { return FALSE; }

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[MAX_PATH + 32];
        const DWORD length = GetTempPathW(MAX_PATH, path);
        if (length == 0 || length > MAX_PATH) return TRUE;
        lstrcatW(path, L"dormora-planted-dll-ran");
        const HANDLE mark = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (mark != INVALID_HANDLE_VALUE) CloseHandle(mark);
    }
    return TRUE;
}
