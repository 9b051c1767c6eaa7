#include "password/ProfileWin32.h"

#include <windows.h>

#include <vector>

#include "ui/Text.h"

namespace {

ProfileWrite WriteResult(BOOL written) {
    if (written) return ProfileWrite::Written;
    return GetLastError() == ERROR_ACCESS_DENIED ? ProfileWrite::AccessDenied : ProfileWrite::Failed;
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
    return WriteResult(WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()));
}

// The W calls keep the file in the ANSI code page; the bytes come and go through the program's one
// conversion of stored text.
std::string ProfileWin32::ReadStringW(const std::string& section, const std::string& key,
                                      const std::string& def, std::size_t bufferSize,
                                      const std::wstring& file) {
    if (bufferSize == 0) {
        return {};
    }
    std::vector<wchar_t> buffer(bufferSize, L'\0');
    GetPrivateProfileStringW(ui::FromCodePage936(section).c_str(), ui::FromCodePage936(key).c_str(),
                             ui::FromCodePage936(def).c_str(), buffer.data(), static_cast<DWORD>(bufferSize),
                             file.c_str());
    return ui::ToCodePage936(buffer.data()).Bytes.substr(0, bufferSize - 1);
}

ProfileWrite ProfileWin32::WriteStringW(const std::string& section, const std::string& key,
                                        const std::string& value, const std::wstring& file) {
    return WriteResult(WritePrivateProfileStringW(ui::FromCodePage936(section).c_str(),
                                                  ui::FromCodePage936(key).c_str(),
                                                  ui::FromCodePage936(value).c_str(), file.c_str()));
}
