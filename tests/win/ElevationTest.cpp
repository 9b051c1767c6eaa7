// Whether the process runs elevated, as its token says: asked through the table of system functions, the
// token closed again, and a token refused or unanswered taken for no elevation.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "password/ProfileWin32.h"
#include "tests/win/RecordingSystem.h"

TEST(ElevationTest, TheTokenIsAskedThroughTheTableAndClosed) {
    struct Case {
        const char* What;
        BOOL Opened;
        std::optional<bool> Says;
        bool Elevated;
        std::vector<std::string> Calls;
    };
    const std::vector<std::string> asked = {"OpenProcessToken 8 self", "GetTokenInformation token 20 len=4",
                                            "CloseHandle"};
    const Case cases[] = {
        {"elevated", TRUE, true, true, asked},
        {"not elevated", TRUE, false, false, asked},
        {"no answer", TRUE, std::nullopt, false, asked},
        {"the token refused", FALSE, true, false, {"OpenProcessToken 8 self"}},
    };
    for (const Case& c : cases) {
        RecordingSystem os;
        os.OpenResult = c.Opened;
        os.TokenElevated = c.Says;
        EXPECT_EQ(ElevationWin32(os).ProcessElevated(), c.Elevated) << c.What;
        EXPECT_EQ(os.Calls, c.Calls) << c.What;
        EXPECT_EQ(os.OpenTokens, 0) << c.What;
    }
}
