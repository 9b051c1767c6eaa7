#pragma once
#include <windows.h>

#include <commctrl.h>

#include <span>

#include "ui/Control.h"

// The system's kinds of control that the forms are built of. A kind of our own (ui/Led.h, ui/SpinEdit.h) is a
// file of its own.
namespace ui {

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
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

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

private:
    const Event onClick_;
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

}  // namespace ui
