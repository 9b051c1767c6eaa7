/*
 * Answers the store's questions of Windows: elevation from this process's token, and the
 * VirtualStore folder from the user's local application data folder. File tests and folder
 * creation use the wide calls, because the VirtualStore path holds the user's name.
 */
#include "password/StoreEnvironmentWin32.h"

#include <windows.h>

#include <initguid.h>
#include <knownfolders.h>

#include "ui/SystemLibrary.h"

bool StoreEnvironmentWin32::Elevated() const {
    HANDLE token = nullptr;
    // A token that cannot be opened is read as not elevated.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return false;
    }
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool known = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) != 0;
    // Closed before returning on both paths, so no handle is leaked.
    CloseHandle(token);
    // An unanswered question counts as not elevated: a VirtualStore copy is then still read, not ignored.
    return known && elevation.TokenIsElevated != 0;
}

std::wstring StoreEnvironmentWin32::VirtualStoreFolder() const {
    // shell32 and ole32 are loaded only here, when the password file is first looked for.
    using GetKnownFolderPathFn = HRESULT(WINAPI*)(const GUID&, DWORD, HANDLE, PWSTR*);
    using TaskMemFreeFn = void(WINAPI*)(void*);
    const auto getFolder = ui::SystemFunction<GetKnownFolderPathFn>(L"shell32.dll", "SHGetKnownFolderPath");
    const auto release = ui::SystemFunction<TaskMemFreeFn>(L"ole32.dll", "CoTaskMemFree");
    // If either function is missing, the empty result means no VirtualStore copy is used.
    if (!getFolder || !release) {
        return {};
    }
    PWSTR path = nullptr;
    const HRESULT result = getFolder(FOLDERID_LocalAppData, 0, nullptr, &path);
    std::wstring folder = SUCCEEDED(result) && path ? std::wstring(path) + L"\\VirtualStore" : std::wstring();
    // Called on failure as well; CoTaskMemFree accepts a null pointer.
    release(path);
    return folder;
}

bool StoreEnvironmentWin32::FileExists(const std::wstring& path) const {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool StoreEnvironmentWin32::CreateFolder(const std::wstring& path) {
    // An existing folder also counts as success, so a second write into the VirtualStore does not
    // fail.
    return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}
