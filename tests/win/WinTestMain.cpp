#include <gtest/gtest.h>

#include "tests/win/TestWindowSystem.h"
#include "ui/Application.h"

// The window tests run on one UI thread, set up like the program's own.
int wmain(int argc, wchar_t** argv) {
    testing::InitGoogleTest(&argc, argv);
    const TestWindowSystem system;
    ui::App().SetTitle(L"Dormora");
    ui::App().Initialize(system);
    return RUN_ALL_TESTS();
}
