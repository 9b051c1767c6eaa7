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

// What PasswordDigest writes: anything else in the file was put there by other hands, or torn.
bool IsDigest(std::string_view value) {
    return value.size() == 32 && value.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Fills the new file `copy` and puts it in the place of `file`. Until the last step the file is untouched,
// and the copy goes in only once it is on the disk, so a power cut at any moment leaves the old digest or the
// new one.
ProfileWrite FillAndPutInPlace(Profile& profile, const std::string& file, const std::string& copy,
                               const std::string& digest) {
    // The rest of the file stays: the profile write changes the one entry of the copy.
    const bool replacing = profile.FileExists(file);
    ProfileWrite step = replacing ? profile.CopyContent(file, copy) : ProfileWrite::Written;
    if (step != ProfileWrite::Written) return step;
    step = profile.WriteString(kSection, kWriteKey, digest, copy);
    if (step != ProfileWrite::Written) return step;
    // The reading decides what the file says (a second section of the name, a byte-order mark): the copy
    // goes in only when it says the new digest.
    const bool readsBack = profile.ReadString(kSection, kReadKey, "", kReadBufferSize, copy) == digest;
    if (!readsBack) return ProfileWrite::Failed;
    step = profile.Flush(copy);
    if (step != ProfileWrite::Written) return step;
    // Whoever may read or change the file keeps that right; a new file has its folder's.
    step = replacing ? profile.CopySecurity(file, copy) : ProfileWrite::Written;
    if (step != ProfileWrite::Written) return step;
    return profile.Replace(copy, file);
}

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
    const std::string file = ConfigFilePath();
    // A standard user is refused here, in c:\, before anything is written.
    const NewFile copy = profile_.CreateFileBeside(file);
    if (copy.Outcome != ProfileWrite::Written) return copy.Outcome;
    const ProfileWrite outcome = FillAndPutInPlace(profile_, file, copy.Name, digest);
    // In place, the copy's name is gone; otherwise it would stay in the folder.
    if (outcome != ProfileWrite::Written) profile_.Remove(copy.Name);
    return outcome;
}

EntryCheck PasswordStore::CheckEntry(const std::string& entry) const {
    const std::string stored = ReadStoredDigest();
    if (stored.empty()) return EntryCheck::Accepted;
    if (!IsDigest(stored)) return EntryCheck::FileDamaged;
    return PasswordDigest(entry) == stored ? EntryCheck::Accepted : EntryCheck::Refused;
}

ChangeOutcome ChangePassword(const PasswordStore& store, const Elevation& elevation,
                             const std::string& oldEntry, const std::string& newEntry1,
                             const std::string& newEntry2, bool newEntry1Representable) {
    switch (store.CheckEntry(oldEntry)) {
        case EntryCheck::Refused: return ChangeOutcome::WrongOldPassword;
        case EntryCheck::FileDamaged: return ChangeOutcome::FileDamaged;
        case EntryCheck::Accepted: break;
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
        case ChangeOutcome::FileDamaged: return DamagedFileMessage(configFile);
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

std::wstring DamagedFileMessage(const std::wstring& configFile) {
    return L"密码文件" + configFile +
           L"已损坏，无法核对密码。\n\n请以管理员身份删除这个文件（删除后即没有密码），再重新设置密码。";
}
