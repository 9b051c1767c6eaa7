#include "ui/Controls.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "ui/Dpi.h"
#include "ui/GdiCount.h"
#include "ui/WindowClass.h"

namespace ui {
namespace {

constexpr int kFirstControlId = 100;
// The list box of a drop-down list opens below its designed height.
constexpr int kListDropHeight = 200;

struct FontDeleter {
    void operator()(HFONT font) const { UncountedGdi(DeleteObject(font)); }
};

// Containers pass their children's notifications on, so that the form sees every control alike.
bool ForwardedToParent(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX: result = SendMessageW(GetParent(hwnd), msg, wp, lp); return true;
        default: return false;
    }
}

LRESULT GroupBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, WNDPROC base) {
    if (LRESULT result; ForwardedToParent(hwnd, msg, wp, lp, result)) return result;
    if (const LRESULT answer = OwnAnswer(hwnd, msg, wp, lp)) return answer;
    if (msg != WM_ERASEBKGND) return CallWindowProcW(base, hwnd, msg, wp, lp);
    // A group box paints only its frame: the face behind its children is ours to fill.
    RECT area;
    GetClientRect(hwnd, &area);
    FillRect(reinterpret_cast<HDC>(wp), &area, GetSysColorBrush(COLOR_BTNFACE));
    return 1;
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (LRESULT result; ForwardedToParent(hwnd, msg, wp, lp, result)) return result;
    if (const LRESULT answer = OwnAnswer(hwnd, msg, wp, lp)) return answer;
    const auto* panel = static_cast<const Panel*>(ControlFrom(hwnd));
    if (msg != WM_ERASEBKGND || !panel) return DefWindowProcW(hwnd, msg, wp, lp);
    RECT area;
    GetClientRect(hwnd, &area);
    FillRect(reinterpret_cast<HDC>(wp), &area, panel->Background());
    return 1;
}

// A link draws its own text: where the font's underline would fall below the link's place (a font whose cell
// is a pixel taller than SimSun's), the text moves up into the font's internal leading, the blank above the
// characters, and the underline shows. Elsewhere it draws as a static control does.
LRESULT LinkProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, WNDPROC base) {
    if (const LRESULT answer = OwnAnswer(hwnd, msg, wp, lp)) return answer;
    if (msg != WM_PAINT) return CallWindowProcW(base, hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT area;
    GetClientRect(hwnd, &area);
    // The colours the form gives its static controls.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        GetParent(hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    FillRect(dc, &area, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    OUTLINETEXTMETRICW metrics{};
    metrics.otmSize = sizeof metrics;
    if (GetOutlineTextMetricsW(dc, sizeof metrics, &metrics)) {
        const TEXTMETRICW& cell = metrics.otmTextMetrics;
        const int underlineEnd = static_cast<int>(cell.tmAscent) - metrics.otmsUnderscorePosition +
                                 std::max(1, metrics.otmsUnderscoreSize);
        area.top -= std::clamp(underlineEnd - static_cast<int>(area.bottom), 0,
                               static_cast<int>(cell.tmInternalLeading));
    }
    const std::wstring text = WindowText(hwnd);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_LEFT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(dc, font);
    EndPaint(hwnd, &ps);
    return 0;
}

void Raise(const Event& event) {
    if (event) event();
}

SIZE TextSize(HFONT font, const wchar_t* text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{};
    DrawTextW(dc, text, -1, &r, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {r.right - r.left, r.bottom - r.top};
}

// The order the controls are made in, which is their z-order: Windows puts each new child below its siblings,
// so they are made where they stay and none is moved afterwards. Within each container, tab stops first in
// their order (the dialog keys follow the z-order), then the rest with a later row above an earlier one, as
// the designer's form library lays them: where a label runs under the next, the next shows whole. A
// container's children come after it.
std::vector<size_t> CreationOrder(std::span<const ControlSpec> layout) {
    std::vector<size_t> order;
    const auto addChildrenOf = [&](const Control* parent, auto& self) -> void {
        std::vector<size_t> rows;
        for (size_t i = 0; i < layout.size(); ++i) {
            if (layout[i].Parent == parent) rows.push_back(i);
        }
        const auto rest = std::stable_partition(rows.begin(), rows.end(),
                                                [&](size_t i) { return layout[i].TabOrder >= 0; });
        std::stable_sort(rows.begin(), rest,
                         [&](size_t a, size_t b) { return layout[a].TabOrder < layout[b].TabOrder; });
        std::reverse(rest, rows.end());
        order.insert(order.end(), rows.begin(), rows.end());
        for (size_t i : rows) self(layout[i].Target, self);
    };
    addChildrenOf(nullptr, addChildrenOf);
    return order;
}

// The controls of our windows by handle, asked at every notification and every paint: answered here, where a
// window property would cost a call to the window server each time.
std::unordered_map<HWND, Control*>& Controls() {
    static std::unordered_map<HWND, Control*> controls;
    return controls;
}

}  // namespace

int Scale(int designPixels, UINT dpi) { return MulDiv(designPixels, static_cast<int>(dpi), 96); }

HFONT FontFor(const Font& font, UINT dpi) {
    using Key = std::tuple<std::wstring, int, bool, bool, BYTE, UINT>;
    static std::map<Key, std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>> fonts;
    Key key{font.Face, font.Height, font.Bold, font.Underline, font.CharSet, dpi};
    auto& slot = fonts[key];
    if (!slot) {
        LOGFONTW lf{};
        lf.lfHeight = -Scale(font.Height, dpi);
        lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
        lf.lfUnderline = font.Underline;
        lf.lfCharSet = font.CharSet;
        lf.lfQuality = DEFAULT_QUALITY;
        lstrcpynW(lf.lfFaceName, font.Face, LF_FACESIZE);
        slot.reset(CountedGdi(CreateFontIndirectW(&lf)));
    }
    return slot.get();
}

Control* ControlFrom(HWND handle) {
    const auto found = Controls().find(handle);
    return found == Controls().end() ? nullptr : found->second;
}

LRESULT OwnAnswer(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_GETOBJECT) return 0;
    return AnswerGetObject(hwnd, wp, lp, [](HWND handle) {
        const Control* control = ControlFrom(handle);
        return control ? control->Speech() : std::nullopt;
    });
}

Control::~Control() {
    if (ControlFrom(handle_) == this) Controls().erase(handle_);
}

Container* Control::Parent() const { return row_.Parent; }

bool Control::ParentsEnabled() const {
    return !Parent() || (Parent()->enabled_ && Parent()->ParentsEnabled());
}

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    ApplyEnabled();
}

bool Control::Usable() const { return enabled_ && ParentsEnabled(); }

void Control::ApplyEnabled() {
    const bool usable = Usable();
    if (usable != (IsWindowEnabled(handle_) != FALSE)) {
        EnableWindow(handle_, usable);
        // Not every system tells screen readers of the change itself (Wine does not): the control does.
        Announce(EVENT_OBJECT_STATECHANGE, handle_);
    }
    for (Control* child : children_) child->ApplyEnabled();
}

bool Control::Visible() const { return (GetWindowLongW(handle_, GWL_STYLE) & WS_VISIBLE) != 0; }

void Control::SetVisible(bool visible) { ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE); }

std::wstring WindowText(HWND window) {
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

std::wstring Control::Text() const { return WindowText(handle_); }

void Control::SetText(const std::wstring& text) {
    if (Text() != text) SetWindowTextW(handle_, text.c_str());
}

void Control::SetFocus() const { ::SetFocus(handle_); }

void Control::Create(HWND form, const ControlSpec& row, const Font& formFont, int id, UINT dpi) {
    row_ = row;
    font_ = row.TextFont ? row.TextFont : &formFont;
    place_ = row.Place;
    if (place_.Width == 0 || place_.Height == 0) {
        const SIZE size = TextSize(FontFor(*font_, dpi), text_);
        if (place_.Width == 0) place_.Width = MulDiv(size.cx, 96, static_cast<int>(dpi));
        if (place_.Height == 0) place_.Height = MulDiv(size.cy, 96, static_cast<int>(dpi));
    }
    const Window native = NativeWindow();
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | native.Style;
    if (visible_) style |= WS_VISIBLE;
    if (row.TabOrder >= 0) style |= WS_TABSTOP;
    if (!Usable()) style |= WS_DISABLED;
    // Made in its place and state, its font set before it first paints: each later change would cost a
    // round of messages at start.
    const RECT at = Bounds(dpi);
    handle_ = CreateWindowExW(
        native.ExStyle, native.ClassName, CreationText().c_str(), style, at.left, at.top, at.right - at.left,
        at.bottom - at.top, row.Parent ? row.Parent->handle_ : form,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    Controls()[handle_] = this;
    if (row.Parent) row.Parent->children_.push_back(this);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(*font_, dpi)), FALSE);
    Created(dpi);
}

RECT Control::Bounds(UINT dpi) const {
    const Rect& place = place_;
    const int left = Scale(place.Left, dpi), top = Scale(place.Top, dpi);
    return {left, top, left + Scale(place.Width, dpi), top + Scale(place.Height + DropHeight(), dpi)};
}

void Control::ApplyDpi(UINT dpi) {
    const RECT at = Bounds(dpi);
    SetWindowPos(handle_, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(*font_, dpi)), TRUE);
}

std::optional<Spoken> Control::Speech() const {
    if (row_.Name) return Spoken{.Name = row_.Name};
    if (NamedByText()) return Spoken{.Name = Text()};
    return std::nullopt;
}

HBRUSH Control::Colors(HDC dc) const {
    SetBkMode(dc, TRANSPARENT);
    return Parent() ? Parent()->Background() : GetSysColorBrush(COLOR_BTNFACE);
}

Control::Window Label::NativeWindow() const {
    return {WC_STATICW, static_cast<DWORD>((centered_ ? SS_CENTER : SS_LEFT) | SS_NOPREFIX)};
}

void Label::Created(UINT) { InFront<AnswersForItself<Label>>::Of(Handle()); }

HBRUSH Label::Colors(HDC dc) const {
    if (color_ != CLR_INVALID) SetTextColor(dc, color_);
    return Control::Colors(dc);
}

void Link::Notify(int code) {
    if (code == STN_CLICKED) Raise(onClick_);
}

HCURSOR Link::Cursor() const { return IsWindowEnabled(Handle()) ? LoadCursorW(nullptr, IDC_HAND) : nullptr; }

void Link::Created(UINT) { InFront<LinkProc>::Of(Handle()); }

void Button::Notify(int code) {
    if (code == BN_CLICKED) Raise(onClick_);
}

void Button::Created(UINT) { InFront<AnswersForItself<Button>>::Of(Handle()); }

void GroupBox::Created(UINT) { InFront<GroupBoxProc>::Of(Handle()); }

Control::Window Panel::NativeWindow() const {
    // Each panel fills itself with its own colour (PanelProc).
    return {RegisterWindowClass(L"DormoraPanel", PanelProc), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
}

bool CheckControl::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckControl::SetChecked(bool checked) {
    SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckControl::Created(UINT) {
    InFront<AnswersForItself<CheckControl>>::Of(Handle());
    SetChecked(checked_);
}

void CheckControl::Clicked() const { Raise(onClick_); }

void CheckBox::Notify(int code) {
    if (code == BN_CLICKED) Clicked();
}

void RadioButton::SetChecked(bool checked) {
    CheckControl::SetChecked(checked);
    if (!checked || !Parent()) return;
    for (Control* sibling : Parent()->Children()) {
        if (auto* radio = dynamic_cast<RadioButton*>(sibling); radio && radio != this)
            radio->SetChecked(false);
    }
}

void RadioButton::Notify(int code) {
    if (code != BN_CLICKED) return;
    SetChecked(true);
    Clicked();
}

int ComboList::ItemIndex() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)); }

void ComboList::SetItemIndex(int index) {
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ComboList::Notify(int code) {
    if (code == CBN_SELCHANGE) Raise(settings_.OnChange);
}

int ComboList::DropHeight() const { return kListDropHeight; }

void ComboList::Created(UINT) {
    InFront<AnswersForItself<ComboList>>::Of(Handle());
    for (const wchar_t* item : settings_.Items)
        SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SetItemIndex(settings_.ItemIndex);
}

Control::Window Edit::NativeWindow() const {
    const DWORD style = ES_AUTOHSCROLL | (readOnly_ ? ES_READONLY : 0) | (centered_ ? ES_CENTER : 0);
    return {WC_EDITW, style, WS_EX_CLIENTEDGE};
}

void Edit::Created(UINT) { InFront<AnswersForItself<Edit>>::Of(Handle()); }

void PasswordEdit::Created(UINT dpi) {
    Edit::Created(dpi);
    SendMessageW(Handle(), EM_SETPASSWORDCHAR, L'*', 0);
}

SYSTEMTIME DatePicker::Value() const {
    SYSTEMTIME value{};
    SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
    return value;
}

void DatePicker::SetValue(const SYSTEMTIME& value) {
    SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
}

void DatePicker::Created(UINT) {
    InFront<AnswersForItself<DatePicker>>::Of(Handle());
    SendMessageW(Handle(), DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"yyyy-MM-dd"));
}

void CreateControls(HWND form, const Font& formFont, std::span<const ControlSpec> layout) {
    const UINT dpi = WindowDpi(form);
    for (const size_t i : CreationOrder(layout)) {
        layout[i].Target->Create(form, layout[i], formFont, kFirstControlId + static_cast<int>(i), dpi);
    }
}

}  // namespace ui
