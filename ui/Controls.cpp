/*
 * Implements the system kinds of control: each picks the window class and style it is made with,
 * fills in its settings once the window exists (Created), and turns the WM_COMMAND codes the form
 * hands back into its click or change Event. A Link paints its own text so that its underline
 * stays inside its place. A RadioButton clears the other radio buttons of its container by hand,
 * since its style does not check it on a click.
 */
#include "ui/Controls.h"

#include <algorithm>
#include <string>

#include "ui/WindowClass.h"

namespace ui {
namespace {

// The list box of a drop-down list opens below its designed height.
constexpr int kListDropHeight = 200;

// A link draws its own text: where the font's underline would fall below the link's place (a font whose cell
// is a pixel taller than SimSun's), the text moves up into the font's internal leading, the blank above the
// characters, and the underline shows. Elsewhere it draws as a static control does.
void PaintLink(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT area;
    GetClientRect(hwnd, &area);
    // The colours the form gives its static controls.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        GetParent(hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    // The form's brush when it gives one, the face colour otherwise, so the whole client area is
    // cleared before the text is drawn.
    FillRect(dc, &area, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    OUTLINETEXTMETRICW metrics{};
    metrics.otmSize = sizeof metrics;
    if (GetOutlineTextMetricsW(dc, sizeof metrics, &metrics)) {
        const TEXTMETRICW& cell = metrics.otmTextMetrics;
        // The underline's lowest pixel row measured from the cell's top: ascent 13, underscore
        // position -2 and size 1 give 13 + 2 + 1 = 16.
        const int underlineEnd = static_cast<int>(cell.tmAscent) - metrics.otmsUnderscorePosition +
                                 std::max(1, metrics.otmsUnderscoreSize);
        // The text moves up by the overhang, at most the internal leading: with 16 above and a
        // place 15 high it moves up 1; an underline already inside moves it by 0.
        area.top -= std::clamp(underlineEnd - static_cast<int>(area.bottom), 0,
                               static_cast<int>(cell.tmInternalLeading));
    }
    const std::wstring text = WindowText(hwnd);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_LEFT | DT_NOPREFIX | DT_SINGLELINE);
    // The form's font goes back into the context before EndPaint releases it.
    SelectObject(dc, font);
    EndPaint(hwnd, &ps);
}

// An empty Event does nothing.
void Raise(const Event& event) {
    if (event) event();
}

}  // namespace

Control::Window Label::NativeWindow() const {
    return {WC_STATICW, static_cast<DWORD>((centered_ ? SS_CENTER : SS_LEFT) | SS_NOPREFIX)};
}

HBRUSH Label::Colors(HDC dc) const {
    // CLR_INVALID keeps the system's text colour; the brush is still the base class's.
    if (color_ != CLR_INVALID) SetTextColor(dc, color_);
    return Control::Colors(dc);
}

void Link::Notify(int code) {
    if (code == STN_CLICKED) Raise(onClick_);
}

// A disabled link gives no cursor, so the form leaves the cursor to the system.
HCURSOR Link::Cursor() const { return IsWindowEnabled(Handle()) ? LoadCursorW(nullptr, IDC_HAND) : nullptr; }

LRESULT Link::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // Every message but WM_PAINT goes through Label, so a screen reader is still answered.
    if (msg != WM_PAINT) return Label::HandleMessage(msg, wp, lp);
    PaintLink(Handle());
    return 0;
}

void Button::Notify(int code) {
    if (code == BN_CLICKED) Raise(onClick_);
}

Control::Window Panel::NativeWindow() const {
    // Each panel fills itself with its own colour (Container::HandleMessage).
    return {RegisterWindowClass(L"DormoraPanel", DefWindowProcW), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
}

bool CheckControl::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckControl::SetChecked(bool checked) {
    SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckControl::Created(UINT) { SetChecked(checked_); }

void CheckControl::Clicked() const { Raise(onClick_); }

void CheckBox::Notify(int code) {
    if (code == BN_CLICKED) Clicked();
}

void RadioButton::SetChecked(bool checked) {
    CheckControl::SetChecked(checked);
    // Clearing calls this again with false, which returns here, so the loop does not recurse
    // further.
    if (!checked || !Parent()) return;
    for (Control* sibling : Parent()->Children()) {
        if (auto* radio = dynamic_cast<RadioButton*>(sibling); radio && radio != this)
            radio->SetChecked(false);
    }
}

void RadioButton::Notify(int code) {
    if (code != BN_CLICKED) return;
    // BS_RADIOBUTTON does not check itself on a click: the control checks it and clears its
    // siblings before the click's Event runs.
    SetChecked(true);
    Clicked();
}

// -1 when nothing is selected.
int ComboList::ItemIndex() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)); }

void ComboList::SetItemIndex(int index) {
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ComboList::Notify(int code) {
    if (code == CBN_SELCHANGE) Raise(settings_.OnChange);
}

int ComboList::DropHeight() const { return kListDropHeight; }

void ComboList::Created(UINT) {
    for (const wchar_t* item : settings_.Items)
        SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // The index is set after the items are added, since it indexes them.
    SetItemIndex(settings_.ItemIndex);
}

Control::Window Edit::NativeWindow() const {
    const DWORD style = ES_AUTOHSCROLL | (readOnly_ ? ES_READONLY : 0) | (centered_ ? ES_CENTER : 0);
    return {WC_EDITW, style, WS_EX_CLIENTEDGE};
}

void PasswordEdit::Created(UINT) { SendMessageW(Handle(), EM_SETPASSWORDCHAR, L'*', 0); }

SYSTEMTIME DatePicker::Value() const {
    SYSTEMTIME value{};
    SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
    return value;
}

void DatePicker::SetValue(const SYSTEMTIME& value) {
    SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
}

void DatePicker::Created(UINT) {
    // Year, month and day as fixed digits, whatever the user's short date format.
    SendMessageW(Handle(), DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"yyyy-MM-dd"));
}

}  // namespace ui
