/*
 * Keeps the prompt's mode and remaining seconds private and decides what each show request and
 * timer tick does. The window asks RequestCountdown or RequestTimeUp before showing, FaceOnShow
 * while showing, and Tick on each timer tick.
 */
#include "task/logic/PromptCountdown.h"

PromptFace PromptCountdown::FaceOnShow() const {
    constexpr PromptFace kCountdown{.Label1 = true, .Label2 = true, .Label3 = true, .Label5 = true};
    constexpr PromptFace kTimeUp{.Label4 = true, .Button1 = true};
    // Any mode other than time-up shows the countdown face.
    return promptMode_ == pmTimeUp ? kTimeUp : kCountdown;
}

PromptCountdown::ShowEffect PromptCountdown::RequestCountdown(int seconds, bool onScreen) {
    // On screen the running number is kept and the new seconds are dropped.
    if (onScreen) return ShowEffect::Raise;
    promptMode_ = pmCountdown;
    secondsLeft_ = seconds;
    return ShowEffect::ShowFromHidden;
}

PromptCountdown::ShowEffect PromptCountdown::RequestTimeUp(bool onScreen) {
    // A time-up already on screen is only raised, while a countdown on screen switches mode and
    // must be closed first.
    if (onScreen && promptMode_ == pmTimeUp) return ShowEffect::Raise;
    promptMode_ = pmTimeUp;
    return onScreen ? ShowEffect::CloseThenShow : ShowEffect::ShowFromHidden;
}

PromptCountdown::TickEffect PromptCountdown::Tick() {
    if (promptMode_ != pmCountdown) return TickEffect::None;
    // Starting from 3, ticks give 2, then 1, then StopAndClose.
    if (secondsLeft_ <= 1) return TickEffect::StopAndClose;
    --secondsLeft_;
    return TickEffect::NumberChanged;
}
