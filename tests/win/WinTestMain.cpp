#include <gtest/gtest.h>

#include "ui/Application.h"

// The window tests run on one UI thread, set up like the program's own, with this system's window functions;
// a test gives its own for a while (ScopedWindowSystem).
int wmain(int argc, wchar_t** argv) {
    testing::InitGoogleTest(&argc, argv);
    const ui::WindowSystemWin32 system;
    ui::App().SetTitle(L"Dormora");
    ui::App().Initialize(system);
    return RUN_ALL_TESTS();
}
