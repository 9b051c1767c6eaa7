/*
 * Each timer joins its host while alive and runs a system timer on the host's window, keyed by its
 * own address.
 */
#include "ui/Timer.h"

#include <utility>

#include "ui/Application.h"

namespace ui {

Timer::Timer(TimerHost& host, std::function<void()> onTimer, UINT interval)
    : host_(host), onTimer_(std::move(onTimer)), interval_(interval) {
    host_.AddTimer(*this);
}

Timer::~Timer() {
    SetEnabled(false);
    host_.RemoveTimer(*this);
}

bool Timer::SetEnabled(bool enabled) {
    const HWND window = host_.TimerWindow();
    // If no change is needed, this returns true; if a change is needed but there is no window, it
    // returns false and leaves the state alone.
    if (enabled == enabled_ || !window) return enabled == enabled_;
    const auto id = reinterpret_cast<UINT_PTR>(this);
    if (enabled) {
        if (!App().System().Timers().SetTimer(window, id, interval_, nullptr)) return false;
    } else {
        KillTimer(window, id);
    }
    enabled_ = enabled;
    return true;
}

}  // namespace ui
