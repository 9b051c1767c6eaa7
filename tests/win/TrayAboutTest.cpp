#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "about/About.h"
#include "tests/win/MainFixture.h"

namespace {

// The record as the first shell read it, the size every shell accepts: on x64 its two handles take 8 bytes
// each and sit on 8-byte boundaries (104 bytes), on x86 4 bytes (88).
struct NotifyIconDataV1 {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    CHAR szTip[64];
};

// The notification area of the session, for the tests of what it holds.
BOOL ShellsOwn(DWORD message, NOTIFYICONDATAA* data) {
    return SystemCallsWin32().Shell_NotifyIconA(message, data);
}

bool IconPresent(const NOTIFYICONDATAA& record) {
    NOTIFYICONDATAA probe = record;
    return Shell_NotifyIconA(NIM_MODIFY, &probe);
}

void TrayEvent(TFrmMain& form, UINT mouseMessage) {
    SendMessageW(form.Handle(), WM_TRAYICON, 1, mouseMessage);
    Pump();
}

// Waits for the pop-up menu, then picks an item with the keys a user would press.
void PickFromMenu(HWND owner, std::initializer_list<WPARAM> keys, bool* opened) {
    for (int waited = 0; waited < 3000 && !FindWindowW(L"#32768", nullptr); waited += 20) Sleep(20);
    *opened = FindWindowW(L"#32768", nullptr) != nullptr;
    for (WPARAM key : keys) PostMessageW(owner, WM_KEYDOWN, key, 0);
}

class TrayAboutTest : public MainWindowTest {};

}  // namespace

TEST_F(TrayAboutTest, TrayRecordNamesThisWindowAndTheProgramIcon) {
    const NOTIFYICONDATAA& r = form->Tray.Record();
    EXPECT_EQ(r.cbSize, static_cast<DWORD>(NOTIFYICONDATAA_V1_SIZE));
    EXPECT_EQ(r.cbSize, sizeof(NotifyIconDataV1));
    EXPECT_EQ(r.hWnd, form->Handle());
    EXPECT_EQ(r.uID, 1u);
    EXPECT_EQ(r.uFlags, 7u);
    EXPECT_EQ(r.hIcon, ui::App().Icon());
    EXPECT_NE(r.hIcon, nullptr);
    EXPECT_STREQ(r.szTip, "Dormora");
    for (int i = 7; i < 64; ++i) EXPECT_EQ(r.szTip[i], 0);
    // The shell calls back with the record's message and icon: a double click shows the hidden window.
    form->Hide();
    SendMessageW(r.hWnd, r.uCallbackMessage, r.uID, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(form->Visible());
}

TEST_F(TrayAboutTest, HideToTrayThenDoubleClickAndMainItemToggle) {
    system.NotifyAnswer = ShellsOwn;
    EXPECT_FALSE(IconPresent(form->Tray.Record()));
    Click(form->btnHide);
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(IconPresent(form->Tray.Record()));
    TrayEvent(*form, WM_LBUTTONUP);  // a single click does nothing
    EXPECT_FALSE(form->Visible());
    TrayEvent(*form, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(ui::App().ShowMainForm());
    form->N1Click();
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(ui::App().ShowMainForm());
    form->N1Click();
    Click(form->btnHide);  // the second add is refused: still one icon
    NOTIFYICONDATAA record = form->Tray.Record();
    EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &record));
    EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &record));
}

TEST_F(TrayAboutTest, IconComesBackWhenTheNotificationAreaIsRecreated) {
    system.NotifyAnswer = ShellsOwn;
    Click(form->btnHide);
    NOTIFYICONDATAA record = form->Tray.Record();
    Shell_NotifyIconA(NIM_DELETE, &record);
    SendMessageW(form->Handle(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(IconPresent(form->Tray.Record()));
}

// Windows drops the shell's broadcast on its way to an elevated window unless the window lets it through
// (Wine runs everything elevated and drops nothing): the icon asks for it when it is attached.
TEST_F(TrayAboutTest, ElevatedWindowStillHearsTheShellComeBack) {
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    const std::string allow =
        "ChangeWindowMessageFilterEx " + std::to_string(taskbarCreated) + " " + std::to_string(MSGFLT_ALLOW);
    EXPECT_EQ(std::count(system.Calls.begin(), system.Calls.end(), allow), 1);
    EXPECT_EQ(system.Filtered, std::vector<HWND>{form->Handle()});
}

TEST_F(TrayAboutTest, WindowShowsItselfWhenTheNewNotificationAreaRefusesTheIcon) {
    bool shellBack = false;
    system.NotifyAnswer = [&](DWORD message, NOTIFYICONDATAA*) { return !(shellBack && message == NIM_ADD); };
    Click(form->btnHide);
    ASSERT_FALSE(form->Visible());
    shellBack = true;
    SendMessageW(form->Handle(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    Pump();
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(ui::App().ShowMainForm());
    // No icon is there to remove when the window goes.
    system.Calls.clear();
    form.reset();
    EXPECT_EQ(std::count(system.Calls.begin(), system.Calls.end(), "Shell_NotifyIconA 2"), 0);
}

TEST_F(TrayAboutTest, EndingTheWindowRemovesTheIcon) {
    system.NotifyAnswer = ShellsOwn;
    Click(form->btnHide);
    const NOTIFYICONDATAA record = form->Tray.Record();
    form.reset();
    EXPECT_FALSE(IconPresent(record));
}

TEST_F(TrayAboutTest, EndOfTheSessionRemovesTheIcon) {
    system.NotifyAnswer = ShellsOwn;
    Click(form->btnHide);
    SendMessageW(form->Handle(), WM_ENDSESSION, FALSE, 0);  // the log-off was called off
    EXPECT_TRUE(IconPresent(form->Tray.Record()));
    SendMessageW(form->Handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_FALSE(IconPresent(form->Tray.Record()));
}

TEST_F(TrayAboutTest, MenuOpensOnTheRightButtonAndItsExitRunsTheGuard) {
    system.NotifyAnswer = ShellsOwn;
    HMENU menu = form->PopupMenu1.Handle();
    std::vector<std::wstring> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[32] = L"";
        GetMenuStringW(menu, i, text, 32, MF_BYPOSITION);
        items.push_back(text[0] ? text : L"-");
    }
    EXPECT_EQ(items, (std::vector<std::wstring>{L"主界面", L"-", L"执行任务", L"放弃任务", L"-", L"修改密码",
                                                L"-", L"退出"}));
    Click(form->btnHide);
    bool opened = false;
    {
        UserThread user([&] {
            PickFromMenu(form->Handle(), {VK_UP, VK_RETURN}, &opened);
            PostMessageW(WaitForWindow(L"退出"), WM_CLOSE, 0, 0);
        });
        TrayEvent(*form, WM_RBUTTONDOWN);
    }
    EXPECT_TRUE(opened);
    EXPECT_FALSE(form->Visible());  // the refused exit leaves the window hidden and the icon in place
    EXPECT_TRUE(IconPresent(form->Tray.Record()));
}

TEST_F(TrayAboutTest, AboutBoxShowsTheContactLineAndIgnoresEnterAndEscape) {
    bool stayedOpen = false, centred = false;
    std::wstring caption, line;
    int children = 0;
    {
        UserThread user([&] {
            HWND about = WaitForWindow(L"关于");
            caption = ui::WindowText(about);
            EnumChildWindows(
                about, [](HWND, LPARAM n) CALLBACK -> BOOL { return ++*reinterpret_cast<int*>(n), TRUE; },
                reinterpret_cast<LPARAM>(&children));
            line = ui::WindowText(GetWindow(about, GW_CHILD));
            RECT a, m;
            GetWindowRect(about, &a);
            GetWindowRect(form->Handle(), &m);
            centred = std::abs((a.left + a.right) - (m.left + m.right)) <= 2 &&
                      std::abs((a.top + a.bottom) - (m.top + m.bottom)) <= 2;
            for (WPARAM key : {VK_ESCAPE, VK_RETURN}) {
                PostMessageW(about, WM_KEYDOWN, key, 0);
                PostMessageW(about, WM_KEYUP, key, 0);
            }
            Sleep(300);
            stayedOpen = IsWindowVisible(about);
            PostMessageW(about, WM_CLOSE, 0, 0);
        });
        SetWindowPos(form->Handle(), nullptr, 5, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Click(form->btnAbout);
    }
    EXPECT_EQ(caption, L"关于");
    EXPECT_EQ(line, L"email:dormora@example.com ");
    EXPECT_EQ(children, 1);
    EXPECT_TRUE(centred);
    EXPECT_TRUE(stayedOpen);
}

// Until its page has loaded, the banner's pane shows the face of a browser control with no page, the window
// colour: drawn with the rest of the window, it does not change colour again when the browser comes.
TEST_F(TrayAboutTest, BannerPaneHasTheWindowColourBeforeThePage) {
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(form->WebBrowser1.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    EXPECT_EQ(GetPixel(dc, 1, 1), GetSysColor(COLOR_WINDOW));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(TrayAboutTest, BannerPaneHostsTheBrowserControl) {
    HWND browser = GetWindow(form->WebBrowser1.Handle(), GW_CHILD);
    ASSERT_NE(browser, nullptr);
    wchar_t name[64];
    GetClassNameW(browser, name, 64);
    EXPECT_STREQ(name, L"AtlAxWin");
    EXPECT_EQ(ui::WindowText(browser).rfind(L"res://", 0), 0u);
    EXPECT_NE(ui::WindowText(browser).find(L"/BANNER.HTML"), std::wstring::npos);
    RECT pane, area;
    GetClientRect(form->WebBrowser1.Handle(), &pane);
    GetClientRect(browser, &area);
    EXPECT_EQ(area.right, pane.right);
    EXPECT_EQ(area.bottom, pane.bottom);
}
