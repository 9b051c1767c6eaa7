#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace ui {

// What a window tells a screen reader where the system's own proxy for it says otherwise or nothing. The
// proxy answers the rest (place, children, actions, the value of a list, the state).
struct Spoken {
    std::wstring Name;
    LONG Role = 0;  // the proxy's when 0
    std::optional<std::wstring> Value{};
    std::optional<std::wstring> Description{};
};

// What a window says, asked afresh at every question a screen reader puts; none once the object behind the
// window has gone, and the proxy then answers alone.
using SpokenBy = std::optional<Spoken> (*)(HWND);

// The answer to WM_GETOBJECT for the window's client area: the system's proxy for the window with what
// `spoken` says in place of its own. 0 for any other object, or where the system offers no proxy: the
// window's own procedure then answers as it would.
LRESULT AnswerGetObject(HWND hwnd, WPARAM wp, LPARAM lp, SpokenBy spoken);

// Tells screen readers of a change to the window's client area (EVENT_SYSTEM_ALERT,
// EVENT_OBJECT_STATECHANGE).
void Announce(DWORD event, HWND hwnd);

}  // namespace ui
