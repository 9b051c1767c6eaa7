// The password lives only as its MD5 digest in the config file, so the file never shows it in clear text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How a profile write ended. Windows refuses as access denied a standard user (or an administrator without
// elevation) the creation or change of files in c:\, and everyone a read-only file or one whose permissions
// forbid it. A folder standing in the file's place is told apart: nobody can write it.
enum class ProfileWrite { Written, AccessDenied, FolderInPlace, Failed };

// A file made beside another, and how its making ended; Name is empty unless it was Written.
struct NewFile {
    ProfileWrite Outcome;
    std::string Name;
};

// What the store needs of the Windows profile functions (the A calls, in code page 936) and of the file
// system around the password file. The profile write rewrites a file in place, truncating it first: a power
// cut in between leaves it empty, which means no password. So the store writes into a copy and puts the copy
// in the file's place, with the steps below; each says how it ended.
class Profile {
public:
    virtual ~Profile() = default;
    // Like GetPrivateProfileStringA: returns at most bufferSize-1 bytes; missing file/section/key gives def.
    virtual std::string ReadString(const std::string& section, const std::string& key, const std::string& def,
                                   std::size_t bufferSize, const std::string& file) = 0;
    // Like WritePrivateProfileStringA.
    virtual ProfileWrite WriteString(const std::string& section, const std::string& key,
                                     const std::string& value, const std::string& file) = 0;
    // Whether the file is there (a folder in its place is no file).
    virtual bool FileExists(const std::string& file) = 0;
    // An empty file in the folder of `file`, under a name no other file has.
    virtual NewFile CreateFileBeside(const std::string& file) = 0;
    // Gives `to` the bytes of `from`.
    virtual ProfileWrite CopyContent(const std::string& from, const std::string& to) = 0;
    // Returns once the file's bytes are on the disk.
    virtual ProfileWrite Flush(const std::string& file) = 0;
    // Gives `to` the access rights and the integrity label of `from`.
    virtual ProfileWrite CopySecurity(const std::string& from, const std::string& to) = 0;
    // Puts `replacement` in the place of `file` in one step, a file there or not.
    virtual ProfileWrite Replace(const std::string& replacement, const std::string& file) = 0;
    virtual void Remove(const std::string& file) = 0;
};

// Whether this process runs elevated, with an administrator's full rights: what a refused write means depends
// on it.
class Elevation {
public:
    virtual ~Elevation() = default;
    virtual bool ProcessElevated() const = 0;
};

// 32 lowercase hex digits of the MD5 of the entry's bytes (code page 936 text).
std::string PasswordDigest(std::string_view entry);

// How an entry compares with the stored value. A value that is there but is no digest (cut short, typed by
// hand, in capitals) matches no entry; told apart, the user learns that no entry will ever do.
enum class EntryCheck { Accepted, Refused, FileDamaged };

// The one password of the computer, in ConfigDir (c:\): every account reads the same file, and only an
// elevated process may write it there, so a password set that way guards everyone.
class PasswordStore {
public:
    // The profile must outlive the store; configDir ends in a backslash.
    PasswordStore(Profile& profile, std::string configDir);

    std::string ConfigFilePath() const;
    // Nothing is cached: a change made to the file elsewhere is seen at once.
    std::string ReadStoredDigest() const;
    // The file holds the old digest or the new one, whenever the power fails; a failed write leaves it as it
    // was and nothing beside it.
    ProfileWrite WriteStoredDigest(const std::string& digest) const;
    bool ConfigFileExists() const;
    // No stored digest means no password has been set, and then every entry is accepted.
    EntryCheck CheckEntry(const std::string& entry) const;
    bool PasswordMatches(const std::string& entry) const { return CheckEntry(entry) == EntryCheck::Accepted; }

private:
    Profile& profile_;
    std::string configDir_;
};

enum class ChangeOutcome {
    WrongOldPassword,
    FileDamaged,
    NewEntriesDiffer,
    Unrepresentable,
    NeedsElevation,   // refused, and the process is not elevated
    FileProtected,    // refused all the same to an elevated process: read-only, or its permissions
    CreationRefused,  // no file, and its creation refused to an elevated process: the folder's permissions
    FolderInPlace,
    WriteFailed,
    Saved
};

// The change-password dialog's OK button. Checks run in this order and the first failure wins:
// old password, the two new entries agree, the new one survives conversion to code page 936, the write.
// newEntry1Representable is false when the wide text had characters code page 936 cannot hold. The elevation
// is asked only when the write was refused.
ChangeOutcome ChangePassword(const PasswordStore& store, const Elevation& elevation,
                             const std::string& oldEntry, const std::string& newEntry1,
                             const std::string& newEntry2, bool newEntry1Representable);

// What the dialog tells the user of an outcome; configFile is the store's path, as shown to the user.
std::wstring ChangeMessage(ChangeOutcome outcome, const std::wstring& configFile);

// What both password dialogs say when the stored value is no digest, with the way out.
std::wstring DamagedFileMessage(const std::wstring& configFile);
