/*
 * Drives ChangePassword over a StoreFixture whose in-memory profile and fake elevation each test
 * sets up before the call. ChangePassword checks the old entry against the stored digest, compares
 * the two new entries, and only then writes the new digest through the store. Each case then reads
 * back through the same store and profile to confirm the new digest, or that the file text is
 * unchanged. ChangeMessage turns an outcome and a path into user text, and the tests check its
 * first line and which advice fragments it holds.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/native/PasswordFixture.h"

namespace {

// Three changes run in a row on one fixture. Each Saved result must make PasswordMatches accept
// the new entry and refuse the previous one at once.
TEST(ChangePasswordTest, NewPasswordAppliesToTheVeryNextCheck) {
    StoreFixture f;
    // With no file any old entry passes, so the first change succeeds with "" as the old password.
    ASSERT_EQ(ChangeOutcome::Saved, ChangePassword(f.store, f.elevation, "", "first", "first", true));
    EXPECT_TRUE(f.store.PasswordMatches("first"));
    EXPECT_FALSE(f.store.PasswordMatches(""));

    // The new password is raw code page 936 bytes. The stored digest must equal the precomputed
    // one, so the bytes are hashed as given.
    ASSERT_EQ(ChangeOutcome::Saved,
              ChangePassword(f.store, f.elevation, "first", kChineseCp936, kChineseCp936, true));
    EXPECT_EQ(kChineseCp936Digest, f.store.ReadStoredDigest());
    EXPECT_TRUE(f.store.PasswordMatches(kChineseCp936));
    EXPECT_FALSE(f.store.PasswordMatches("first"));

    // An empty password is a real password: the digest of the empty text, and only the empty entry passes.
    ASSERT_EQ(ChangeOutcome::Saved, ChangePassword(f.store, f.elevation, kChineseCp936, "", "", true));
    // The whole file text is compared: one [Config] heading and one PW line, with nothing else
    // added.
    EXPECT_EQ("[Config]\nPW=" + kEmptyDigest + "\n", f.profile.FileText(kFile));
    EXPECT_TRUE(f.store.PasswordMatches(""));
    // A single blank differs from the empty entry, so entries are not trimmed.
    EXPECT_FALSE(f.store.PasswordMatches(" "));
    EXPECT_FALSE(f.store.PasswordMatches(kChineseCp936));
}

// Each case leaves a known check failing first, which pins the order. A wrong old password wins
// over differing new entries. Those win over an unrepresentable entry, and that wins over a
// failing write.
TEST(ChangePasswordTest, ChecksInOrderAndWritesOnlyWhenAllPass) {
    const struct {
        const char* name;
        std::optional<std::string> storedDigest;  // nullopt: no file
        std::string oldEntry, new1, new2;
        bool representable;
        bool writeFails;
        ChangeOutcome expected;
    } cases[] = {
        {"wrong old and differing new", kSecretDigest, "Secret", "a", "b", false, false,
         ChangeOutcome::WrongOldPassword},
        {"digest typed as old password", kSecretDigest, kSecretDigest, "a", "a", true, false,
         ChangeOutcome::WrongOldPassword},
        {"damaged value, differing new", kSecretDigest.substr(0, 16), "secret", "a", "b", true, false,
         ChangeOutcome::FileDamaged},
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
        StoreFixture f;
        // Skipping WriteString leaves no file at all. The store treats that like an empty value:
        // no password, so any old entry passes.
        if (c.storedDigest) {
            f.profile.WriteString("Config", "PW", *c.storedDigest, kFile);
        }
        // The snapshot is taken before a fault is armed, so refused outcomes can be checked as
        // leaving the file byte-for-byte as it was.
        const std::string before = f.profile.FileText(kFile);
        // The fault is armed only after the setup write, so that write itself succeeds.
        if (c.writeFails) f.profile.failing[MemoryProfile::Step::Write] = ProfileWrite::Failed;

        EXPECT_EQ(c.expected,
                  ChangePassword(f.store, f.elevation, c.oldEntry, c.new1, c.new2, c.representable));

        // Only outcomes that pass every check reach the write, which CreateFileBeside counts. So
        // writeAttempts is 1 for WriteFailed and Saved, and 0 otherwise. The unrepresentable case
        // with a failing write still shows 0.
        const bool attempted = c.expected == ChangeOutcome::WriteFailed || c.expected == ChangeOutcome::Saved;
        EXPECT_EQ(attempted ? 1 : 0, f.profile.writeAttempts);
        if (c.expected == ChangeOutcome::Saved) {
            EXPECT_EQ(PasswordDigest(c.new1), f.store.ReadStoredDigest());
        } else {
            EXPECT_EQ(before, f.profile.FileText(kFile));
        }
    }
}

// A refused or failed write keeps the password there was and tells its cause with the advice that helps:
// running as administrator only where the process is not elevated.
TEST(ChangePasswordTest, FailedWriteIsToldByItsCause) {
    // Refused denies creating the replacement file, Folder puts a folder at the file's path, and
    // Other makes the flush fail.
    enum Fault { Refused, Folder, Other };
    const struct {
        const char* name;
        Fault fault;
        bool elevated;
        ChangeOutcome expected;
        // This is true only for an access-denied refusal: that is the sole fault on which
        // ChangePassword consults the process's elevation.
        bool elevationAsked;
        std::vector<std::wstring> said, unsaid;
    } cases[] = {
        {"refused without elevation",
         Refused,
         false,
         ChangeOutcome::NeedsElevation,
         true,
         {L"所有用户", L"“以管理员身份运行”"},
         {L"只读", L"文件夹"}},
        {"refused to an elevated process",
         Refused,
         true,
         ChangeOutcome::FileProtected,
         true,
         {L"已经以管理员身份运行", L"c:\\DormoraConfig.dll是只读文件", L"安全权限"},
         {L"请右键单击", L"文件夹"}},
        {"a folder in the file's place",
         Folder,
         false,
         ChangeOutcome::FolderInPlace,
         false,
         {L"c:\\DormoraConfig.dll是一个文件夹", L"请先删除这个文件夹"},
         {L"管理员", L"只读"}},
        {"a folder, elevated",
         Folder,
         true,
         ChangeOutcome::FolderInPlace,
         false,
         {L"请先删除这个文件夹"},
         {L"管理员"}},
        {"any other failure",
         Other,
         true,
         ChangeOutcome::WriteFailed,
         false,
         {},
         {L"管理员", L"只读", L"文件夹"}},
    };
    // Every message starts with this text plus a full stop. Advice, when given, follows after a
    // newline.
    const std::wstring failure = L"密码保存失败：无法写入c:\\DormoraConfig.dll";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFixture f;
        // A real password is stored first, so each case also proves the old digest survives the
        // failed write.
        f.profile.WriteString("Config", "PW", PasswordDigest("admin"), kFile);
        switch (c.fault) {
            case Refused:
                f.profile.failing[MemoryProfile::Step::CreateFileBeside] = ProfileWrite::AccessDenied;
                break;
            case Folder: f.profile.foldersInPlace.insert(kFile); break;
            case Other: f.profile.failing[MemoryProfile::Step::Flush] = ProfileWrite::Failed; break;
        }
        f.elevation.elevated = c.elevated;

        EXPECT_TRUE(f.store.PasswordMatches("admin"));
        EXPECT_EQ(c.expected, ChangePassword(f.store, f.elevation, "admin", "new", "new", true));
        EXPECT_EQ(c.elevationAsked, f.elevation.asked > 0);
        EXPECT_EQ(PasswordDigest("admin"), f.store.ReadStoredDigest());

        const std::wstring message = ChangeMessage(c.expected, L"c:\\DormoraConfig.dll");
        // When there is no newline, find returns npos, and substr with that count takes the whole
        // message.
        EXPECT_EQ(failure + L"。", message.substr(0, message.find(L'\n')));
        if (c.said.empty()) {
            // With no advice to give, the message is that first line alone.
            EXPECT_EQ(failure + L"。", message);
        }
        for (const std::wstring& text : c.said) EXPECT_NE(std::wstring::npos, message.find(text)) << text;
        for (const std::wstring& text : c.unsaid) EXPECT_EQ(std::wstring::npos, message.find(text)) << text;
    }
}

// Refused to an elevated process, a file that is there is read-only or guarded by its permissions; a file
// that is not there was refused its creation, and no read-only attribute is to blame.
TEST(ChangePasswordTest, RefusalToAnElevatedProcessIsToldByWhetherTheFileIsThere) {
    // With elevation set, an access-denied refusal is told by whether the file exists. A refused
    // Replace of an existing file gives FileProtected; a refused creation with no file gives
    // CreationRefused.
    const struct {
        const char* name;
        bool fileThere;
        MemoryProfile::Step refused;
        ChangeOutcome expected;
        std::wstring said, unsaid;
    } cases[] = {
        {"the file there", true, MemoryProfile::Step::Replace, ChangeOutcome::FileProtected,
         L"c:\\DormoraConfig.dll是只读文件", L"不允许创建"},
        {"no file", false, MemoryProfile::Step::CreateFileBeside, ChangeOutcome::CreationRefused,
         L"不允许创建这个文件", L"只读"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFixture f;
        // An unrelated key makes the file exist without setting a password, so the old entry ""
        // still passes.
        if (c.fileThere) f.profile.WriteString("Config", "Other", "1", kFile);
        f.profile.failing[c.refused] = ProfileWrite::AccessDenied;
        f.elevation.elevated = true;
        EXPECT_EQ(c.expected, ChangePassword(f.store, f.elevation, "", "new", "new", true));
        const std::wstring message = ChangeMessage(c.expected, L"c:\\DormoraConfig.dll");
        EXPECT_NE(std::wstring::npos, message.find(L"已经以管理员身份运行"));
        EXPECT_NE(std::wstring::npos, message.find(c.said));
        EXPECT_EQ(std::wstring::npos, message.find(c.unsaid));
    }
}

}  // namespace
