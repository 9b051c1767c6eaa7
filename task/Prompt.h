#pragma once
#include <memory>

#include "task/logic/PromptCountdown.h"
#include "task/logic/Task.h"
#include "ui/Form.h"

// The countdown and time-up prompt: always on top, closed only by hiding. It is shown through ShowCountdown
// and ShowTimeUp, by the rules of its countdown (PromptCountdown).
class TFrmPrompt : public ui::Form {
public:
    TFrmPrompt();

    ui::Panel Panel1;
    ui::Label Label1{{.Text = L"您设定的操作将在"}}, Label3{{.Text = L"秒后执行"}};
    ui::Label Label2{{.Visible = false}};
    ui::Label Label5{{.Text = L"要想停止任务，请在软件界面上\"点放弃任务\" ", .Visible = false}};
    ui::Label Label4{{.Text = L"时间到了！", .Color = RGB(255, 0, 0), .Visible = false}};
    ui::Button Button1{{.Text = L"关闭", .OnClick = On(&TFrmPrompt::Button1Click), .Visible = false}};
    ui::Timer Timer1{*this, On(&TFrmPrompt::Timer1Timer)};

    void ShowCountdown(int seconds);
    void ShowTimeUp();
    void Timer1Timer();
    void Button1Click();

protected:
    void FormShow() override;
    // A dialog to a screen reader, whose description is the face's text: what a message box would say.
    std::optional<ui::Spoken> Speech() const override;

private:
    void Present(PromptCountdown::ShowEffect effect);

    PromptCountdown countdown_;
};

// The task's prompt: the one TFrmPrompt of the program, made when first needed and kept, hidden when closed,
// until it is discarded.
class PromptHostWin32 : public PromptHost {
public:
    bool ShowCountdown(int seconds) override;
    void ShowTimeUp() override;
    bool PromptOnScreen() const override { return form_ && form_->Visible(); }
    void ClosePrompt() override;
    void DiscardPrompt() override;

    TFrmPrompt* PromptForm() const { return form_.get(); }  // none until first needed
    // Made when first needed; null, and reported, when the system will not make it.
    TFrmPrompt* Window();

private:
    std::unique_ptr<TFrmPrompt> form_;
};
