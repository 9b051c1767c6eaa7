/*
 * Builds the prompt window and the host that owns it. Each show request on TFrmPrompt passes
 * through its PromptCountdown, which chooses whether to raise the window, close it first, or show
 * it from hidden. FormShow applies the chosen face and starts the timer, and Timer1Timer lets the
 * countdown change the number or close the window. PromptHostWin32 keeps a single window, makes it
 * in Window on first need and reports when the system refuses.
 */
#include "task/Prompt.h"

#include <oleacc.h>

#include <string>
#include <system_error>

#include "ui/Application.h"

namespace {
const ui::Font kFormFont{L"宋体", 11};
const ui::Font kLineFont{L"宋体", 24, true};
const ui::Font kNoticeFont{L"宋体", 48, true};
const ui::Font kHintFont{L"宋体", 12};
}  // namespace

TFrmPrompt::TFrmPrompt() {
    // clang-format off
    const ui::ControlSpec layout[] = {
        {.Target = &Panel1, .Place = {0, 0, 421, 211}},
        {.Target = &Label1, .Place = {110, 18, 200, 24}, .Parent = &Panel1, .TextFont = &kLineFont},
        // Wide enough for any number the countdown shows; the text starts at the designed left edge.
        {.Target = &Label2, .Place = {204, 54, 60, 24}, .Parent = &Panel1, .TextFont = &kLineFont},
        {.Target = &Label3, .Place = {161, 90, 100, 24}, .Parent = &Panel1, .TextFont = &kLineFont},
        {.Target = &Label4, .Place = {104, 57, 245, 48}, .Parent = &Panel1, .TextFont = &kNoticeFont},
        {.Target = &Label5, .Place = {97, 176, 246, 12}, .Parent = &Panel1, .TextFont = &kHintFont},
        {.Target = &Button1, .Place = {173, 160, 75, 25}, .TabOrder = 1},
    };
    // clang-format on
    Create({.Caption = L"提示",
            .ClientWidth = 421,
            .ClientHeight = 211,
            .Style = ui::FormStyle::StayOnTop,
            .Place = ui::Position::ScreenCenter,
            .TextFont = &kFormFont},
           layout);
}

// Visible() is read before the request, so the countdown decides by what is on screen at this
// moment.
void TFrmPrompt::ShowCountdown(int seconds) { Present(countdown_.RequestCountdown(seconds, Visible())); }

void TFrmPrompt::ShowTimeUp() { Present(countdown_.RequestTimeUp(Visible())); }

// On screen the window is only raised; from hidden FormShow presents the face.
void TFrmPrompt::Present(PromptCountdown::ShowEffect effect) {
    using Effect = PromptCountdown::ShowEffect;
    if (effect == Effect::Raise) {
        Raise();
        return;
    }
    // Closing first hides the countdown face, so the time-up face is applied by the show from
    // hidden, as FormShow does.
    if (effect == Effect::CloseThenShow) Close();
    ShowFromHidden();
    // It comes up while the user works elsewhere, the keyboard often staying there: a screen reader is told.
    ui::Announce(EVENT_SYSTEM_ALERT, Handle());
}

std::optional<ui::Spoken> TFrmPrompt::Speech() const {
    std::wstring text;
    // Only visible labels are joined, with one space between them, so the description follows the
    // current face.
    for (const ui::Label* line : {&Label1, &Label2, &Label3, &Label4, &Label5}) {
        if (!line->Visible()) continue;
        if (!text.empty()) text += L' ';
        text += line->Text();
    }
    return ui::Spoken{.Name = ui::WindowText(Handle()), .Role = ROLE_SYSTEM_DIALOG, .Description = text};
}

void TFrmPrompt::FormShow() {
    // The timer is started on every show; in the code here it is stopped only by StopAndClose.
    Timer1.SetEnabled(true);
    const PromptFace face = countdown_.FaceOnShow();
    // The number is written only in countdown mode, before Label2 is made visible.
    if (countdown_.PromptMode() == pmCountdown) Label2.SetText(std::to_wstring(countdown_.SecondsLeft()));
    Label1.SetVisible(face.Label1);
    Label2.SetVisible(face.Label2);
    Label3.SetVisible(face.Label3);
    Label4.SetVisible(face.Label4);
    Label5.SetVisible(face.Label5);
    Button1.SetVisible(face.Button1);
}

void TFrmPrompt::Timer1Timer() {
    using Effect = PromptCountdown::TickEffect;
    switch (countdown_.Tick()) {
        case Effect::NumberChanged: Label2.SetText(std::to_wstring(countdown_.SecondsLeft())); break;
        case Effect::StopAndClose:
            Timer1.SetEnabled(false);
            Close();
            break;
        case Effect::None: break;
    }
}

void TFrmPrompt::Button1Click() { Close(); }

void PromptHostWin32::ClosePrompt() {
    // A hidden window, or one never made, is left alone.
    if (PromptOnScreen()) form_->Close();
}

void PromptHostWin32::DiscardPrompt() {
    if (!form_) return;
    // After it is destroyed, the next Window() builds a fresh form with a new PromptCountdown.
    form_->Close();
    form_.reset();
}

bool PromptHostWin32::ShowCountdown(int seconds) {
    TFrmPrompt* window = Window();
    if (window) window->ShowCountdown(seconds);
    // False means the countdown could not be shown, and the task then acts at once.
    return window != nullptr;
}

void PromptHostWin32::ShowTimeUp() {
    if (TFrmPrompt* window = Window()) window->ShowTimeUp();
}

TFrmPrompt* PromptHostWin32::Window() {
    if (form_) return form_.get();
    // Asked for during a tick: the task goes on without it, and the user hears why.
    try {
        // If construction throws, form_ stays null, so the next call tries again.
        form_ = std::make_unique<TFrmPrompt>();
    } catch (const std::system_error& error) {
        ui::App().ReportFailure(static_cast<unsigned long>(error.code().value()));
    }
    return form_.get();
}
