#include "ui/Application.h"

#include <commctrl.h>
#include <dwmapi.h>

#include <algorithm>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "ui/Guarded.h"
#include "ui/system/Text.h"
#include "ui/WindowClass.h"

namespace ui {
namespace {

// Carries a failure to report, its system error code in wParam, to the application window.
constexpr UINT kShowFailure = WM_APP + 1;
// Puts the notice just opened on top of every window, once its box is there.
constexpr UINT kRaiseNotice = WM_APP + 2;

std::wstring FailureText(unsigned long error) { return L"操作未能完成：" + SystemErrorText(error); }

bool Cloaked(HWND hwnd) {
    const auto get = App().System().Dwm().DwmGetWindowAttribute;
    DWORD cloaked = 0;
    return get && SUCCEEDED(get(hwnd, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) && cloaked;
}

// The window Windows would activate next once none of ours is to have it: the topmost one of another program
// that is on screen and takes activation. A cloaked window counts as visible but the user cannot see it.
HWND NextWindowOfAnotherProgram() {
    HWND found = nullptr;
    EnumWindows(
        [](HWND hwnd, LPARAM data) CALLBACK -> BOOL {
            if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId() || !IsWindowVisible(hwnd) ||
                !IsWindowEnabled(hwnd) || IsIconic(hwnd) ||
                (GetWindowLongW(hwnd, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) ||
                Cloaked(hwnd)) {
                return TRUE;
            }
            RECT area;
            if (!GetWindowRect(hwnd, &area) || IsRectEmpty(&area)) return TRUE;
            *reinterpret_cast<HWND*>(data) = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The topmost window of this thread, in Windows' order, that is on screen, takes activation and passes the
// test. This thread's windows are listed first, in one question to the system: whose each window is would be
// a question for every window of every other program.
template <class Test>
HWND TopmostOfOurs(Test test) {
    struct Query {
        Test& Passes;
        std::vector<HWND> Ours;
        HWND Found;
    } query{test, {}, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM data) CALLBACK -> BOOL {
            reinterpret_cast<Query*>(data)->Ours.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&query));
    EnumWindows(
        [](HWND hwnd, LPARAM data) CALLBACK -> BOOL {
            auto& q = *reinterpret_cast<Query*>(data);
            if (std::find(q.Ours.begin(), q.Ours.end(), hwnd) == q.Ours.end() || !IsWindowVisible(hwnd) ||
                !IsWindowEnabled(hwnd) || !q.Passes(hwnd)) {
                return TRUE;
            }
            q.Found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&query));
    return query.Found;
}

bool AnyFormShown() {
    bool shown = false;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM data) CALLBACK -> BOOL {
            if (GetWindow(hwnd, GW_OWNER) == App().Handle() && IsWindowVisible(hwnd)) {
                *reinterpret_cast<bool*>(data) = true;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

// "Close window" on the taskbar button asks the main window, which runs the exit check; while a dialog is
// open, that dialog comes forward instead of a second one.
void CloseMainForm() {
    if (const HWND modal = App().ModalForm()) {
        SetForegroundWindow(modal);
    } else if (const HWND main = App().MainWindow()) {
        SendMessageW(main, WM_CLOSE, 0, 0);
    }
}

// The taskbar button's window: its commands act on the program as a whole.
LRESULT HandleApplicationMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case kShowFailure: ShowNotice(FailureText(static_cast<unsigned long>(wp))); return 0;
        case kRaiseNotice:
            if (const HWND box = App().ModalWindow()) {
                SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            }
            return 0;
        case WM_SYSCOMMAND:
            switch (wp & 0xFFF0) {
                case SC_MINIMIZE: App().Minimize(); return 0;
                case SC_RESTORE: App().Restore(); return 0;
                case SC_CLOSE: CloseMainForm(); return 0;
                default: break;
            }
            break;
        case WM_CLOSE: CloseMainForm(); return 0;
        case WM_ACTIVATE:
            // This window has no place to type into: whoever activates it (its taskbar button, or Windows
            // when a window it owns goes away) is passed on.
            if (LOWORD(wp) != WA_INACTIVE) App().PassActivationOn();
            return 0;
        default: break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return Guarded([&] { return HandleApplicationMessage(hwnd, msg, wp, lp); });
}

}  // namespace

Application& App() {
    static Application app;
    return app;
}

void ReportFailure(unsigned long error) { App().ReportFailure(error); }

void Application::Initialize(const WindowSystem& system) {
    system_ = &system;
    const INITCOMMONCONTROLSEX classes{sizeof classes,
                                       ICC_STANDARD_CLASSES | ICC_DATE_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&classes);
    icon_ = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    smallIcon_ =
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    // Of no size, at the screen's centre: it is only there for its taskbar button.
    handle_ = system.Windows().CreateWindowExW(
        0, RegisterWindowClass(L"DormoraApplication", ApplicationProc, icon_, 0, COLOR_BTNFACE, smallIcon_),
        title_.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    if (!handle_) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "CreateWindowExW");
    }
}

void Application::SetTitle(std::wstring title) {
    title_ = std::move(title);
    if (handle_) SetWindowTextW(handle_, title_.c_str());
}

Application::ModalScope::ModalScope(HWND form) : outer_(App().modalForm_) { App().modalForm_ = form; }

Application::ModalScope::~ModalScope() { App().modalForm_ = outer_; }

void Application::Minimize() {
    // Windows tells the owned windows that their owner closes: the prompt and a dialog refuse, the main
    // window hides. It is hidden here as well, where the system leaves that to the program.
    mainHidden_ = mainWindow_ && IsWindowVisible(mainWindow_);
    ShowWindow(handle_, SW_MINIMIZE);
    if (mainHidden_) ShowWindow(mainWindow_, SW_HIDE);
}

void Application::Restore() {
    if (!IsIconic(handle_)) return;
    ShowWindow(handle_, SW_RESTORE);
    if (mainHidden_ && mainWindow_) ShowWindow(mainWindow_, SW_SHOW);
    mainHidden_ = false;
}

void Application::UpdateTaskbarButton() {
    if (!handle_) return;
    const bool wanted = IsIconic(handle_) || AnyFormShown();
    if (wanted != (IsWindowVisible(handle_) != 0)) ShowWindow(handle_, wanted ? SW_SHOWNA : SW_HIDE);
}

void Application::ShowTaskbarButton() {
    if (handle_ && !IsWindowVisible(handle_)) ShowWindow(handle_, SW_SHOWNA);
}

void Application::PassActivationOn() {
    // Minimized to the button, or coming back from it: the main window comes back with the keyboard by
    // itself.
    if (IsIconic(handle_) || mainHidden_) return;
    HWND target = ModalWindow();
    const HWND main = mainWindow_;
    if (!target && main && IsWindowVisible(main)) target = main;
    // The prompt, alone on screen: its taskbar button and Alt+Tab reach it.
    if (!target) {
        target = TopmostOfOurs(
            [this, main](HWND hwnd) { return hwnd != main && GetWindow(hwnd, GW_OWNER) == handle_; });
    }
    if (target && IsWindowVisible(target) && IsWindowEnabled(target)) {
        SetActiveWindow(target);
    } else if (const HWND other = NextWindowOfAnotherProgram()) {
        SetForegroundWindow(other);
    } else {
        SetActiveWindow(nullptr);
    }
}

HWND Application::ModalWindow() const {
    // The system's boxes and dialogs are of the dialog class, which no form of ours is.
    const HWND box = TopmostOfOurs([](HWND hwnd) {
        wchar_t name[8] = L"";
        return GetClassNameW(hwnd, name, 8) && std::wstring_view(name) == L"#32770";
    });
    if (box) return box;
    return modalForm_ && IsWindowVisible(modalForm_) ? modalForm_ : nullptr;
}

void Application::ReportFailure(unsigned long error) {
    if (handle_ && PostMessageW(handle_, kShowFailure, error, 0)) return;
    ShowNotice(FailureText(error));
}

HWND Application::MessageOwner() const {
    const HWND active = GetActiveWindow();
    if (active && IsWindowVisible(active)) return active;
    // The user is in another program: the box still keeps the program's windows until it is answered.
    if (modalForm_ && IsWindowVisible(modalForm_)) return modalForm_;
    if (mainWindow_ && IsWindowVisible(mainWindow_)) return mainWindow_;
    return handle_;
}

int Application::Run() {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) ProcessMessage(msg);
    return static_cast<int>(msg.wParam);
}

void ProcessMessage(MSG& msg) {
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root && IsDialogMessageW(root, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

namespace {
void ShowBox(const std::wstring& text) {
    const HWND owner = App().MessageOwner();
    MessageBoxW(owner, text.c_str(), App().Title().c_str(), MB_OK | (owner ? 0 : MB_TASKMODAL));
}
}  // namespace

void ShowMessage(const std::wstring& text) { ShowBox(text); }

void ShowNotice(const std::wstring& text) {
    // Raised from the box's own loop, once it is there: MB_TOPMOST is not honoured everywhere (Wine ignores
    // it).
    if (App().Handle()) PostMessageW(App().Handle(), kRaiseNotice, 0, 0);
    ShowBox(text);
}

}  // namespace ui
