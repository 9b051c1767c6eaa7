/*
 * Registers a class on the program's module unless one of that name already exists, and returns
 * the name either way.
 */
#include "ui/WindowClass.h"

namespace ui {

const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC proc, HICON icon, UINT style, int face,
                                   HICON smallIcon) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (GetClassInfoExW(instance, name, &wc)) return name;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hIconSm = smallIcon;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The system takes a colour index plus one as a brush, so COLOR_BTNFACE, 15, is stored as 16.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(face + 1));
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
    return name;
}

}  // namespace ui
