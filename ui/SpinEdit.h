#pragma once
#include "ui/Controls.h"

namespace ui {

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
    HWND UpDown() const { return upDown_; }  // its spin buttons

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
    // Creates the spin buttons and takes the keys and the wheel.
    void Created(UINT dpi) override;

private:
    void PlaceButtons(UINT dpi);  // at the right end of the designed width
    void ApplyEnabled() override;
    void Normalize(bool keepEmpty);
    HWND upDown_ = nullptr;
    const int initialValue_;
    bool normalizing_ = false;
};

}  // namespace ui
