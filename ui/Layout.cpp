/*
 * Makes GDI fonts at a monitor's DPI from descriptions in 96-DPI design pixels, and measures text
 * back in design pixels. Each distinct face, height, weight, underline, character set and DPI gets
 * one shared handle, counted when made and when freed.
 */
#include "ui/Layout.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

#include "ui/GdiCount.h"

namespace ui {
namespace {

struct FontDeleter {
    void operator()(HFONT font) const { UncountedGdi(DeleteObject(font)); }
};

}  // namespace

// MulDiv rounds to nearest: 15 design pixels at 144 DPI is 22.5, so 23.
int Scale(int designPixels, UINT dpi) { return MulDiv(designPixels, static_cast<int>(dpi), 96); }

HFONT FontFor(const Font& font, UINT dpi) {
    using Key = std::tuple<std::wstring, int, bool, bool, BYTE, UINT>;
    static std::map<Key, std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>> fonts;
    Key key{font.Face, font.Height, font.Bold, font.Underline, font.CharSet, dpi};
    // The first request inserts an empty slot; a failed creation leaves it null, so the next
    // request tries again.
    auto& slot = fonts[key];
    if (!slot) {
        LOGFONTW lf{};
        // A negative height asks for the character height, not the cell height.
        lf.lfHeight = -Scale(font.Height, dpi);
        lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
        lf.lfUnderline = font.Underline;
        lf.lfCharSet = font.CharSet;
        lf.lfQuality = DEFAULT_QUALITY;
        lstrcpynW(lf.lfFaceName, font.Face, LF_FACESIZE);
        slot.reset(CountedGdi(CreateFontIndirectW(&lf)));
    }
    return slot.get();
}

SIZE DesignTextSize(const Font& font, const wchar_t* text, UINT dpi) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontFor(font, dpi));
    RECT r{};
    DrawTextW(dc, text, -1, &r, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // A 30-pixel-wide text at 144 DPI comes back as 20 design pixels.
    return {MulDiv(r.right - r.left, 96, static_cast<int>(dpi)),
            MulDiv(r.bottom - r.top, 96, static_cast<int>(dpi))};
}

}  // namespace ui
