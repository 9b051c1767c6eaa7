#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/native/PasswordFixture.h"

namespace {

using Step = MemoryProfile::Step;

// Whichever step of a password change fails, and wherever the power fails, the file holds the old digest or
// the new one, whole, with the rest of its entries and the access rights it had; nothing is left beside it.
TEST(PasswordFileWriteTest, FileHoldsTheOldDigestOrTheNewOneAndNothingIsLeftBeside) {
    const std::string newDigest = PasswordDigest("new");
    const std::string rights = "administrators only";
    const struct {
        const char* name;
        std::optional<Step> failing;
        bool tornWrite;  // the write reports success and stores half the value
        ProfileWrite expected;
        bool withFileOnly;  // the step is taken only when there is a file to copy
    } cases[] = {
        {"making the new file, refused", Step::CreateFileBeside, false, ProfileWrite::AccessDenied, false},
        {"copying the file's bytes", Step::CopyContent, false, ProfileWrite::Failed, true},
        {"writing the value", Step::Write, false, ProfileWrite::Failed, false},
        {"a write torn without a word", std::nullopt, true, ProfileWrite::Failed, false},
        {"flushing", Step::Flush, false, ProfileWrite::Failed, false},
        {"copying the access rights", Step::CopySecurity, false, ProfileWrite::AccessDenied, true},
        {"putting it in place, refused", Step::Replace, false, ProfileWrite::AccessDenied, false},
        {"nothing fails", std::nullopt, false, ProfileWrite::Written, false},
    };
    for (const bool hadFile : {true, false}) {
        const std::string before = hadFile ? "[Other]\nkept=1\n[Config]\nPW=" + kSecretDigest + "\n" : "";
        const std::string after =
            (hadFile ? "[Other]\nkept=1\n" : "") + std::string("[Config]\nPW=") + newDigest + "\n";
        for (const auto& c : cases) {
            if (c.withFileOnly && !hadFile) continue;
            SCOPED_TRACE(std::string(c.name) + (hadFile ? ", replacing a file" : ", no file before"));
            StoreFixture f;
            if (hadFile) f.profile.Put(kFile, before, rights);
            if (c.failing) f.profile.failing[*c.failing] = c.expected;
            f.profile.tornWrites = c.tornWrite;

            EXPECT_EQ(c.expected, f.store.WriteStoredDigest(newDigest));

            const bool written = c.expected == ProfileWrite::Written;
            if (written || hadFile) {
                const std::string& text = written ? after : before;
                EXPECT_EQ(text, f.profile.FileText(kFile));
                EXPECT_EQ(text, f.profile.TextAfterPowerCut(kFile));
                EXPECT_EQ(hadFile ? rights : "folder's", f.profile.Security(kFile));
                EXPECT_EQ(std::vector<std::string>{kFile}, f.profile.FileNames());
            } else {
                EXPECT_EQ(std::vector<std::string>{}, f.profile.FileNames());
            }
        }
    }
}

}  // namespace
