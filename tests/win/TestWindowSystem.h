#pragma once
#include "ui/Application.h"
#include "ui/WindowSystem.h"

// A window system of one test, given to the application for the life of the scope; the one before comes back
// when the scope ends. Its tables are plain fields, the ones of the system before until the test replaces one
// (as an older Windows, a display this machine cannot have, or a system out of window handles or refusing
// timers would answer); the application asks them afresh at every call.
class ScopedWindowSystem final : public ui::WindowSystem {
public:
    ScopedWindowSystem()
        : DpiCalls(ui::App().System().Dpi()),
          MonitorCalls(ui::App().System().Monitors()),
          WindowCalls(ui::App().System().Windows()),
          TimerCalls(ui::App().System().Timers()),
          DwmCalls(ui::App().System().Dwm()),
          outer_(ui::App().System()) {
        ui::App().UseSystem(*this);
    }
    ~ScopedWindowSystem() override { ui::App().UseSystem(outer_); }
    ScopedWindowSystem(const ScopedWindowSystem&) = delete;
    ScopedWindowSystem& operator=(const ScopedWindowSystem&) = delete;

    const ui::DpiFunctions& Dpi() const override { return DpiCalls; }
    const ui::MonitorFunctions& Monitors() const override { return MonitorCalls; }
    const ui::WindowCreation& Windows() const override { return WindowCalls; }
    const ui::TimerFunctions& Timers() const override { return TimerCalls; }
    const ui::DwmFunctions& Dwm() const override { return DwmCalls; }

    ui::DpiFunctions DpiCalls;
    ui::MonitorFunctions MonitorCalls;
    ui::WindowCreation WindowCalls;
    ui::TimerFunctions TimerCalls;
    ui::DwmFunctions DwmCalls;

private:
    const ui::WindowSystem& outer_;
};
