#include "about/Tutorial.h"

#include <string>

#include "ui/system/OwnedHandle.h"

namespace {

// The user's temporary folder, ending in a backslash; empty when the system has none to give. A TMP longer
// than the buffer leaves it unwritten and is answered with the room it needs.
std::wstring TemporaryFolder(const SystemCalls& system) {
    std::wstring folder(MAX_PATH + 1, L'\0');
    for (;;) {
        const DWORD length = system.GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
        if (length < folder.size()) {
            folder.resize(length);
            return folder;
        }
        folder.resize(length);
    }
}

}  // namespace

void OpenTutorial(const SystemCalls& system) {
    HRSRC found = FindResourceW(nullptr, L"TUTORIAL.HTML", RT_HTML);
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    if (!loaded) return;
    const std::wstring folder = TemporaryFolder(system);
    if (folder.empty()) return;
    const std::wstring path = folder + L"Dormora使用教程.html";
    BOOL saved = FALSE;
    {
        const HANDLE created = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE) return;
        const ui::OwnedHandle file(created);
        DWORD written = 0;
        saved =
            WriteFile(file.get(), LockResource(loaded), SizeofResource(nullptr, found), &written, nullptr);
    }
    // Closed first: the browser reads the page whole.
    if (saved) system.ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_HIDE);
}
