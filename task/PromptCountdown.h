#pragma once
#include <optional>

enum PromptModeValue { pmCountdown = 0, pmTimeUp = 1 };

// Which controls of the prompt window a face shows.
struct PromptFace {
    bool Label1, Label2, Label3, Label4, Label5, Button1;
};

// The prompt window's own state: its face and the number it counts down, for display only. The window and
// the tests' stand-in both follow its rules.
struct PromptCountdown {
    int PromptMode = 0;
    int SecondsLeft = 0;

    // The face a show from hidden presents; none for a mode that changes no control.
    std::optional<PromptFace> FaceOnShow() const;

    // What a request to show the prompt does. From hidden the window takes the mode (and number) asked for
    // and shows its face; on screen it is only raised and keeps its face, except that a countdown gives way
    // to the time-up notice: it is closed, then shown from hidden.
    enum class ShowEffect { ShowFromHidden, Raise, CloseThenShow };
    ShowEffect RequestCountdown(int seconds, bool onScreen);
    ShowEffect RequestTimeUp(bool onScreen);

    enum class TickEffect { None, NumberChanged, StopAndClose };
    TickEffect Tick();
};
