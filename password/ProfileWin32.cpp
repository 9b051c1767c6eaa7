#include "password/ProfileWin32.h"

#include <windows.h>

#include <vector>

namespace {

ProfileWrite WriteResult(BOOL written, const std::string& file) {
    if (written) return ProfileWrite::Written;
    const DWORD error = GetLastError();
    // Windows refuses a folder in the file's place as access denied too; no administrator can write it
    // either.
    const DWORD attributes = GetFileAttributesA(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return ProfileWrite::FolderInPlace;
    }
    return error == ERROR_ACCESS_DENIED ? ProfileWrite::AccessDenied : ProfileWrite::Failed;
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
    return WriteResult(WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()),
                       file);
}

bool ProfileWin32::FileExists(const std::string& file) {
    const DWORD attributes = GetFileAttributesA(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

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
