#pragma once
#include <windows.h>

namespace ui {

struct Font {
    const wchar_t* Face;
    int Height;  // character height in pixels at 96 DPI
    bool Bold = false;
    bool Underline = false;
    BYTE CharSet = GB2312_CHARSET;
};

// The shared font for a description at a DPI; fonts live until the program ends.
HFONT FontFor(const Font& font, UINT dpi);

struct Rect {
    // Design pixels at 96 DPI. A label of width or height 0 takes that of its text in the font the system
    // gives it: lines of Chinese text are taller in some fonts than in others.
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

int Scale(int designPixels, UINT dpi);

// The size of a text in the font, in design pixels at 96 DPI, as the system lays it out at the DPI.
SIZE DesignTextSize(const Font& font, const wchar_t* text, UINT dpi);

}  // namespace ui
