/*
 * Checks PasswordDigest against known digests for the empty entry, an ASCII word and code page 936
 * bytes.
 */
#include <gtest/gtest.h>

#include "tests/native/PasswordFixture.h"

namespace {

TEST(PasswordDigestTest, HashesTheEntryBytes) {
    EXPECT_EQ(kEmptyDigest, PasswordDigest(""));
    EXPECT_EQ(kSecretDigest, PasswordDigest("secret"));
    EXPECT_EQ(kChineseCp936Digest, PasswordDigest(kChineseCp936));
}

}  // namespace
