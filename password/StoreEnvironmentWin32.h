// The process's elevation and the user's VirtualStore folder, asked of Windows.
#pragma once

#include "password/PasswordStore.h"

class StoreEnvironmentWin32 : public StoreEnvironment {
public:
    bool Elevated() const override;
    std::wstring VirtualStoreFolder() const override;
    bool FileExists(const std::wstring& path) const override;
    bool CreateFolder(const std::wstring& path) override;
};
