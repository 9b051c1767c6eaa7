#pragma once
#include <windows.h>

#include <functional>

namespace ui {

class Timer;

// What a timer needs of the window it runs on: the window, and to be known to it, so that its WM_TIMER
// reaches the timer and its going stops it.
class TimerHost {
public:
    virtual HWND TimerWindow() const = 0;
    virtual void AddTimer(Timer& timer) = 0;
    virtual void RemoveTimer(Timer& timer) = 0;

protected:
    ~TimerHost() = default;
};

// A one-second (by default) timer of a form. Enabling a running timer keeps its phase.
class Timer {
public:
    Timer(TimerHost& host, std::function<void()> onTimer, UINT interval = 1000);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool Enabled() const { return enabled_; }
    // False when the system would not start the timer (the reason is GetLastError's), or it has no window:
    // it stays off.
    bool SetEnabled(bool enabled);
    void Fire() { onTimer_(); }
    // Its window is gone, and the system's timer with it.
    void WindowGone() { enabled_ = false; }

private:
    TimerHost& host_;
    std::function<void()> onTimer_;
    UINT interval_;
    bool enabled_ = false;
};

}  // namespace ui
