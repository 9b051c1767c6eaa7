#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "password/PasswordStore.h"
#include "tests/native/MemoryProfile.h"

namespace {

const std::string kFile = "c:\\DormoraConfig.dll";
const std::string kEmptyDigest = "d41d8cd98f00b204e9800998ecf8427e";
const std::string kSecretDigest = "5ebe2294ecd0e0f08eab7690d2a6ee69";  // MD5("secret")
// "密码" as code page 936 bytes, and the same word in UTF-8, which must not be confused with it.
const std::string kChineseCp936 = "\xC3\xDC\xC2\xEB";
const std::string kChineseUtf8 = "\xE5\xAF\x86\xE7\xA0\x81";
const std::string kChineseCp936Digest = "d2293e30f0c964c5f6242486aa8a483c";  // checked with OpenSSL

// A user name that code page 936 cannot hold: the copy's path reaches the profile only in UTF-16.
const std::wstring kVirtualStore = L"C:\\Users\\Zoë☃\\AppData\\Local\\VirtualStore";
const std::wstring kCopy = kVirtualStore + L"\\DormoraConfig.dll";

// A process without elevation on a machine whose VirtualStore holds no copy and has no folder yet: the
// file in c:\ is all it uses until Windows refuses it a write.
struct Fixture {
    Fixture() {
        environment.virtualStore = kVirtualStore;
        profile.missingFolders.insert(kVirtualStore);
    }

    MemoryProfile profile;
    MemoryEnvironment environment{profile};
    PasswordStore store{profile, environment, "c:\\"};
};

std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

TEST(PasswordDigestTest, HashesTheEntryBytes) {
    EXPECT_EQ(kEmptyDigest, PasswordDigest(""));
    EXPECT_EQ(kSecretDigest, PasswordDigest("secret"));
    EXPECT_EQ(kChineseCp936Digest, PasswordDigest(kChineseCp936));
}

TEST(PasswordStoreTest, WritesDigestToConfigFileUnderPW) {
    Fixture f;
    EXPECT_EQ(kFile, f.store.ConfigFilePath());
    ASSERT_EQ(DigestWrite::Written, f.store.WriteStoredDigest(kSecretDigest));
    EXPECT_EQ("[Config]\nPW=" + kSecretDigest + "\n", f.profile.FileText(kFile));
    EXPECT_EQ(kSecretDigest, f.store.ReadStoredDigest());
}

TEST(PasswordStoreTest, UsesTheFolderItIsGiven) {
    Fixture f;
    std::string configDir = "d:\\data\\";
    const PasswordStore store(f.profile, f.environment, configDir);
    configDir = "e:\\";  // the store keeps its own copy
    ASSERT_EQ(DigestWrite::Written, store.WriteStoredDigest(kSecretDigest));
    EXPECT_EQ("[Config]\nPW=" + kSecretDigest + "\n", f.profile.FileText("d:\\data\\DormoraConfig.dll"));
    EXPECT_EQ("", f.profile.FileText(kFile));
}

TEST(PasswordStoreTest, MatchesAgainstFileContents) {
    struct Line {
        std::string section, key, value;
    };
    const std::string longValue = kSecretDigest + std::string(300, 'x');
    const struct {
        const char* name;
        std::vector<Line> file;  // empty: no file
        std::vector<std::string> accepted;
        std::vector<std::string> rejected;
    } cases[] = {
        {"no file", {}, {"", "secret", kSecretDigest}, {}},
        {"empty value", {{"Config", "PW", ""}}, {"", "secret"}, {}},
        {"key in another section", {{"Other", "pw", kSecretDigest}}, {"", "anything"}, {}},
        {"another key", {{"Config", "Password", kSecretDigest}}, {"", "anything"}, {}},
        {"lowercase digest, names in other case",
         {{"CONFIG", "Pw", kSecretDigest}},
         {"secret"},
         {"", "Secret", "secret ", kSecretDigest}},
        {"uppercase digest",
         {{"Config", "PW", Upper(kSecretDigest)}},
         {},
         {"secret", "", Upper(kSecretDigest)}},
        // Cut to 255 bytes, which is neither empty nor a digest, so nothing passes.
        {"value longer than 255",
         {{"Config", "PW", longValue}},
         {},
         {"secret", "", longValue.substr(0, 255)}},
        {"code page 936 password",
         {{"Config", "PW", kChineseCp936Digest}},
         {kChineseCp936},
         {kChineseUtf8, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        for (const Line& line : c.file) {
            f.profile.WriteString(line.section, line.key, line.value, kFile);
        }
        for (const std::string& entry : c.accepted) {
            EXPECT_TRUE(f.store.PasswordMatches(entry)) << "entry \"" << entry << "\"";
        }
        for (const std::string& entry : c.rejected) {
            EXPECT_FALSE(f.store.PasswordMatches(entry)) << "entry \"" << entry << "\"";
        }
    }
}

TEST(PasswordStoreTest, ReadsLongValueAsItsFirst255Bytes) {
    Fixture f;
    const std::string longValue(400, 'a');
    f.profile.WriteString("Config", "PW", longValue, kFile);
    EXPECT_EQ(longValue.substr(0, 255), f.store.ReadStoredDigest());
}

TEST(PasswordStoreTest, ReadsTheFileAfreshOnEveryCheck) {
    Fixture f;
    ASSERT_TRUE(f.store.PasswordMatches("anything"));
    f.profile.WriteString("Config", "pw", kSecretDigest, kFile);  // changed behind the store's back
    EXPECT_FALSE(f.store.PasswordMatches("anything"));
    EXPECT_TRUE(f.store.PasswordMatches("secret"));
    f.profile.WriteString("Config", "pw", "", kFile);
    EXPECT_TRUE(f.store.PasswordMatches("anything"));
}

TEST(ChangePasswordTest, NewPasswordAppliesToTheVeryNextCheck) {
    Fixture f;
    ASSERT_EQ(ChangeOutcome::Saved, ChangePassword(f.store, "", "first", "first", true));
    EXPECT_TRUE(f.store.PasswordMatches("first"));
    EXPECT_FALSE(f.store.PasswordMatches(""));

    ASSERT_EQ(ChangeOutcome::Saved, ChangePassword(f.store, "first", kChineseCp936, kChineseCp936, true));
    EXPECT_EQ(kChineseCp936Digest, f.store.ReadStoredDigest());
    EXPECT_TRUE(f.store.PasswordMatches(kChineseCp936));
    EXPECT_FALSE(f.store.PasswordMatches("first"));

    // An empty password is a real password: the digest of the empty text, and only the empty entry passes.
    ASSERT_EQ(ChangeOutcome::Saved, ChangePassword(f.store, kChineseCp936, "", "", true));
    EXPECT_EQ("[Config]\nPW=" + kEmptyDigest + "\n", f.profile.FileText(kFile));
    EXPECT_TRUE(f.store.PasswordMatches(""));
    EXPECT_FALSE(f.store.PasswordMatches(" "));
    EXPECT_FALSE(f.store.PasswordMatches(kChineseCp936));
}

TEST(ChangePasswordTest, ChecksInOrderAndWritesOnlyWhenAllPass) {
    const struct {
        const char* name;
        std::optional<std::string> storedDigest;  // nullopt: no file
        std::string oldEntry, new1, new2;
        bool representable;
        bool failWrites;
        ChangeOutcome expected;
    } cases[] = {
        {"wrong old and differing new", kSecretDigest, "Secret", "a", "b", false, false,
         ChangeOutcome::WrongOldPassword},
        {"digest typed as old password", kSecretDigest, kSecretDigest, "a", "a", true, false,
         ChangeOutcome::WrongOldPassword},
        {"new differ by case", kSecretDigest, "secret", "Abc", "abc", false, false,
         ChangeOutcome::NewEntriesDiffer},
        {"new differ by trailing blank", kSecretDigest, "secret", "abc", "abc ", true, false,
         ChangeOutcome::NewEntriesDiffer},
        {"unrepresentable, writes would fail", kSecretDigest, "secret", "a?", "a?", false, true,
         ChangeOutcome::Unrepresentable},
        {"write fails", kSecretDigest, "secret", "new", "new", true, true, ChangeOutcome::WriteFailed},
        {"no password set, any old entry", std::nullopt, "whatever", "new", "new", true, false,
         ChangeOutcome::Saved},
        {"empty value, any old entry", "", "whatever", "new", "new", true, false, ChangeOutcome::Saved},
        {"right old", kSecretDigest, "secret", "new", "new", true, false, ChangeOutcome::Saved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        if (c.storedDigest) {
            f.profile.WriteString("Config", "PW", *c.storedDigest, kFile);
        }
        const std::string before = f.profile.FileText(kFile);
        f.profile.failWrites = c.failWrites;
        f.profile.writeAttempts = 0;

        EXPECT_EQ(c.expected, ChangePassword(f.store, c.oldEntry, c.new1, c.new2, c.representable));

        const bool attempted = c.expected == ChangeOutcome::WriteFailed || c.expected == ChangeOutcome::Saved;
        EXPECT_EQ(attempted ? 1 : 0, f.profile.writeAttempts);
        if (c.expected == ChangeOutcome::Saved) {
            EXPECT_EQ(PasswordDigest(c.new1), f.store.ReadStoredDigest());
        } else {
            EXPECT_EQ(before, f.profile.FileText(kFile));
        }
    }
}

// What virtualization gave the earlier 32-bit builds, and nothing more: without elevation the VirtualStore
// copy is used once it exists, and made when Windows refuses the write to c:\; an elevated process uses
// c:\ alone.
TEST(VirtualStoreTest, ReadsAndWritesTheFileWindowsWouldHaveShown) {
    enum Root { Writable, Refused, Missing };
    const std::string otherDigest = PasswordDigest("other");
    const std::string newDigest = PasswordDigest("new");
    const struct {
        const char* name;
        bool elevated;
        bool folderKnown;
        std::string rootDigest, copyDigest;  // "": no such file
        Root root;
        bool folderCreationFails, copyRefused;
        std::string read;  // the digest seen before the write
        DigestWrite write;
        std::string rootAfter, copyAfter;
        bool folderCreated;
    } cases[] = {
        {"refused in c:\\, so the copy is made", false, true, otherDigest, "", Refused, false, false,
         otherDigest, DigestWrite::Written, otherDigest, newDigest, true},
        {"refused in c:\\ without any file yet", false, true, "", "", Refused, false, false, "",
         DigestWrite::Written, "", newDigest, true},
        {"copy present: read and written, c:\\ left alone", false, true, otherDigest, kSecretDigest, Writable,
         false, false, kSecretDigest, DigestWrite::Written, otherDigest, newDigest, false},
        {"no copy and c:\\ writable", false, true, otherDigest, "", Writable, false, false, otherDigest,
         DigestWrite::Written, newDigest, "", false},
        {"elevated: c:\\ only, the copy ignored", true, true, otherDigest, kSecretDigest, Writable, false,
         false, otherDigest, DigestWrite::Written, newDigest, kSecretDigest, false},
        {"elevated and refused: failure, no copy", true, true, otherDigest, "", Refused, false, false,
         otherDigest, DigestWrite::ConfigFileFailed, otherDigest, "", false},
        {"c:\\ fails otherwise: never redirected", false, true, otherDigest, "", Missing, false, false,
         otherDigest, DigestWrite::ConfigFileFailed, otherDigest, "", false},
        {"no VirtualStore folder to be found", false, false, otherDigest, kSecretDigest, Refused, false,
         false, otherDigest, DigestWrite::ConfigFileFailed, otherDigest, kSecretDigest, false},
        {"refused, and the folder cannot be made", false, true, otherDigest, "", Refused, true, false,
         otherDigest, DigestWrite::CopyFailed, otherDigest, "", true},
        {"refused, and the copy refused too", false, true, otherDigest, "", Refused, false, true, otherDigest,
         DigestWrite::CopyFailed, otherDigest, "", true},
        {"copy present but not writable", false, true, otherDigest, kSecretDigest, Writable, false, true,
         kSecretDigest, DigestWrite::CopyFailed, otherDigest, kSecretDigest, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.environment.elevated = c.elevated;
        f.environment.virtualStore = c.folderKnown ? kVirtualStore : L"";
        f.environment.folderCreationFails = c.folderCreationFails;
        if (!c.rootDigest.empty()) f.profile.WriteString("Config", "PW", c.rootDigest, kFile);
        if (!c.copyDigest.empty()) {
            f.profile.missingFolders.clear();
            f.profile.WriteStringW("Config", "PW", c.copyDigest, kCopy);
        }
        if (c.root == Refused) f.profile.refusedFiles.insert(L"c:\\DormoraConfig.dll");
        if (c.root == Missing) f.profile.missingFolders.insert(L"c:");
        if (c.copyRefused) f.profile.refusedFiles.insert(kCopy);

        EXPECT_EQ(c.read, f.store.ReadStoredDigest());
        EXPECT_EQ(c.write, f.store.WriteStoredDigest(newDigest));
        EXPECT_EQ(c.rootAfter, f.profile.ReadString("Config", "pw", "", 256, kFile));
        EXPECT_EQ(c.copyAfter, f.profile.ReadStringW("Config", "pw", "", 256, kCopy));
        EXPECT_EQ(!c.copyAfter.empty(), f.profile.HasFile(kCopy));
        EXPECT_EQ(c.folderCreated ? std::vector<std::wstring>{kVirtualStore} : std::vector<std::wstring>{},
                  f.environment.createdFolders);
        // Whatever was written is what the next check reads.
        const bool copyUsed = !c.elevated && f.profile.HasFile(kCopy) && c.folderKnown;
        EXPECT_EQ(copyUsed ? c.copyAfter : c.rootAfter, f.store.ReadStoredDigest());
    }
}

TEST(VirtualStoreTest, CopyKeepsTheFileFormat) {
    Fixture f;
    f.profile.refusedFiles.insert(L"c:\\DormoraConfig.dll");
    ASSERT_EQ(DigestWrite::Written, f.store.WriteStoredDigest(kSecretDigest));
    EXPECT_EQ("[Config]\nPW=" + kSecretDigest + "\n", f.profile.FileText(kCopy));
    EXPECT_EQ(kCopy, f.store.VirtualStorePath());
    f.environment.elevated = true;
    EXPECT_EQ(L"", f.store.VirtualStorePath());
}

TEST(VirtualStoreTest, CopyGuardsAndIsChangedThroughTheDialog) {
    Fixture f;
    f.profile.WriteString("Config", "PW", PasswordDigest("admin"), kFile);
    f.profile.missingFolders.clear();
    f.profile.WriteStringW("Config", "PW", kSecretDigest, kCopy);

    EXPECT_FALSE(f.store.PasswordMatches("admin"));
    EXPECT_FALSE(f.store.PasswordMatches(""));
    EXPECT_TRUE(f.store.PasswordMatches("secret"));
    EXPECT_EQ(ChangeOutcome::WrongOldPassword, ChangePassword(f.store, "admin", "new", "new", true));
    ASSERT_EQ(ChangeOutcome::Saved, ChangePassword(f.store, "secret", "new", "new", true));
    EXPECT_TRUE(f.store.PasswordMatches("new"));
    EXPECT_EQ(PasswordDigest("admin"), f.profile.ReadString("Config", "pw", "", 256, kFile));
}

TEST(VirtualStoreTest, ChangeNamesWhichFileCouldNotBeWritten) {
    const struct {
        const char* name;
        bool copyRefused;
        ChangeOutcome expected;
    } cases[] = {
        {"c:\\ fails otherwise", false, ChangeOutcome::WriteFailed},
        {"c:\\ refused, then the copy", true, ChangeOutcome::CopyWriteFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        if (c.copyRefused) {
            f.profile.refusedFiles = {L"c:\\DormoraConfig.dll", kCopy};
        } else {
            f.profile.missingFolders.insert(L"c:");
        }
        EXPECT_EQ(c.expected, ChangePassword(f.store, "", "new", "new", true));
        EXPECT_TRUE(f.store.PasswordMatches("anything"));
    }
}

}  // namespace
