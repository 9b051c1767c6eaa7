#pragma once
#include <windows.h>

#include <filesystem>

// Dormora.exe is built beside the test program.
inline std::filesystem::path ProductExe() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).replace_filename(L"Dormora.exe");
}
