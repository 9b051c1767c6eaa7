#pragma once
#include <windows.h>

#include <shellapi.h>

#include "ui/system/SystemCalls.h"

// The message that the notification-area icon sends to its window.
constexpr UINT WM_TRAYICON = WM_USER + 1000;

// A window's icon in the notification area: its record, and its adding, changing and removal through the
// shell. Removed when the object goes.
class TrayIcon {
public:
    // The system functions must outlive the icon.
    explicit TrayIcon(const SystemCalls& system) : system_(system) {}
    ~TrayIcon() { Remove(); }
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Fills the record once, for the window and the icon it shows; the tip is the program's name. The window
    // hears the shell's broadcast when it starts again, even while it runs elevated.
    void Attach(HWND window, HICON icon);
    const NOTIFYICONDATAA& Record() const { return data_; }

    // Puts the icon on before its window hides: a window hidden without one could not be brought back, an
    // armed task with it. True when the icon is there.
    bool ShowBeforeHiding();
    void Remove();
    // A new notification area (the shell restarted) has lost the icon: the window's messages come here, and
    // at that broadcast an icon that was added is added again. False when it was there and could not be put
    // back: its window can then be reached only if it is shown.
    bool HandleMessage(UINT msg);

private:
    bool Notify(DWORD message) { return system_.Shell_NotifyIconA(message, &data_) != FALSE; }

    NOTIFYICONDATAA data_{};
    const SystemCalls& system_;
    const UINT taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    bool added_ = false;
};
