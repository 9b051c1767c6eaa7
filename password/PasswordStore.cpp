#include "password/PasswordStore.h"

#include "password/WMD5.h"

#include <iterator>
#include <utility>

namespace {

constexpr char kConfigFileName[] = "DormoraConfig.dll";
constexpr char kSection[] = "Config";
// Profile key names are case-insensitive, so the two spellings name the same entry.
constexpr char kReadKey[] = "pw";
constexpr char kWriteKey[] = "PW";
// A digest is 32 characters; anything longer is cut here and can never match.
constexpr std::size_t kReadBufferSize = 256;

}  // namespace

std::string PasswordDigest(std::string_view entry) { return MD5Print(MD5String(entry)); }

PasswordStore::PasswordStore(Profile& profile, StoreEnvironment& environment, std::string configDir)
    : profile_(profile), environment_(environment), configDir_(std::move(configDir)) {}

std::string PasswordStore::ConfigFilePath() const {
    // configDir_ already ends in a backslash.
    return configDir_ + kConfigFileName;
}

std::wstring PasswordStore::VirtualStorePath() const {
    if (environment_.Elevated()) {
        return {};
    }
    const std::wstring folder = environment_.VirtualStoreFolder();
    if (folder.empty()) {
        return {};
    }
    return folder + L'\\' + std::wstring(std::begin(kConfigFileName), std::end(kConfigFileName) - 1);
}

std::string PasswordStore::ReadStoredDigest() const {
    if (const std::wstring copy = VirtualStorePath(); !copy.empty() && environment_.FileExists(copy)) {
        return profile_.ReadStringW(kSection, kReadKey, "", kReadBufferSize, copy);
    }
    return profile_.ReadString(kSection, kReadKey, "", kReadBufferSize, ConfigFilePath());
}

DigestWrite PasswordStore::WriteStoredDigest(const std::string& digest) const {
    const std::wstring copy = VirtualStorePath();
    if (copy.empty() || !environment_.FileExists(copy)) {
        const ProfileWrite result = profile_.WriteString(kSection, kWriteKey, digest, ConfigFilePath());
        if (result == ProfileWrite::Written) {
            return DigestWrite::Written;
        }
        // Only the refusal was ever redirected; a missing folder or a folder in the file's place was not.
        if (result != ProfileWrite::AccessDenied || copy.empty()) {
            return DigestWrite::ConfigFileFailed;
        }
        if (!environment_.CreateFolder(copy.substr(0, copy.rfind(L'\\')))) {
            return DigestWrite::CopyFailed;
        }
    }
    return profile_.WriteStringW(kSection, kWriteKey, digest, copy) == ProfileWrite::Written
               ? DigestWrite::Written
               : DigestWrite::CopyFailed;
}

bool PasswordStore::PasswordMatches(const std::string& entry) const {
    const std::string stored = ReadStoredDigest();
    if (stored.empty()) {
        return true;
    }
    // Exact comparison: an upper-case digest written by hand is not accepted.
    return PasswordDigest(entry) == stored;
}

ChangeOutcome ChangePassword(const PasswordStore& store, const std::string& oldEntry,
                             const std::string& newEntry1, const std::string& newEntry2,
                             bool newEntry1Representable) {
    if (!store.PasswordMatches(oldEntry)) {
        return ChangeOutcome::WrongOldPassword;
    }
    if (newEntry1 != newEntry2) {
        return ChangeOutcome::NewEntriesDiffer;
    }
    // A lossy conversion would store a password the user could never type back.
    if (!newEntry1Representable) {
        return ChangeOutcome::Unrepresentable;
    }
    switch (store.WriteStoredDigest(PasswordDigest(newEntry1))) {
        case DigestWrite::ConfigFileFailed: return ChangeOutcome::WriteFailed;
        case DigestWrite::CopyFailed: return ChangeOutcome::CopyWriteFailed;
        case DigestWrite::Written: break;
    }
    return ChangeOutcome::Saved;
}
