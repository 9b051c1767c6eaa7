#include "ui/Control.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>

#include "ui/Application.h"
#include "ui/Dpi.h"
#include "ui/Guarded.h"

namespace ui {
namespace {

constexpr int kFirstControlId = 100;

// The controls of our windows by handle, asked at every message, notification and paint: answered here, where
// a window property would cost a call to the window server each time.
std::unordered_map<HWND, Control*>& Controls() {
    static std::unordered_map<HWND, Control*> controls;
    return controls;
}

std::optional<Spoken> SpokenControl(HWND handle) {
    const Control* control = ControlFrom(handle);
    return control ? control->Speech() : std::nullopt;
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

}  // namespace

Control* ControlFrom(HWND handle) {
    const auto found = Controls().find(handle);
    return found == Controls().end() ? nullptr : found->second;
}

Control::~Control() {
    if (!handle_) return;
    Controls().erase(handle_);
    if (base_ && reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle_, GWLP_WNDPROC)) == &Procedure) {
        SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base_));
    }
}

LRESULT CALLBACK Control::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The control stays known while its procedure is in front: it gives the window back its own when it goes.
    Control* control = ControlFrom(hwnd);
    const LRESULT result = Guarded([&] { return control->HandleMessage(msg, wp, lp); });
    if (msg == WM_NCDESTROY) {
        Controls().erase(hwnd);
        control->handle_ = nullptr;
    }
    return result;
}

LRESULT Control::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_GETOBJECT) {
        if (const LRESULT answer = AnswerGetObject(handle_, wp, lp, SpokenControl)) return answer;
    }
    return PassOn(msg, wp, lp);
}

LRESULT Control::PassOn(UINT msg, WPARAM wp, LPARAM lp) const {
    return CallWindowProcW(base_, handle_, msg, wp, lp);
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
        const SIZE size = DesignTextSize(*font_, text_, dpi);
        if (place_.Width == 0) place_.Width = size.cx;
        if (place_.Height == 0) place_.Height = size.cy;
    }
    DWORD style = 0;
    if (visible_) style |= WS_VISIBLE;
    if (row.TabOrder >= 0) style |= WS_TABSTOP;
    if (!Usable()) style |= WS_DISABLED;
    // Made in its place and state, its font set before it first paints: each later change would cost a
    // round of messages at start.
    MakeWindow(row.Parent ? row.Parent->handle_ : form, CreationText(), style, Bounds(dpi), id);
    if (row.Parent) row.Parent->children_.push_back(this);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(*font_, dpi)), FALSE);
    Created(dpi);
    TakeMessages();
}

void Control::MakeWindow(HWND parent, const std::wstring& text, DWORD style, const RECT& at, int id) {
    const Window native = NativeWindow();
    const HWND made = App().System().Windows().CreateWindowExW(
        native.ExStyle, native.ClassName, text.c_str(), WS_CHILD | WS_CLIPSIBLINGS | native.Style | style,
        at.left, at.top, at.right - at.left, at.bottom - at.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (!made) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "CreateWindowExW");
    }
    handle_ = made;
    Controls()[handle_] = this;
}

void Control::TakeMessages() {
    base_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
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

LRESULT Container::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        // Its children's notifications go on to the form, so that the form sees every control alike.
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX: return SendMessageW(GetParent(Handle()), msg, wp, lp);
        // It fills the face behind its children itself: a group box paints only its frame.
        case WM_ERASEBKGND: {
            RECT area;
            GetClientRect(Handle(), &area);
            FillRect(reinterpret_cast<HDC>(wp), &area, Background());
            return 1;
        }
        default: return Control::HandleMessage(msg, wp, lp);
    }
}

void CreateControls(HWND form, const Font& formFont, std::span<const ControlSpec> layout) {
    const UINT dpi = WindowDpi(form);
    for (const size_t i : CreationOrder(layout)) {
        layout[i].Target->Create(form, layout[i], formFont, kFirstControlId + static_cast<int>(i), dpi);
    }
}

}  // namespace ui
