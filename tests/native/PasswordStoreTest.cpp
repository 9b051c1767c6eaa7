/*
 * Tests PasswordStore over the in-memory profile: where its file goes, how it reads PW under
 * [Config], and how CheckEntry and PasswordMatches judge an entry. Each case builds the file
 * through the profile's WriteString, then asks the store, which reads the file again on every
 * call. A missing file or an empty value accepts any entry. A value that is neither empty nor a
 * lowercase digest makes CheckEntry report FileDamaged for every entry.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/native/PasswordFixture.h"

namespace {

// Only ASCII a–z change, so the digest's hex letters turn uppercase while its digits stay.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

TEST(PasswordStoreTest, WritesDigestToConfigFileUnderPW) {
    StoreFixture f;
    // The path is the folder followed directly by the file name, so "c:\\" yields kFile.
    EXPECT_EQ(kFile, f.store.ConfigFilePath());
    ASSERT_EQ(ProfileWrite::Written, f.store.WriteStoredDigest(kSecretDigest));
    EXPECT_EQ("[Config]\nPW=" + kSecretDigest + "\n", f.profile.FileText(kFile));
    EXPECT_EQ(kSecretDigest, f.store.ReadStoredDigest());
}

TEST(PasswordStoreTest, UsesTheFolderItIsGiven) {
    StoreFixture f;
    std::string configDir = "d:\\data\\";
    const PasswordStore store(f.profile, configDir);
    configDir = "e:\\";  // the store keeps its own copy
    ASSERT_EQ(ProfileWrite::Written, store.WriteStoredDigest(kSecretDigest));
    EXPECT_EQ("[Config]\nPW=" + kSecretDigest + "\n", f.profile.FileText("d:\\data\\DormoraConfig.dll"));
    // Nothing may reach the fixture's own folder.
    EXPECT_EQ("", f.profile.FileText(kFile));
}

// A value that is there but is no digest refuses every entry as a damaged file, not as a wrong entry.
TEST(PasswordStoreTest, ChecksEntriesAgainstFileContents) {
    struct Line {
        std::string section, key, value;
    };
    // The 300 extra bytes push the value past the 255 bytes the store reads.
    const std::string longValue = kSecretDigest + std::string(300, 'x');
    const struct {
        const char* name;
        std::vector<Line> file;  // empty: no file
        std::vector<std::string> accepted;
        std::vector<std::string> refused;
        bool damaged;  // and then every entry is refused as a damaged file
    } cases[] = {
        {"no file", {}, {"", "secret", kSecretDigest}, {}, false},
        {"empty value", {{"Config", "PW", ""}}, {"", "secret"}, {}, false},
        {"key in another section", {{"Other", "pw", kSecretDigest}}, {"", "anything"}, {}, false},
        {"another key", {{"Config", "Password", kSecretDigest}}, {"", "anything"}, {}, false},
        {"lowercase digest, names in other case",
         {{"CONFIG", "Pw", kSecretDigest}},
         {"secret"},
         {"", "Secret", "secret ", kSecretDigest},
         false},
        {"code page 936 password",
         {{"Config", "PW", kChineseCp936Digest}},
         {kChineseCp936},
         {kChineseUtf8, ""},
         false},
        {"uppercase digest",
         {{"Config", "PW", Upper(kSecretDigest)}},
         {},
         {"secret", "", Upper(kSecretDigest)},
         true},
        // Cut to 255 bytes, which is neither empty nor a digest, so nothing passes.
        {"value longer than 255",
         {{"Config", "PW", longValue}},
         {},
         {"secret", "", longValue.substr(0, 255)},
         true},
        {"digest cut short", {{"Config", "PW", kSecretDigest.substr(0, 31)}}, {}, {"secret", ""}, true},
        {"digest with a blank after it", {{"Config", "PW", kSecretDigest + " "}}, {}, {"secret"}, true},
        {"password typed in clear", {{"Config", "PW", "secret"}}, {}, {"secret", ""}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFixture f;
        for (const Line& line : c.file) {
            f.profile.WriteString(line.section, line.key, line.value, kFile);
        }
        for (const std::string& entry : c.accepted) {
            // Both calls are checked so the boolean form agrees with CheckEntry: true only for
            // Accepted.
            EXPECT_EQ(EntryCheck::Accepted, f.store.CheckEntry(entry)) << "entry \"" << entry << "\"";
            EXPECT_TRUE(f.store.PasswordMatches(entry)) << "entry \"" << entry << "\"";
        }
        for (const std::string& entry : c.refused) {
            EXPECT_EQ(c.damaged ? EntryCheck::FileDamaged : EntryCheck::Refused, f.store.CheckEntry(entry))
                << "entry \"" << entry << "\"";
            EXPECT_FALSE(f.store.PasswordMatches(entry)) << "entry \"" << entry << "\"";
        }
    }
}

// 400 bytes come back as the first 255. The profile cuts to bufferSize-1, so the store reads with
// a 256-byte buffer.
TEST(PasswordStoreTest, ReadsLongValueAsItsFirst255Bytes) {
    StoreFixture f;
    const std::string longValue(400, 'a');
    f.profile.WriteString("Config", "PW", longValue, kFile);
    EXPECT_EQ(longValue.substr(0, 255), f.store.ReadStoredDigest());
}

TEST(PasswordStoreTest, ReadsTheFileAfreshOnEveryCheck) {
    StoreFixture f;
    ASSERT_TRUE(f.store.PasswordMatches("anything"));
    // The key is written in lowercase, so this also shows the lookup of PW ignores case.
    f.profile.WriteString("Config", "pw", kSecretDigest, kFile);  // changed behind the store's back
    EXPECT_FALSE(f.store.PasswordMatches("anything"));
    EXPECT_TRUE(f.store.PasswordMatches("secret"));
    // An empty value turns the password off again, and any entry passes.
    f.profile.WriteString("Config", "pw", "", kFile);
    EXPECT_TRUE(f.store.PasswordMatches("anything"));
}

}  // namespace
