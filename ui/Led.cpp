#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>

#include "ui/GdiCount.h"
#include "ui/Led.h"
#include "ui/WindowClass.h"

namespace ui {
namespace {

constexpr COLORREF kLit = RGB(0, 255, 0);
constexpr COLORREF kUnlit = RGB(0, 51, 0);

// Segments a to g of a seven-segment digit, as bits 0 to 6.
int SegmentsOf(wchar_t ch) {
    static constexpr int digits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    if (ch >= L'0' && ch <= L'9') return digits[ch - L'0'];
    if (ch == L'-') return 0x40;
    return 0;
}

struct Cell {
    int Left, Top, Width, Height, Thick;
};

void Segment(HDC dc, const Cell& c, int index, bool lit) {
    const int t = c.Thick, h = t / 2, w = c.Width, mid = c.Top + c.Height / 2, l = c.Left, top = c.Top,
              bottom = c.Top + c.Height;
    POINT p[6];
    auto horizontal = [&](int y) {
        p[0] = {l + h, y};
        p[1] = {l + t, y - h};
        p[2] = {l + w - t, y - h};
        p[3] = {l + w - h, y};
        p[4] = {l + w - t, y + h};
        p[5] = {l + t, y + h};
    };
    auto vertical = [&](int x, int y0, int y1) {
        p[0] = {x, y0 + h};
        p[1] = {x + h, y0 + t};
        p[2] = {x + h, y1 - t};
        p[3] = {x, y1 - h};
        p[4] = {x - h, y1 - t};
        p[5] = {x - h, y0 + t};
    };
    switch (index) {
        case 0: horizontal(top + h); break;
        case 1: vertical(l + w - h, top, mid); break;
        case 2: vertical(l + w - h, mid, bottom); break;
        case 3: horizontal(bottom - h); break;
        case 4: vertical(l + h, mid, bottom); break;
        case 5: vertical(l + h, top, mid); break;
        default: horizontal(mid); break;
    }
    SetDCBrushColor(dc, lit ? kLit : kUnlit);
    Polygon(dc, p, 6);
}

void Dot(HDC dc, int x, int y, int size) {
    SetDCBrushColor(dc, kLit);
    const RECT r{x, y, x + size, y + size};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Every character has a cell of the same width; the display is laid out for 19 characters at least.
int PitchOf(const RECT& client, std::size_t length) {
    return client.right / static_cast<int>(std::max<std::size_t>(length, 19));
}

RECT CellRect(const RECT& client, int pitch, std::size_t index) {
    const int left = 2 + pitch * static_cast<int>(index);
    return {left, 0, left + pitch, client.bottom};
}

struct BitmapDeleter {
    void operator()(HBITMAP bitmap) const { UncountedGdi(DeleteObject(bitmap)); }
};

struct MemoryDcDeleter {
    void operator()(HDC dc) const { UncountedGdi(DeleteDC(dc)); }
};

using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;
using OwnedMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDcDeleter>;

}  // namespace

// The display's off-screen copy: a memory DC with a bitmap of the display's size.
class LedBuffer {
public:
    // None when the system has no DC or bitmap to spare; whichever of the two was made is freed.
    static std::unique_ptr<LedBuffer> Make(HDC target, SIZE size) {
        OwnedMemoryDc dc(CountedGdi(CreateCompatibleDC(target)));
        OwnedBitmap bitmap(CountedGdi(CreateCompatibleBitmap(target, size.cx, size.cy)));
        if (!dc || !bitmap) return nullptr;
        return std::unique_ptr<LedBuffer>(new LedBuffer(std::move(dc), std::move(bitmap), size));
    }
    // The bitmap leaves the DC before either is freed (the DC first, then the bitmap: members in reverse).
    ~LedBuffer() { SelectObject(dc_.get(), original_); }
    LedBuffer(const LedBuffer&) = delete;
    LedBuffer& operator=(const LedBuffer&) = delete;

    HDC Dc() const { return dc_.get(); }
    bool Fits(SIZE size) const { return size_.cx == size.cx && size_.cy == size.cy; }

private:
    LedBuffer(OwnedMemoryDc dc, OwnedBitmap bitmap, SIZE size)
        : bitmap_(std::move(bitmap)), dc_(std::move(dc)), size_(size) {
        original_ = SelectObject(dc_.get(), bitmap_.get());
        // One brush for every segment, its colour set per segment: no brush made at each tick.
        SelectObject(dc_.get(), GetStockObject(NULL_PEN));
        SelectObject(dc_.get(), GetStockObject(DC_BRUSH));
    }

    OwnedBitmap bitmap_;
    OwnedMemoryDc dc_;
    HGDIOBJ original_ = nullptr;
    SIZE size_;
};

namespace {

// The display's buffer at the client's size, made again when the size changed; none when it cannot be made.
LedBuffer* BufferFor(std::unique_ptr<LedBuffer>& buffer, HDC target, const RECT& client) {
    const SIZE size{client.right, client.bottom};
    if (buffer && buffer->Fits(size)) return buffer.get();
    buffer.reset();
    buffer = LedBuffer::Make(target, size);
    return buffer.get();
}

// Draws the cells that meet `area` into the buffer, then copies the area onto `target`, the window's DC.
void Draw(HWND hwnd, std::unique_ptr<LedBuffer>& slot, HDC target, const RECT& area) {
    RECT client;
    GetClientRect(hwnd, &client);
    // Drawn off screen first, so that the display does not flicker at every tick; straight on the screen when
    // there is no buffer.
    const LedBuffer* buffer = BufferFor(slot, target, client);
    HDC dc = buffer ? buffer->Dc() : target;
    if (!buffer) {
        SelectObject(dc, GetStockObject(NULL_PEN));
        SelectObject(dc, GetStockObject(DC_BRUSH));
    }
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

    const std::wstring text = WindowText(hwnd);
    const int height = client.bottom * 4 / 5, top = (client.bottom - height) / 2;
    const int pitch = PitchOf(client, text.size());
    const int thick = std::max(2, height / 9);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const RECT cellArea = CellRect(client, pitch, i);
        RECT overlap;
        if (!IntersectRect(&overlap, &cellArea, &area)) continue;
        const Cell cell{cellArea.left, top, pitch * 7 / 10, height, thick};
        const wchar_t ch = text[i];
        if (ch == L':' || ch == L'.') {
            const int x = cell.Left + cell.Width / 2 - thick / 2;
            if (ch == L':') Dot(dc, x, top + height / 4, thick);
            Dot(dc, x, top + height * 3 / 4 - thick, thick);
        } else if (ch != L' ') {
            const int segments = SegmentsOf(ch);
            for (int segment = 0; segment < 7; ++segment)
                Segment(dc, cell, segment, (segments >> segment) & 1);
        }
    }
    if (buffer) {
        BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc, area.left,
               area.top, SRCCOPY);
    }
}

void Paint(HWND hwnd, std::unique_ptr<LedBuffer>& buffer) {
    PAINTSTRUCT ps;
    HDC target = BeginPaint(hwnd, &ps);
    Draw(hwnd, buffer, target, ps.rcPaint);
    EndPaint(hwnd, &ps);
}

// Draws at once the cells whose characters differ, or everything when the length changes, as a static
// control draws its new text: no update region and no paint message, each a round trip to the window server
// under Wine. Hidden or minimized, nothing is drawn: showing the window paints it whole.
void DrawChanges(HWND hwnd, std::unique_ptr<LedBuffer>& buffer, const std::wstring& before,
                 const std::wstring& after) {
    if (!IsWindowVisible(hwnd) || IsIconic(GetAncestor(hwnd, GA_ROOT))) return;
    RECT client;
    GetClientRect(hwnd, &client);
    RECT changed{};
    if (before.size() != after.size()) {
        changed = client;
    } else {
        const int pitch = PitchOf(client, after.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (before[i] == after[i]) continue;
            const RECT cell = CellRect(client, pitch, i);
            UnionRect(&changed, &changed, &cell);
        }
    }
    if (IsRectEmpty(&changed)) return;
    const HDC dc = GetDC(hwnd);
    Draw(hwnd, buffer, dc, changed);
    ReleaseDC(hwnd, dc);
}

}  // namespace

std::optional<Spoken> Led::Speech() const {
    std::optional<Spoken> spoken = Control::Speech();
    if (!spoken) return std::nullopt;
    spoken->Role = ROLE_SYSTEM_CLOCK;
    spoken->Value = Text();
    return spoken;
}

Led::Led() = default;

Led::~Led() = default;

Control::Window Led::NativeWindow() const {
    // Redrawn whole when resized (a move to a monitor of another DPI): every cell changes its size.
    return {RegisterWindowClass(L"DormoraLed", DefWindowProcW, nullptr, CS_HREDRAW | CS_VREDRAW), 0};
}

LRESULT Led::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT: Paint(Handle(), buffer_); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_NCDESTROY: buffer_.reset(); break;
        case WM_SETTEXT: {
            const std::wstring before = Text();
            const LRESULT result = PassOn(msg, wp, lp);
            DrawChanges(Handle(), buffer_, before, Text());
            return result;
        }
        default: break;
    }
    return Control::HandleMessage(msg, wp, lp);
}

}  // namespace ui
