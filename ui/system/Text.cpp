/*
 * Converts between wide text and code page 936 in two passes, measuring and then writing, and
 * fetches the system's words for an error code.
 */
#include "ui/system/Text.h"

#include <windows.h>

namespace ui {
namespace {
constexpr UINT kCodePage = 936;
}

NarrowText ToCodePage936(const std::wstring& text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    // A character with no place becomes this byte, and lost reports whether any did; best-fit
    // substitution is off, so no character is silently changed.
    const char unmapped[] = "\xFF";
    BOOL lost = FALSE;
    const int size = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0,
                                         unmapped, &lost);
    NarrowText narrow{std::string(size, '\0'), true};
    WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, text.data(), length, narrow.Bytes.data(), size,
                        unmapped, &lost);
    narrow.Exact = !lost;
    return narrow;
}

std::wstring FromCodePage936(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int length = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(kCodePage, 0, bytes.data(), length, nullptr, 0);
    std::wstring text(size, L'\0');
    MultiByteToWideChar(kCodePage, 0, bytes.data(), length, text.data(), size);
    return text;
}

std::wstring SystemErrorText(unsigned long error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // With no system message, a fixed prefix and the number stand in; LocalFree takes the null
    // buffer in that case.
    std::wstring text = length ? std::wstring(buffer, length) : L"错误代码 " + std::to_wstring(error);
    LocalFree(buffer);
    // System messages end with a line break, which is stripped here along with any trailing
    // spaces.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    return text;
}

}  // namespace ui
