#pragma once
#include <windows.h>

#include <commctrl.h>

#include <functional>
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

struct ControlSpec;

// A control of a form. Each kind is a class of its own that makes its window, answers for its colours and
// cursor, and follows the form's DPI; it keeps the row of the layout table it was made from.
class Control {
public:
    // Detaches the object from its window, which the form destroys later: a message that comes meanwhile
    // finds no control behind the window.
    virtual ~Control();
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND Handle = nullptr;
    std::vector<Control*> Children;

    const ControlSpec& Row() const { return *row_; }
    int Tag() const;
    Control* Parent() const;  // the container it sits in, or none when it sits on the form

    bool Enabled() const { return enabled_; }
    // A container's own state reaches its children: they are usable only while every container above is
    // enabled.
    void SetEnabled(bool enabled);
    bool Visible() const;
    virtual void SetVisible(bool visible);
    std::wstring Text() const;
    void SetText(const std::wstring& text);  // repaints only when the text changes
    void SetFocus() const;

    // Makes the window from the row (which the form keeps) on the form or its container, at the form's DPI.
    void Create(HWND form, ControlSpec& row, int id, UINT dpi);
    // A notification from the control (the code of WM_COMMAND).
    virtual void Notify(int code) { (void)code; }
    // Places the control and sets its font for the window's DPI.
    virtual void ApplyDpi(UINT dpi);
    // The background brush for WM_CTLCOLOR*, with the text colour set on the device context; none for the
    // system's own.
    virtual HBRUSH Colors(HDC dc) const;
    virtual HCURSOR Cursor() const { return nullptr; }

protected:
    struct Window {
        const wchar_t* ClassName;
        DWORD Style;
        DWORD ExStyle = 0;
    };
    virtual Window NativeWindow() const = 0;
    // Design pixels below its designed height that its window takes (a drop-down list's list).
    virtual int DropHeight() const { return 0; }
    // The state of a new window that its row gives, beyond text, place, font and enabled state.
    virtual void Created(UINT dpi) { (void)dpi; }
    // Its window's rectangle in its parent at the DPI.
    virtual RECT Bounds(UINT dpi) const;
    void RaiseEvent() const;
    bool ParentsEnabled() const;
    bool Usable() const;  // enabled, and every container above it too
    virtual void ApplyEnabled();

    const ControlSpec* row_ = nullptr;
    bool enabled_ = true;
};

class Label : public Control {
protected:
    Window NativeWindow() const override { return {WC_STATICW, SS_LEFT | SS_NOPREFIX}; }
};

// A label that reacts to a click, with the hand cursor while it is usable. Its underline shows within its
// place even where the font puts it just below the text's cell.
class Link : public Label {
public:
    void Notify(int code) override;
    HCURSOR Cursor() const override;

protected:
    Window NativeWindow() const override { return {WC_STATICW, SS_LEFT | SS_NOPREFIX | SS_NOTIFY}; }
    void Created(UINT dpi) override;
};

class Button : public Control {
public:
    void Notify(int code) override;

protected:
    Window NativeWindow() const override { return {WC_BUTTONW, BS_PUSHBUTTON}; }
};

// A container whose enabled state reaches its children; it passes their notifications on to the form.
class GroupBox : public Control {
protected:
    Window NativeWindow() const override {
        return {WC_BUTTONW, BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    }
    void Created(UINT dpi) override;
};

class Panel : public Control {
protected:
    Window NativeWindow() const override;
    void Created(UINT dpi) override;
};

// A check box's or radio button's state when it is made.
struct CheckSettings {
    bool Checked = false;
};

class CheckControl : public Control {
public:
    explicit CheckControl(CheckSettings settings = {}) : settings_(settings) {}

    bool Checked() const;
    virtual void SetChecked(bool checked);

protected:
    void Created(UINT dpi) override;

private:
    const CheckSettings settings_;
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

// A drop-down list's items and the one selected when it is made.
struct ComboSettings {
    std::span<const wchar_t* const> Items;
    int ItemIndex = 0;
};

class ComboList : public Control {
public:
    explicit ComboList(ComboSettings settings) : settings_(settings) {}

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

class Edit : public Control {
public:
    HBRUSH Colors(HDC) const override { return nullptr; }

protected:
    Window NativeWindow() const override { return {WC_EDITW, ES_AUTOHSCROLL, WS_EX_CLIENTEDGE}; }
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

// One row of a window's layout table: what every control has. The kind of control is the target's class; a
// setting of one kind alone (a spin edit's range, a list's items, a check box's state) is given to the
// control when it is declared. Each form keeps its table one row a control, as the designer placed them, with
// clang-format off around it so that it stays so.
struct ControlSpec {
    Control* Target;
    const wchar_t* Text = L"";
    Rect Place{};  // a label's text size is filled in where it is made to fit
    Control* Parent = nullptr;
    int Tag = 0;
    int TabOrder = -1;  // -1: no tab stop
    bool Enabled = true;
    bool Visible = true;
    const Font* TextFont = nullptr;  // the form's font when none
    COLORREF Color = CLR_INVALID;
    DWORD Style = 0;                  // further window styles of the kind
    std::function<void()> Handler{};  // the click, or the change of a list
};

// Builds the controls of a window from its layout table (which the form keeps): places scaled to the window's
// DPI, tab order by TabOrder within each container.
void CreateControls(HWND form, const Font& formFont, std::span<ControlSpec> layout);

// The control behind a window handle, or none for a window that is not one of ours.
Control* ControlFrom(HWND handle);

}  // namespace ui
