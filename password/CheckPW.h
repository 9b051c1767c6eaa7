#pragma once
#include "password/PasswordStore.h"
#include "ui/Form.h"

enum CheckModeValue { cmExitProgram = 0, cmAbandonTask = 1 };

// The password check in front of leaving the program and abandoning the task. Created for one modal use.
class TFrmCheckPW : public ui::Form {
public:
    explicit TFrmCheckPW(PasswordStore store);

    int CheckMode = cmExitProgram;
    int CheckResult = 0;  // 1 once an abandon is accepted; an accepted exit ends the program instead

    ui::Label Label1{{.Text = kExitText, .Centered = true}}, Label2{{.Text = L"密码:"}};
    ui::PasswordEdit edtPW;
    ui::Button btnOK{{.Text = L"确定", .OnClick = On(&TFrmCheckPW::btnOKClick)}};
    ui::Button btnCancel{{.Text = L"取消", .OnClick = On(&TFrmCheckPW::btnCancelClick)}};

    void FormShow();
    void btnOKClick();
    void btnCancelClick();

    // An entry was accepted, in either mode: the abandon goes ahead, or the close that asked is granted (a
    // log-off then goes on).
    bool Accepted() const { return accepted_; }

private:
    static constexpr const wchar_t* kExitText = L"正确输入密码才能退出程序\n默认没有密码！";
    static constexpr const wchar_t* kAbandonText = L"正确输入密码才能放弃任务\n默认没有密码！";
    bool accepted_ = false;
    const PasswordStore store_;
};
