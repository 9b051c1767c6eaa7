#pragma once
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/Accessible.h"
#include "ui/Layout.h"

namespace ui {

class Control;
class Container;

// One row of a window's layout table: what every control has. The kind of control is the target's class;
// what not every kind has (a label's or a button's text, a spin edit's range, a button's click, a label's
// colour) is given to the control when it is declared, in its kind's settings. Only a container holds
// controls; a control of no container sits on the form. Each form keeps its table one row a control, as the
// designer placed them, with clang-format off around it so that it stays so.
struct ControlSpec {
    Control* Target;
    Rect Place{};  // a label's of width or height 0 fits its text
    Container* Parent = nullptr;
    int TabOrder = -1;               // -1: no tab stop
    const Font* TextFont = nullptr;  // the form's font when none
    // What a screen reader calls a control that no text of its own names (an edit box, the clock), as its
    // labels read on screen; such a control answers for itself.
    const wchar_t* Name = nullptr;
};

// A control's text and state when it is made, beyond what its row gives.
struct ControlState {
    const wchar_t* Text = L"";
    bool Enabled = true;
    bool Visible = true;
};

// A control of a form. Each kind is a class of its own that makes its window, answers for its colours and
// cursor, and follows the form's DPI. It takes its kind's own settings when it is declared, and keeps a copy
// of the row of the layout table it was made from.
//
// Every control's window passes one procedure, which finds the object by its handle and runs its handler
// (HandleMessage) under one guard; what the handler does not answer goes on to the window's own procedure,
// kept in the object. The form hands the control back its notifications (WM_COMMAND, WM_NOTIFY) and asks it
// for its colours and cursor.
class Control {
public:
    // Gives the window back its own procedure, which the form destroys later: a message that comes meanwhile
    // finds no control behind the window.
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND Handle() const { return handle_; }
    // The controls in it, when it is a container.
    const std::vector<Control*>& Children() const { return children_; }

    const ControlSpec& Row() const { return row_; }
    Container* Parent() const;  // the container it sits in, or none when it sits on the form

    bool Enabled() const { return enabled_; }
    // A container's own state reaches its children: they are usable only while every container above is
    // enabled.
    void SetEnabled(bool enabled);
    bool Visible() const;
    virtual void SetVisible(bool visible);
    std::wstring Text() const;
    void SetText(const std::wstring& text);  // repaints only when the text changes
    void SetFocus() const;

    // Makes the window from its row on the form or its container, at the form's DPI, in the form's font
    // unless the row names another. A window the system does not make is thrown as a std::system_error.
    void Create(HWND form, const ControlSpec& row, const Font& formFont, int id, UINT dpi);
    // A notification from the control (the code of WM_COMMAND).
    virtual void Notify(int code) { (void)code; }
    // A notification from the control that comes as WM_NOTIFY, and the answer to it.
    virtual LRESULT Notified(const NMHDR& header) {
        (void)header;
        return 0;
    }
    // Places the control and sets its font for the window's DPI.
    virtual void ApplyDpi(UINT dpi);
    // The background brush for WM_CTLCOLOR*, with the text colour set on the device context: the surface it
    // sits on, so that no patch of another colour shows around its text; none for the system's own.
    virtual HBRUSH Colors(HDC dc) const;
    virtual HCURSOR Cursor() const { return nullptr; }
    // What it tells a screen reader in place of the system's proxy; none when the proxy says it all.
    virtual std::optional<Spoken> Speech() const;

protected:
    explicit Control(ControlState state = {})
        : text_(state.Text), enabled_(state.Enabled), visible_(state.Visible) {}

    struct Window {
        const wchar_t* ClassName;
        DWORD Style;
        DWORD ExStyle = 0;
    };
    virtual Window NativeWindow() const = 0;
    // The text its window is made with.
    virtual std::wstring CreationText() const { return text_ ? text_ : L""; }
    // Its text is its name, as the system's proxies name a button or a label.
    virtual bool NamedByText() const { return false; }
    // Design pixels below its designed height that its window takes (a drop-down list's list).
    virtual int DropHeight() const { return 0; }
    // The state of a new window that its settings give, beyond text, place, font and enabled state.
    virtual void Created(UINT dpi) { (void)dpi; }
    // Its window's rectangle in its parent at the DPI.
    virtual RECT Bounds(UINT dpi) const;
    bool ParentsEnabled() const;
    bool Usable() const;  // enabled, and every container above it too
    virtual void ApplyEnabled();

    // Makes the window of its kind in the parent through the window system, known as this control from then
    // on; thrown as a std::system_error when the system does not make it.
    void MakeWindow(HWND parent, const std::wstring& text, DWORD style, const RECT& at, int id);
    // Puts the control's procedure in front of its window's own; a subclass made before (the spin buttons'
    // hold on their box) sees the messages after the control. Not a comctl32 subclass: that finds its chain
    // in a window property at every message, a call to the window server under Wine (for a group box, at
    // every paint of each of its children).
    void TakeMessages();
    // The control's own messages: a screen reader's question (WM_GETOBJECT) answered with its Speech; what it
    // does not handle goes to the window's own procedure (PassOn).
    virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT PassOn(UINT msg, WPARAM wp, LPARAM lp) const;

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    HWND handle_ = nullptr;
    WNDPROC base_ = nullptr;  // the window's own procedure
    std::vector<Control*> children_;
    ControlSpec row_{nullptr};
    Rect place_;  // the row's, a label's text size filled in
    const Font* font_ = nullptr;
    const wchar_t* const text_;  // its text when it is made
    bool enabled_;
    bool visible_;
};

// A control that holds others: the only kind a row names as a control's parent. Its enabled state reaches
// its children, it passes their notifications on to the form, and it fills the face behind them with its
// Background.
class Container : public Control {
public:
    // What its children are drawn on: the form's face unless it has a colour of its own.
    virtual HBRUSH Background() const { return GetSysColorBrush(COLOR_BTNFACE); }

protected:
    using Control::Control;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

// What a control does when the user clicks it (or changes a list's selection); nothing when none is given.
using Event = std::function<void()>;

// A window's text, whatever its length.
std::wstring WindowText(HWND window);

// Builds the controls of a window from its layout table: places scaled to the window's
// DPI, tab order by TabOrder within each container.
void CreateControls(HWND form, const Font& formFont, std::span<const ControlSpec> layout);

// The control behind a window handle, or none for a window that is not one of ours.
Control* ControlFrom(HWND handle);

}  // namespace ui
