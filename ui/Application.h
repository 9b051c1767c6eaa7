#pragma once
#include <windows.h>

#include <string>

#include "ui/WindowSystem.h"

namespace ui {

// What the program keeps once: its title, icon and main window, and the message loop.
//
// Handle is the program's own hidden top-level window. It owns every form, so that the program has one
// taskbar button, captioned with the title, whatever window it shows; the button is there while any form is
// on screen (or the program is minimized) and gone while none is. Minimizing the main window minimizes the
// program to that button; the prompt and an open dialog stay on screen.
class Application {
public:
    // Common controls, the icon and Handle, captioned with the title set before; the system, kept for the
    // life of the program. A Handle the system does not make is thrown as a std::system_error. COM comes
    // later, with the banner (about/Banner.cpp), once the main window has painted.
    void Initialize(const WindowSystem& system);
    void Terminate() { PostQuitMessage(0); }
    int Run();  // dispatches messages until Terminate
    void Minimize();
    void Restore();
    // Puts the taskbar button on or off to match the forms on screen; called whenever one shows or hides.
    void UpdateTaskbarButton();
    // Puts it on for a form about to show.
    void ShowTaskbarButton();
    // Where activation goes when Windows hands it to Handle, as it does when a window of ours that it owns
    // hides or goes away while active: to the open modal window, else to the main window where it is on
    // screen, else to the prompt where it is, else away from the program, as when any program's last window
    // closes.
    void PassActivationOn();
    // The innermost message box, system dialog or modal form, which keeps the program's other windows
    // disabled until it is answered; null when none is open.
    HWND ModalWindow() const;
    // Tells the user, once the message at hand is done, that the system would not make a window, give memory
    // or start a timer: a task's action due on this tick is not held up by the box.
    void ReportFailure(unsigned long error);
    // The owner of a message box: the window of ours the user is in, where it is on screen, else Handle.
    // Never a hidden window: Windows activates the owner when the box closes.
    HWND MessageOwner() const;

    // The caption of the taskbar button and of message boxes.
    const std::wstring& Title() const { return title_; }
    void SetTitle(std::wstring title);
    HICON Icon() const { return icon_; }
    HICON SmallIcon() const { return smallIcon_; }
    const WindowSystem& System() const { return *system_; }
    // The system asked from now on in place of the one given at Initialize (a test's own, for a while).
    void UseSystem(const WindowSystem& system) { system_ = &system; }
    HWND Handle() const { return handle_; }

    // The window whose closing ends the program: the form made with the main role, told by that form
    // itself when it is made (ui::Form), and null once it is gone.
    HWND MainWindow() const { return mainWindow_; }
    void SetMainWindow(HWND main) { mainWindow_ = main; }
    // Whether the entry shows the main window; kept equal to its visibility after each toggle from the
    // notification area.
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool show) { showMainForm_ = show; }

    // The innermost form shown modally, while its loop runs.
    HWND ModalForm() const { return modalForm_; }
    // Makes a form the modal one for the life of the scope, and the outer one again afterwards.
    class ModalScope {
    public:
        explicit ModalScope(HWND form);
        ~ModalScope();
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

    private:
        HWND outer_;
    };
    // A form going away is no longer the modal one, though its loop may not have ended yet, nor the main one.
    void Forget(HWND form) {
        if (modalForm_ == form) modalForm_ = nullptr;
        if (mainWindow_ == form) mainWindow_ = nullptr;
    }

private:
    const WindowSystem* system_ = nullptr;
    std::wstring title_;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HWND handle_ = nullptr;
    HWND mainWindow_ = nullptr;
    HWND modalForm_ = nullptr;
    bool showMainForm_ = true;
    bool mainHidden_ = false;  // by the last minimize
};

Application& App();

// Dispatches one message, giving the window it belongs to the dialog keys (Tab between controls).
void ProcessMessage(MSG& msg);

// The simple modal message box: the application title as caption, the text and one OK button.
void ShowMessage(const std::wstring& text);
// The same box for what the program tells on its own, not in answer to the user (an action that failed at its
// tick): on top of every window. The user may be in another program, which then keeps the foreground and the
// keyboard, as Windows wants; and a window in the notification area has no taskbar button to flash.
void ShowNotice(const std::wstring& text);

}  // namespace ui
