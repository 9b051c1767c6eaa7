#include "ui/Application.h"

#include <commctrl.h>

#include <utility>

#include "ui/Form.h"
#include "ui/WindowClass.h"

namespace ui {
namespace {

// The window Windows would activate next once none of ours is to have it: the topmost one of another program
// that is on screen and takes activation.
HWND NextWindowOfAnotherProgram() {
    HWND found = nullptr;
    EnumWindows(
        [](HWND hwnd, LPARAM data) CALLBACK -> BOOL {
            if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId() || !IsWindowVisible(hwnd) ||
                !IsWindowEnabled(hwnd) || IsIconic(hwnd) ||
                (GetWindowLongW(hwnd, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE))) {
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
    if (const Form* modal = App().ModalForm()) {
        SetForegroundWindow(modal->Handle());
    } else if (Form* main = App().MainForm()) {
        main->Close();
    }
}

// The taskbar button's window: its commands act on the program as a whole.
LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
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

}  // namespace

Application& App() {
    static Application app;
    return app;
}

void Application::Initialize() {
    const INITCOMMONCONTROLSEX classes{
        sizeof classes, ICC_STANDARD_CLASSES | ICC_DATE_CLASSES | ICC_UPDOWN_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    icon_ = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    // Of no size, at the screen's centre: it is only there for its taskbar button.
    handle_ =
        CreateWindowExW(0, RegisterWindowClass(L"DormoraApplication", ApplicationProc, icon_), title_.c_str(),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                        nullptr, GetModuleHandleW(nullptr), nullptr);
}

void Application::SetTitle(std::wstring title) {
    title_ = std::move(title);
    if (handle_) SetWindowTextW(handle_, title_.c_str());
}

Application::ModalScope::ModalScope(Form& form) : outer_(App().modalForm_) { App().modalForm_ = &form; }

Application::ModalScope::~ModalScope() { App().modalForm_ = outer_; }

void Application::Minimize() {
    // Windows tells the owned windows that their owner closes: the prompt and a dialog refuse, the main
    // window hides. It is hidden here as well, where the system leaves that to the program.
    mainHidden_ = mainForm_ && mainForm_->Visible();
    ShowWindow(handle_, SW_MINIMIZE);
    if (mainHidden_) ShowWindow(mainForm_->Handle(), SW_HIDE);
}

void Application::Restore() {
    if (!IsIconic(handle_)) return;
    ShowWindow(handle_, SW_RESTORE);
    if (mainHidden_ && mainForm_ && mainForm_->Handle()) ShowWindow(mainForm_->Handle(), SW_SHOW);
    mainHidden_ = false;
}

void Application::UpdateTaskbarButton() {
    if (!handle_) return;
    const bool wanted = IsIconic(handle_) || AnyFormShown();
    if (wanted != (IsWindowVisible(handle_) != 0)) ShowWindow(handle_, wanted ? SW_SHOWNA : SW_HIDE);
}

void Application::PassActivationOn() {
    // Minimized to the button, or coming back from it: the main window comes back with the keyboard by
    // itself.
    if (IsIconic(handle_) || mainHidden_) return;
    HWND target = nullptr;
    if (modalForm_ && modalForm_->Visible()) {
        target = modalForm_->Handle();
    } else if (mainForm_ && mainForm_->Visible()) {
        // A message box over the main window has it disabled: the box takes the keyboard.
        const HWND main = mainForm_->Handle();
        target = IsWindowEnabled(main) ? main : GetLastActivePopup(main);
    }
    if (target && IsWindowVisible(target) && IsWindowEnabled(target)) {
        SetActiveWindow(target);
    } else if (const HWND other = NextWindowOfAnotherProgram()) {
        SetForegroundWindow(other);
    } else {
        SetActiveWindow(nullptr);
    }
}

HWND Application::MessageOwner() const {
    const HWND active = GetActiveWindow();
    if (active && IsWindowVisible(active)) return active;
    // The user is in another program: the box still keeps the program's windows until it is answered.
    if (modalForm_ && modalForm_->Visible()) return modalForm_->Handle();
    if (mainForm_ && mainForm_->Visible()) return mainForm_->Handle();
    return handle_;
}

int Application::Run() {
    if (mainForm_ && showMainForm_) mainForm_->Show();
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

void ShowMessage(const std::wstring& text) {
    const HWND owner = App().MessageOwner();
    MessageBoxW(owner, text.c_str(), App().Title().c_str(), MB_OK | (owner ? 0 : MB_TASKMODAL));
}

}  // namespace ui
