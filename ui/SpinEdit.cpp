#include "ui/SpinEdit.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "ui/Dpi.h"
#include "ui/WindowClass.h"

namespace ui {
namespace {

constexpr int kPageStep = 10;

// The value of a digit, the full-width ones of an input method included; -1 for anything else.
int DigitValue(wchar_t ch) {
    if (ch >= L'0' && ch <= L'9') return ch - L'0';
    if (ch >= L'\uFF10' && ch <= L'\uFF19') return ch - L'\uFF10';
    return -1;
}

// The digits of a pasted text as the box takes them, with the blanks around it dropped; none when it is not
// a whole number: a sign, a point or a letter would otherwise be left out and the rest taken ("1.5" as 15).
std::optional<std::wstring> PastedDigits(std::wstring_view text) {
    constexpr std::wstring_view kBlanks = L" \t\r\n\u3000";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::wstring_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    std::wstring digits;
    for (wchar_t ch : text) {
        const int digit = DigitValue(ch);
        if (digit < 0) return std::nullopt;
        digits += static_cast<wchar_t>(L'0' + digit);
    }
    return digits;
}

// The text on the clipboard; empty when there is none or the clipboard is busy.
std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    if (!OpenClipboard(owner)) return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// The box takes only digits, typed or pasted; keys and the wheel step the value within its bounds.
LRESULT SpinKeys(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, WNDPROC base) {
    // A window whose control has gone is on its way out.
    auto* spin = static_cast<SpinEdit*>(ControlFrom(hwnd));
    if (!spin) return CallWindowProcW(base, hwnd, msg, wp, lp);
    switch (msg) {
        case WM_CHAR:
            if (wp < L' ') break;
            if (const int digit = DigitValue(static_cast<wchar_t>(wp)); digit >= 0) {
                return CallWindowProcW(base, hwnd, msg, static_cast<WPARAM>(L'0' + digit), lp);
            }
            MessageBeep(MB_OK);
            return 0;
        case WM_PASTE:
            // Refused whole, as a typed letter is; a number beyond a bound is clamped as a typed one.
            if (const std::optional<std::wstring> digits = PastedDigits(ClipboardText(hwnd))) {
                return CallWindowProcW(base, hwnd, EM_REPLACESEL, TRUE,
                                       reinterpret_cast<LPARAM>(digits->c_str()));
            }
            MessageBeep(MB_OK);
            return 0;
        case WM_KEYDOWN:
            if (wp == VK_PRIOR || wp == VK_NEXT) {
                spin->SetValue(spin->Value() + (wp == VK_PRIOR ? kPageStep : -kPageStep));
                return 0;
            }
            break;
        case WM_MOUSEWHEEL:
            spin->SetValue(spin->Value() + GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA);
            return 0;
        case WM_GETOBJECT:
            if (const LRESULT answer = OwnAnswer(hwnd, msg, wp, lp)) return answer;
            break;
        default: break;
    }
    return CallWindowProcW(base, hwnd, msg, wp, lp);
}

// The spin buttons carry the name of their box.
std::optional<Spoken> SpokenButtons(HWND upDown) {
    const Control* box = ControlFrom(reinterpret_cast<HWND>(SendMessageW(upDown, UDM_GETBUDDY, 0, 0)));
    const std::optional<Spoken> spoken = box ? box->Speech() : std::nullopt;
    if (!spoken) return std::nullopt;
    return Spoken{.Name = spoken->Name};
}

LRESULT ButtonsAnswer(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, WNDPROC base) {
    if (msg == WM_GETOBJECT) {
        if (const LRESULT answer = AnswerGetObject(hwnd, wp, lp, SpokenButtons)) return answer;
    }
    return CallWindowProcW(base, hwnd, msg, wp, lp);
}

}  // namespace

std::wstring SpinEdit::CreationText() const { return std::to_wstring(std::clamp(initialValue_, Min, Max)); }

void SpinEdit::Created(UINT dpi) {
    // The buttons are made with the box's value and take the box last: from then on every message to the
    // box passes their hold on it, a round trip to the window server under Wine. Taking a box sizes them as
    // they see fit, so they are placed after.
    upDown_ = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                              WS_CHILD | WS_CLIPSIBLINGS | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS |
                                  (Visible() ? WS_VISIBLE : 0) | (Usable() ? 0 : WS_DISABLED),
                              0, 0, 0, 0, GetParent(Handle()), nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(upDown_, UDM_SETRANGE32, Min, Max);
    SendMessageW(upDown_, UDM_SETPOS32, 0, std::clamp(initialValue_, Min, Max));
    SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Handle()), 0);
    InFront<ButtonsAnswer>::Of(upDown_);
    // In front of the spin buttons' own hold on the box: its keys and the wheel come here first.
    InFront<SpinKeys>::Of(Handle());
    PlaceButtons(dpi);
}

RECT SpinEdit::Bounds(UINT dpi) const {
    RECT box = Control::Bounds(dpi);
    box.right -= SystemMetric(SM_CXVSCROLL, dpi);
    return box;
}

void SpinEdit::ApplyDpi(UINT dpi) {
    Control::ApplyDpi(dpi);
    PlaceButtons(dpi);
}

void SpinEdit::PlaceButtons(UINT dpi) {
    const RECT box = Bounds(dpi);
    SetWindowPos(upDown_, nullptr, box.right, box.top, SystemMetric(SM_CXVSCROLL, dpi), box.bottom - box.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

int SpinEdit::Value() const {
    const std::wstring text = Text();
    long long value = 0;
    for (wchar_t ch : text) {
        const int digit = DigitValue(ch);
        if (digit >= 0) value = std::min<long long>(value * 10 + digit, Max);
    }
    return std::clamp(static_cast<int>(value), Min, Max);
}

void SpinEdit::SetValue(int value) {
    value = std::clamp(value, Min, Max);
    SetText(std::to_wstring(value));
    if (upDown_) SendMessageW(upDown_, UDM_SETPOS32, 0, value);
}

void SpinEdit::SetVisible(bool visible) {
    Control::SetVisible(visible);
    if (upDown_) ShowWindow(upDown_, visible ? SW_SHOWNA : SW_HIDE);
}

void SpinEdit::ApplyEnabled() {
    Control::ApplyEnabled();
    if (!upDown_ || IsWindowEnabled(upDown_) == IsWindowEnabled(Handle())) return;
    EnableWindow(upDown_, IsWindowEnabled(Handle()));
    Announce(EVENT_OBJECT_STATECHANGE, upDown_);
}

void SpinEdit::Notify(int code) {
    // While typing an empty box may stand; leaving the box writes the value it stands for.
    if (code == EN_CHANGE) Normalize(true);
    if (code == EN_KILLFOCUS) Normalize(false);
}

void SpinEdit::Normalize(bool keepEmpty) {
    if (normalizing_) return;
    const std::wstring text = Text();
    if (keepEmpty && text.empty()) return;
    const std::wstring normal = std::to_wstring(Value());
    if (text == normal) return;
    normalizing_ = true;
    SetValue(Value());
    SendMessageW(Handle(), EM_SETSEL, normal.size(), normal.size());
    normalizing_ = false;
}

}  // namespace ui
