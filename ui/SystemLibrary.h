#pragma once
#include <windows.h>

namespace ui {

// A DLL of Windows, loaded from the system folder only: a DLL of the same name beside the program (in a
// Downloads folder, say) is never the one that runs. Loaded when first asked for, kept until the program
// ends.
HMODULE LoadSystemLibrary(const wchar_t* name);

// A function of a system DLL, or null where this Windows lacks it (the program still starts on Windows 7).
template <class Function>
Function SystemFunction(const wchar_t* library, const char* name) {
    const HMODULE module = LoadSystemLibrary(library);
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}

// Makes the system folder the only place the process loads DLLs from by name, where Windows offers that.
void RestrictDllSearch();

}  // namespace ui
