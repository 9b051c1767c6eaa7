// Runs under Windows (or Wine) against the real profile functions and real files.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "password/logic/PasswordStore.h"
#include "password/ProfileWin32.h"
#include "tests/win/RecordingSystem.h"

namespace {

const std::string kSecretDigest = "5eb65d433a752f20d1da4eb86c784c8a";  // MD5("secret")

class PasswordStoreWinTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.empty());
        ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr)) << folder_;
    }

    // RemoveDirectoryA only removes an empty folder, so the folder goes away only when the
    // password file is the sole entry left.
    void TearDown() override {
        DeleteFileA((folder_ + "\\DormoraConfig.dll").c_str());
        RemoveDirectoryA(folder_.c_str());
    }

    std::string FileText() const {
        std::ifstream in(folder_ + "\\DormoraConfig.dll", std::ios::binary);
        // Read in binary so that the "\r\n" line ends survive for exact comparison; a missing file
        // reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Which file the name points at, as the file system numbers it.
    ULONGLONG FileIndex() const {
        // Access 0 opens the file for its metadata only; if the file is missing, the handle is
        // invalid, the information call fails and the index comes back as 0.
        const HANDLE file =
            CreateFileA(store_.ConfigFilePath().c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, 0, nullptr);
        BY_HANDLE_FILE_INFORMATION information{};
        const BOOL answered = GetFileInformationByHandle(file, &information);
        CloseHandle(file);
        // The high and low halves form one 64-bit index: a file replaced under the same name gets
        // a new index, while a rewrite in place keeps the old one.
        return answered ? (ULONGLONG{information.nFileIndexHigh} << 32) | information.nFileIndexLow : 0;
    }

    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        // A missing folder gives an empty list; "." and ".." are skipped, so an emptied folder
        // also lists nothing.
        const HANDLE search = FindFirstFileA((folder_ + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..") names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return names;
    }

    static std::string NewFolder() {
        char temp[MAX_PATH + 1] = {};
        // GetTempPathA ends its path with a backslash, so the name is appended directly; the
        // process id and tick count keep concurrent runs apart.
        if (GetTempPathA(sizeof temp, temp) == 0) return {};
        return std::string(temp) + "DormoraPwTest" + std::to_string(GetCurrentProcessId()) + "_" +
               std::to_string(GetTickCount64());
    }

    // Named before the store is made, which keeps its own copy of the folder.
    const std::string folder_ = NewFolder();
    // The trailing backslash matters because the store joins this directly with the file name, as
    // the first test checks.
    const std::string configDir_ = folder_ + "\\";
    ProfileWin32 profile_;
    RecordingSystem system_;  // the token says: not elevated
    // Declared after system_, which it reads, so that system_ is built first.
    ElevationWin32 elevation_{system_};
    PasswordStore store_{profile_, configDir_};
};

TEST_F(PasswordStoreWinTest, WriteThenReadBack) {
    EXPECT_EQ(configDir_ + "DormoraConfig.dll", store_.ConfigFilePath());
    // With no file there is no stored digest, and then every entry matches.
    EXPECT_EQ("", store_.ReadStoredDigest());
    EXPECT_TRUE(store_.PasswordMatches("anything"));

    ASSERT_EQ(ChangeOutcome::Saved, ChangePassword(store_, elevation_, "", "secret", "secret", true));
    EXPECT_NE(std::string::npos, FileText().find("[Config]")) << FileText();
    EXPECT_NE(std::string::npos, FileText().find("PW=" + kSecretDigest)) << FileText();
    EXPECT_EQ(kSecretDigest, store_.ReadStoredDigest());
    EXPECT_TRUE(store_.PasswordMatches("secret"));
    // Matching is case-sensitive: a different capital gives a different digest.
    EXPECT_FALSE(store_.PasswordMatches("Secret"));

    ASSERT_EQ(ChangeOutcome::Saved, ChangePassword(store_, elevation_, "secret", "", "", true));
    // Clearing the password stores the digest of the empty string, not an empty value.
    EXPECT_EQ(PasswordDigest(""), store_.ReadStoredDigest());
    EXPECT_TRUE(store_.PasswordMatches(""));
    EXPECT_FALSE(store_.PasswordMatches("secret"));
}

// The file is never rewritten in place: a change writes a new file beside it and puts that in its place, with
// the rest of the old one's entries, and nothing else stays in the folder.
TEST_F(PasswordStoreWinTest, ChangePutsANewFileInPlaceAndLeavesNothingElse) {
    // A lowercase "pw" key and another section are written first, to show that the rewrite keeps
    // both the other entries and the key's spelling.
    std::ofstream(store_.ConfigFilePath(), std::ios::binary)
        << "[Other]\r\nkept=1\r\n[Config]\r\npw=" << kSecretDigest << "\r\n";
    const ULONGLONG before = FileIndex();
    ASSERT_NE(0u, before);

    ASSERT_EQ(ChangeOutcome::Saved, ChangePassword(store_, elevation_, "secret", "new", "new", true));
    // A new index means another file now holds the name.
    EXPECT_NE(before, FileIndex());
    EXPECT_EQ("[Other]\r\nkept=1\r\n[Config]\r\npw=" + PasswordDigest("new") + "\r\n", FileText());
    EXPECT_EQ(std::vector<std::string>{"DormoraConfig.dll"}, FolderEntries());
    EXPECT_TRUE(store_.PasswordMatches("new"));
}

TEST_F(PasswordStoreWinTest, SectionAndKeyNamesAreCaseInsensitive) {
    const struct {
        const char* section;
        const char* key;
    } spellings[] = {{"Config", "pw"}, {"CONFIG", "Pw"}, {"config", "PW"}};
    for (const auto& s : spellings) {
        SCOPED_TRACE(std::string(s.section) + "/" + s.key);
        ASSERT_EQ(ProfileWrite::Written,
                  profile_.WriteString(s.section, s.key, kSecretDigest, store_.ConfigFilePath()));
        EXPECT_EQ(kSecretDigest, store_.ReadStoredDigest());
        // The store's own write must replace that entry, not add a second one beside it.
        ASSERT_EQ(ProfileWrite::Written, store_.WriteStoredDigest(PasswordDigest("new")));
        EXPECT_TRUE(store_.PasswordMatches("new"));
        // The old digest being gone shows the entry was replaced, whatever spelling it had.
        EXPECT_EQ(std::string::npos, FileText().find(kSecretDigest)) << FileText();
    }
}

TEST_F(PasswordStoreWinTest, LongValueIsReadAsItsFirst255Bytes) {
    // 32 digest characters plus 300 gives 332 bytes, so the read keeps only the first 255.
    const std::string longValue = kSecretDigest + std::string(300, 'x');
    ASSERT_EQ(ProfileWrite::Written,
              profile_.WriteString("Config", "PW", longValue, store_.ConfigFilePath()));
    EXPECT_EQ(longValue.substr(0, 255), store_.ReadStoredDigest());
    // The cut value is no digest, so even the right password fails.
    EXPECT_FALSE(store_.PasswordMatches("secret"));
}

TEST_F(PasswordStoreWinTest, MissingFolderFailsTheWriteAndChangesNothing) {
    ASSERT_EQ(ProfileWrite::Written, store_.WriteStoredDigest(kSecretDigest));
    const std::string before = FileText();

    const std::string missing = folder_ + "\\missing\\";
    // A second store aimed at a folder that does not exist.
    const PasswordStore elsewhere(profile_, missing);
    EXPECT_EQ(ProfileWrite::Failed, elsewhere.WriteStoredDigest(PasswordDigest("new")));
    EXPECT_EQ(ChangeOutcome::WriteFailed,
              ChangePassword(elsewhere, elevation_, "anything", "new", "new", true));
    // The failed write must not create the folder either.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(missing.c_str()));

    // The first store's file is left byte for byte as it was.
    EXPECT_EQ(before, FileText());
    EXPECT_TRUE(store_.PasswordMatches("secret"));
}

}  // namespace
