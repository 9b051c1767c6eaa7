#include "password/logic/PasswordStore.h"

#include "password/logic/WMD5.h"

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

PasswordStore::PasswordStore(Profile& profile, std::string configDir)
    : profile_(profile), configDir_(std::move(configDir)) {}

std::string PasswordStore::ConfigFilePath() const {
    // configDir_ already ends in a backslash.
    return configDir_ + kConfigFileName;
}

std::string PasswordStore::ReadStoredDigest() const {
    return profile_.ReadString(kSection, kReadKey, "", kReadBufferSize, ConfigFilePath());
}

bool PasswordStore::ConfigFileExists() const { return profile_.FileExists(ConfigFilePath()); }

ProfileWrite PasswordStore::WriteStoredDigest(const std::string& digest) const {
    return profile_.WriteString(kSection, kWriteKey, digest, ConfigFilePath());
}

bool PasswordStore::PasswordMatches(const std::string& entry) const {
    const std::string stored = ReadStoredDigest();
    if (stored.empty()) {
        return true;
    }
    // Exact comparison: an upper-case digest written by hand is not accepted.
    return PasswordDigest(entry) == stored;
}

ChangeOutcome ChangePassword(const PasswordStore& store, const Elevation& elevation,
                             const std::string& oldEntry, const std::string& newEntry1,
                             const std::string& newEntry2, bool newEntry1Representable) {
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
        case ProfileWrite::AccessDenied:
            if (!elevation.ProcessElevated()) return ChangeOutcome::NeedsElevation;
            // Only a file that is there can be read-only.
            return store.ConfigFileExists() ? ChangeOutcome::FileProtected : ChangeOutcome::CreationRefused;
        case ProfileWrite::FolderInPlace: return ChangeOutcome::FolderInPlace;
        case ProfileWrite::Failed: return ChangeOutcome::WriteFailed;
        case ProfileWrite::Written: break;
    }
    return ChangeOutcome::Saved;
}

std::wstring ChangeMessage(ChangeOutcome outcome, const std::wstring& configFile) {
    const std::wstring notWritten = L"密码保存失败：无法写入" + configFile;
    switch (outcome) {
        case ChangeOutcome::WrongOldPassword: return L"原密码不正确!";
        case ChangeOutcome::NewEntriesDiffer: return L"两次输入的新密码不一样!";
        case ChangeOutcome::Unrepresentable: return L"新密码中含有无法保存的字符，请换用其他字符！";
        // The advice follows the cause: running as administrator helps only a process that does not yet.
        case ChangeOutcome::NeedsElevation:
            return notWritten +
                   L"。\n\n密码保存在C盘根目录，对这台计算机的所有用户都有效，修改密码需要管理员权限。"
                   L"请右键单击本程序，选择“以管理员身份运行”，再修改密码。";
        case ChangeOutcome::FileProtected:
            return notWritten + L"。\n\n本程序已经以管理员身份运行，但" + configFile +
                   L"是只读文件，或者它的安全权限不允许写入。请在该文件的属性中取消“只读”，"
                   L"或者修改它的安全权限，再修改密码。";
        case ChangeOutcome::CreationRefused:
            return notWritten +
                   L"。\n\n本程序已经以管理员身份运行，但系统不允许创建这个文件：它所在文件夹的安全权限"
                   L"不允许写入，或者安全软件阻止了本程序。请修改该文件夹的安全权限，或者在安全软件中"
                   L"允许本程序，再修改密码。";
        case ChangeOutcome::FolderInPlace:
            return notWritten + L"。\n\n" + configFile +
                   L"是一个文件夹，它占用了密码文件的位置。请先删除这个文件夹，再修改密码。";
        case ChangeOutcome::WriteFailed: return notWritten + L"。";
        case ChangeOutcome::Saved: break;
    }
    return L"密码修改成功!";
}
