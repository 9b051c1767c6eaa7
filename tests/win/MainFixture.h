#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/LocalClock.h"
#include "app/Main.h"
#include "password/ProfileWin32.h"
#include "tests/win/RecordingSystem.h"
#include "tests/win/UiDriver.h"

// Opens the notification-area icon's menu of the main window and chooses its n-th item with the arrow keys,
// as the user would, once the menu is there to take them. The menu opens at the pointer: it is where the icon
// is, in the screen's corner, and not over an item that it would choose.
inline void ChooseFromTrayMenu(HWND main, int item) {
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    PostMessageW(main, WM_TRAYICON, 1, WM_RBUTTONDOWN);
    for (int waited = 0; waited < 3000 && !IsWindowVisible(FindWindowW(L"#32768", nullptr)); waited += 20) {
        Sleep(20);
    }
    Sleep(100);
    for (int i = 0; i < item; ++i) Type({VK_DOWN});
    Type({VK_RETURN});
}

// What a test's main window is made with: the real profile functions and clock, a recorder for the system
// functions, and a configuration folder of its own, empty at first and gone with the parts.
struct MainParts {
    MainParts() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder = std::filesystem::path(temp) / (L"dormora-test-" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        configDir = folder.string() + "\\";
    }
    ~MainParts() { std::filesystem::remove_all(folder); }
    MainParts(const MainParts&) = delete;
    MainParts& operator=(const MainParts&) = delete;

    MainDependencies Needs() { return Needs(clock); }
    // The same with a clock of the test's own.
    MainDependencies Needs(Clock& time) {
        return {.PasswordProfile = profile,
                .ProcessElevation = elevation,
                .Time = time,
                .System = system,
                .ConfigDir = ConfigFolder(configDir)};
    }

    // Whether the process runs elevated, as the test says: Wine runs everything elevated, so the real token
    // would give one answer only.
    struct StatedElevation : Elevation {
        bool Elevated = false;
        bool ProcessElevated() const override { return Elevated; }
    };

    ProfileWin32 profile;
    StatedElevation elevation;
    LocalClock clock;
    RecordingSystem system;
    std::filesystem::path folder;
    std::string configDir;  // ends in a backslash
};

// A fresh, shown main window for each test, with the real profile functions and clock, its configuration in
// a folder of its own, and a recorder for the system functions.
class MainWindowTest : public testing::Test, protected MainParts {
protected:
    void SetUp() override { Open(Needs()); }
    void TearDown() override {
        form.reset();
        Pump();
    }
    // Makes the main window anew, in place of the one there is, and shows it.
    void Open(MainDependencies needs) {
        form.reset();
        form = std::make_unique<TFrmMain>(std::move(needs));
        form->Show();
        Pump();
    }

    // Clicks a control as the user would, and lets the window handle it.
    static void Click(const ui::Control& control) {
        SendMessageW(control.Handle(), BM_CLICK, 0, 0);
        Pump();
    }

    // Arms a delay of one minute with the action and countdown length, as the user sets them.
    void ArmOneMinuteDelay(int action = taShutdown, int countdown = 60) {
        Click(form->RadioButton2);
        form->seMin2.SetValue(1);
        form->ComboBox1.SetItemIndex(action);
        form->RzSpinEdit3.SetValue(countdown);
        Click(form->btnStartTask);
    }

    std::unique_ptr<TFrmMain> form;
    const DWORD ui_ = GetCurrentThreadId();  // the windows' thread, whose keyboard a user thread reads
};
