#pragma once
#include <string>
#include <utility>

#include "app/LocalClock.h"
#include "app/Main.h"
#include "password/ProfileWin32.h"

// Where the password file is kept: every account's, in the root of drive C.
inline constexpr char kConfigDir[] = "c:\\";

// The system itself, as the main window reaches it: the profile file's functions, the process's elevation,
// the machine's clock and the table of system functions. Made once, by the entry, and by the benchmark that
// measures the program as it runs; tests make the main window with recorders instead.
struct RealSystem {
    MainDependencies Needs(std::string configDir = kConfigDir) {
        return {.PasswordProfile = profile,
                .ProcessElevation = elevation,
                .Time = clock,
                .System = system,
                .ConfigDir = ConfigFolder(std::move(configDir))};
    }

    const SystemCallsWin32 system;
    ProfileWin32 profile;
    ElevationWin32 elevation{system};
    LocalClock clock;
};
