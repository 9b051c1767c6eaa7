#include "app/TrayIcon.h"

#include <cstring>

namespace {
// The tip of the notification-area icon, a fixed field of 64 bytes in code page 936.
constexpr char kTrayTip[64] = "Dormora";
}  // namespace

void TrayIcon::Attach(HWND window, HICON icon) {
    data_.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data_.hWnd = window;
    data_.uID = 1;
    data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data_.uCallbackMessage = WM_TRAYICON;
    data_.hIcon = icon;
    // The first layout of the record, which the size above names, holds a tip of 64 bytes.
    static_assert(sizeof data_.szTip >= sizeof kTrayTip);
    std::memcpy(data_.szTip, kTrayTip, sizeof kTrayTip);
    // Windows keeps registered messages of the lower-integrity shell from an elevated window (run as
    // administrator to set the password): without this, such a window never hears that the shell is back.
    system_.ChangeWindowMessageFilterEx(window, taskbarCreated_, MSGFLT_ALLOW, nullptr);
}

bool TrayIcon::ShowBeforeHiding() {
    // Once added, the shell refuses a second add of the same icon, which is no failure.
    const bool shown = Notify(NIM_ADD) || (added_ && Notify(NIM_MODIFY));
    if (shown) added_ = true;
    return shown;
}

void TrayIcon::Remove() {
    // Only an icon that was put on: the shell's library is not loaded just to be told there is none.
    if (!added_) return;
    Notify(NIM_DELETE);
    added_ = false;
}

bool TrayIcon::HandleMessage(UINT msg) {
    if (msg != taskbarCreated_ || !added_ || Notify(NIM_ADD)) return true;
    added_ = false;
    return false;
}
