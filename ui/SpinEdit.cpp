#include "ui/SpinEdit.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "ui/Dpi.h"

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

}  // namespace

std::wstring SpinEdit::CreationText() const { return std::to_wstring(std::clamp(initialValue_, Min, Max)); }

void SpinButtons::Make(HWND parent, bool visible, bool usable) {
    MakeWindow(parent, L"", (visible ? WS_VISIBLE : 0) | (usable ? 0 : WS_DISABLED), {}, 0);
    TakeMessages();
}

std::optional<Spoken> SpinButtons::Speech() const {
    const std::optional<Spoken> spoken = box_.Speech();
    if (!spoken) return std::nullopt;
    return Spoken{.Name = spoken->Name};
}

void SpinEdit::Created(UINT dpi) {
    // The buttons are made with the box's value and take the box last: from then on every message to the
    // box passes their hold on it, a round trip to the window server under Wine. The box's own procedure
    // comes in front of that hold after (Control::Create): its keys and the wheel come here first. Taking a
    // box sizes the buttons as they see fit, so they are placed after.
    buttons_.Make(GetParent(Handle()), Visible(), Usable());
    SendMessageW(buttons_.Handle(), UDM_SETRANGE32, Min, Max);
    SendMessageW(buttons_.Handle(), UDM_SETPOS32, 0, std::clamp(initialValue_, Min, Max));
    SendMessageW(buttons_.Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(Handle()), 0);
    PlaceButtons(dpi);
}

LRESULT SpinEdit::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_CHAR:
            if (wp < L' ') break;
            if (const int digit = DigitValue(static_cast<wchar_t>(wp)); digit >= 0) {
                return PassOn(msg, static_cast<WPARAM>(L'0' + digit), lp);
            }
            MessageBeep(MB_OK);
            return 0;
        case WM_PASTE:
            // Refused whole, as a typed letter is; a number beyond a bound is clamped as a typed one.
            if (const std::optional<std::wstring> digits = PastedDigits(ClipboardText(Handle()))) {
                return PassOn(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(digits->c_str()));
            }
            MessageBeep(MB_OK);
            return 0;
        case WM_KEYDOWN:
            if (wp == VK_PRIOR || wp == VK_NEXT) {
                SetValue(Value() + (wp == VK_PRIOR ? kPageStep : -kPageStep));
                return 0;
            }
            break;
        case WM_MOUSEWHEEL: SetValue(Value() + GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA); return 0;
        default: break;
    }
    return Control::HandleMessage(msg, wp, lp);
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
    SetWindowPos(buttons_.Handle(), nullptr, box.right, box.top, SystemMetric(SM_CXVSCROLL, dpi),
                 box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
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
    if (buttons_.Handle()) SendMessageW(buttons_.Handle(), UDM_SETPOS32, 0, value);
}

void SpinEdit::SetVisible(bool visible) {
    Control::SetVisible(visible);
    if (buttons_.Handle()) ShowWindow(buttons_.Handle(), visible ? SW_SHOWNA : SW_HIDE);
}

void SpinEdit::ApplyEnabled() {
    Control::ApplyEnabled();
    const HWND buttons = buttons_.Handle();
    if (!buttons || IsWindowEnabled(buttons) == IsWindowEnabled(Handle())) return;
    EnableWindow(buttons, IsWindowEnabled(Handle()));
    Announce(EVENT_OBJECT_STATECHANGE, buttons);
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
