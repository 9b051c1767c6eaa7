#pragma once

enum PromptModeValue { pmCountdown = 0, pmTimeUp = 1 };

// Which controls of the prompt window a face shows.
struct PromptFace {
    bool Label1 = false, Label2 = false, Label3 = false, Label4 = false, Label5 = false, Button1 = false;
};

// The prompt window's own state: its face and the number it counts down, for display only, changed only by
// the requests to show the window and by its ticks. The window follows its rules. The task's tests put a
// stand-in in its place that only records what the task asks; these rules are tested on their own.
class PromptCountdown {
public:
    int PromptMode() const { return promptMode_; }
    int SecondsLeft() const { return secondsLeft_; }

    // The face a show from hidden presents.
    PromptFace FaceOnShow() const;

    // What a request to show the prompt does. From hidden the window takes the mode (and number) asked for
    // and shows its face; on screen it is only raised and keeps its face, except that a countdown gives way
    // to the time-up notice: it is closed, then shown from hidden.
    enum class ShowEffect { ShowFromHidden, Raise, CloseThenShow };
    ShowEffect RequestCountdown(int seconds, bool onScreen);
    ShowEffect RequestTimeUp(bool onScreen);

    enum class TickEffect { None, NumberChanged, StopAndClose };
    TickEffect Tick();

private:
    PromptModeValue promptMode_ = pmCountdown;
    int secondsLeft_ = 0;
};
