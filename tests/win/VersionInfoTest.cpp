/*
 * Reads the product executable's version resource into a buffer before each test, then checks its
 * fixed part, its translation list and the strings of both language blocks. SetUp sizes and fills
 * data_; Query walks a sub-block path inside it and hands back a pointer into data_, so data_ must
 * outlive every value returned; String builds a StringFileInfo path from a block name and drops
 * the terminating null.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/win/ProductExe.h"

namespace {

// Dormora.exe's version resource, read the way Explorer and the elevation prompt read it.
class VersionInfoTest : public testing::Test {
protected:
    void SetUp() override {
        const std::wstring exe = ProductExe().wstring();
        DWORD ignored = 0;
        // A size of 0 means no resource; the fatal assertion stops SetUp, and the test body is not
        // run on an empty buffer.
        const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
        ASSERT_NE(size, 0u) << "no version resource in " << ProductExe().string();
        data_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, data_.data()));
    }

    // The value at a sub-block path, or null.
    template <class Value>
    const Value* Query(const std::wstring& path, UINT* length = nullptr) {
        void* value = nullptr;
        UINT size = 0;
        // The returned pointer points into data_, not into a copy, and size is the value's length
        // in bytes for binary values and in characters for strings.
        if (!VerQueryValueW(data_.data(), path.c_str(), &value, &size)) return nullptr;
        if (length) *length = size;
        return static_cast<const Value*>(value);
    }

    std::wstring String(const std::wstring& block, const std::wstring& name) {
        UINT length = 0;
        const wchar_t* text = Query<wchar_t>(L"\\StringFileInfo\\" + block + L"\\" + name, &length);
        // The length counts the terminating null.
        return text && length > 0 ? std::wstring(text, length - 1) : L"<missing>";
    }

    std::vector<char> data_;
};

TEST_F(VersionInfoTest, FixedPartSaysVersion2AndCarriesNoDate) {
    const auto* fixed = Query<VS_FIXEDFILEINFO>(L"\\");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), 2);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), 0);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), 0);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    // Only flag bits the mask marks as valid count, so a set bit outside the mask does not fail
    // the check.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u)
        << "a release build is no debug or pre-release";
    // A date would make two builds of one commit differ.
    EXPECT_EQ(fixed->dwFileDateMS, 0u);
    EXPECT_EQ(fixed->dwFileDateLS, 0u);
}

TEST_F(VersionInfoTest, OffersANeutralAndASimplifiedChineseBlockInUnicode) {
    struct Translation {
        WORD Language, CodePage;
    };
    UINT length = 0;
    const auto* translations = Query<Translation>(L"\\VarFileInfo\\Translation", &length);
    ASSERT_NE(translations, nullptr);
    // The translation value is an array of language and code page word pairs, 4 bytes each, so 8
    // bytes means exactly two entries.
    ASSERT_EQ(length, 2 * sizeof(Translation));
    EXPECT_EQ(translations[0].Language, 0x0000);
    EXPECT_EQ(translations[0].CodePage, 1200);
    EXPECT_EQ(translations[1].Language, 0x0804);
    EXPECT_EQ(translations[1].CodePage, 1200);
}

TEST_F(VersionInfoTest, BothBlocksNameTheProgramAndItsVersion) {
    const auto* fixed = Query<VS_FIXEDFILEINFO>(L"\\");
    ASSERT_NE(fixed, nullptr);
    const std::wstring version = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                                 std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
                                 std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." +
                                 std::to_wstring(LOWORD(fixed->dwFileVersionLS));
    const struct {
        const wchar_t* Name;
        std::wstring Expected;
    } values[] = {
        {L"FileDescription", L"Dormora 定时任务工具"},
        {L"ProductName", L"Dormora"},
        {L"FileVersion", version},
        {L"ProductVersion", version},
        {L"InternalName", L"Dormora"},
        {L"OriginalFilename", L"Dormora.exe"},
        {L"LegalCopyright", L"版权所有 © 2026 Dormora"},
    };
    // A block name is the language then the code page in hex, 0x04b0 being 1200, so these are the
    // two translations listed above.
    for (const wchar_t* block : {L"000004b0", L"080404b0"}) {
        for (const auto& value : values) {
            SCOPED_TRACE(testing::Message() << "block " << block << ", " << value.Name);
            EXPECT_EQ(String(block, value.Name), value.Expected);
        }
    }
}

}  // namespace
