#include "about/About.h"

#include "about/Contact.h"

namespace {
const ui::Font kFormFont{L"MS Sans Serif", 11, false, false, DEFAULT_CHARSET};
}

TFrmAbout::TFrmAbout() : Label1({.Text = L"email:" DORMORA_CONTACT L" "}) {
    // The label fits its text: the contact address is a build setting of any length.
    // clang-format off
    const ui::ControlSpec layout[] = {
        {.Target = &Label1, .Place = {108, 37}},
    };
    // clang-format on
    Create({.Caption = L"关于", .ClientWidth = 330, .ClientHeight = 88, .TextFont = &kFormFont}, layout);
}
