#include "ui/Timer.h"

#include <utility>

namespace ui {

Timer::Timer(TimerHost& host, std::function<void()> onTimer, UINT interval)
    : host_(host), onTimer_(std::move(onTimer)), interval_(interval) {
    host_.AddTimer(*this);
}

Timer::~Timer() {
    SetEnabled(false);
    host_.RemoveTimer(*this);
}

void Timer::SetEnabled(bool enabled) {
    const HWND window = host_.TimerWindow();
    if (enabled == enabled_ || !window) return;
    const auto id = reinterpret_cast<UINT_PTR>(this);
    if (enabled) {
        SetTimer(window, id, interval_, nullptr);
    } else {
        KillTimer(window, id);
    }
    enabled_ = enabled;
}

}  // namespace ui
