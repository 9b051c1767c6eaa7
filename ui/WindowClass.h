#pragma once
#include <windows.h>

namespace ui {

// Registers a window class of the program once (a second registration would be refused) and returns its name.
// Background: the system colour `face`, the dialog face unless told; cursor: the arrow.
const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC proc, HICON icon = nullptr, UINT style = 0,
                                   int face = COLOR_BTNFACE, HICON smallIcon = nullptr);

}  // namespace ui
