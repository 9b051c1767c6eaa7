#pragma once
#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <utility>

// The message that the notification-area icon sends to its window.
constexpr UINT WM_TRAYICON = WM_USER + 1000;

// A window's icon in the notification area: its record, and its adding, changing and removal through the
// shell. Removed when the object goes.
class TrayIcon {
public:
    using NotifyCall = std::function<BOOL(DWORD, NOTIFYICONDATAA*)>;
    explicit TrayIcon(NotifyCall notify) : notify_(std::move(notify)) {}
    ~TrayIcon() { Remove(); }
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Fills the record once, for the window and the icon it shows; the tip is the program's name.
    void Attach(HWND window, HICON icon);
    const NOTIFYICONDATAA& Record() const { return data_; }

    // Puts the icon on before its window hides: a window hidden without one could not be brought back, an
    // armed task with it. True when the icon is there.
    bool ShowBeforeHiding();
    void Remove();
    // A new notification area (the shell restarted) has lost the icon: the window's messages come here, and
    // at that broadcast an icon that was added is added again.
    void HandleMessage(UINT msg);

private:
    bool Notify(DWORD message) { return notify_(message, &data_) != FALSE; }

    NOTIFYICONDATAA data_{};
    NotifyCall notify_;
    const UINT taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    bool added_ = false;
};
