// The password store's view of Windows: the real INI functions and files, and this process's token.
#pragma once

#include "password/logic/PasswordStore.h"
#include "ui/system/SystemCalls.h"

class ProfileWin32 : public Profile {
public:
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def,
                           std::size_t bufferSize, const std::string& file) override;
    ProfileWrite WriteString(const std::string& section, const std::string& key, const std::string& value,
                             const std::string& file) override;
    bool FileExists(const std::string& file) override;
    NewFile CreateFileBeside(const std::string& file) override;
    ProfileWrite CopyContent(const std::string& from, const std::string& to) override;
    ProfileWrite Flush(const std::string& file) override;
    ProfileWrite CopySecurity(const std::string& from, const std::string& to) override;
    ProfileWrite Replace(const std::string& replacement, const std::string& file) override;
    void Remove(const std::string& file) override;
};

// Asks the process's token through the table of system functions, as the actions do.
class ElevationWin32 : public Elevation {
public:
    explicit ElevationWin32(const SystemCalls& os) : os_(os) {}

    bool ProcessElevated() const override;

private:
    const SystemCalls& os_;
};
