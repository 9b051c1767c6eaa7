#pragma once
#include "ui/WindowSystem.h"

// The window system the tests give the application: this system's, where a test replaces a table for the
// life of a scope (as an older Windows, a display this machine cannot have, or a system out of window
// handles or refusing timers would answer); the one before comes back when the scope ends.
template <class Functions>
class ScopedFunctions {
public:
    explicit ScopedFunctions(const Functions& replacement) : replacement_(replacement), previous_(current_) {
        current_ = &replacement_;
    }
    ~ScopedFunctions() { current_ = previous_; }
    ScopedFunctions(const ScopedFunctions&) = delete;
    ScopedFunctions& operator=(const ScopedFunctions&) = delete;

    // The innermost replacement, or the system's own.
    static const Functions& Current(const Functions& system) { return current_ ? *current_ : system; }

private:
    const Functions replacement_;
    const Functions* previous_;
    static inline const Functions* current_ = nullptr;
};

using ScopedDpiFunctions = ScopedFunctions<ui::DpiFunctions>;
using ScopedMonitorFunctions = ScopedFunctions<ui::MonitorFunctions>;
using ScopedWindowCreation = ScopedFunctions<ui::WindowCreation>;
using ScopedTimerFunctions = ScopedFunctions<ui::TimerFunctions>;
using ScopedDwmFunctions = ScopedFunctions<ui::DwmFunctions>;

class TestWindowSystem : public ui::WindowSystem {
public:
    const ui::DpiFunctions& Dpi() const override { return ScopedDpiFunctions::Current(system_.Dpi()); }
    const ui::MonitorFunctions& Monitors() const override {
        return ScopedMonitorFunctions::Current(system_.Monitors());
    }
    const ui::WindowCreation& Windows() const override {
        return ScopedWindowCreation::Current(system_.Windows());
    }
    const ui::TimerFunctions& Timers() const override {
        return ScopedTimerFunctions::Current(system_.Timers());
    }
    const ui::DwmFunctions& Dwm() const override { return ScopedDwmFunctions::Current(system_.Dwm()); }

private:
    const ui::WindowSystemWin32 system_;
};
