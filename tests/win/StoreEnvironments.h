// The real VirtualStore folder and disk, with the process's elevation set by the test: Wine's own answer
// says nothing about how the program runs on a user's Windows.
#pragma once

#include "password/ProfileWin32.h"
#include "password/StoreEnvironmentWin32.h"

class FixedElevation : public StoreEnvironmentWin32 {
public:
    explicit FixedElevation(bool elevated) : elevated_(elevated) {}
    bool Elevated() const override { return elevated_; }

private:
    bool elevated_;
};

// Uses the file in the folder it is given alone, as the program did before it knew the VirtualStore.
class Elevated : public FixedElevation {
public:
    Elevated() : FixedElevation(true) {}
};

// Windows refuses a process without elevation the creation of files in c:\, which Wine, running as if
// elevated, never does: every write through the A calls, which only the file in ConfigDir uses, is refused.
class RefusingConfigDir : public ProfileWin32 {
public:
    ProfileWrite WriteString(const std::string&, const std::string&, const std::string&,
                             const std::string&) override {
        return ProfileWrite::AccessDenied;
    }
};
