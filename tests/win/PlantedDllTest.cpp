// A DLL of a system name lying beside the program (in a Downloads folder, say) must never run inside it.
// These run in their own processes, with a planted atl.dll beside the test program and Wine told to prefer
// DLLs on disk, as Windows does for a DLL that is not one of its known DLLs.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Main.h"
#include "password/ProfileWin32.h"
#include "tests/win/UiDriver.h"
#include "ui/SystemLibrary.h"

namespace {

std::filesystem::path Mark() {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    return std::filesystem::path(temp) / L"dormora-planted-dll-ran";
}

std::filesystem::path FolderOf(HMODULE module) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(module, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

class PlantedDll : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(Mark());
        ASSERT_TRUE(std::filesystem::exists(FolderOf(nullptr) / L"atl.dll")) << "no planted atl.dll";
    }
    void TearDown() override { std::filesystem::remove(Mark()); }
};

}  // namespace

TEST_F(PlantedDll, ProgramLoadsTheSystemsCopyOnly) {
    ui::RestrictDllSearch();
    {
        ProfileWin32 profile;
        LocalClock clock;
        TFrmMain form({.PasswordProfile = profile, .Time = clock});
        ui::App().SetMainForm(&form);
        form.Show();
        Pump();  // the banner pane loads the browser host
        ui::App().SetMainForm(nullptr);
    }
    const HMODULE atl = GetModuleHandleW(L"atl.dll");
    ASSERT_TRUE(atl);
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    EXPECT_TRUE(std::filesystem::equivalent(FolderOf(atl), system));
    EXPECT_FALSE(std::filesystem::exists(Mark()));
}

// The plant is real: a load by bare name, as the program once made it, takes the planted copy.
TEST_F(PlantedDll, BareNameWouldTakeThePlantedCopy) {
    const HMODULE atl = LoadLibraryW(L"atl.dll");
    ASSERT_TRUE(atl);
    EXPECT_TRUE(std::filesystem::equivalent(FolderOf(atl), FolderOf(nullptr)));
    EXPECT_TRUE(std::filesystem::exists(Mark()));
    FreeLibrary(atl);
}
