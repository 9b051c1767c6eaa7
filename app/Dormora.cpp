#include <windows.h>

#include "app/Main.h"
#include "ui/Application.h"
#include "ui/SystemLibrary.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    ui::RestrictDllSearch();
    ui::Application& app = ui::App();
    app.Initialize();
    app.SetTitle(L"Dormora");
    TFrmMain FrmMain;
    app.SetMainForm(&FrmMain);
    return app.Run();
}
