#include <windows.h>

#include <system_error>

#include "app/Main.h"
#include "app/RealSystem.h"
#include "ui/Application.h"
#include "ui/system/SystemLibrary.h"
#include "ui/system/Text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // First of all: where Windows will not narrow the DLL search, a DLL planted in the current folder could
    // run inside the program, so it does not start.
    if (!ui::RestrictDllSearch(ui::SystemDllLoader())) return 1;
    ui::Application& app = ui::App();
    const ui::WindowSystemWin32 windows;
    app.SetTitle(L"Dormora");
    RealSystem real;
    try {
        app.Initialize(windows);
        TFrmMain FrmMain(real.Needs());
        if (app.ShowMainForm()) FrmMain.Show();
        return app.Run();
    } catch (const std::system_error& error) {
        // A window the system would not make: the program cannot go on, and says why in the system's words.
        // The main window is gone by now, and the application knows it no more.
        ui::ShowMessage(ui::SystemErrorText(static_cast<unsigned long>(error.code().value())));
        return 1;
    }
}
