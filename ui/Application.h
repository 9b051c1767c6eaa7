#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace ui {

class Form;

// What the program keeps once: its title, icon and main window, and the message loop.
//
// Handle is the program's own hidden top-level window. It owns every form, so that the program has one
// taskbar button, captioned with the title, whatever window it shows; the button is there while any form is
// on screen (or the program is minimized) and gone while none is. Minimizing the main window minimizes the
// program to that button; the prompt and an open dialog stay on screen.
struct Application {
    std::wstring Title;
    HICON Icon = nullptr;
    HWND Handle = nullptr;
    Form* MainForm = nullptr;
    Form* ModalForm = nullptr;  // the innermost form shown modally, while its loop runs
    // Kept equal to the main window's visibility after each toggle from the notification area.
    bool ShowMainForm = true;

    void Initialize();  // COM on this thread for the browser pane, common controls, the icon, Handle
    void Terminate() { PostQuitMessage(0); }
    int Run();  // shows the main window and dispatches messages until Terminate
    void Minimize();
    void Restore();
    // Puts the taskbar button on or off to match the forms on screen; called whenever one shows or hides.
    void UpdateTaskbarButton();

private:
    bool mainHidden_ = false;  // by the last minimize
};

Application& App();

// Dispatches one message, giving the window it belongs to the dialog keys (Tab between controls).
void ProcessMessage(MSG& msg);

// The simple modal message box: the application title as caption, the text and one OK button.
void ShowMessage(const std::wstring& text);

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
