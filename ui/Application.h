#pragma once
#include <windows.h>

#include <string>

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

    // Common controls, the icon and Handle. COM comes later, with the banner (about/Banner.cpp), once the
    // main window has painted.
    void Initialize();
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

}  // namespace ui
