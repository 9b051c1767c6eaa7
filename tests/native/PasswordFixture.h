// The password store over an in-memory profile, with the process's elevation as a test sets it.
#pragma once

#include <string>

#include "password/logic/PasswordStore.h"
#include "tests/native/MemoryProfile.h"

inline const std::string kFile = "c:\\DormoraConfig.dll";
inline const std::string kEmptyDigest = "d41d8cd98f00b204e9800998ecf8427e";
inline const std::string kSecretDigest = "5ebe2294ecd0e0f08eab7690d2a6ee69";  // MD5("secret")
// "密码" as code page 936 bytes, and the same word in UTF-8, which must not be confused with it.
inline const std::string kChineseCp936 = "\xC3\xDC\xC2\xEB";
inline const std::string kChineseUtf8 = "\xE5\xAF\x86\xE7\xA0\x81";
inline const std::string kChineseCp936Digest = "d2293e30f0c964c5f6242486aa8a483c";  // checked with OpenSSL

// The process's token, as a test sets it.
struct FakeElevation : Elevation {
    bool ProcessElevated() const override {
        ++asked;
        return elevated;
    }
    bool elevated = false;
    mutable int asked = 0;
};

struct StoreFixture {
    MemoryProfile profile;
    FakeElevation elevation;
    PasswordStore store{profile, "c:\\"};
};
