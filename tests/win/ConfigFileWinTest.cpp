#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "password/logic/PasswordStore.h"
#include "password/ProfileWin32.h"
#include "tests/win/RecordingSystem.h"

namespace {

const std::string kDigest = PasswordDigest("secret");  // 5ebe2294ecd0e0f08eab7690d2a6ee69

std::string Utf16WithBom(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (char ch : ascii) bytes += {ch, '\0'};
    return bytes;
}

std::string Garbage(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

// Whatever shape the file is in, the program keeps to the store's rules: an empty or unreadable entry means
// no password; a digest is a password that only its own digest matches; any other value is a damaged file.
class ConfigFileWinTest : public testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        folder_ = std::filesystem::path(temp) / ("dormora-shapes-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(folder_);
        dir_ = folder_.string() + "\\";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void Write(const std::string& bytes) {
        std::ofstream(folder_ / "DormoraConfig.dll", std::ios::binary) << bytes;
    }

    std::filesystem::path folder_;
    std::string dir_;
    ProfileWin32 profile_;
    RecordingSystem system_;  // the token says: not elevated
    ElevationWin32 elevation_{system_};
};

}  // namespace

// A change over any shape of file but a damaged one stores the new password where the next check reads it.
TEST_F(ConfigFileWinTest, EveryShapeReadsByTheRulesAndTakesAChange) {
    enum Stored { None, Digest, Damaged };
    struct Shape {
        const char* Name;
        std::string Bytes;
        Stored Value;
        bool SecretPasses;  // when a digest was read, whether it was read whole
    };
    const std::string entry = "[Config]\r\npw=" + kDigest + "\r\n";
    const Shape shapes[] = {
        {"empty file", "", None, true},
        {"only NUL bytes", std::string(4096, '\0'), None, true},
        {"binary garbage", Garbage(65536), None, true},
        {"the digest", entry, Digest, true},
        {"key in capitals, digest in capitals", "[CONFIG]\r\nPW=5EBE2294ECD0E0F08EAB7690D2A6EE69\r\n",
         Damaged, false},
        {"empty value", "[Config]\r\npw=\r\n", None, true},
        {"key without equals sign", "[Config]\r\npw\r\n", None, true},
        {"value of thousands of characters", "[Config]\r\npw=" + kDigest + std::string(5000, 'a') + "\r\n",
         Damaged, false},
        {"UTF-16 with byte-order mark", Utf16WithBom(entry), Digest, true},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + entry, Digest, true},
        {"section twice: the first one is read", "[Config]\r\npw=" + kDigest + "\r\n[Config]\r\npw=x\r\n",
         Digest, true},
        {"32 MiB of text before the section", std::string(32 << 20, 'x') + "\r\n" + entry, Digest, true},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.Name);
        Write(shape.Bytes);
        PasswordStore store(profile_, dir_);
        EXPECT_EQ(!store.ReadStoredDigest().empty(), shape.Value != None);
        EXPECT_EQ(store.PasswordMatches("secret"), shape.SecretPasses);
        const EntryCheck wrong = shape.Value == None     ? EntryCheck::Accepted
                                 : shape.Value == Digest ? EntryCheck::Refused
                                                         : EntryCheck::FileDamaged;
        EXPECT_EQ(store.CheckEntry("wrong"), wrong);
        // Rewriting 32 MiB takes seconds here and shows nothing the small shapes do not.
        if (shape.Value == Damaged || shape.Bytes.size() > (1 << 20)) continue;
        EXPECT_EQ(ChangePassword(store, elevation_, "secret", "new", "new", true), ChangeOutcome::Saved);
        EXPECT_EQ(store.CheckEntry("new"), EntryCheck::Accepted);
        EXPECT_EQ(store.CheckEntry("secret"), EntryCheck::Refused);
    }
}

TEST_F(ConfigFileWinTest, MissingFileMeansNoPassword) {
    PasswordStore store(profile_, dir_);
    EXPECT_EQ(store.ReadStoredDigest(), "");
    EXPECT_TRUE(store.PasswordMatches(""));
}

// Any user can make such a folder in c:\ before a password is set; the write tells it apart.
TEST_F(ConfigFileWinTest, FolderInThePlaceOfTheFileReadsAsNoneAndRefusesTheWrite) {
    std::filesystem::create_directory(folder_ / "DormoraConfig.dll");
    PasswordStore store(profile_, dir_);
    EXPECT_TRUE(store.PasswordMatches("anything"));
    EXPECT_EQ(store.WriteStoredDigest(PasswordDigest("new")), ProfileWrite::FolderInPlace);
    EXPECT_EQ(ChangePassword(store, elevation_, "", "new", "new", true), ChangeOutcome::FolderInPlace);
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "DormoraConfig.dll"));
    // The new file, made before the folder refused its place, is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(ConfigFileWinTest, LongAndChineseEntriesAreDigestedWhole) {
    PasswordStore store(profile_, dir_);
    const std::string longEntry(100000, 'p');
    ASSERT_EQ(ChangePassword(store, elevation_, "", longEntry, longEntry, true), ChangeOutcome::Saved);
    EXPECT_TRUE(store.PasswordMatches(longEntry));
    EXPECT_FALSE(store.PasswordMatches(longEntry.substr(1)));
    const std::string chinese = "\xC3\xDC\xC2\xEB";  // 密码 in code page 936
    ASSERT_EQ(ChangePassword(store, elevation_, longEntry, chinese, chinese, true), ChangeOutcome::Saved);
    EXPECT_TRUE(store.PasswordMatches(chinese));
}
