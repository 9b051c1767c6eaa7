#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace ui {

// The system's dialog for choosing a file to open; the whole path, or none when the user cancels.
std::optional<std::wstring> ChooseFile(HWND owner);

}  // namespace ui
