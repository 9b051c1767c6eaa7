#pragma once
#include "password/PasswordStore.h"
#include "ui/Form.h"

// Sets or changes the password. Created for one modal use.
class TFrmSetPass : public ui::Form {
public:
    // The elevation must outlive the dialog.
    TFrmSetPass(PasswordStore store, const Elevation& elevation);

    ui::Label Label1, Label2, Label3;
    ui::PasswordEdit edtOldPW, edtNewPW1, edtNewPW2;
    ui::Button btnOK{{.OnClick = On(&TFrmSetPass::btnOKClick)}};
    ui::Button btnCancel{{.OnClick = On(&TFrmSetPass::btnCancelClick)}};

    void btnOKClick();
    void btnCancelClick();

private:
    const PasswordStore store_;
    const Elevation& elevation_;
};
