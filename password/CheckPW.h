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

    ui::Label Label1{{.Centered = true}}, Label2;
    ui::PasswordEdit edtPW;
    ui::Button btnOK{{.OnClick = On(&TFrmCheckPW::btnOKClick)}};
    ui::Button btnCancel{{.OnClick = On(&TFrmCheckPW::btnCancelClick)}};

    void FormShow();
    void btnOKClick();
    void btnCancelClick();

    // An entry was accepted, in either mode: the abandon goes ahead, or the close that asked is granted (a
    // log-off then goes on).
    bool Accepted() const { return accepted_; }

private:
    bool accepted_ = false;
    const PasswordStore store_;
};
