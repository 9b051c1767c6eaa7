#pragma once
#include "password/logic/PasswordStore.h"
#include "ui/Form.h"

// Sets or changes the password. Created for one modal use.
class TFrmSetPass : public ui::Form {
public:
    // The elevation must outlive the dialog.
    TFrmSetPass(PasswordStore store, const Elevation& elevation);

    ui::Label Label1{{.Text = L"原密码(默认为空)：---"}}, Label2{{.Text = L"新密码："}};
    ui::Label Label3{{.Text = L"确认新密码："}};
    ui::PasswordEdit edtOldPW, edtNewPW1, edtNewPW2;
    ui::Button btnOK{{.Text = L"确定", .OnClick = On(&TFrmSetPass::btnOKClick)}};
    ui::Button btnCancel{{.Text = L"取消", .OnClick = On(&TFrmSetPass::btnCancelClick)}};

    void btnOKClick();
    void btnCancelClick();

private:
    const PasswordStore store_;
    const Elevation& elevation_;
};
