#pragma once
#include <windows.h>

#include <functional>
#include <vector>

namespace ui {

struct MenuItem {
    UINT Id = 0;
};

struct MenuRow {
    MenuItem* Item;
    const wchar_t* Text;  // "-" for a separator
    std::function<void()> OnClick;
};

// A pop-up menu opened at a screen point; its items call their handlers.
class PopupMenu {
public:
    explicit PopupMenu(std::vector<MenuRow> rows);
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    void Popup(HWND owner, POINT at);
    HMENU Handle() const { return menu_; }

private:
    std::vector<MenuRow> rows_;
    HMENU menu_;
};

}  // namespace ui
