/*
 * Checks that ui::RestrictDllSearch narrows the DLL search with whatever loader functions it is
 * handed, and reports whether it could. The two recording functions log each call with its
 * argument into the shared record and return the answers each case sets.
 */
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/system/SystemLibrary.h"

// The loader is named by every caller: none reaches the real one by a default argument.
template <class... Loader>
concept RestrictsWith = requires(const Loader&... loader) { ui::RestrictDllSearch(loader...); };
template <class... Loader>
concept LoadsWith = requires(const Loader&... loader) { ui::LoadSystemLibrary(L"atl.dll", loader...); };
static_assert(RestrictsWith<ui::DllLoader> && !RestrictsWith<>);
static_assert(LoadsWith<ui::DllLoader> && !LoadsWith<>);

namespace {

// What the process default was asked, and what the loader answers.
struct LoaderRecord {
    std::vector<std::wstring> Calls;
    BOOL SetDefaultAnswer = TRUE, SetDirectoryAnswer = TRUE;
};
LoaderRecord record;

BOOL WINAPI RecordSetDefaultDllDirectories(DWORD flags) {
    record.Calls.push_back(L"SetDefaultDllDirectories " + std::to_wstring(flags));
    return record.SetDefaultAnswer;
}

BOOL WINAPI RecordSetDllDirectory(LPCWSTR folder) {
    record.Calls.push_back(folder ? L"SetDllDirectoryW \"" + std::wstring(folder) + L"\""
                                  : L"SetDllDirectoryW null");
    return record.SetDirectoryAnswer;
}

}  // namespace

// Which call narrows the search on each Windows, and whether the program may go on.
TEST(DllSearchTest, NarrowedWithWhatTheLoaderOffers) {
    // Built the way RecordSetDefaultDllDirectories formats its flags, as a decimal number, so that
    // the expected and logged strings compare equal.
    const std::wstring systemOnly =
        L"SetDefaultDllDirectories " + std::to_wstring(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // The argument is logged in quotes, so an empty folder reads differently from a null argument.
    const std::wstring noCurrentFolder = L"SetDllDirectoryW \"\"";
    struct Case {
        const char* Windows;
        bool HasSetDefault;
        BOOL SetDefaultAnswer, SetDirectoryAnswer;
        std::vector<std::wstring> Calls;
        bool Narrowed;
    } cases[] = {
        {"8 and later", true, TRUE, TRUE, {systemOnly}, true},
        {"refusing the default", true, FALSE, TRUE, {systemOnly, noCurrentFolder}, true},
        {"7 without its loader update", false, FALSE, TRUE, {noCurrentFolder}, true},
        {"refusing both", true, FALSE, FALSE, {systemOnly, noCurrentFolder}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Windows);
        record = {{}, c.SetDefaultAnswer, c.SetDirectoryAnswer};
        // A null SetDefaultDllDirectories stands for a loader without that export. The cases
        // expect SetDllDirectoryW when that entry is null or answers FALSE, and a false result
        // only when both refuse.
        const ui::DllLoader loader{
            .LoadLibraryExW = nullptr,
            .SetDefaultDllDirectories = c.HasSetDefault ? RecordSetDefaultDllDirectories : nullptr,
            .SetDllDirectoryW = RecordSetDllDirectory};
        EXPECT_EQ(ui::RestrictDllSearch(loader), c.Narrowed);
        EXPECT_EQ(record.Calls, c.Calls);
    }
}
