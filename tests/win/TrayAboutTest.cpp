#include <windows.h>

#include <objbase.h>
#include <wincrypt.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "about/About.h"
#include "about/Banner.h"
#include "about/Tutorial.h"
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
    bool opened = false, guarded = false;
    {
        UserThread user([&] {
            PickFromMenu(form->Handle(), {VK_UP, VK_RETURN}, &opened);
            HWND check = WaitForWindow(L"退出");
            guarded = check != nullptr;
            PostMessageW(check, WM_CLOSE, 0, 0);
        });
        TrayEvent(*form, WM_RBUTTONDOWN);
    }
    EXPECT_TRUE(opened);
    EXPECT_TRUE(guarded);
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

// Points TMP and TEMP at a folder for the life of the object, then puts them back.
class TemporaryFolderSetting {
public:
    explicit TemporaryFolderSetting(const std::wstring& folder) {
        for (auto& [name, saved] : saved_) {
            const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
            if (size) {
                saved.emplace(size, L'\0');
                saved->resize(GetEnvironmentVariableW(name, saved->data(), size));
            }
            SetEnvironmentVariableW(name, folder.c_str());
        }
    }
    ~TemporaryFolderSetting() {
        for (const auto& [name, saved] : saved_)
            SetEnvironmentVariableW(name, saved ? saved->c_str() : nullptr);
    }

private:
    std::pair<const wchar_t*, std::optional<std::wstring>> saved_[2] = {{L"TMP", {}}, {L"TEMP", {}}};
};

// A folder below the temporary folder, made for the test and removed after it, with its path at least
// `length` characters long: beyond MAX_PATH it is named in the long form, which the system takes at any
// length.
class ScratchFolder {
public:
    explicit ScratchFolder(size_t length) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        std::wstring path = (length > MAX_PATH ? L"\\\\?\\" : L"") + std::wstring(temp) + L"dormora-教程";
        CreateDirectoryW(path.c_str(), nullptr);
        made_.push_back(path);
        while (path.size() < length) {
            path += L"\\" + std::wstring(40, L'长');
            CreateDirectoryW(path.c_str(), nullptr);
            made_.push_back(path);
        }
        Path = path + L"\\";
    }
    ~ScratchFolder() {
        for (auto folder = made_.rbegin(); folder != made_.rend(); ++folder)
            RemoveDirectoryW(folder->c_str());
    }

    std::wstring Path;  // ends in a backslash, as the system gives the temporary folder

private:
    std::vector<std::wstring> made_;
};

TEST(Tutorial, PageIsWrittenToTheTemporaryFolderAndHandedToTheShell) {
    // Wine gives no temporary folder longer than MAX_PATH; Windows answers a buffer too small for TMP with
    // the room it needs and leaves the buffer unwritten. That answer is emulated for the long folder.
    const struct {
        const char* name;
        size_t length;
        bool emulated;
    } cases[] = {{"TMP and TEMP set", 0, false}, {"TMP longer than MAX_PATH", 400, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder folder(c.length);
        std::wstring opened, verb;
        HWND owner = reinterpret_cast<HWND>(1);
        int show = -1;
        GetTempPathCall getTempPath = GetTempPathW;
        const ShellExecuteCall shellExecute = [&](HWND parent, const wchar_t* v, const wchar_t* file,
                                                  const wchar_t*, const wchar_t*, INT s) -> HINSTANCE {
            owner = parent;
            opened = file;
            verb = v ? v : L"";
            show = s;
            return reinterpret_cast<HINSTANCE>(42);
        };
        if (c.emulated) {
            getTempPath = [&folder](DWORD size, wchar_t* buffer) -> DWORD {
                const auto length = static_cast<DWORD>(folder.Path.size());
                if (size <= length) return length + 1;
                folder.Path.copy(buffer, length);
                buffer[length] = L'\0';
                return length;
            };
        }
        {
            const TemporaryFolderSetting setting(folder.Path);
            OpenTutorial(getTempPath, shellExecute);
        }
        EXPECT_EQ(opened, folder.Path + L"Dormora使用教程.html");
        EXPECT_EQ(owner, nullptr);
        EXPECT_EQ(verb, L"open");
        EXPECT_EQ(show, SW_HIDE);
        HANDLE file = CreateFileW(opened.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        std::string text(64 * 1024, '\0');
        DWORD read = 0;
        ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
        CloseHandle(file);
        text.resize(read);
        EXPECT_NE(text.find("Dormora 使用教程"), std::string::npos);
        DeleteFileW(opened.c_str());
    }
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

// The page a user opens is a file of its own: every window it explains is pictured inside it, as a palette
// PNG.
TEST(Tutorial, PicturesOfTheWindowsAreInsideThePage) {
    HRSRC found = FindResourceW(nullptr, L"TUTORIAL.HTML", RT_HTML);
    ASSERT_NE(found, nullptr);
    const std::string page(static_cast<const char*>(LockResource(LoadResource(nullptr, found))),
                           SizeofResource(nullptr, found));
    const char* const windows[] = {
        "主界面",           "任务开始后的主界面", "倒计时提示框", "“时间到了！”提示框",
        "“修改密码”对话框", "托盘菜单",           "“退出”对话框"};
    for (const char* window : windows) {
        SCOPED_TRACE(window);
        const size_t alt = page.find("\" alt=\"" + std::string(window) + "\"");
        ASSERT_NE(alt, std::string::npos);
        const size_t src = page.rfind("<img src=\"", alt);
        ASSERT_NE(src, std::string::npos);
        const std::string uri = page.substr(src + 10, alt - src - 10);
        const std::string prefix = "data:image/png;base64,";
        ASSERT_EQ(uri.rfind(prefix, 0), 0u) << uri.substr(0, 40);
        const std::string base64 = uri.substr(prefix.size());
        DWORD size = 0;
        ASSERT_TRUE(CryptStringToBinaryA(base64.data(), static_cast<DWORD>(base64.size()),
                                         CRYPT_STRING_BASE64, nullptr, &size, nullptr, nullptr));
        std::string png(size, '\0');
        ASSERT_TRUE(CryptStringToBinaryA(base64.data(), static_cast<DWORD>(base64.size()),
                                         CRYPT_STRING_BASE64, reinterpret_cast<BYTE*>(png.data()), &size,
                                         nullptr, nullptr));
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        EXPECT_EQ(png[25], 3) << "colour type: a palette image";
    }
    EXPECT_EQ(page.find("../docs/"), std::string::npos);
}

namespace {

struct ComRecord {
    HRESULT OleAnswer = S_OK;
    std::vector<std::string> Calls;
} com;

HRESULT WINAPI RecordOleInitialize(LPVOID) {
    com.Calls.push_back("OleInitialize");
    return com.OleAnswer;
}

HRESULT WINAPI RecordCoInitializeEx(LPVOID, DWORD model) {
    com.Calls.push_back(model == (COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)
                            ? "CoInitializeEx STA"
                            : "CoInitializeEx other");
    return S_OK;
}

BOOL WINAPI RecordAtlAxWinInit() {
    com.Calls.push_back("AtlAxWinInit");
    return TRUE;
}

}  // namespace

// The browser host needs OLE; where OLE fails, the thread still gets the single-threaded apartment that the
// shell calls and the open-file dialog need.
TEST(BannerHost, ComOnTheThreadWhateverOleAnswers) {
    const struct {
        const char* Ole;
        HRESULT Answer;
        std::vector<std::string> Calls;
        bool Host;
    } cases[] = {
        {"ready", S_OK, {"OleInitialize", "AtlAxWinInit"}, true},
        {"already ready", S_FALSE, {"OleInitialize", "AtlAxWinInit"}, true},
        {"failing", E_OUTOFMEMORY, {"OleInitialize", "CoInitializeEx STA"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ole);
        com = {c.Answer, {}};
        EXPECT_EQ(PrepareBannerHost({RecordOleInitialize, RecordCoInitializeEx, RecordAtlAxWinInit}), c.Host);
        EXPECT_EQ(com.Calls, c.Calls);
    }
}
