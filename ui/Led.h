#pragma once
#include "ui/Controls.h"

namespace ui {

// The LED-style text display: its text drawn as seven-segment digits, lit green on black. Setting the text
// repaints only the characters that changed. To a screen reader it is a clock whose value is its text.
class Led : public Control {
public:
    std::optional<Spoken> Speech() const override;

protected:
    Window NativeWindow() const override;
};

}  // namespace ui
