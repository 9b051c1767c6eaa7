// The password store's view of Windows: the real INI functions, and this process's token.
#pragma once

#include "password/PasswordStore.h"

class ProfileWin32 : public Profile {
public:
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def,
                           std::size_t bufferSize, const std::string& file) override;
    ProfileWrite WriteString(const std::string& section, const std::string& key, const std::string& value,
                             const std::string& file) override;
    bool FileExists(const std::string& file) override;
};

class ElevationWin32 : public Elevation {
public:
    bool ProcessElevated() const override;
};
