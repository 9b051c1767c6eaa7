#include <utility>

#include <gtest/gtest.h>

#include "task/logic/PromptCountdown.h"

namespace {

using Effect = PromptCountdown::TickEffect;

// The window's state after it was last shown from hidden in a mode, with a number to count down.
PromptCountdown ShownAs(int mode, int seconds) {
    PromptCountdown prompt;
    prompt.RequestCountdown(seconds, false);
    if (mode == pmTimeUp) prompt.RequestTimeUp(false);
    return prompt;
}

// The face a window shown from hidden in a mode presents.
PromptFace FaceOf(int mode) { return ShownAs(mode, 30).FaceOnShow(); }

// Every control that a face shows or hides.
constexpr std::pair<bool PromptFace::*, const char*> kControls[] = {
    {&PromptFace::Label1, "Label1"}, {&PromptFace::Label2, "Label2"}, {&PromptFace::Label3, "Label3"},
    {&PromptFace::Label4, "Label4"}, {&PromptFace::Label5, "Label5"}, {&PromptFace::Button1, "Button1"}};

bool SameFace(const PromptFace& a, const PromptFace& b) {
    for (const auto& control : kControls) {
        if (a.*control.first != b.*control.first) return false;
    }
    return true;
}

TEST(PromptCountdownTest, EachControlBelongsToOneFace) {
    const PromptFace countdown = FaceOf(pmCountdown), timeUp = FaceOf(pmTimeUp);
    // The countdown shows its number inside its sentence and closes by itself, with no button.
    EXPECT_TRUE(countdown.Label1 && countdown.Label2 && countdown.Label3);
    EXPECT_FALSE(countdown.Button1);
    // The notice is the rest: a face hides what the other shows, and no control is left that neither shows.
    for (const auto& [control, name] : kControls) {
        EXPECT_NE(countdown.*control, timeUp.*control) << name;
    }
}

TEST(PromptCountdownTest, CountsDownFromTheShownNumber) {
    const struct {
        int shown;
        int closingTick;
    } cases[] = {{60, 60}, {2, 2}, {1, 1}, {0, 1}, {-3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        PromptCountdown prompt = ShownAs(pmCountdown, c.shown);
        for (int tick = 1; tick < c.closingTick; ++tick) {
            ASSERT_EQ(Effect::NumberChanged, prompt.Tick());
            EXPECT_EQ(c.shown - tick, prompt.SecondsLeft());
        }
        EXPECT_EQ(Effect::StopAndClose, prompt.Tick());
    }
}

TEST(PromptCountdownTest, HiddenTicksContinueAndANewShowRestarts) {
    PromptCountdown prompt = ShownAs(pmCountdown, 5);
    const struct {
        int showWith;  // 0: a plain tick
        Effect effect;
        int left;
    } steps[] = {
        {0, Effect::NumberChanged, 4},
        {0, Effect::NumberChanged, 3},  // closed early here; its timer keeps
                                        // running
        {0, Effect::NumberChanged, 2},
        {0, Effect::NumberChanged, 1},
        {0, Effect::StopAndClose, 1},
        {3, Effect::NumberChanged, 2},  // shown again
        {0, Effect::NumberChanged, 1},
        {0, Effect::StopAndClose, 1},
    };
    for (const auto& s : steps) {
        if (s.showWith) prompt.RequestCountdown(s.showWith, false);
        EXPECT_EQ(s.effect, prompt.Tick());
        EXPECT_EQ(s.left, prompt.SecondsLeft());
    }
}

TEST(PromptCountdownTest, TimeUpTicksDoNothing) {
    PromptCountdown prompt = ShownAs(pmTimeUp, 5);
    for (int tick = 0; tick < 10; ++tick) EXPECT_EQ(Effect::None, prompt.Tick());
    EXPECT_EQ(5, prompt.SecondsLeft());
}

TEST(PromptCountdownTest, ShowRequestsPresentFromHiddenAndOnlyRaiseOnScreenButForTheTimeUpNotice) {
    using Show = PromptCountdown::ShowEffect;
    const struct {
        const char* name;
        int mode;  // the window's state before the request
        bool onScreen;
        bool timeUp;  // the request: the time-up notice, or a countdown of 7
        Show effect;
        int modeAfter, secondsAfter;
    } cases[] = {
        {"countdown from hidden", pmTimeUp, false, false, Show::ShowFromHidden, pmCountdown, 7},
        {"countdown on screen", pmTimeUp, true, false, Show::Raise, pmTimeUp, 30},
        {"notice from hidden", pmCountdown, false, true, Show::ShowFromHidden, pmTimeUp, 30},
        {"notice over a countdown", pmCountdown, true, true, Show::CloseThenShow, pmTimeUp, 30},
        {"notice over a notice", pmTimeUp, true, true, Show::Raise, pmTimeUp, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PromptCountdown prompt = ShownAs(c.mode, 30);
        EXPECT_EQ(c.effect,
                  c.timeUp ? prompt.RequestTimeUp(c.onScreen) : prompt.RequestCountdown(7, c.onScreen));
        EXPECT_EQ(c.modeAfter, prompt.PromptMode());
        EXPECT_EQ(c.secondsAfter, prompt.SecondsLeft());
        // A show after the request presents the face of the mode the window is left in.
        EXPECT_TRUE(SameFace(prompt.FaceOnShow(), FaceOf(c.modeAfter)));
    }
}

}  // namespace
