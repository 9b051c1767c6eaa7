#include "password/ProfileWin32.h"

#include <windows.h>

#include <aclapi.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/system/OwnedHandle.h"
#include "ui/system/Text.h"

namespace {

// What a failed call's error means for a write of `file`.
ProfileWrite Failure(DWORD error, const std::string& file) {
    // Windows refuses a folder in the file's place as access denied too; no administrator can write it
    // either.
    const DWORD attributes = GetFileAttributesA(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return ProfileWrite::FolderInPlace;
    }
    return error == ERROR_ACCESS_DENIED ? ProfileWrite::AccessDenied : ProfileWrite::Failed;
}

ProfileWrite Failure(const std::string& file) { return Failure(GetLastError(), file); }

ProfileWrite Outcome(BOOL done, const std::string& file) {
    return done ? ProfileWrite::Written : Failure(file);
}

struct LocalFreer {
    void operator()(void* memory) const { LocalFree(memory); }
};

// The files' names are code page 936 text, as the profile functions take them.
ui::OwnedHandle Open(const std::string& file, DWORD access, DWORD disposition = OPEN_EXISTING) {
    // Others may go on reading, or replacing, the file while it is open here.
    const HANDLE handle = CreateFileW(ui::FromCodePage936(file).c_str(), access,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return ui::OwnedHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

}  // namespace

std::string ProfileWin32::ReadString(const std::string& section, const std::string& key,
                                     const std::string& def, std::size_t bufferSize,
                                     const std::string& file) {
    if (bufferSize == 0) {
        return {};
    }
    std::vector<char> buffer(bufferSize, '\0');
    GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buffer.data(),
                             static_cast<DWORD>(bufferSize), file.c_str());
    // The function always terminates the text; take it up to the first zero.
    return std::string(buffer.data());
}

ProfileWrite ProfileWin32::WriteString(const std::string& section, const std::string& key,
                                       const std::string& value, const std::string& file) {
    return Outcome(WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()),
                   file);
}

bool ProfileWin32::FileExists(const std::string& file) {
    const DWORD attributes = GetFileAttributesA(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

NewFile ProfileWin32::CreateFileBeside(const std::string& file) {
    // Named after the file, the process and the attempt: two programs writing at once each write a file of
    // their own, and one left by a power cut tells whose it was.
    const std::string stem = file + "." + std::to_string(GetCurrentProcessId()) + ".";
    for (unsigned attempt = 0; attempt <= 0xFFFF; ++attempt) {
        const std::string name = stem + std::to_string(attempt) + ".tmp";
        if (Open(name, GENERIC_WRITE, CREATE_NEW)) return {ProfileWrite::Written, name};
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return {Failure(file), {}};
}

ProfileWrite ProfileWin32::CopyContent(const std::string& from, const std::string& to) {
    const ui::OwnedHandle source = Open(from, GENERIC_READ);
    if (!source) return Failure(from);
    const ui::OwnedHandle target = Open(to, GENERIC_WRITE);
    if (!target) return Failure(to);
    std::vector<char> buffer(64 * 1024);
    DWORD read = 0;
    while (ReadFile(source.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
        if (read == 0) return ProfileWrite::Written;
        DWORD written = 0;
        if (!WriteFile(target.get(), buffer.data(), read, &written, nullptr)) return Failure(to);
    }
    return Failure(from);
}

ProfileWrite ProfileWin32::Flush(const std::string& file) {
    const ui::OwnedHandle handle = Open(file, GENERIC_WRITE);
    return Outcome(handle && FlushFileBuffers(handle.get()), file);
}

ProfileWrite ProfileWin32::CopySecurity(const std::string& from, const std::string& to) {
    const ui::OwnedHandle source = Open(from, READ_CONTROL);
    if (!source) return Failure(from);
    PACL dacl = nullptr, label = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    DWORD error =
        GetSecurityInfo(source.get(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | LABEL_SECURITY_INFORMATION,
                        nullptr, nullptr, &dacl, &label, &descriptor);
    if (error != ERROR_SUCCESS) return Failure(error, from);
    const std::unique_ptr<void, LocalFreer> owned(descriptor);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    // A file cut off from its folder's rights stays so; otherwise it takes the folder's, as the old one did.
    SECURITY_INFORMATION copied =
        DACL_SECURITY_INFORMATION | (control & SE_DACL_PROTECTED ? PROTECTED_DACL_SECURITY_INFORMATION
                                                                 : UNPROTECTED_DACL_SECURITY_INFORMATION);
    // Without a label the file has the default one, as the new file has.
    if (label) copied |= LABEL_SECURITY_INFORMATION;
    // Setting a label takes WRITE_OWNER; the call reads the file's own descriptor too.
    const ui::OwnedHandle target = Open(to, READ_CONTROL | WRITE_DAC | WRITE_OWNER);
    if (!target) return Failure(to);
    error = SetSecurityInfo(target.get(), SE_FILE_OBJECT, copied, nullptr, nullptr, dacl, label);
    return error == ERROR_SUCCESS ? ProfileWrite::Written : Failure(error, to);
}

ProfileWrite ProfileWin32::Replace(const std::string& replacement, const std::string& file) {
    // A rename within the folder: the name points at the old file or the new one, never at a part of either.
    return Outcome(MoveFileExW(ui::FromCodePage936(replacement).c_str(), ui::FromCodePage936(file).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH),
                   file);
}

void ProfileWin32::Remove(const std::string& file) { DeleteFileW(ui::FromCodePage936(file).c_str()); }

bool ElevationWin32::ProcessElevated() const {
    const OwnedSystemHandle token = OpenOwnToken(os_, TOKEN_QUERY);
    if (!token) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const BOOL answered =
        os_.GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof elevation, &size);
    // Unanswered, the likelier cause of a refusal is taken: no elevation.
    return answered && elevation.TokenIsElevated;
}
