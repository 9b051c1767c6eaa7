// What the program holds must not grow with use: the clock's repaints, the dialogs opened and closed and the
// main window's end give back every GDI object and window they took.
#include <string>

#include "tests/win/MainFixture.h"
#include "ui/GdiCount.h"

namespace {

int ThreadWindows() {
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND top, LPARAM n) CALLBACK -> BOOL {
            ++*reinterpret_cast<int*>(n);
            EnumChildWindows(
                top, [](HWND, LPARAM m) CALLBACK -> BOOL { return ++*reinterpret_cast<int*>(m), TRUE; }, n);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// Opens the dialog through its button and closes it from its close box, as a user would.
void OpenAndClose(const ui::Control& button, const wchar_t* caption) {
    bool seen = false;
    {
        UserThread user([&] {
            const HWND dialog = WaitForWindow(caption);
            seen = dialog != nullptr;
            PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
        SendMessageW(button.Handle(), BM_CLICK, 0, 0);
    }
    Pump();
    EXPECT_TRUE(seen) << caption;
}

class HeldResourcesTest : public MainWindowTest {};

}  // namespace

TEST_F(HeldResourcesTest, ClockRepaintsMakeNoGdiObject) {
    form->RzLEDDisplay1.SetText(L"2009-12-18 08:05:00");
    UpdateWindow(form->RzLEDDisplay1.Handle());
    const int held = ui::GdiObjectsHeld();
    for (const wchar_t* text : {L"2009-12-18 08:05:01", L"2009-12-18 08:05:12", L"2009-12-18 08:06:00",
                                L"2009-12-18 08:06:00", L"08:06"}) {
        form->RzLEDDisplay1.SetText(text);
        UpdateWindow(form->RzLEDDisplay1.Handle());
        EXPECT_EQ(ui::GdiObjectsHeld(), held) << std::wstring(text).size();
    }
}

TEST_F(HeldResourcesTest, TheLedDisplayGivesBackItsBufferWithTheWindow) {
    form->RzLEDDisplay1.SetText(L"2009-12-18 08:05:00");
    UpdateWindow(form->RzLEDDisplay1.Handle());
    const int held = ui::GdiObjectsHeld();
    form.reset();
    Pump();
    // The off-screen copy's memory DC and bitmap; the shared fonts stay for the next window.
    EXPECT_EQ(ui::GdiObjectsHeld(), held - 2);
}

TEST_F(HeldResourcesTest, DialogsOpenedAndClosedAgainHoldNothingMore) {
    // The first opening makes the dialogs' fonts, which are shared and kept.
    OpenAndClose(form->btnAbout, L"关于");
    OpenAndClose(form->btnSetPW, L"修改密码");
    const int gdi = ui::GdiObjectsHeld(), windows = ThreadWindows();
    for (int round = 0; round < 3; ++round) {
        OpenAndClose(form->btnAbout, L"关于");
        OpenAndClose(form->btnSetPW, L"修改密码");
        EXPECT_EQ(ui::GdiObjectsHeld(), gdi) << round;
        EXPECT_EQ(ThreadWindows(), windows) << round;
    }
}
