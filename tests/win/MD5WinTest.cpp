// Runs under Windows (or Wine) against the system's MD5.
#include <windows.h>
#include <wincrypt.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "password/logic/WMD5.h"

namespace {

// Windows' own MD5, to hold ours against.
class CryptoMD5 {
public:
    // When the verify-only context cannot be acquired, provider_ is set back to 0, so Ready()
    // reports false and the destructor releases nothing.
    CryptoMD5() {
        if (!CryptAcquireContextW(&provider_, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) {
            provider_ = 0;
        }
    }
    ~CryptoMD5() {
        if (provider_ != 0) CryptReleaseContext(provider_, 0);
    }
    CryptoMD5(const CryptoMD5&) = delete;
    CryptoMD5& operator=(const CryptoMD5&) = delete;

    bool Ready() const { return provider_ != 0; }

    // Each call makes a fresh hash object and destroys it afterwards. If CryptCreateHash fails, a
    // nonfatal failure is recorded and the zero-filled digest is returned, so the comparison in
    // the test also fails.
    std::array<std::uint8_t, 16> Digest(const std::string& bytes) {
        std::array<std::uint8_t, 16> digest{};
        HCRYPTHASH hash = 0;
        if (!CryptCreateHash(provider_, CALG_MD5, 0, 0, &hash)) {
            ADD_FAILURE() << "CryptCreateHash failed: " << GetLastError();
            return digest;
        }
        // size goes in as the buffer's 16 bytes and comes back as the count written. Requiring it
        // to still be 16 rules out a short hash value.
        DWORD size = static_cast<DWORD>(digest.size());
        const bool ok = CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()),
                                      static_cast<DWORD>(bytes.size()), 0) &&
                        CryptGetHashParam(hash, HP_HASHVAL, digest.data(), &size, 0) && size == digest.size();
        EXPECT_TRUE(ok) << "CryptoAPI hashing failed: " << GetLastError();
        CryptDestroyHash(hash);
        return digest;
    }

private:
    HCRYPTPROV provider_ = 0;
};

// Each length from 0 to 300 is checked, so the empty input and inputs spanning several 64-byte
// blocks are covered. Each length gets three random inputs from a fixed seed, so a failing length
// repeats on every run.
TEST(MD5WinTest, MatchesCryptoApiOnRandomInputs) {
    CryptoMD5 crypto;
    ASSERT_TRUE(crypto.Ready()) << "CryptAcquireContextW failed: " << GetLastError();
    std::mt19937 rng(936);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t length = 0; length <= 300; ++length) {
        for (int round = 0; round < 3; ++round) {
            std::string bytes(length, '\0');
            for (char& c : bytes) c = static_cast<char>(byte(rng));
            ASSERT_EQ(crypto.Digest(bytes), MD5String(bytes)) << "length " << length;
        }
    }
}

}  // namespace
