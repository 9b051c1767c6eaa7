#pragma once
#include <windows.h>

#include <functional>

namespace ui {

class Form;

// A one-second (by default) timer of a form. Enabling a running timer keeps its phase.
class Timer {
public:
    Timer(Form& owner, std::function<void()> onTimer, UINT interval = 1000);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void Fire() { onTimer_(); }

private:
    friend class Form;
    Form& owner_;
    std::function<void()> onTimer_;
    UINT interval_;
    bool enabled_ = false;
};

}  // namespace ui
