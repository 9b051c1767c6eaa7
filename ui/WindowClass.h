#pragma once
#include <windows.h>

#include "ui/Application.h"

namespace ui {

// Registers a window class of the program once (a second registration would be refused) and returns its name.
// Background: the system colour `face`, the dialog face unless told; cursor: the arrow.
const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC proc, HICON icon = nullptr, UINT style = 0,
                                   int face = COLOR_BTNFACE, HICON smallIcon = nullptr);

// Puts Own in front of the procedure of a system control as it is made; Own hands what it does not answer to
// the control's own procedure, `base`. (A comctl32 subclass finds its chain in a window property at every
// message, and reading one is a call to the window server under Wine: for a group box, at every paint of each
// of its children.)
template <LRESULT (*Own)(HWND, UINT, WPARAM, LPARAM, WNDPROC base)>
class InFront {
public:
    static void Of(HWND hwnd) {
        base_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        return Guarded([&] { return Own(hwnd, msg, wp, lp, base_); });
    }
    // Every window Own is put in front of is of one class.
    static inline WNDPROC base_ = nullptr;
};

}  // namespace ui
