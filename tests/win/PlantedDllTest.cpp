// A DLL of a system name lying beside the program (in a Downloads folder, say) must never run inside it. Two
// protections keep it out, each tested alone: the program's own loads name the system folder, and the process
// default narrows the loads that system DLLs make by name. These tests run in their own processes,
// with a planted atl.dll beside the test program and Wine told to prefer DLLs on disk, as Windows does for a
// DLL that is not one of its known DLLs.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/win/MainFixture.h"
#include "ui/system/SystemLibrary.h"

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

std::filesystem::path SystemFolder() {
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    return system;
}

// The loader of Windows 7 without its 2011 update: the search flags are an invalid parameter.
HMODULE WINAPI Windows7LoadLibraryEx(LPCWSTR name, HANDLE file, DWORD flags) {
    constexpr DWORD kSearchFlags = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_APPLICATION_DIR |
                                   LOAD_LIBRARY_SEARCH_USER_DIRS | LOAD_LIBRARY_SEARCH_SYSTEM32 |
                                   LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
    if (flags & kSearchFlags) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return LoadLibraryExW(name, file, flags);
}

class PlantedDllTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(Mark());
        ASSERT_TRUE(std::filesystem::exists(FolderOf(nullptr) / L"atl.dll")) << "no planted atl.dll";
    }
    void TearDown() override { std::filesystem::remove(Mark()); }

    static void ExpectTheSystemsCopy(HMODULE atl) {
        ASSERT_TRUE(atl);
        EXPECT_TRUE(std::filesystem::equivalent(FolderOf(atl), SystemFolder()));
        EXPECT_FALSE(std::filesystem::exists(Mark()));
    }
};

}  // namespace

// With the process default left as it is, the program's own loads (the banner's browser host) name the system
// folder.
TEST_F(PlantedDllTest, ProgramsOwnLoadsTakeTheSystemsCopy) {
    {
        MainParts parts;
        TFrmMain form(parts.Needs());
        form.Show();
        Pump();  // the banner pane loads the browser host
    }
    ExpectTheSystemsCopy(GetModuleHandleW(L"atl.dll"));
}

// Where the loader refuses the search flags, the program's loads name the file in the system folder.
TEST_F(PlantedDllTest, ProgramsOwnLoadsTakeTheSystemsCopyOnWindows7) {
    const ui::DllLoader windows7{.LoadLibraryExW = Windows7LoadLibraryEx,
                                 .SetDefaultDllDirectories = nullptr,
                                 .SetDllDirectoryW = SetDllDirectoryW};
    ExpectTheSystemsCopy(ui::LoadSystemLibrary(L"atl.dll", windows7));
}

// Once the process default is narrowed, a load by bare name (as a system DLL makes for its own dependencies)
// takes the system's copy too.
TEST_F(PlantedDllTest, ProcessDefaultKeepsLoadsByNameInTheSystemFolder) {
    ASSERT_TRUE(ui::RestrictDllSearch(ui::SystemDllLoader()));
    ExpectTheSystemsCopy(LoadLibraryW(L"atl.dll"));
}

// The plant is real: a load by bare name, as the program once made it, takes the planted copy.
TEST_F(PlantedDllTest, BareNameWouldTakeThePlantedCopy) {
    const HMODULE atl = LoadLibraryW(L"atl.dll");
    ASSERT_TRUE(atl);
    EXPECT_TRUE(std::filesystem::equivalent(FolderOf(atl), FolderOf(nullptr)));
    EXPECT_TRUE(std::filesystem::exists(Mark()));
    FreeLibrary(atl);
}
