/*
 * Builds the change-password dialog and turns its OK click into a call to ChangePassword. The
 * constructor places the labels, three entries and two buttons, then creates the form. The click
 * converts each entry to code page 936, passes the store and elevation to ChangePassword, shows
 * that outcome's message, and then moves focus or closes. The dialog stays open on every outcome
 * except Saved.
 */
#include "password/SetPass.h"

#include "ui/Application.h"
#include "ui/system/Text.h"

#include <utility>

namespace {
const ui::Font kFormFont{L"MS Sans Serif", 11, false, false, DEFAULT_CHARSET};
const ui::Font kEntryFont{L"宋体", 14, true};
}  // namespace

TFrmSetPass::TFrmSetPass(PasswordStore store, const Elevation& elevation)
    : store_(std::move(store)), elevation_(elevation) {
    // clang-format off
    const ui::ControlSpec layout[] = {
        {.Target = &Label1, .Place = {8, 18}},
        {.Target = &edtOldPW, .Place = {128, 13, 81, 22}, .TabOrder = 0,
         .TextFont = &kEntryFont, .Name = L"原密码"},
        {.Target = &Label2, .Place = {64, 57}},
        {.Target = &edtNewPW1, .Place = {128, 50, 81, 22}, .TabOrder = 1,
         .TextFont = &kEntryFont, .Name = L"新密码"},
        {.Target = &Label3, .Place = {48, 96}},
        {.Target = &edtNewPW2, .Place = {128, 88, 81, 22}, .TabOrder = 2,
         .TextFont = &kEntryFont, .Name = L"确认新密码"},
        {.Target = &btnOK, .Place = {24, 128, 75, 25}, .TabOrder = 3},
        {.Target = &btnCancel, .Place = {120, 128, 75, 25}, .TabOrder = 4},
    };
    // clang-format on
    Create({.Caption = L"修改密码", .ClientWidth = 218, .ClientHeight = 165, .TextFont = &kFormFont}, layout);
}

void TFrmSetPass::btnOKClick() {
    // Converted once and kept whole: its Bytes are compared and stored, and its Exact flag reports
    // whether the conversion lost characters.
    const ui::NarrowText newEntry1 = ui::ToCodePage936(edtNewPW1.Text());
    const ChangeOutcome outcome =
        ChangePassword(store_, elevation_, ui::ToCodePage936(edtOldPW.Text()).Bytes, newEntry1.Bytes,
                       ui::ToCodePage936(edtNewPW2.Text()).Bytes, newEntry1.Exact);
    // The path is stored as code page 936 bytes, so it is widened back for display.
    ui::ShowMessage(ChangeMessage(outcome, ui::FromCodePage936(store_.ConfigFilePath())));
    // Focus goes to the entry the user must retype. Write failures leave focus where it was, since
    // retyping cannot help.
    switch (outcome) {
        case ChangeOutcome::WrongOldPassword:
        case ChangeOutcome::FileDamaged: edtOldPW.SetFocus(); break;
        case ChangeOutcome::NewEntriesDiffer:
        case ChangeOutcome::Unrepresentable: edtNewPW1.SetFocus(); break;
        case ChangeOutcome::NeedsElevation:
        case ChangeOutcome::FileProtected:
        case ChangeOutcome::CreationRefused:
        case ChangeOutcome::FolderInPlace:
        case ChangeOutcome::WriteFailed: break;
        case ChangeOutcome::Saved: Close(); break;
    }
}

void TFrmSetPass::btnCancelClick() { Close(); }
