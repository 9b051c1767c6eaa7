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
class Application {
public:
    // Common controls, the icon and Handle. COM comes later, with the banner (about/Banner.cpp), once the
    // main window has painted.
    void Initialize();
    void Terminate() { PostQuitMessage(0); }
    int Run();  // shows the main window and dispatches messages until Terminate
    void Minimize();
    void Restore();
    // Puts the taskbar button on or off to match the forms on screen; called whenever one shows or hides.
    void UpdateTaskbarButton();
    // Where activation goes when Windows hands it to Handle, as it does when a window of ours that it owns
    // hides or goes away while active: to the open modal dialog, else to the main window where it is on
    // screen, else away from the program, as when any program's last window closes.
    void PassActivationOn();
    // The owner of a message box: the window of ours the user is in, where it is on screen, else Handle.
    // Never a hidden window: Windows activates the owner when the box closes.
    HWND MessageOwner() const;

    // The caption of the taskbar button and of message boxes.
    const std::wstring& Title() const { return title_; }
    void SetTitle(std::wstring title);
    HICON Icon() const { return icon_; }
    HWND Handle() const { return handle_; }

    // The form whose closing ends the program.
    Form* MainForm() const { return mainForm_; }
    void SetMainForm(Form* form) { mainForm_ = form; }
    // Whether Run shows the main window; kept equal to its visibility after each toggle from the notification
    // area.
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool show) { showMainForm_ = show; }

    // The innermost form shown modally, while its loop runs.
    Form* ModalForm() const { return modalForm_; }
    // Makes a form the modal one for the life of the scope, and the outer one again afterwards.
    class ModalScope {
    public:
        explicit ModalScope(Form& form);
        ~ModalScope();
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

    private:
        Form* outer_;
    };
    // A form going away is no longer the modal one, though its loop may not have ended yet.
    void Forget(const Form* form) {
        if (modalForm_ == form) modalForm_ = nullptr;
    }

private:
    std::wstring title_;
    HICON icon_ = nullptr;
    HWND handle_ = nullptr;
    Form* mainForm_ = nullptr;
    Form* modalForm_ = nullptr;
    bool showMainForm_ = true;
    bool mainHidden_ = false;  // by the last minimize
};

Application& App();

// Dispatches one message, giving the window it belongs to the dialog keys (Tab between controls).
void ProcessMessage(MSG& msg);

// The simple modal message box: the application title as caption, the text and one OK button.
void ShowMessage(const std::wstring& text);

}  // namespace ui
