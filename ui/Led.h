#pragma once
#include "ui/Controls.h"

namespace ui {

// The LED-style text display: its text drawn as seven-segment digits, lit green on black. Setting the text
// repaints only the characters that changed.
class Led : public Control {
protected:
    Window NativeWindow() const override;
};

}  // namespace ui
