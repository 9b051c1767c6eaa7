#pragma once
#include "password/PasswordStore.h"
#include "ui/Form.h"

enum CheckModeValue { cmExitProgram = 0, cmAbandonTask = 1 };

// Asks for the password in front of leaving the program or abandoning the task, in a dialog made for this one
// modal use; true when an entry was accepted. What follows from it is the caller's to do.
bool CheckPassword(PasswordStore store, CheckModeValue checkMode);

// The password check's dialog. It only asks: CheckPassword shows it and hands its answer back.
class TFrmCheckPW : public ui::Form {
public:
    TFrmCheckPW(PasswordStore store, CheckModeValue checkMode);

    ui::Label Label1{{.Centered = true}}, Label2;
    ui::PasswordEdit edtPW;
    ui::Button btnOK{{.OnClick = On(&TFrmCheckPW::btnOKClick)}};
    ui::Button btnCancel{{.OnClick = On(&TFrmCheckPW::btnCancelClick)}};

    void FormShow() override;
    void btnOKClick();
    void btnCancelClick();

    // 1 once an entry was accepted, in either mode; 0 while none was.
    int CheckResult() const { return checkResult_; }

private:
    const CheckModeValue checkMode_;
    int checkResult_ = 0;
    const PasswordStore store_;
};
