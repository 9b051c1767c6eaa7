#pragma once
#include <windows.h>

#include <commctrl.h>

#include "ui/Accessible.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ui {

struct Font {
    const wchar_t* Face;
    int Height;  // character height in pixels at 96 DPI
    bool Bold = false;
    bool Underline = false;
    BYTE CharSet = GB2312_CHARSET;
};

// The shared font for a description at a DPI; fonts live until the program ends.
HFONT FontFor(const Font& font, UINT dpi);

struct Rect {
    // Design pixels at 96 DPI. A label of width or height 0 takes that of its text in the font the system
    // gives it: lines of Chinese text are taller in some fonts than in others.
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

int Scale(int designPixels, UINT dpi);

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
class Control {
public:
    // Detaches the object from its window, which the form destroys later: a message that comes meanwhile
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
    // unless the row names another.
    void Create(HWND form, const ControlSpec& row, const Font& formFont, int id, UINT dpi);
    // A notification from the control (the code of WM_COMMAND).
    virtual void Notify(int code) { (void)code; }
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

private:
    HWND handle_ = nullptr;
    std::vector<Control*> children_;
    ControlSpec row_{nullptr};
    Rect place_;  // the row's, a label's text size filled in
    const Font* font_ = nullptr;
    const wchar_t* const text_;  // its text when it is made
    bool enabled_;
    bool visible_;
};

// What a control does when the user clicks it (or changes a list's selection); nothing when none is given.
using Event = std::function<void()>;

// A label's text, its alignment, colour and state when it is made.
struct LabelSettings {
    const wchar_t* Text = L"";
    bool Centered = false;
    COLORREF Color = CLR_INVALID;  // the system's text colour when none
    bool Enabled = true;
    bool Visible = true;
};

class Label : public Control {
public:
    explicit Label(LabelSettings settings = {})
        : Control({.Text = settings.Text, .Enabled = settings.Enabled, .Visible = settings.Visible}),
          centered_(settings.Centered),
          color_(settings.Color) {}

    HBRUSH Colors(HDC dc) const override;

protected:
    Window NativeWindow() const override;
    bool NamedByText() const override { return true; }
    void Created(UINT dpi) override;

private:
    const bool centered_;
    const COLORREF color_;
};

struct LinkSettings {
    const wchar_t* Text = L"";
    COLORREF Color = CLR_INVALID;
    Event OnClick;
};

// A label that reacts to a click, with the hand cursor while it is usable. Its underline shows within its
// place even where the font puts it just below the text's cell.
class Link : public Label {
public:
    explicit Link(LinkSettings settings)
        : Label({.Text = settings.Text, .Color = settings.Color}), onClick_(std::move(settings.OnClick)) {}

    void Notify(int code) override;
    HCURSOR Cursor() const override;

protected:
    Window NativeWindow() const override { return {WC_STATICW, SS_LEFT | SS_NOPREFIX | SS_NOTIFY}; }
    void Created(UINT dpi) override;

private:
    const Event onClick_;
};

// A button's text, what a click does and its state when it is made.
struct ButtonSettings {
    const wchar_t* Text = L"";
    Event OnClick;
    bool Enabled = true;
    bool Visible = true;
};

class Button : public Control {
public:
    explicit Button(ButtonSettings settings = {})
        : Control({.Text = settings.Text, .Enabled = settings.Enabled, .Visible = settings.Visible}),
          onClick_(std::move(settings.OnClick)) {}

    void Notify(int code) override;

protected:
    Window NativeWindow() const override { return {WC_BUTTONW, BS_PUSHBUTTON}; }
    bool NamedByText() const override { return true; }
    void Created(UINT dpi) override;

private:
    const Event onClick_;
};

// A control that holds others: the only kind a row names as a control's parent. Its enabled state reaches
// its children, and it passes their notifications on to the form.
class Container : public Control {
public:
    // What its children are drawn on: the form's face unless it has a colour of its own.
    virtual HBRUSH Background() const { return GetSysColorBrush(COLOR_BTNFACE); }

protected:
    using Control::Control;
};

struct GroupBoxSettings {
    const wchar_t* Text = L"";  // its caption
};

class GroupBox : public Container {
public:
    explicit GroupBox(GroupBoxSettings settings = {}) : Container({.Text = settings.Text}) {}

protected:
    Window NativeWindow() const override {
        return {WC_BUTTONW, BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    }
    bool NamedByText() const override { return true; }
    void Created(UINT dpi) override;
};

struct PanelSettings {
    int Face = COLOR_BTNFACE;  // the system colour it is filled with: its form's face unless told
};

class Panel : public Container {
public:
    explicit Panel(PanelSettings settings = {}) : face_(settings.Face) {}

    HBRUSH Background() const override { return GetSysColorBrush(face_); }

protected:
    Window NativeWindow() const override;

private:
    const int face_;
};

// A check box's or radio button's text and state when it is made, and what a click does.
struct CheckSettings {
    const wchar_t* Text = L"";
    bool Checked = false;
    Event OnClick;
};

class CheckControl : public Control {
public:
    explicit CheckControl(CheckSettings settings = {})
        : Control({.Text = settings.Text}),
          checked_(settings.Checked),
          onClick_(std::move(settings.OnClick)) {}

    bool Checked() const;
    virtual void SetChecked(bool checked);

protected:
    bool NamedByText() const override { return true; }
    void Created(UINT dpi) override;
    void Clicked() const;

private:
    const bool checked_;
    const Event onClick_;
};

class CheckBox : public CheckControl {
public:
    using CheckControl::CheckControl;
    void Notify(int code) override;

protected:
    Window NativeWindow() const override { return {WC_BUTTONW, BS_AUTOCHECKBOX}; }
};

// Checking one clears the other radio buttons of its container.
class RadioButton : public CheckControl {
public:
    using CheckControl::CheckControl;
    void SetChecked(bool checked) override;
    void Notify(int code) override;

protected:
    Window NativeWindow() const override { return {WC_BUTTONW, BS_RADIOBUTTON}; }
};

// A drop-down list's items, the one selected when it is made, and what a change of selection does.
struct ComboSettings {
    std::span<const wchar_t* const> Items;
    int ItemIndex = 0;
    Event OnChange;
};

class ComboList : public Control {
public:
    explicit ComboList(ComboSettings settings) : settings_(std::move(settings)) {}

    int ItemIndex() const;
    void SetItemIndex(int index);
    void Notify(int code) override;

protected:
    Window NativeWindow() const override { return {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL}; }
    int DropHeight() const override;
    void Created(UINT dpi) override;

private:
    const ComboSettings settings_;
};

// An edit box's alignment and state when it is made. The alignment is taken when the box is made; a later
// restyle does not change it.
struct EditSettings {
    bool ReadOnly = false;
    bool Centered = false;
    bool Enabled = true;
};

class Edit : public Control {
public:
    explicit Edit(EditSettings settings = {})
        : Control({.Enabled = settings.Enabled}),
          readOnly_(settings.ReadOnly),
          centered_(settings.Centered) {}

    HBRUSH Colors(HDC) const override { return nullptr; }

protected:
    Window NativeWindow() const override;
    void Created(UINT dpi) override;

private:
    const bool readOnly_;
    const bool centered_;
};

// Every character shown as "*".
class PasswordEdit : public Edit {
protected:
    Window NativeWindow() const override {
        return {WC_EDITW, ES_AUTOHSCROLL | ES_PASSWORD, WS_EX_CLIENTEDGE};
    }
    void Created(UINT dpi) override;
};

class DatePicker : public Control {
public:
    SYSTEMTIME Value() const;
    void SetValue(const SYSTEMTIME& value);

protected:
    Window NativeWindow() const override { return {DATETIMEPICK_CLASSW, DTS_SHORTDATEFORMAT}; }
    void Created(UINT dpi) override;
};

// A window's text, whatever its length.
std::wstring WindowText(HWND window);

// Builds the controls of a window from its layout table: places scaled to the window's
// DPI, tab order by TabOrder within each container.
void CreateControls(HWND form, const Font& formFont, std::span<const ControlSpec> layout);

// The control behind a window handle, or none for a window that is not one of ours.
Control* ControlFrom(HWND handle);

// The answer to WM_GETOBJECT of a control of ours that speaks for itself (Control::Speech); 0 for any other
// message, and where the control's own procedure is to answer.
LRESULT OwnAnswer(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The own answer in front of a system control's procedure: one instance for each kind, as InFront keeps one
// procedure to hand on to for each.
template <class Kind>
LRESULT AnswersForItself(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, WNDPROC base) {
    if (const LRESULT answer = OwnAnswer(hwnd, msg, wp, lp)) return answer;
    return CallWindowProcW(base, hwnd, msg, wp, lp);
}

}  // namespace ui
