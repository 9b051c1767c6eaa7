#include <windows.h>

#include "app/LocalClock.h"
#include "app/Main.h"
#include "password/ProfileWin32.h"
#include "ui/Application.h"
#include "ui/SystemLibrary.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // First of all: where Windows will not narrow the DLL search, a DLL planted in the current folder could
    // run inside the program, so it does not start.
    if (!ui::RestrictDllSearch()) return 1;
    ui::Application& app = ui::App();
    app.Initialize();
    app.SetTitle(L"Dormora");
    ProfileWin32 profile;
    LocalClock clock;
    const SystemCallsWin32 system;
    TFrmMain FrmMain({.PasswordProfile = profile, .Time = clock, .System = system});
    app.SetMainForm(&FrmMain);
    return app.Run();
}
