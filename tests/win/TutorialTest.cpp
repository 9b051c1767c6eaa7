#include <windows.h>

#include <wincrypt.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "about/Tutorial.h"
#include "tests/win/RecordingSystem.h"

namespace {

// Points TMP and TEMP at a folder for the life of the object, then puts them back.
class TemporaryFolderSetting {
public:
    explicit TemporaryFolderSetting(const std::wstring& folder) {
        for (auto& [name, saved] : saved_) {
            const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
            if (size) {
                saved.emplace(size, L'\0');
                saved->resize(GetEnvironmentVariableW(name, saved->data(), size));
            }
            SetEnvironmentVariableW(name, folder.c_str());
        }
    }
    ~TemporaryFolderSetting() {
        for (const auto& [name, saved] : saved_)
            SetEnvironmentVariableW(name, saved ? saved->c_str() : nullptr);
    }

private:
    std::pair<const wchar_t*, std::optional<std::wstring>> saved_[2] = {{L"TMP", {}}, {L"TEMP", {}}};
};

// A folder below the temporary folder, made for the test and removed after it, with its path at least
// `length` characters long: beyond MAX_PATH it is named in the long form, which the system takes at any
// length.
class ScratchFolder {
public:
    explicit ScratchFolder(size_t length) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        std::wstring path = (length > MAX_PATH ? L"\\\\?\\" : L"") + std::wstring(temp) + L"dormora-教程";
        CreateDirectoryW(path.c_str(), nullptr);
        made_.push_back(path);
        while (path.size() < length) {
            path += L"\\" + std::wstring(40, L'长');
            CreateDirectoryW(path.c_str(), nullptr);
            made_.push_back(path);
        }
        Path = path + L"\\";
    }
    ~ScratchFolder() {
        for (auto folder = made_.rbegin(); folder != made_.rend(); ++folder)
            RemoveDirectoryW(folder->c_str());
    }

    std::wstring Path;  // ends in a backslash, as the system gives the temporary folder

private:
    std::vector<std::wstring> made_;
};

// The system's temporary folder, or a folder longer than MAX_PATH given as Windows gives it: a buffer too
// small is answered with the room it needs and left unwritten. Wine gives no folder that long.
class TutorialSystem : public RecordingSystem {
public:
    explicit TutorialSystem(const std::wstring* longFolder) : longFolder_(longFolder) {}

    DWORD GetTempPathW(DWORD size, wchar_t* buffer) const override {
        if (!longFolder_) return ::GetTempPathW(size, buffer);
        const auto length = static_cast<DWORD>(longFolder_->size());
        if (size <= length) return length + 1;
        longFolder_->copy(buffer, length);
        buffer[length] = L'\0';
        return length;
    }

private:
    const std::wstring* const longFolder_;
};

}  // namespace

TEST(TutorialTest, PageIsWrittenToTheTemporaryFolderAndHandedToTheShell) {
    // The long folder's answer is emulated (TutorialSystem).
    const struct {
        const char* name;
        size_t length;
        bool emulated;
    } cases[] = {{"TMP and TEMP set", 0, false}, {"TMP longer than MAX_PATH", 400, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder folder(c.length);
        const TutorialSystem system(c.emulated ? &folder.Path : nullptr);
        {
            const TemporaryFolderSetting setting(folder.Path);
            OpenTutorial(system);
        }
        const std::wstring opened = folder.Path + L"Dormora使用教程.html";
        // No owner window, the verb "open", the window hidden: the browser shows the page itself.
        EXPECT_EQ(system.Opened, std::vector<std::wstring>{L"0 open " + opened + L" - - 0"});
        HANDLE file = CreateFileW(opened.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        std::string text(64 * 1024, '\0');
        DWORD read = 0;
        ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
        CloseHandle(file);
        text.resize(read);
        EXPECT_NE(text.find("Dormora 使用教程"), std::string::npos);
        DeleteFileW(opened.c_str());
    }
}

// The page a user opens is a file of its own: every window it explains is pictured inside it, as a palette
// PNG.
TEST(TutorialTest, PicturesOfTheWindowsAreInsideThePage) {
    HRSRC found = FindResourceW(nullptr, L"TUTORIAL.HTML", RT_HTML);
    ASSERT_NE(found, nullptr);
    const std::string page(static_cast<const char*>(LockResource(LoadResource(nullptr, found))),
                           SizeofResource(nullptr, found));
    const char* const windows[] = {
        "主界面",           "任务开始后的主界面", "倒计时提示框", "“时间到了！”提示框",
        "“修改密码”对话框", "托盘菜单",           "“退出”对话框"};
    for (const char* window : windows) {
        SCOPED_TRACE(window);
        const size_t alt = page.find("\" alt=\"" + std::string(window) + "\"");
        ASSERT_NE(alt, std::string::npos);
        const size_t src = page.rfind("<img src=\"", alt);
        ASSERT_NE(src, std::string::npos);
        const std::string uri = page.substr(src + 10, alt - src - 10);
        const std::string prefix = "data:image/png;base64,";
        ASSERT_EQ(uri.rfind(prefix, 0), 0u) << uri.substr(0, 40);
        const std::string base64 = uri.substr(prefix.size());
        DWORD size = 0;
        ASSERT_TRUE(CryptStringToBinaryA(base64.data(), static_cast<DWORD>(base64.size()),
                                         CRYPT_STRING_BASE64, nullptr, &size, nullptr, nullptr));
        std::string png(size, '\0');
        ASSERT_TRUE(CryptStringToBinaryA(base64.data(), static_cast<DWORD>(base64.size()),
                                         CRYPT_STRING_BASE64, reinterpret_cast<BYTE*>(png.data()), &size,
                                         nullptr, nullptr));
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        EXPECT_EQ(png[25], 3) << "colour type: a palette image";
    }
    EXPECT_EQ(page.find("../docs/"), std::string::npos);
}
