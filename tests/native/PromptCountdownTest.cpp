#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "task/PromptCountdown.h"
#include "task/Task.h"

namespace {

// The visible controls of a face, for readable comparisons.
std::string VisibleControls(const std::optional<PromptFace>& face) {
    if (!face) return "none";
    std::string text;
    const std::pair<bool, const char*> controls[] = {{face->Label1, "Label1"}, {face->Label2, "Label2"},
                                                     {face->Label3, "Label3"}, {face->Label4, "Label4"},
                                                     {face->Label5, "Label5"}, {face->Button1, "Button1"}};
    for (const auto& [shown, name] : controls) {
        if (shown) text += text.empty() ? name : std::string(" ") + name;
    }
    return text;
}

using Effect = PromptCountdown::TickEffect;

// The window's state after it was last shown from hidden in a mode, with a number to count down.
PromptCountdown ShownAs(int mode, int seconds) {
    PromptCountdown prompt;
    prompt.RequestCountdown(seconds, false);
    if (mode == pmTimeUp) prompt.RequestTimeUp(false);
    return prompt;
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
        const char* face;  // the controls that a show after the request presents
    } cases[] = {
        {"countdown from hidden", pmTimeUp, false, false, Show::ShowFromHidden, pmCountdown, 7,
         "Label1 Label2 Label3 Label5"},
        {"countdown on screen", pmTimeUp, true, false, Show::Raise, pmTimeUp, 30, "Label4 Button1"},
        {"notice from hidden", pmCountdown, false, true, Show::ShowFromHidden, pmTimeUp, 30,
         "Label4 Button1"},
        {"notice over a countdown", pmCountdown, true, true, Show::CloseThenShow, pmTimeUp, 30,
         "Label4 Button1"},
        {"notice over a notice", pmTimeUp, true, true, Show::Raise, pmTimeUp, 30, "Label4 Button1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PromptCountdown prompt = ShownAs(c.mode, 30);
        EXPECT_EQ(c.effect,
                  c.timeUp ? prompt.RequestTimeUp(c.onScreen) : prompt.RequestCountdown(7, c.onScreen));
        EXPECT_EQ(c.modeAfter, prompt.PromptMode());
        EXPECT_EQ(c.secondsAfter, prompt.SecondsLeft());
        EXPECT_EQ(c.face, VisibleControls(prompt.FaceOnShow()));
    }
}

}  // namespace
