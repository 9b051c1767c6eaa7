// The password lives only as its MD5 digest in the config file, so the file never shows it in clear text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How a profile write ended. Windows refuses a standard user (or an administrator without elevation) the
// creation of files in c:\ as access denied; that refusal alone sends the digest to the VirtualStore.
enum class ProfileWrite { Written, AccessDenied, Failed };

// What the store needs of the Windows profile functions. The c:\ file goes through the A calls in code
// page 936 as it always has; the VirtualStore copy, whose path holds the user's name, through the W calls.
// Section, key and value are bytes either way.
class Profile {
public:
    virtual ~Profile() = default;
    // Like GetPrivateProfileStringA: returns at most bufferSize-1 bytes; missing file/section/key gives def.
    virtual std::string ReadString(const std::string& section, const std::string& key, const std::string& def,
                                   std::size_t bufferSize, const std::string& file) = 0;
    // Like WritePrivateProfileStringA.
    virtual ProfileWrite WriteString(const std::string& section, const std::string& key,
                                     const std::string& value, const std::string& file) = 0;
    // Like GetPrivateProfileStringW, with the same limit in bytes.
    virtual std::string ReadStringW(const std::string& section, const std::string& key,
                                    const std::string& def, std::size_t bufferSize,
                                    const std::wstring& file) = 0;
    // Like WritePrivateProfileStringW.
    virtual ProfileWrite WriteStringW(const std::string& section, const std::string& key,
                                      const std::string& value, const std::wstring& file) = 0;
};

// What the store needs to know of the process and the disk to find the VirtualStore copy.
class StoreEnvironment {
public:
    virtual ~StoreEnvironment() = default;
    virtual bool Elevated() const = 0;
    // The user's %LOCALAPPDATA%\VirtualStore, without a closing backslash; empty when it cannot be found.
    virtual std::wstring VirtualStoreFolder() const = 0;
    virtual bool FileExists(const std::wstring& path) const = 0;
    // True when the folder exists afterwards.
    virtual bool CreateFolder(const std::wstring& path) = 0;
};

// 32 lowercase hex digits of the MD5 of the entry's bytes (code page 936 text).
std::string PasswordDigest(std::string_view entry);

enum class DigestWrite { Written, ConfigFileFailed, CopyFailed };

// Earlier 32-bit builds were virtualized when they ran without elevation: Windows sent their writes to the
// root of c:\ into the user's VirtualStore and showed them that copy on every read. This program never is, so
// it does the same itself, and the passwords those builds stored keep guarding.
class PasswordStore {
public:
    // Both seams must outlive the store; configDir ends in a backslash.
    PasswordStore(Profile& profile, StoreEnvironment& environment, std::string configDir);

    std::string ConfigFilePath() const;
    // The VirtualStore copy of the file, or empty when this process uses the file in ConfigDir alone
    // (elevated, or no VirtualStore folder to be found). The file lies in the root of c:\, so its copy lies
    // directly in the VirtualStore folder.
    std::wstring VirtualStorePath() const;
    // Nothing is cached: a change made to either file elsewhere is seen at once.
    std::string ReadStoredDigest() const;
    DigestWrite WriteStoredDigest(const std::string& digest) const;
    // No stored digest means no password has been set, and then every entry is accepted.
    bool PasswordMatches(const std::string& entry) const;

private:
    Profile& profile_;
    StoreEnvironment& environment_;
    std::string configDir_;
};

enum class ChangeOutcome {
    WrongOldPassword,
    NewEntriesDiffer,
    Unrepresentable,
    WriteFailed,
    CopyWriteFailed,
    Saved
};

// The change-password dialog's OK button. Checks run in this order and the first failure wins:
// old password, the two new entries agree, the new one survives conversion to code page 936, the write.
// newEntry1Representable is false when the wide text had characters code page 936 cannot hold.
// WriteFailed names the file in ConfigDir, CopyWriteFailed the VirtualStore copy as the file not written.
ChangeOutcome ChangePassword(const PasswordStore& store, const std::string& oldEntry,
                             const std::string& newEntry1, const std::string& newEntry2,
                             bool newEntry1Representable);
