#pragma once
#include "ui/Controls.h"

namespace ui {

// The spin buttons of a box: to a screen reader they carry the name of their box.
class SpinButtons : public Control {
public:
    explicit SpinButtons(const Control& box) : box_(box) {}

    // Made beside the box, in its state, and behind the control's procedure; placed by the box.
    void Make(HWND parent, bool visible, bool usable);
    std::optional<Spoken> Speech() const override;

protected:
    Window NativeWindow() const override {
        return {UPDOWN_CLASSW, UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS};
    }

private:
    const Control& box_;
};

// A spin edit's bounds, and its value and state when it is made.
struct SpinSettings {
    int Min = 0, Max = 100, Value = 0;
    bool Enabled = true;
};

// A whole-number box with bounds: spin buttons, arrow and page keys and the wheel change it; anything but
// digits is refused, typed or pasted, and a value beyond a bound is clamped to it.
class SpinEdit : public Control {
public:
    explicit SpinEdit(SpinSettings settings)
        : Control({.Enabled = settings.Enabled}),
          Min(settings.Min),
          Max(settings.Max),
          initialValue_(settings.Value) {}

    const int Min, Max;
    HWND UpDown() const { return buttons_.Handle(); }  // its spin buttons

    int Value() const;
    void SetValue(int value);
    void SetVisible(bool visible) override;
    void Notify(int code) override;
    void ApplyDpi(UINT dpi) override;
    HBRUSH Colors(HDC) const override { return nullptr; }

protected:
    Window NativeWindow() const override { return {WC_EDITW, ES_RIGHT | ES_NUMBER, WS_EX_CLIENTEDGE}; }
    std::wstring CreationText() const override;
    // The box leaves the right end of the designed width to its buttons.
    RECT Bounds(UINT dpi) const override;
    // Creates the spin buttons.
    void Created(UINT dpi) override;
    // Takes only digits, typed or pasted; keys and the wheel step the value within its bounds.
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void PlaceButtons(UINT dpi);  // at the right end of the designed width
    void ApplyEnabled() override;
    void Normalize(bool keepEmpty);
    SpinButtons buttons_{*this};
    const int initialValue_;
    bool normalizing_ = false;
};

}  // namespace ui
