/*
 * Asks for the password in a modal dialog and reports whether an entry was accepted. CheckPassword
 * builds the dialog from the moved-in store and mode, shows it modally, then reads checkResult_.
 * Only btnOKClick sets that value to 1, just before closing, so cancelling leaves it 0. FormShow
 * picks the label's text by mode once the dialog appears. A rejected entry keeps the dialog open,
 * shows a message and puts focus back in the field.
 */
#include "password/CheckPW.h"

#include "ui/Application.h"
#include "ui/system/Text.h"

#include <utility>

namespace {
const ui::Font kFormFont{L"宋体", 14};
const ui::Font kBold16{L"宋体", 16, true};
const ui::Font kEntryFont{L"宋体", 14, true};
}  // namespace

bool CheckPassword(PasswordStore store, CheckModeValue checkMode) {
    TFrmCheckPW check(std::move(store), checkMode);
    check.ShowModal();
    return check.CheckResult() == 1;
}

TFrmCheckPW::TFrmCheckPW(PasswordStore store, CheckModeValue checkMode)
    : checkMode_(checkMode), store_(std::move(store)) {
    // clang-format off
    const ui::ControlSpec layout[] = {
        {.Target = &Label1, .Place = {8, 16, 204, 32}, .TextFont = &kBold16},
        {.Target = &Label2, .Place = {16, 75}},
        {.Target = &edtPW, .Place = {60, 72, 129, 22}, .TabOrder = 0,
         .TextFont = &kEntryFont, .Name = L"密码"},
        {.Target = &btnOK, .Place = {32, 112, 75, 25}, .TabOrder = 1},
        {.Target = &btnCancel, .Place = {120, 112, 75, 25}, .TabOrder = 2},
    };
    // clang-format on
    Create({.Caption = L"退出", .ClientWidth = 224, .ClientHeight = 162, .TextFont = &kFormFont}, layout);
}

void TFrmCheckPW::FormShow() { Label1.SetText(checkMode_ == cmAbandonTask ? kAbandonText : kExitText); }

void TFrmCheckPW::btnOKClick() {
    // The entry is turned into code page 936 bytes before the store compares it.
    const EntryCheck check = store_.CheckEntry(ui::ToCodePage936(edtPW.Text()).Bytes);
    if (check == EntryCheck::Accepted) {
        checkResult_ = 1;
        Close();
        return;
    }
    // A damaged file refuses every entry: saying so spares the user guessing.
    ui::ShowMessage(check == EntryCheck::FileDamaged
                        ? DamagedFileMessage(ui::FromCodePage936(store_.ConfigFilePath()))
                        : L"密码不正确!");
    edtPW.SetFocus();
}

void TFrmCheckPW::btnCancelClick() { Close(); }
