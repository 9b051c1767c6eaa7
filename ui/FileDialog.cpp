#include "ui/FileDialog.h"

#include <commdlg.h>

#include "ui/system/SystemLibrary.h"

namespace ui {

std::optional<std::wstring> ChooseFile(HWND owner) {
    // Room for long paths; the dialog keeps the whole path in UTF-16, so any file name can be chosen.
    std::wstring file(32768, L'\0');
    // The dialog's library is loaded when the user first asks for it, not at start.
    static const auto getOpenFileName =
        SystemFunction<decltype(&GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    if (!getOpenFileName) return std::nullopt;
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (!getOpenFileName(&dialog)) return std::nullopt;
    file.resize(wcslen(file.c_str()));
    return file;
}

}  // namespace ui
