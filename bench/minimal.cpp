// The yardstick for Dormora's figures: plain Win32, one window with the main window's controls, texts and
// fonts (宋体 at 12 px, 16 px bold and 12 px underlined, the same places and the same client size) and one
// 1-second timer that sets a clock label, built and linked the same way. What differs from Dormora is then
// our code, not the glyphs. The banner's pane is left white here, unless it is built as minimal+banner
// (MINIMAL_BANNER): that one hosts the browser control with the banner page in the pane once it has painted,
// as Dormora does, so that beside it the banner's own cost drops out of the comparison. The message of a
// double-click on Dormora's notification-area icon hides the window with SW_HIDE and shows it again, as the
// icon does Dormora's (it has no icon: bench/run sends the message).
#include <windows.h>

#include <commctrl.h>

#include <cwchar>
#include <initializer_list>

namespace {

constexpr UINT_PTR kClockTimer = 1;
HWND bannerPane = nullptr;
HWND clockLabel = nullptr;
HWND redLabel = nullptr;
HWND blueLabel = nullptr;

enum FontIndex { kRegular, kBold16, kLink, kFontCount };
HFONT fonts[kFontCount];

HFONT MakeFont(int height, bool bold, bool underline) {
    LOGFONTW lf{};
    lf.lfHeight = -height;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = underline;
    lf.lfCharSet = GB2312_CHARSET;
    lstrcpynW(lf.lfFaceName, L"宋体", LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

struct Row {
    const wchar_t* Class;
    const wchar_t* Text;
    DWORD Style;
    int X, Y, W, H;
    FontIndex Font = kRegular;
    DWORD ExStyle = 0;
};

HWND Add(HWND parent, const Row& row) {
    HWND hwnd = CreateWindowExW(row.ExStyle, row.Class, row.Text, WS_CHILD | row.Style, row.X, row.Y, row.W,
                                row.H, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[row.Font]), FALSE);
    return hwnd;
}

// A number box and its arrows, as the main window's spin edits are made.
void AddSpin(HWND parent, int x, int y, int max, bool enabled) {
    const DWORD state = WS_VISIBLE | WS_TABSTOP | (enabled ? 0 : WS_DISABLED);
    HWND edit =
        Add(parent, {WC_EDITW, L"0", state | ES_NUMBER | ES_RIGHT, x, y, 47, 20, kRegular, WS_EX_CLIENTEDGE});
    HWND spin =
        Add(parent, {UPDOWN_CLASSW, L"",
                     (state & ~WS_TABSTOP) | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 0, 0, 0});
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    SendMessageW(spin, UDM_SETRANGE32, 0, max);
}

void ShowTime() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    wchar_t text[32];
    swprintf(text, 32, L"%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
             t.wSecond);
    SetWindowTextW(clockLabel, text);
}

// The main window's rows, each at its place in the window (the group boxes' rows moved by the box's place).
void CreateControls(HWND form) {
    fonts[kRegular] = MakeFont(12, false, false);
    fonts[kBold16] = MakeFont(16, true, false);
    fonts[kLink] = MakeFont(12, false, true);
    constexpr DWORD on = WS_VISIBLE, tab = WS_VISIBLE | WS_TABSTOP;
    constexpr DWORD tabOff = tab | WS_DISABLED, label = WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    const Row rows[] = {
        {WC_STATICW, L"", on | SS_WHITERECT, 0, 0, 530, 161},
        {WC_STATICW, L"当前时间", label, 10, 173, 68, 16, kBold16},
        {WC_STATICW, L"", label, 83, 173, 350, 20, kBold16},
        {WC_BUTTONW, L"任务执行时间设置", on | BS_GROUPBOX, 10, 208, 423, 97},
        {WC_BUTTONW, L"任务设定", on | BS_GROUPBOX, 10, 312, 423, 100},
        {WC_STATICW, L"提醒功能\r\n\r\n每隔一段时间弹出提示框，\r\n\r\n防止长时间玩电脑有害健康！",
         SS_CENTER | SS_NOPREFIX, 104, 320, 221, 80, kBold16},
        {WC_STATICW, L"提示：使用锁定计算机功能，请先给Windows用户加个密码，否则锁定后也可以登陆系统！",
         label, 2, 418, 474, 12},
        {WC_STATICW, L"使用教程", label | SS_NOTIFY, 472, 418, 48, 12, kLink},
        {WC_BUTTONW, L"修改密码", tab | BS_PUSHBUTTON, 444, 230, 75, 25},
        {WC_BUTTONW, L"执行任务", tab | BS_PUSHBUTTON, 444, 261, 75, 25},
        {WC_BUTTONW, L"放弃任务", tabOff | BS_PUSHBUTTON, 444, 293, 75, 25},
        {WC_BUTTONW, L"隐藏至托盘", tab | BS_PUSHBUTTON, 444, 324, 75, 25},
        {WC_BUTTONW, L"关于", tab | BS_PUSHBUTTON, 444, 355, 75, 25},
        {WC_BUTTONW, L"退出", tab | BS_PUSHBUTTON, 444, 386, 75, 25},
        {WC_BUTTONW, L"定 时", tab | WS_GROUP | BS_AUTORADIOBUTTON, 26, 224, 49, 17},
        {DATETIMEPICK_CLASSW, L"", tab | DTS_SHORTDATEFORMAT, 82, 224, 95, 20},
        {WC_STATICW, L"时", label, 225, 227, 12, 12},
        {WC_STATICW, L"分钟后", label, 297, 227, 36, 12},
        {WC_BUTTONW, L"延 时", tab | BS_AUTORADIOBUTTON, 26, 248, 49, 17},
        {WC_STATICW, L"延迟", label | WS_DISABLED, 82, 251, 24, 12},
        {WC_STATICW, L"小时", label | WS_DISABLED, 161, 251, 24, 12},
        {WC_STATICW, L"分钟后", label | WS_DISABLED, 241, 251, 36, 12},
        {WC_BUTTONW, L"提 醒", tab | BS_AUTORADIOBUTTON, 26, 272, 49, 17},
        {WC_STATICW, L"每隔", label | WS_DISABLED, 82, 275, 24, 12},
        {WC_STATICW, L"小时", label | WS_DISABLED, 161, 275, 24, 12},
        {WC_STATICW, L"分钟后弹出提醒提示框一次", label | WS_DISABLED, 241, 275, 144, 12},
        {WC_STATICW, L"执行任务：", label, 26, 333, 60, 12},
        {WC_STATICW, L"文 件 名：", label | WS_DISABLED, 26, 358, 60, 12},
        {WC_EDITW, L"", tabOff | ES_READONLY | ES_CENTER | ES_AUTOHSCROLL, 90, 352, 265, 20, kRegular,
         WS_EX_CLIENTEDGE},
        {WC_BUTTONW, L"选择", tabOff | BS_PUSHBUTTON, 362, 352, 41, 22},
        {WC_BUTTONW, L"执行行前", tab | BS_AUTOCHECKBOX, 26, 384, 73, 17},
        {WC_STATICW, L"秒进行倒计时提示", label, 146, 388, 96, 12},
    };
    HWND made[sizeof rows / sizeof rows[0]];
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) made[i] = Add(form, rows[i]);
    bannerPane = made[0];
    clockLabel = made[2];
    redLabel = made[6];
    blueLabel = made[7];
    SendMessageW(made[14], BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(made[30], BM_SETCHECK, BST_CHECKED, 0);
    AddSpin(form, 176, 224, 23, true);
    AddSpin(form, 244, 224, 59, true);
    AddSpin(form, 112, 248, 100, false);
    AddSpin(form, 188, 248, 100, false);
    AddSpin(form, 112, 272, 100, false);
    AddSpin(form, 188, 272, 100, false);
    AddSpin(form, 96, 384, 100, true);
    HWND list = Add(form, {WC_COMBOBOXW, L"", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 90,
                           328, 121, 200});
    for (const wchar_t* item : {L"关闭计算机", L"重启计算机", L"锁定计算机", L"打开程序或文件"}) {
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    SendMessageW(list, CB_SETCURSEL, 0, 0);
}

#ifdef MINIMAL_BANNER
constexpr bool kWithBanner = true;
#else
constexpr bool kWithBanner = false;
#endif
constexpr UINT kShowBanner = WM_APP + 1;
constexpr UINT kTrayCallback = WM_USER + 1000;

template <class Function>
Function SystemFunction(const wchar_t* library, const char* name) {
    const HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}

// What Dormora does once its window has painted: COM, atl.dll's host window class and the browser control
// in the pane, at the banner page among the program's resources.
void ShowBanner() {
    const auto oleInitialize = SystemFunction<HRESULT(WINAPI*)(LPVOID)>(L"ole32.dll", "OleInitialize");
    const auto atlAxWinInit = SystemFunction<BOOL(WINAPI*)()>(L"atl.dll", "AtlAxWinInit");
    if (!oleInitialize || FAILED(oleInitialize(nullptr)) || !atlAxWinInit || !atlAxWinInit()) return;
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t url[MAX_PATH + 32];
    swprintf(url, MAX_PATH + 32, L"res://%ls/BANNER.HTML", path);
    RECT area;
    GetClientRect(bannerPane, &area);
    CreateWindowExW(0, L"AtlAxWin", url, WS_CHILD | WS_VISIBLE, 0, 0, area.right, area.bottom, bannerPane,
                    nullptr, GetModuleHandleW(nullptr), nullptr);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_CREATE:
            CreateControls(hwnd);
            SetTimer(hwnd, kClockTimer, 1000, nullptr);
            if (kWithBanner) PostMessageW(hwnd, kShowBanner, 0, 0);
            return 0;
        case kShowBanner:
            // A posted message comes before the paints: the window is drawn first, as Dormora's is.
            RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            GdiFlush();
            ShowBanner();
            return 0;
        case WM_TIMER: ShowTime(); return 0;
        case kTrayCallback:
            if (lp == WM_LBUTTONDBLCLK) ShowWindow(hwnd, IsWindowVisible(hwnd) ? SW_HIDE : SW_SHOW);
            return 0;
        case WM_CTLCOLORSTATIC: {
            const HWND control = reinterpret_cast<HWND>(lp);
            const HDC dc = reinterpret_cast<HDC>(wp);
            if (control == redLabel) SetTextColor(dc, RGB(255, 0, 0));
            if (control == blueLabel) SetTextColor(dc, RGB(0, 0, 255));
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    const INITCOMMONCONTROLSEX classes{sizeof classes,
                                       ICC_STANDARD_CLASSES | ICC_DATE_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&classes);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"MinimalForm";
    RegisterClassExW(&wc);
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, 530, 433};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND form = CreateWindowExW(0, wc.lpszClassName, L"Minimal window", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                instance, nullptr);
    ShowWindow(form, show);
    UpdateWindow(form);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(form, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
