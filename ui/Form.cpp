#include "ui/Form.h"

#include <algorithm>
#include <system_error>

#include "ui/Application.h"
#include "ui/Guarded.h"
#include "ui/Dpi.h"
#include "ui/Layout.h"
#include "ui/WindowClass.h"

namespace ui {
namespace {

constexpr wchar_t kFormClass[] = L"DormoraForm";

// Where a window of the size stands centred on the area, whole on the bounds where it fits: a title bar off
// screen cannot be dragged back.
POINT CenteredIn(SIZE size, const RECT& area, const RECT& bounds) {
    return {std::max<int>(bounds.left, std::min<int>(area.left + (area.right - area.left - size.cx) / 2,
                                                     bounds.right - size.cx)),
            std::max<int>(bounds.top, std::min<int>(area.top + (area.bottom - area.top - size.cy) / 2,
                                                    bounds.bottom - size.cy))};
}

// Moves the window only where it is not already there: each move of a top-level window is a round of
// questions to the window server.
void CenterIn(HWND hwnd, const RECT& area, const RECT& bounds) {
    RECT r;
    GetWindowRect(hwnd, &r);
    const POINT at = CenteredIn({r.right - r.left, r.bottom - r.top}, area, bounds);
    if (at.x == r.left && at.y == r.top) return;
    SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

const MonitorFunctions& Monitors() { return App().System().Monitors(); }

MONITORINFO InfoOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    Monitors().GetMonitorInfoW(monitor, &info);
    return info;
}

// Where the window stands when it is neither minimized nor hidden, in screen coordinates. A minimized window
// reports a rectangle near (-32000, -32000); its normal place is kept in workspace coordinates. For a
// minimized window, the monitor that holds it is the one of its normal place.
RECT NormalPlaceOf(HWND hwnd) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(hwnd, &placement);
    if (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return placement.rcNormalPosition;
    return ScreenFromWorkspace(placement.rcNormalPosition,
                               InfoOf(Monitors().MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST)));
}

bool TopmostShown(HWND except) {
    struct Query {
        HWND Except;
        bool Found;
    } query{except, false};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM data) CALLBACK -> BOOL {
            auto& q = *reinterpret_cast<Query*>(data);
            if (hwnd != q.Except && IsWindowVisible(hwnd) &&
                (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST))
                q.Found = true;
            return q.Found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&query));
    return query.Found;
}

struct DisabledWindows {
    HWND Keep;
    std::vector<HWND> Windows;
};

BOOL CALLBACK DisableOne(HWND hwnd, LPARAM data) {
    auto& state = *reinterpret_cast<DisabledWindows*>(data);
    if (hwnd == state.Keep || hwnd == App().Handle() || !IsWindowVisible(hwnd)) return TRUE;
    if (IsWindowEnabled(hwnd)) {
        EnableWindow(hwnd, FALSE);
        state.Windows.push_back(hwnd);
    }
    return TRUE;
}

struct WindowStyle {
    DWORD Style, ExStyle;
};

WindowStyle StyleOf(FormStyle style) {
    switch (style) {
        case FormStyle::Minimizable:
            return {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, 0};
        case FormStyle::StayOnTop:
            return {WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN, WS_EX_DLGMODALFRAME | WS_EX_TOPMOST};
        case FormStyle::Dialog: break;
    }
    return {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME};
}

}  // namespace

RECT ScreenFromWorkspace(RECT place, const MONITORINFO& holder) {
    OffsetRect(&place, holder.rcWork.left - holder.rcMonitor.left, holder.rcWork.top - holder.rcMonitor.top);
    return place;
}

Form::~Form() { Destroy(); }

void Form::Destroy() {
    if (!hwnd_) return;
    destroying_ = true;
    DestroyWindow(hwnd_);
}

void Form::Create(const FormSpec& design, std::span<const ControlSpec> layout) {
    place_ = design.Place;
    main_ = design.Role == FormRole::Main;
    const WindowStyle style = StyleOf(design.Style);
    const auto frameAt = [&](UINT dpi) {
        RECT r{0, 0, Scale(design.ClientWidth, dpi), Scale(design.ClientHeight, dpi)};
        AdjustFrame(r, style.Style, style.ExStyle, dpi);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    // Made at its size for the system DPI, which Windows gives a new window on the primary monitor, and a
    // form centred on the screen at its place there: each later move or resize of a top-level window is a
    // round of questions to the window server.
    UINT dpi = App().System().Dpi().SystemDpi;
    SIZE size = frameAt(dpi);
    POINT at{CW_USEDEFAULT, CW_USEDEFAULT};
    if (place_ == Position::ScreenCenter) {
        const RECT origin{0, 0, 1, 1};
        const RECT work = InfoOf(Monitors().MonitorFromRect(&origin, MONITOR_DEFAULTTOPRIMARY)).rcWork;
        at = CenteredIn(size, work, work);
    }
    // Owned by the program's own window: no form gets a taskbar button of its own.
    if (!App().System().Windows().CreateWindowExW(
            style.ExStyle,
            RegisterWindowClass(kFormClass, WndProc, App().Icon(), 0, COLOR_BTNFACE, App().SmallIcon()),
            design.Caption, style.Style, at.x, at.y, size.cx, size.cy, App().Handle(), nullptr,
            GetModuleHandleW(nullptr), this)) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "CreateWindowExW");
    }
    // Another monitor's DPI: laid out again at it, and centred again when first shown.
    if (const UINT actual = WindowDpi(hwnd_); actual != dpi) {
        dpi = actual;
        size = frameAt(dpi);
        SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (const ControlSpec& row : layout) controls_.push_back(row.Target);
    CreateControls(hwnd_, *design.TextFont, layout);
    if (main_) App().SetMainWindow(hwnd_);
}

void Form::PlaceWindow() {
    const HWND main = App().MainWindow();
    if (place_ == Position::MainFormCenter && main && main != hwnd_) {
        // Minimized, or hidden in the notification area, the main window still has its normal place.
        const RECT owner = NormalPlaceOf(main);
        CenterIn(hwnd_, owner, InfoOf(Monitors().MonitorFromRect(&owner, MONITOR_DEFAULTTONEAREST)).rcWork);
        return;
    }
    const RECT work = InfoOf(Monitors().MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY)).rcWork;
    CenterIn(hwnd_, work, work);
}

void Form::Show() {
    if (!hwnd_) return;
    if (main_) App().Restore();
    if (Visible()) {
        Raise();
    } else {
        ShowFromHidden();
    }
}

void Form::Raise() {
    const UINT activation = App().ModalForm() ? SWP_NOACTIVATE : 0;
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | activation);
    RaiseModalForm();
}

void Form::ShowFromHidden() {
    // The main window keeps the place the user moved it to; the others are centred at every showing.
    if (!main_ || !placed_) PlaceWindow();
    placed_ = true;
    FormShow();
    // While a modal form is open, a window that comes up (the prompt) leaves it the keyboard and the top.
    const HWND modal = App().ModalForm();
    // The button before the form: shown after it, the program's window would be placed on a desktop that
    // has just changed, a second round of questions to the window server.
    App().ShowTaskbarButton();
    ShowWindow(hwnd_, modal && modal != hwnd_ ? SW_SHOWNA : SW_SHOW);
    RaiseModalForm();
    App().UpdateTaskbarButton();
}

void Form::Hide() {
    if (!hwnd_) return;
    ShowWindow(hwnd_, SW_HIDE);
    App().UpdateTaskbarButton();
}

void Form::RaiseModalForm() {
    const HWND modal = App().ModalForm();
    if (!modal) return;
    const HWND above = TopmostShown(modal) ? HWND_TOPMOST : HWND_TOP;
    SetWindowPos(modal, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (GetActiveWindow() != modal && GetForegroundWindow() == GetActiveWindow()) SetActiveWindow(modal);
}

void Form::RestoreFocus() {
    const bool usable = focus_ && IsWindow(focus_) && IsChild(hwnd_, focus_) && IsWindowVisible(focus_) &&
                        IsWindowEnabled(focus_);
    const HWND target = usable ? focus_ : GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    ::SetFocus(target ? target : hwnd_);
}

void Form::Close() {
    if (hwnd_) SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void Form::ShowModal() {
    DisabledWindows others{hwnd_, {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&others));
    modal_ = true;
    modalDone_ = false;
    {
        const Application::ModalScope scope(hwnd_);
        Show();
        MSG msg;
        while (!modalDone_ && hwnd_) {
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got == 0) {
                // The program is ending: leave the quit message for the main loop.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (got < 0) break;
            ProcessMessage(msg);
        }
        // The others first: a disabled window cannot take activation back. A window destroyed meanwhile (the
        // prompt, when the task ran) is skipped: its handle may name another window by now.
        for (HWND other : others.Windows) {
            if (IsWindow(other) && GetWindowThreadProcessId(other, nullptr) == GetCurrentThreadId()) {
                EnableWindow(other, TRUE);
            }
        }
    }
    // Windows hands activation to the dialog's owner, the application window, which passes it on.
    Hide();
    modal_ = false;
}

LRESULT CALLBACK Form::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Form* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    // Some messages (WM_GETMINMAXINFO) come before WM_NCCREATE; none is handled while the window goes away.
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        for (Timer* timer : self->timers_) timer->WindowGone();
        App().Forget(hwnd);
        const LRESULT result = DefWindowProcW(hwnd, msg, wp, lp);
        App().UpdateTaskbarButton();
        return result;
    }
    if (self->destroying_) return DefWindowProcW(hwnd, msg, wp, lp);
    return Guarded([&] { return self->HandleMessage(msg, wp, lp); });
}

std::optional<Spoken> Form::SpokenForm(HWND hwnd) {
    const auto* form = reinterpret_cast<const Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return form ? form->Speech() : std::nullopt;
}

LRESULT Form::DefaultHandling(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_GETOBJECT:
            if (const LRESULT answer = AnswerGetObject(hwnd_, wp, lp, SpokenForm)) return answer;
            break;
        case WM_COMMAND:
            // Controls only: Enter and Esc reach a window as IDOK and IDCANCEL and do nothing here.
            if (Control* control = ControlFrom(reinterpret_cast<HWND>(lp))) control->Notify(HIWORD(wp));
            return 0;
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lp);
            if (Control* control = ControlFrom(header.hwndFrom)) return control->Notified(header);
            break;
        }
        case WM_TIMER: {
            const auto timer = std::find(timers_.begin(), timers_.end(), reinterpret_cast<Timer*>(wp));
            if (timer != timers_.end() && (*timer)->Enabled()) (*timer)->Fire();
            return 0;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            const Control* control = ControlFrom(reinterpret_cast<HWND>(lp));
            const HBRUSH brush = control ? control->Colors(reinterpret_cast<HDC>(wp)) : nullptr;
            if (brush) return reinterpret_cast<LRESULT>(brush);
            break;
        }
        case WM_SETCURSOR: {
            const Control* control = ControlFrom(reinterpret_cast<HWND>(wp));
            const HCURSOR cursor = control ? control->Cursor() : nullptr;
            if (!cursor) break;
            SetCursor(cursor);
            return TRUE;
        }
        case WM_CLOSE:
            if (!FormCloseQuery()) return 0;
            if (modal_) {
                modalDone_ = true;
            } else if (main_) {
                App().Terminate();
            } else {
                Hide();
            }
            return 0;
        case WM_QUERYENDSESSION:
            // The session may end once the guard allows: the program ends first, as when it is closed.
            if (!FormCloseQuery()) return FALSE;
            if (main_) App().Terminate();
            return TRUE;
        case WM_ACTIVATE:
            if (LOWORD(wp) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus && IsChild(hwnd_, focus)) focus_ = focus;
            } else if (!HIWORD(wp)) {
                RestoreFocus();
            }
            return 0;
        case WM_SHOWWINDOW:
            // The program is minimized to its button: only the main window goes with it.
            if ((lp == SW_PARENTCLOSING || lp == SW_PARENTOPENING) && !main_) return 0;
            break;
        case WM_SYSCOMMAND:
            if ((wp & 0xFFF0) == SC_MINIMIZE && main_) {
                App().Minimize();
                return 0;
            }
            break;
        case WM_DPICHANGED: {
            // Moved to a monitor of another DPI: the system suggests the new frame, the controls follow.
            const RECT& frame = *reinterpret_cast<const RECT*>(lp);
            SetWindowPos(hwnd_, nullptr, frame.left, frame.top, frame.right - frame.left,
                         frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
            for (Control* control : controls_) control->ApplyDpi(HIWORD(wp));
            RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            return 0;
        }
        default: break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace ui
