#include <gtest/gtest.h>

#include "tests/win/TestWindowSystem.h"
#include "ui/Application.h"

// The window tests run on one UI thread, set up like the program's own.
int wmain(int argc, wchar_t** argv) {
    testing::InitGoogleTest(&argc, argv);
    const TestWindowSystem system;
    ui::App().Initialize(system);
    ui::App().SetTitle(L"Dormora");
    return RUN_ALL_TESTS();
}
