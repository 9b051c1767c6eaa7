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

// The process's token, as a test sets it.
struct FakeElevation : Elevation {
    bool ProcessElevated() const override {
        ++asked;
        return elevated;
    }
    bool elevated = false;
    mutable int asked = 0;
};

struct Fixture {
    MemoryProfile profile;
    FakeElevation elevation;
    PasswordStore store{profile, "c:\\"};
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
    ASSERT_EQ(ProfileWrite::Written, f.store.WriteStoredDigest(kSecretDigest));
    EXPECT_EQ("[Config]\nPW=" + kSecretDigest + "\n", f.profile.FileText(kFile));
    EXPECT_EQ(kSecretDigest, f.store.ReadStoredDigest());
}

TEST(PasswordStoreTest, UsesTheFolderItIsGiven) {
    Fixture f;
    std::string configDir = "d:\\data\\";
    const PasswordStore store(f.profile, configDir);
    configDir = "e:\\";  // the store keeps its own copy
    ASSERT_EQ(ProfileWrite::Written, store.WriteStoredDigest(kSecretDigest));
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
    ASSERT_EQ(ChangeOutcome::Saved, ChangePassword(f.store, f.elevation, "", "first", "first", true));
    EXPECT_TRUE(f.store.PasswordMatches("first"));
    EXPECT_FALSE(f.store.PasswordMatches(""));

    ASSERT_EQ(ChangeOutcome::Saved,
              ChangePassword(f.store, f.elevation, "first", kChineseCp936, kChineseCp936, true));
    EXPECT_EQ(kChineseCp936Digest, f.store.ReadStoredDigest());
    EXPECT_TRUE(f.store.PasswordMatches(kChineseCp936));
    EXPECT_FALSE(f.store.PasswordMatches("first"));

    // An empty password is a real password: the digest of the empty text, and only the empty entry passes.
    ASSERT_EQ(ChangeOutcome::Saved, ChangePassword(f.store, f.elevation, kChineseCp936, "", "", true));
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

        EXPECT_EQ(c.expected,
                  ChangePassword(f.store, f.elevation, c.oldEntry, c.new1, c.new2, c.representable));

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
// running as administrator only where the process is not elevated. No other file is ever read or written in
// the password file's place, such as a copy where Windows virtualizes other folders' files.
TEST(ChangePasswordTest, FailedWriteIsToldByItsCause) {
    enum Fault { Refused, Folder, Other };
    const struct {
        const char* name;
        Fault fault;
        bool elevated;
        ChangeOutcome expected;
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
    const std::string copy = "C:\\Users\\pupil\\AppData\\Local\\VirtualStore\\DormoraConfig.dll";
    const std::wstring failure = L"密码保存失败：无法写入c:\\DormoraConfig.dll";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.profile.WriteString("Config", "PW", PasswordDigest("admin"), kFile);
        f.profile.WriteString("Config", "PW", kSecretDigest, copy);
        switch (c.fault) {
            case Refused: f.profile.refusedFiles.insert(kFile); break;
            case Folder: f.profile.foldersInPlace.insert(kFile); break;
            case Other: f.profile.failWrites = true; break;
        }
        f.elevation.elevated = c.elevated;

        EXPECT_TRUE(f.store.PasswordMatches("admin"));
        EXPECT_FALSE(f.store.PasswordMatches("secret"));
        EXPECT_EQ(c.expected, ChangePassword(f.store, f.elevation, "admin", "new", "new", true));
        EXPECT_EQ(c.elevationAsked, f.elevation.asked > 0);
        EXPECT_EQ(PasswordDigest("admin"), f.store.ReadStoredDigest());
        EXPECT_EQ("[Config]\nPW=" + kSecretDigest + "\n", f.profile.FileText(copy));

        const std::wstring message = ChangeMessage(c.expected, L"c:\\DormoraConfig.dll");
        EXPECT_EQ(failure + L"。", message.substr(0, message.find(L'\n')));
        if (c.said.empty()) {
            EXPECT_EQ(failure + L"。", message);
        }
        for (const std::wstring& text : c.said) EXPECT_NE(std::wstring::npos, message.find(text)) << text;
        for (const std::wstring& text : c.unsaid) EXPECT_EQ(std::wstring::npos, message.find(text)) << text;
    }
}

// Refused to an elevated process, a file that is there is read-only or guarded by its permissions; a file
// that is not there was refused its creation, and no read-only attribute is to blame.
TEST(ChangePasswordTest, RefusalToAnElevatedProcessIsToldByWhetherTheFileIsThere) {
    const struct {
        const char* name;
        bool fileThere;
        ChangeOutcome expected;
        std::wstring said, unsaid;
    } cases[] = {
        {"the file there", true, ChangeOutcome::FileProtected, L"c:\\DormoraConfig.dll是只读文件",
         L"不允许创建"},
        {"no file", false, ChangeOutcome::CreationRefused, L"不允许创建这个文件", L"只读"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        if (c.fileThere) f.profile.WriteString("Config", "Other", "1", kFile);
        f.profile.refusedFiles.insert(kFile);
        f.elevation.elevated = true;
        EXPECT_EQ(c.expected, ChangePassword(f.store, f.elevation, "", "new", "new", true));
        const std::wstring message = ChangeMessage(c.expected, L"c:\\DormoraConfig.dll");
        EXPECT_NE(std::wstring::npos, message.find(L"已经以管理员身份运行"));
        EXPECT_NE(std::wstring::npos, message.find(c.said));
        EXPECT_EQ(std::wstring::npos, message.find(c.unsaid));
    }
}

TEST(ChangeMessageTest, FixedTextsOfTheOtherOutcomes) {
    const struct {
        ChangeOutcome outcome;
        const wchar_t* text;
    } fixed[] = {
        {ChangeOutcome::WrongOldPassword, L"原密码不正确!"},
        {ChangeOutcome::NewEntriesDiffer, L"两次输入的新密码不一样!"},
        {ChangeOutcome::Saved, L"密码修改成功!"},
    };
    for (const auto& c : fixed) {
        EXPECT_EQ(c.text, ChangeMessage(c.outcome, L"c:\\DormoraConfig.dll"));
    }
}

}  // namespace
