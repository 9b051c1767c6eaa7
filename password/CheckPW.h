#pragma once
#include "password/PasswordStore.h"
#include "ui/Form.h"

enum CheckModeValue { cmExitProgram = 0, cmAbandonTask = 1 };

// The password check in front of leaving the program and abandoning the task. Created for one modal use.
class TFrmCheckPW : public ui::Form {
public:
    explicit TFrmCheckPW(PasswordStore store);
    ~TFrmCheckPW() override { Destroy(); }

    int CheckMode = cmExitProgram;
    // 1 once an entry is accepted, in either mode: the abandon goes ahead, the program's end is granted.
    int CheckResult = 0;

    ui::Label Label1, Label2;
    ui::PasswordEdit edtPW;
    ui::Button btnOK, btnCancel;

    void FormShow();
    void btnOKClick();
    void btnCancelClick();

private:
    const PasswordStore store_;
};
