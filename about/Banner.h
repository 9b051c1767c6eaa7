#pragma once
#include <windows.h>

#include "ui/Controls.h"

// The pane across the top of the main window that holds the banner page.
class BannerPane : public ui::Panel {
public:
    using Panel::Panel;

    // Fills the pane with the system's web browser control showing the banner page inside the program.
    // Without the control the pane stays empty and nothing else is affected.
    void ShowPage();

protected:
    // The browser host fills the pane at every size the pane takes (a move to a monitor of another DPI).
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    HWND host_ = nullptr;
};

// What the browser host needs of ole32 and atl.dll, looked up in the system folder; tests pass their own.
struct BannerHostCalls {
    HRESULT(WINAPI* OleInitialize)(LPVOID) = nullptr;
    HRESULT(WINAPI* CoInitializeEx)(LPVOID, DWORD) = nullptr;
    BOOL(WINAPI* AtlAxWinInit)() = nullptr;
};

// Makes COM and the browser host ready on this thread; false when there is no host. Where OLE cannot be set
// up, the thread still joins a single-threaded apartment: the shell calls and the open-file dialog need it.
bool PrepareBannerHost(const BannerHostCalls& calls);
