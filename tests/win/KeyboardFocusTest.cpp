// The keyboard around dialogs: where it is when a dialog opens, and where it goes back to when the dialog
// closes. Closed while the window is in the notification area: ActivationTest.
#include "tests/win/MainFixture.h"

namespace {

class KeyboardFocusTest : public MainWindowTest {};

}  // namespace

TEST_F(KeyboardFocusTest, DialogsOpenWithTheKeyboardInTheirFirstBox) {
    struct Case {
        const wchar_t* Caption;
        void (TFrmMain::*Open)();
        int Boxes;  // password boxes, walked by Tab before the buttons
    };
    const Case cases[] = {{L"退出", &TFrmMain::btnExitClick, 1}, {L"修改密码", &TFrmMain::btnSetPWClick, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Boxes);
        std::wstring typed, afterTabs, firstClass, lastClass;
        HWND firstBox = nullptr, afterShiftTab = nullptr;
        bool openAfterEnter = false;
        const auto className = [](HWND hwnd) {
            wchar_t name[32] = L"";
            GetClassNameW(hwnd, name, 32);
            return std::wstring(name);
        };
        {
            UserThread user([&] {
                HWND dialog = WaitForWindow(c.Caption);
                Sleep(200);
                firstBox = FocusOf(ui_);
                firstClass = className(firstBox);
                Type({'X', 'Y', 'Z'});
                typed = ui::WindowText(firstBox);
                Type({VK_RETURN, VK_ESCAPE});
                openAfterEnter = IsWindowVisible(dialog);
                for (int i = 0; i < c.Boxes; ++i) Type({VK_TAB});
                afterTabs = ui::WindowText(FocusOf(ui_));
                Type({VK_TAB}, VK_SHIFT);
                afterShiftTab = FocusOf(ui_);
                lastClass = className(afterShiftTab);
                PostMessageW(dialog, WM_CLOSE, 0, 0);
            });
            (form.get()->*c.Open)();
        }
        EXPECT_EQ(firstClass, L"Edit");
        EXPECT_EQ(typed, L"xyz");
        EXPECT_TRUE(openAfterEnter);
        EXPECT_EQ(afterTabs, L"确定");
        // Shift+Tab goes back from the button to the last box.
        EXPECT_EQ(lastClass, L"Edit");
        EXPECT_EQ(afterShiftTab == firstBox, c.Boxes == 1);
    }
}

// However a dialog or message box is closed, the window it was opened from has the keyboard again, on the
// control that had it, and Tab goes on from there.
TEST_F(KeyboardFocusTest, KeyboardComesBackToWhereTheDialogWasOpenedFrom) {
    enum Way { OK, Cancel, CloseBox, AltF4, Enter };
    const wchar_t* const wayNames[] = {L"确定", L"取消", L"the close box", L"Alt+F4", L"Enter"};
    struct Case {
        ui::Button TFrmMain::* Focused;
        const wchar_t* Caption;
        Way How;
        int MenuItem;  // 0: Space on the focused button; n: the notification-area menu's n-th item
    };
    const Case cases[] = {
        {&TFrmMain::btnAbout, L"关于", CloseBox, 0},
        {&TFrmMain::btnAbout, L"关于", AltF4, 0},
        {&TFrmMain::btnExit, L"退出", Cancel, 0},
        {&TFrmMain::btnExit, L"退出", CloseBox, 0},
        {&TFrmMain::btnExit, L"退出", AltF4, 0},
        {&TFrmMain::btnSetPW, L"修改密码", OK, 0},
        {&TFrmMain::btnSetPW, L"修改密码", Cancel, 0},
        {&TFrmMain::btnSetPW, L"修改密码", AltF4, 0},
        // Delay mode with no delay: "执行任务" answers with a message box.
        {&TFrmMain::btnStartTask, L"Dormora", Enter, 0},
        // From the menu, the keyboard on another button meanwhile: "放弃任务" and "修改密码".
        {&TFrmMain::btnAbout, L"退出", Cancel, 3},
        {&TFrmMain::btnAbout, L"修改密码", Cancel, 4},
        {&TFrmMain::btnHide, L"修改密码", CloseBox, 4},
    };
    Click(form->RadioButton2);
    for (const Case& c : cases) {
        const HWND button = (form.get()->*c.Focused).Handle();
        SCOPED_TRACE(ui::WindowText(button) + L" → " + c.Caption + L" closed by " + wayNames[c.How] +
                     (c.MenuItem ? L" from the menu" : L""));
        SetForegroundWindow(form->Handle());
        SetFocus(button);
        Pump();
        ASSERT_EQ(GetFocus(), button);
        HWND focusAfter = nullptr, focusAfterTab = nullptr;
        {
            UserThread user([&] {
                if (c.MenuItem) {
                    ChooseFromTrayMenu(form->Handle(), c.MenuItem);
                } else {
                    Type({VK_SPACE});
                }
                const HWND dialog = WaitForWindow(c.Caption);
                switch (c.How) {
                    case OK:
                        PostMessageW(FindChild(dialog, L"Button", L"确定"), BM_CLICK, 0, 0);
                        AnswerMessageBox();
                        break;
                    case Cancel: PostMessageW(FindChild(dialog, L"Button", L"取消"), BM_CLICK, 0, 0); break;
                    case CloseBox: PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); break;
                    case AltF4: Type({VK_F4}, VK_MENU); break;
                    case Enter: Type({VK_RETURN}); break;
                }
                Sleep(300);
                focusAfter = FocusOf(ui_);
                Type({VK_TAB});
                focusAfterTab = FocusOf(ui_);
            });
            PumpFor(std::chrono::milliseconds(100));
        }
        EXPECT_EQ(focusAfter, button) << ui::WindowText(focusAfter);
        EXPECT_EQ(focusAfterTab, GetNextDlgTabItem(form->Handle(), button, FALSE))
            << ui::WindowText(focusAfterTab);
        EXPECT_NE(focusAfterTab, button);
    }
}
