#pragma once
#include "password/logic/PasswordStore.h"
#include "ui/Form.h"

enum CheckModeValue { cmExitProgram = 0, cmAbandonTask = 1 };

// Asks for the password in front of leaving the program or abandoning the task, in a dialog made for this one
// modal use; true when an entry was accepted. What follows from it is the caller's to do.
bool CheckPassword(PasswordStore store, CheckModeValue checkMode);

// The password check's dialog. It only asks: CheckPassword shows it and hands its answer back.
class TFrmCheckPW : public ui::Form {
public:
    TFrmCheckPW(PasswordStore store, CheckModeValue checkMode);

    ui::Label Label1{{.Text = kExitText, .Centered = true}}, Label2{{.Text = L"密码:"}};
    ui::PasswordEdit edtPW;
    ui::Button btnOK{{.Text = L"确定", .OnClick = On(&TFrmCheckPW::btnOKClick)}};
    ui::Button btnCancel{{.Text = L"取消", .OnClick = On(&TFrmCheckPW::btnCancelClick)}};

    void btnOKClick();
    void btnCancelClick();

protected:
    void FormShow() override;

private:
    friend bool CheckPassword(PasswordStore store, CheckModeValue checkMode);
    // 1 once an entry was accepted, in either mode; 0 while none was.
    int CheckResult() const { return checkResult_; }

    static constexpr const wchar_t* kExitText = L"正确输入密码才能退出程序\n默认没有密码！";
    static constexpr const wchar_t* kAbandonText = L"正确输入密码才能放弃任务\n默认没有密码！";
    const CheckModeValue checkMode_;
    int checkResult_ = 0;
    const PasswordStore store_;
};
