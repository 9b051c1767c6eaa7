#pragma once
#include <memory>

#include "ui/Control.h"

namespace ui {

class LedBuffer;

// The LED-style text display: its text drawn as seven-segment digits, lit green on black. Setting the text
// repaints only the characters that changed. To a screen reader it is a clock whose value is its text.
class Led : public Control {
public:
    Led();
    ~Led() override;
    std::optional<Spoken> Speech() const override;

protected:
    Window NativeWindow() const override;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    // The off-screen copy of the display, kept from paint to paint so that a tick makes no GDI object: made
    // again only when the display changes its size, freed with the window.
    std::unique_ptr<LedBuffer> buffer_;
};

}  // namespace ui
