#pragma once
#include <windows.h>

namespace ui {

// The loader's calls behind the two protections below: this system's (SystemDllLoader), or a test's own to
// run them as Windows 7 runs them, whose loader may lack the search flags and SetDefaultDllDirectories. None
// is the real one unless named.
struct DllLoader {
    HMODULE(WINAPI* LoadLibraryExW)(LPCWSTR, HANDLE, DWORD);
    BOOL(WINAPI* SetDefaultDllDirectories)(DWORD);  // Windows 8 on, Windows 7 with its 2011 update; or null
    BOOL(WINAPI* SetDllDirectoryW)(LPCWSTR);
};

// This system's loader, looked up once.
const DllLoader& SystemDllLoader();

// A DLL of Windows, loaded from the system folder only: a DLL of the same name beside the program (in a
// Downloads folder, say) is never the one that runs. Loaded when first asked for, kept until the program
// ends.
HMODULE LoadSystemLibrary(const wchar_t* name, const DllLoader& loader);

// A function of a system DLL, or null where this Windows lacks it (the program still starts on Windows 7).
template <class Function>
Function SystemFunction(const wchar_t* library, const char* name) {
    const HMODULE module = LoadSystemLibrary(library, SystemDllLoader());
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}

// Narrows where the process loads DLLs from by name, for the loads that system DLLs make on their own: the
// system folder only where Windows offers that, else at least not the current folder. False when Windows
// refused both.
bool RestrictDllSearch(const DllLoader& loader);

}  // namespace ui
