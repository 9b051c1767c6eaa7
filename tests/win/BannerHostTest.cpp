/*
 * PrepareBannerHost is handed three functions that log their names into the shared com record.
 * Each case sets what OleInitialize answers, then compares the host flag returned and the calls
 * logged, in order.
 */
#include <windows.h>

#include <objbase.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "about/Banner.h"

namespace {

struct ComRecord {
    HRESULT OleAnswer = S_OK;
    std::vector<std::string> Calls;
} com;

HRESULT WINAPI RecordOleInitialize(LPVOID) {
    com.Calls.push_back("OleInitialize");
    return com.OleAnswer;
}

HRESULT WINAPI RecordCoInitializeEx(LPVOID, DWORD model) {
    // Only the exact pair of apartment-threaded with OLE1 DDE disabled logs as STA; any other
    // model logs "other", so a wrong model fails the expected call list.
    com.Calls.push_back(model == (COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)
                            ? "CoInitializeEx STA"
                            : "CoInitializeEx other");
    return S_OK;
}

BOOL WINAPI RecordAtlAxWinInit() {
    com.Calls.push_back("AtlAxWinInit");
    return TRUE;
}

}  // namespace

// The browser host needs OLE; where OLE fails, the thread still gets the single-threaded apartment that the
// shell calls and the open-file dialog need.
TEST(BannerHostTest, ComOnTheThreadWhateverOleAnswers) {
    const struct {
        const char* Ole;
        HRESULT Answer;
        std::vector<std::string> Calls;
        bool Host;
    } cases[] = {
        {"ready", S_OK, {"OleInitialize", "AtlAxWinInit"}, true},
        {"already ready", S_FALSE, {"OleInitialize", "AtlAxWinInit"}, true},
        {"failing", E_OUTOFMEMORY, {"OleInitialize", "CoInitializeEx STA"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ole);
        // The record outlives each iteration, so resetting it here keeps one case's calls out of
        // the next.
        com = {c.Answer, {}};
        EXPECT_EQ(PrepareBannerHost({RecordOleInitialize, RecordCoInitializeEx, RecordAtlAxWinInit}), c.Host);
        EXPECT_EQ(com.Calls, c.Calls);
    }
}
