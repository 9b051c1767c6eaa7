#pragma once
#include <windows.h>

namespace ui {

// Registers a window class of the program once (a second registration would be refused) and returns its name.
// Background: the dialog face colour; cursor: the arrow.
const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC proc, HICON icon = nullptr, UINT style = 0);

}  // namespace ui
