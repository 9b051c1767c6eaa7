#include "ui/system/SystemLibrary.h"

#include <string>

namespace ui {

const DllLoader& SystemDllLoader() {
    static const DllLoader loader{
        .LoadLibraryExW = ::LoadLibraryExW,
        .SetDefaultDllDirectories =
            reinterpret_cast<decltype(DllLoader::SetDefaultDllDirectories)>(reinterpret_cast<void*>(
                GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories"))),
        .SetDllDirectoryW = ::SetDllDirectoryW};
    return loader;
}

HMODULE LoadSystemLibrary(const wchar_t* name, const DllLoader& loader) {
    if (HMODULE module = loader.LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return module;
    // Windows 7 without its 2011 loader update refuses the flag: name the file in the system folder instead,
    // and let its own dependencies be looked for there too.
    if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L'\\' + name;
    return loader.LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

bool RestrictDllSearch(const DllLoader& loader) {
    if (loader.SetDefaultDllDirectories && loader.SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        return true;
    }
    // Without it, the empty folder takes the current folder (a download folder, a share) out of the search.
    return loader.SetDllDirectoryW(L"") != FALSE;
}

}  // namespace ui
