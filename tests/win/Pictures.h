// What a user sees, held to pictures committed with the tests: each window's client area, read back from the
// window as it stands on screen once its painting has settled, against tests/win/pictures/NAME.png, pixel for
// pixel. The frames are Wine's, not ours (another Wine draws another title bar), so only the client areas are
// compared; the README's and the tutorial's pictures (docs/NAME.png) show the whole window, frame included,
// and must hold the reference where the client area lies in it.
//
// With DORMORA_RENEW_PICTURES set, a picture that differs is written in place of its reference (and of its
// picture in docs/) instead: scripts/renew-pictures. On a difference, the expected, actual and difference
// pictures are written into the build folder (picture-failures/ beside the test program) and named.
#pragma once
#include <windows.h>

#include <wincodec.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/win/UiDriver.h"

// A window's client area, and the whole window with the frame Wine draws around it.
struct Shot {
    Picture Client, Window;
    bool operator==(const Shot&) const = default;
};

namespace pictures {

// A COM interface, released when it goes.
template <class Interface>
class Com {
public:
    Com() = default;
    ~Com() {
        if (p_) p_->Release();
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    Interface** operator&() { return &p_; }
    Interface* operator->() const { return p_; }
    Interface* Get() const { return p_; }

private:
    Interface* p_ = nullptr;
};

// COM on the UI thread, for the imaging library, as long as the test program runs.
class ComScope {
public:
    ComScope() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (initialized_) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    const bool initialized_;
};

inline bool Renewing() {
    const char* renew = std::getenv("DORMORA_RENEW_PICTURES");
    return renew && *renew;
}

// Wine's own functions that name a host file in Windows' terms and back: the pictures are the source tree's,
// which the build names as the host does, and a failure names its files as the host shows them.
inline std::filesystem::path WindowsPath(const char* host) {
    using ToWindows = WCHAR*(CDECL*)(const char*);
    static const auto toWindows = reinterpret_cast<ToWindows>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (!toWindows) return {};
    WCHAR* name = toWindows(host);
    if (!name) return {};
    std::filesystem::path path(name);
    HeapFree(GetProcessHeap(), 0, name);
    return path;
}

inline std::string HostPath(const std::filesystem::path& path) {
    using ToHost = char*(CDECL*)(const WCHAR*);
    static const auto toHost = reinterpret_cast<ToHost>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* name = toHost ? toHost(path.c_str()) : nullptr;
    if (!name) return Utf8(path.wstring());
    std::string host(name);
    HeapFree(GetProcessHeap(), 0, name);
    return host;
}

inline std::filesystem::path SourceTree() { return WindowsPath(DORMORA_SOURCE_DIR); }

inline std::filesystem::path FailureFolder() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / L"picture-failures";
}

inline IWICImagingFactory* Factory() {
    static const ComScope com;
    static IWICImagingFactory* factory = [] {
        IWICImagingFactory* made = nullptr;
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&made));
        return made;
    }();
    return factory;
}

inline std::optional<Picture> ReadPng(const std::filesystem::path& file) {
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    if (!Factory() || !std::filesystem::exists(file) ||
        FAILED(Factory()->CreateDecoderFromFilename(file.c_str(), nullptr, GENERIC_READ,
                                                    WICDecodeMetadataCacheOnDemand, &decoder)) ||
        FAILED(decoder->GetFrame(0, &frame)) || FAILED(Factory()->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                     nullptr, 0, WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height))) {
        return std::nullopt;
    }
    Picture picture{static_cast<int>(width), static_cast<int>(height),
                    std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    if (FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                     reinterpret_cast<BYTE*>(picture.Pixels.data())))) {
        return std::nullopt;
    }
    for (uint32_t& pixel : picture.Pixels) pixel &= 0xFFFFFF;
    return picture;
}

// Written as a palette of the picture's own colours where it has no more than 256 (a window's are few, its
// text drawn from bitmaps), exactly; else in full colour.
inline bool WritePng(const std::filesystem::path& file, const Picture& picture) {
    std::vector<uint32_t> colours = picture.Pixels;
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    const bool indexed = colours.size() <= 256;
    const UINT width = static_cast<UINT>(picture.Width), height = static_cast<UINT>(picture.Height);
    const UINT stride = indexed ? width : (width * 3 + 3) / 4 * 4;
    std::vector<BYTE> rows(static_cast<size_t>(stride) * height);
    for (UINT y = 0; y < height; ++y) {
        for (UINT x = 0; x < width; ++x) {
            const uint32_t pixel = picture.At(static_cast<int>(x), static_cast<int>(y));
            BYTE* at = &rows[static_cast<size_t>(y) * stride + x * (indexed ? 1 : 3)];
            if (indexed) {
                *at = static_cast<BYTE>(std::lower_bound(colours.begin(), colours.end(), pixel) -
                                        colours.begin());
            } else {
                at[0] = static_cast<BYTE>(pixel), at[1] = static_cast<BYTE>(pixel >> 8);
                at[2] = static_cast<BYTE>(pixel >> 16);
            }
        }
    }
    std::filesystem::create_directories(file.parent_path());
    Com<IWICStream> stream;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    Com<IPropertyBag2> options;
    Com<IWICPalette> palette;
    WICPixelFormatGUID format = indexed ? GUID_WICPixelFormat8bppIndexed : GUID_WICPixelFormat24bppBGR;
    const WICPixelFormatGUID wanted = format;
    if (!Factory() || FAILED(Factory()->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE)) ||
        FAILED(Factory()->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) ||
        FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(&frame, &options)) || FAILED(frame->Initialize(options.Get())) ||
        FAILED(frame->SetSize(width, height)) || FAILED(frame->SetPixelFormat(&format)) ||
        !IsEqualGUID(format, wanted)) {
        return false;
    }
    if (indexed) {
        std::vector<WICColor> entries;
        for (const uint32_t colour : colours) entries.push_back(0xFF000000 | colour);
        if (FAILED(Factory()->CreatePalette(&palette)) ||
            FAILED(palette->InitializeCustom(entries.data(), static_cast<UINT>(entries.size()))) ||
            FAILED(frame->SetPalette(palette.Get()))) {
            return false;
        }
    }
    return SUCCEEDED(frame->WritePixels(height, stride, static_cast<UINT>(rows.size()), rows.data())) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

// The picture of the differences: each pixel that differs, or lies in only one of the two, in red; the rest
// the expected picture's, faded.
inline Picture Difference(const Picture& expected, const Picture& actual) {
    Picture diff{std::max(expected.Width, actual.Width), std::max(expected.Height, actual.Height), {}};
    diff.Pixels.resize(static_cast<size_t>(diff.Width) * static_cast<size_t>(diff.Height));
    for (int y = 0; y < diff.Height; ++y) {
        for (int x = 0; x < diff.Width; ++x) {
            const bool inExpected = x < expected.Width && y < expected.Height;
            const bool inActual = x < actual.Width && y < actual.Height;
            uint32_t& pixel = diff.Pixels[static_cast<size_t>(y) * static_cast<size_t>(diff.Width) +
                                          static_cast<size_t>(x)];
            if (inExpected && inActual && expected.At(x, y) == actual.At(x, y)) {
                // A quarter of the colour on white.
                pixel = 0xC0C0C0 + ((expected.At(x, y) >> 2) & 0x3F3F3F);
            } else {
                pixel = 0xFF0000;
            }
        }
    }
    return diff;
}

// Where two pictures of one size differ: how many pixels, and the rectangle around them.
inline std::string DescribeDifference(const Picture& expected, const Picture& actual) {
    std::ostringstream said;
    if (expected.Width != actual.Width || expected.Height != actual.Height) {
        said << "the size differs: expected " << expected.Width << "x" << expected.Height << ", actual "
             << actual.Width << "x" << actual.Height;
        return said.str();
    }
    int count = 0, left = expected.Width, top = expected.Height, right = -1, bottom = -1;
    for (int y = 0; y < expected.Height; ++y) {
        for (int x = 0; x < expected.Width; ++x) {
            if (expected.At(x, y) == actual.At(x, y)) continue;
            ++count;
            left = std::min(left, x), top = std::min(top, y);
            right = std::max(right, x), bottom = std::max(bottom, y);
        }
    }
    said << count << " pixels differ, within x " << left << " to " << right << ", y " << top << " to "
         << bottom << "; at (" << left << ", " << top << ") expected #" << std::hex;
    // The first differing pixel of the top row with a difference.
    for (int x = left; x <= right; ++x) {
        if (expected.At(x, top) != actual.At(x, top)) {
            said << expected.At(x, top) << ", actual #" << actual.At(x, top);
            break;
        }
    }
    return said.str();
}

// Fails with the three pictures written into the build folder and named.
inline void ReportDifference(const std::string& name, const std::string& what,
                             const std::optional<Picture>& expected, const Picture& actual,
                             const std::string& reference) {
    const std::filesystem::path folder = FailureFolder();
    const std::wstring stem(name.begin(), name.end());
    const std::filesystem::path actualFile = folder / (stem + L".actual.png");
    std::ostringstream said;
    WritePng(actualFile, actual);
    if (!expected) {
        said << name << ": no reference " << reference
             << " (scripts/renew-pictures makes it); actual: " << HostPath(actualFile);
    } else {
        const std::filesystem::path expectedFile = folder / (stem + L".expected.png");
        const std::filesystem::path diffFile = folder / (stem + L".diff.png");
        WritePng(expectedFile, *expected);
        WritePng(diffFile, Difference(*expected, actual));
        said << name << ": " << what << " differs from " << reference << ": "
             << DescribeDifference(*expected, actual) << "\n  expected:   " << HostPath(expectedFile)
             << "\n  actual:     " << HostPath(actualFile) << "\n  difference: " << HostPath(diffFile);
    }
    ADD_FAILURE() << said.str();
}

// The part of a picture of a window with its frame that is its client area: the frames of our windows are as
// wide on the left, the right and the bottom, whatever the height of the title bar.
inline std::optional<Picture> ClientPart(const Picture& window, int width, int height) {
    const int border = (window.Width - width) / 2;
    const int top = window.Height - height - border;
    if (border < 0 || top < 0) return std::nullopt;
    Picture part{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) part.Pixels.push_back(window.At(border + x, top + y));
    }
    return part;
}

}  // namespace pictures

// The Wine the tests run under, its major version ("8"); empty where none is.
inline std::string WineMajor() {
    using Get = const char*(CDECL*)();
    static const auto get = reinterpret_cast<Get>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
    const std::string version = get ? get() : "";
    return version.substr(0, version.find('.'));
}

// The references are drawn by one Wine, whose major version tests/win/pictures/wine names: another draws some
// pixels of the same windows otherwise (Wine 10: the disabled text's grey, a few glyphs, a message box's
// width), so the pictures are compared, and renewed, under that Wine alone.
inline std::string ReferencesWine() {
    std::ifstream file(pictures::SourceTree() / L"tests" / L"win" / L"pictures" / L"wine");
    std::string major;
    std::getline(file, major);
    return major;
}

// Holds the client area of a window to its reference, tests/win/pictures/NAME.png. Where docs/NAME.png
// pictures the same window for the README and the tutorial, `inDocs`, that picture must hold the reference as
// its client area.
inline void ExpectPicture(const std::string& name, const Shot& shot, bool inDocs = false) {
    using namespace pictures;
    const std::filesystem::path tree = SourceTree();
    ASSERT_FALSE(tree.empty()) << "the source tree is not reachable: the window tests run under Wine";
    const std::wstring file(name.begin(), name.end());
    const std::filesystem::path reference = tree / L"tests" / L"win" / L"pictures" / (file + L".png");
    const std::optional<Picture> expected = ReadPng(reference);
    if (Renewing()) {
        if (expected != shot.Client) {
            EXPECT_TRUE(WritePng(reference, shot.Client)) << HostPath(reference);
            std::cout << "renewed " << HostPath(reference) << "\n";
        }
    } else if (expected != shot.Client) {
        ReportDifference(name, "the client area", expected, shot.Client, HostPath(reference));
        return;
    }
    if (!inDocs) return;
    const std::filesystem::path docs = tree / L"docs" / (file + L".png");
    const std::optional<Picture> shown = ReadPng(docs);
    if (Renewing()) {
        if (shown != shot.Window) {
            EXPECT_TRUE(WritePng(docs, shot.Window)) << HostPath(docs);
            std::cout << "renewed " << HostPath(docs) << "\n";
        }
        return;
    }
    const std::optional<Picture> client =
        shown ? ClientPart(*shown, shot.Client.Width, shot.Client.Height) : std::nullopt;
    if (client != shot.Client) {
        ReportDifference(name + ".docs", "the client area in the README's picture", client, shot.Client,
                         HostPath(docs));
    }
}

// Reads a window until two readings in a row agree: what is due is painted first. The caret blinks: it is
// hidden while the window is read, and only then.
class Settling {
public:
    explicit Settling(HWND hwnd) : hwnd_(hwnd) {}

    HWND Window() const { return hwnd_; }
    // One more reading; true once it agrees with the one before.
    bool Step() {
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        HideCaret(nullptr);
        Shot now{PictureOf(hwnd_), PictureOf(hwnd_, true)};
        ShowCaret(nullptr);
        const bool settled = last_ && *last_ == now;
        last_ = std::move(now);
        return settled;
    }
    const Shot& Result() const { return *last_; }

private:
    const HWND hwnd_;
    std::optional<Shot> last_;
};

// How long a window may take to come, and then to settle, before the test gives up on it.
constexpr std::chrono::seconds kPictureWait{5};

// A window shown by the UI thread, once it has settled.
inline Shot SettledShot(HWND hwnd) {
    Settling settling(hwnd);
    const auto end = std::chrono::steady_clock::now() + kPictureWait;
    while (!settling.Step()) {
        if (std::chrono::steady_clock::now() > end) {
            ADD_FAILURE() << "the window kept changing";
            break;
        }
        PumpFor(std::chrono::milliseconds(50));
    }
    return settling.Result();
}

namespace pictures {

// A picture taken from inside a modal loop, by a timer of the UI thread that the loop dispatches.
struct ModalShot {
    std::function<HWND()> Find;
    std::string What;
    std::chrono::steady_clock::time_point End = std::chrono::steady_clock::now() + kPictureWait;
    std::optional<Settling> Reading{};
    bool Done = false, GaveUp = false;

    static inline ModalShot* current = nullptr;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        ModalShot& shot = *current;
        const bool late = std::chrono::steady_clock::now() > shot.End;
        if (shot.Done) return;
        if (shot.GaveUp) {
            // A window that comes late or instead is closed too, until the loop has ended.
            EndOpenModals();
            return;
        }
        if (!shot.Reading) {
            if (const HWND found = shot.Find()) {
                shot.Reading.emplace(found);
                shot.End = std::chrono::steady_clock::now() + kPictureWait;
            } else if (late) {
                ADD_FAILURE() << shot.What << " did not come within " << kPictureWait.count() << " s";
                shot.GaveUp = true;
                EndOpenModals();
            }
            return;
        }
        if (!shot.Reading->Step()) {
            if (!late) return;
            ADD_FAILURE() << shot.What << " kept changing";
        }
        shot.Done = true;
        if (MenuWindow(shot.Reading->Window())) {
            EndMenu();
        } else {
            PostMessageW(shot.Reading->Window(), WM_CLOSE, 0, 0);
        }
    }
    static bool MenuWindow(HWND hwnd) {
        wchar_t name[8] = L"";
        GetClassNameW(hwnd, name, 8);
        return std::wstring_view(name) == L"#32768";
    }
};

}  // namespace pictures

// Opens a window that runs a loop of its own (a modal dialog, a message box, a menu) and pictures it from
// inside that loop, once it is there and settled; then closes it. `find` names the window, `what` says what
// it is. One that does not come fails the test, and what is open instead is closed.
inline std::optional<Shot> ShotOfModal(const std::string& what, std::function<HWND()> find,
                                       const std::function<void()>& open) {
    pictures::ModalShot shot{.Find = std::move(find), .What = what};
    pictures::ModalShot::current = &shot;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, pictures::ModalShot::Tick);
    open();
    KillTimer(nullptr, timer);
    pictures::ModalShot::current = nullptr;
    if (!shot.Done) {
        if (!shot.GaveUp) ADD_FAILURE() << what << " closed before it was pictured";
        return std::nullopt;
    }
    return shot.Reading->Result();
}

// A visible window of this thread with the class (and the caption, when one is given).
inline HWND ShownWindow(const wchar_t* className, const wchar_t* caption = nullptr) {
    for (HWND found = nullptr; (found = FindWindowExW(nullptr, found, className, caption)) != nullptr;) {
        if (GetWindowThreadProcessId(found, nullptr) == GetCurrentThreadId() && IsWindowVisible(found))
            return found;
    }
    return nullptr;
}
