#include "ui/PopupMenu.h"

#include "ui/Application.h"
#include "ui/Guarded.h"

namespace ui {
namespace {
constexpr UINT kFirstMenuId = 1000;
}

PopupMenu::PopupMenu(std::vector<MenuRow> rows) : rows_(std::move(rows)), menu_(CreatePopupMenu()) {
    // The ids name items of this menu alone: TrackPopupMenu returns the chosen one to this menu's caller.
    UINT id = kFirstMenuId;
    for (MenuRow& row : rows_) {
        row.Item->Id = id++;
        const bool separator = row.Text[0] == L'-' && row.Text[1] == L'\0';
        AppendMenuW(menu_, separator ? MF_SEPARATOR : MF_STRING, row.Item->Id,
                    separator ? nullptr : row.Text);
    }
}

PopupMenu::~PopupMenu() { DestroyMenu(menu_); }

void PopupMenu::Popup(HWND owner, POINT at) {
    // Foreground first and a null message after, or the menu stays open when the user clicks elsewhere.
    SetForegroundWindow(owner);
    const UINT id = TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
    PostMessageW(owner, WM_NULL, 0, 0);
    for (const MenuRow& row : rows_) {
        // A failure is reported here, so that the keyboard is still seen to below.
        if (id != 0 && row.Item->Id == id && row.OnClick) {
            Guarded([&row] {
                row.OnClick();
                return LRESULT{0};
            });
        }
    }
    // A hidden owner, made the foreground window for the menu and kept so by a command that opened no window,
    // would take the next keys into its invisible controls: activation goes where it would if it had hidden.
    if (!IsWindowVisible(owner) && GetForegroundWindow() == owner) App().PassActivationOn();
}

}  // namespace ui
