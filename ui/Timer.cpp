#include "ui/Timer.h"

#include <algorithm>

#include "ui/Form.h"

namespace ui {

Timer::Timer(Form& owner, std::function<void()> onTimer, UINT interval)
    : owner_(owner), onTimer_(std::move(onTimer)), interval_(interval) {
    owner_.timers_.push_back(this);
}

Timer::~Timer() {
    SetEnabled(false);
    std::erase(owner_.timers_, this);
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_ || !owner_.hwnd_) return;
    const auto id = reinterpret_cast<UINT_PTR>(this);
    if (enabled) {
        SetTimer(owner_.hwnd_, id, interval_, nullptr);
    } else {
        KillTimer(owner_.hwnd_, id);
    }
    enabled_ = enabled;
}

}  // namespace ui
