#include <windows.h>

#include <system_error>

#include "app/LocalClock.h"
#include "app/Main.h"
#include "password/ProfileWin32.h"
#include "ui/Application.h"
#include "ui/SystemLibrary.h"
#include "ui/Text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // First of all: where Windows will not narrow the DLL search, a DLL planted in the current folder could
    // run inside the program, so it does not start.
    if (!ui::RestrictDllSearch()) return 1;
    ui::Application& app = ui::App();
    app.Initialize();
    app.SetTitle(L"Dormora");
    ProfileWin32 profile;
    ElevationWin32 elevation;
    LocalClock clock;
    const SystemCallsWin32 system;
    try {
        TFrmMain FrmMain(
            {.PasswordProfile = profile, .ProcessElevation = elevation, .Time = clock, .System = system});
        app.SetMainForm(&FrmMain);
        return app.Run();
    } catch (const std::system_error& error) {
        // A window the system would not make: the program cannot go on, and says why in the system's words.
        // The main window is gone by now: the box must not look at it.
        app.SetMainForm(nullptr);
        ui::ShowMessage(ui::SystemErrorText(static_cast<unsigned long>(error.code().value())));
        return 1;
    }
}
