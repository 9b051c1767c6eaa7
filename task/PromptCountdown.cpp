/*
 * Applies the prompt's show and tick rules to the public PromptMode and SecondsLeft fields. A
 * countdown request from hidden takes the new number, a time-up request switches the mode, and
 * each tick lowers the number.
 */
#include "task/PromptCountdown.h"

std::optional<PromptFace> PromptCountdown::FaceOnShow() const {
    switch (PromptMode) {
        case pmCountdown: return PromptFace{true, true, true, false, true, false};
        case pmTimeUp: return PromptFace{false, false, false, true, false, true};
        // Any other mode value gives no face, so the controls keep their state.
        default: return std::nullopt;
    }
}

PromptCountdown::ShowEffect PromptCountdown::RequestCountdown(int seconds, bool onScreen) {
    if (onScreen) return ShowEffect::Raise;
    PromptMode = pmCountdown;
    SecondsLeft = seconds;
    return ShowEffect::ShowFromHidden;
}

PromptCountdown::ShowEffect PromptCountdown::RequestTimeUp(bool onScreen) {
    if (onScreen && PromptMode == pmTimeUp) return ShowEffect::Raise;
    PromptMode = pmTimeUp;
    return onScreen ? ShowEffect::CloseThenShow : ShowEffect::ShowFromHidden;
}

PromptCountdown::TickEffect PromptCountdown::Tick() {
    if (PromptMode != pmCountdown) return TickEffect::None;
    // At 1 the window closes instead of showing 0.
    if (SecondsLeft <= 1) return TickEffect::StopAndClose;
    --SecondsLeft;
    return TickEffect::NumberChanged;
}
