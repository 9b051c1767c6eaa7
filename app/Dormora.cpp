#include <windows.h>

#include "app/Main.h"
#include "password/ProfileWin32.h"
#include "ui/Application.h"
#include "ui/SystemLibrary.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    ui::RestrictDllSearch();
    ui::Application& app = ui::App();
    app.Initialize();
    app.SetTitle(L"Dormora");
    ProfileWin32 profile;
    LocalClock clock;
    TFrmMain FrmMain({.PasswordProfile = profile, .Time = clock});
    app.SetMainForm(&FrmMain);
    return app.Run();
}
