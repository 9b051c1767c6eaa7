#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "ui/Controls.h"
#include "ui/Timer.h"

namespace ui {

class Form;

enum class Position { ScreenCenter, MainFormCenter };

// The main window ends the program when it closes and minimizes the program with it; any other window hides.
enum class FormRole { Other, Main };

// The frames our windows have.
enum class FormStyle {
    Dialog,       // a dialog's frame, closed from its title bar
    Minimizable,  // a plain frame with the minimize and close buttons: the main window
    StayOnTop,    // a dialog's frame above other programs' windows, with no close button: the prompt
};

// A window's frame; a dialog's style and place are the defaults.
struct FormSpec {
    const wchar_t* Caption;
    int ClientWidth, ClientHeight;  // design pixels at 96 DPI
    FormStyle Style = FormStyle::Dialog;
    Position Place = Position::MainFormCenter;
    const Font* TextFont;
    FormRole Role = FormRole::Other;
};

// A place that a window's placement gives in workspace coordinates, in screen coordinates: workspace
// coordinates are offset by where the work area starts on the monitor that holds the window (a taskbar on its
// left or at its top).
RECT ScreenFromWorkspace(RECT place, const MONITORINFO& holder);

// One top-level window. Each window class builds itself from its layout table and keeps its controls as
// members; the static procedure finds the object through the pointer stored at WM_NCCREATE.
class Form : public TimerHost {
public:
    Form() = default;
    // Destroys the window, where the derived window class has not (Destroy). Its members are gone by then:
    // each control has given its window back its own procedure and each timer has stopped, and while the
    // window goes away its messages reach no handler of the derived class.
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    HWND Handle() const { return hwnd_; }
    bool Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
    // Shows the window: from hidden as ShowFromHidden does, and a visible one only raised. The main window
    // comes back with the program from its taskbar button first.
    void Show();
    void Hide();
    void SetVisible(bool visible) { visible ? Show() : Hide(); }
    // Asks the window to close: FormCloseQuery may refuse; a modal window then ends its loop, the main window
    // ends the program, any other window hides.
    void Close();
    // Shows the window with every other window of the program disabled, until it closes. Timers go on.
    void ShowModal();

protected:
    // Runs each time the window comes on screen from hidden, before it shows.
    virtual void FormShow() {}
    // Asked before the window closes, and by Windows before the session ends: false keeps it open.
    virtual bool FormCloseQuery() { return true; }

    // Makes the window and its controls from the design and the layout table. A window the system does not
    // make is thrown as a std::system_error, which the procedure that asked for it reports (Guarded).
    void Create(const FormSpec& design, std::span<const ControlSpec> layout);
    // Destroys the window and its controls' windows; its messages reach no handler meanwhile. A window
    // class whose handlers reach parts it owns calls it first in its destructor, before the parts go.
    void Destroy();
    // Brings the window, which is on screen, to the top of the program's windows.
    void Raise();
    // Places the window (the main one only the first time), runs FormShow and shows it.
    void ShowFromHidden();
    // The window's own messages; what it does not handle goes to DefaultHandling.
    virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) { return DefaultHandling(msg, wp, lp); }
    LRESULT DefaultHandling(UINT msg, WPARAM wp, LPARAM lp);
    // What the window's client area tells a screen reader in place of the system's proxy; none when the proxy
    // says it all.
    virtual std::optional<Spoken> Speech() const { return std::nullopt; }

    template <class Derived>
    std::function<void()> On(void (Derived::*handler)()) {
        return [this, handler] { (static_cast<Derived*>(this)->*handler)(); };
    }

private:
    HWND TimerWindow() const override { return hwnd_; }
    void AddTimer(Timer& timer) override { timers_.push_back(&timer); }
    void RemoveTimer(Timer& timer) override { std::erase(timers_, &timer); }
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static std::optional<Spoken> SpokenForm(HWND hwnd);
    void PlaceWindow();
    // Gives the keyboard to the control that last had it, or to the first tab stop.
    void RestoreFocus();
    // Keeps the modal form above the program's windows that stay on top (the prompt), where the user can see
    // and type into it.
    static void RaiseModalForm();

    HWND hwnd_ = nullptr;
    HWND focus_ = nullptr;
    Position place_ = Position::ScreenCenter;
    bool main_ = false;
    std::vector<Timer*> timers_;
    std::vector<Control*> controls_;
    bool modal_ = false;
    bool modalDone_ = false;
    bool placed_ = false;
    bool destroying_ = false;
};

}  // namespace ui
