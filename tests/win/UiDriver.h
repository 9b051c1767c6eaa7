#pragma once
#include <windows.h>

#include <dlgs.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/RealMouse.h"
#include "ui/Application.h"
#include "ui/Controls.h"

// Runs the UI thread's queue dry; a quit message found on the way is kept aside and reported.
inline bool Pump() {
    bool quit = false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quit = true;
            continue;
        }
        ui::ProcessMessage(msg);
    }
    return quit;
}

// Pumps for a while, as the program's own loop would.
inline bool PumpFor(std::chrono::milliseconds span) {
    bool quit = false;
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        quit |= Pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return quit;
}

// Whether the user's side on this thread has waited in vain for a window (WaitForWindow).
inline bool& UserGaveUp() {
    static thread_local bool gaveUp = false;
    return gaveUp;
}

// Asks every modal window of this process to close, each box, dialog or form whose loop holds the UI thread,
// and takes down an open menu. The main window, whose close would ask for the password, is left alone.
inline void EndOpenModals() {
    EnumWindows(
        [](HWND hwnd, LPARAM) CALLBACK -> BOOL {
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            if (pid != GetCurrentProcessId() || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd) ||
                hwnd == ui::App().MainWindow() || hwnd == ui::App().Handle())
                return TRUE;
            wchar_t name[8] = L"";
            GetClassNameW(hwnd, name, 8);
            if (std::wstring_view(name) == L"#32768") {
                PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
            } else {
                PostMessageW(hwnd, WM_CLOSE, 0, 0);
            }
            return TRUE;
        },
        0);
}

// The text in UTF-8, as a failure message prints it.
inline std::string Utf8(const std::wstring& text) {
    std::string bytes(
        static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                        nullptr);
    bytes.pop_back();
    return bytes;
}

// A visible top-level window of this process with the caption, waited for from a helper thread. One that
// never comes fails the test, and the modal window open instead is closed: the UI thread's loop ends rather
// than wait for an answer that will not come.
inline HWND WaitForWindow(const wchar_t* caption, int timeoutMs = 5000) {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        HWND found = nullptr;
        while ((found = FindWindowExW(nullptr, found, nullptr, caption)) != nullptr) {
            DWORD pid = 0;
            GetWindowThreadProcessId(found, &pid);
            RECT area;  // the program's taskbar-button window shares the caption but has no area
            GetWindowRect(found, &area);
            if (pid == GetCurrentProcessId() && IsWindowVisible(found) && IsWindowEnabled(found) &&
                !IsRectEmpty(&area))
                return found;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "no window \"" << Utf8(caption) << "\" came within " << timeoutMs << " ms";
    UserGaveUp() = true;
    EndOpenModals();
    return nullptr;
}

// Answers the next message box: returns its text and presses OK.
inline std::wstring AnswerMessageBox(int timeoutMs = 5000) {
    HWND box = WaitForWindow(L"Dormora", timeoutMs);
    if (!box) return L"(no message box)";
    const std::wstring text = ui::WindowText(GetDlgItem(box, 0xFFFF));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return text;
}

// The first child of a window (at any depth) with the class and text.
inline HWND FindChild(HWND parent, const wchar_t* className, const wchar_t* text) {
    struct Query {
        const wchar_t* ClassName;
        const wchar_t* Text;
        HWND Found;
    } query{className, text, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) CALLBACK -> BOOL {
            auto& q = *reinterpret_cast<Query*>(data);
            wchar_t name[64];
            GetClassNameW(child, name, 64);
            if (_wcsicmp(name, q.ClassName) == 0 && (!q.Text || ui::WindowText(child) == q.Text)) {
                q.Found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&query));
    return query.Found;
}

// Types an entry into the password dialog with the caption "退出" and presses one of its buttons.
inline HWND AnswerCheck(const wchar_t* entry, const wchar_t* button) {
    HWND dialog = WaitForWindow(L"退出");
    if (!dialog) return nullptr;
    SetWindowTextW(FindChild(dialog, L"Edit", nullptr), entry);
    PostMessageW(FindChild(dialog, L"Button", button), BM_CLICK, 0, 0);
    return dialog;
}

// Answers the open-file dialog: types the path into its file name box and opens it.
inline void AnswerOpenDialog(const wchar_t* path) {
    const HWND dialog = WaitForWindow(L"打开");
    if (!dialog) return;
    SetDlgItemTextW(dialog, cmb13, path);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

// Runs the user's side on a helper thread while the UI thread runs an action that blocks in a modal loop.
class UserThread {
public:
    explicit UserThread(std::function<void()> steps)
        : thread_([this, steps = std::move(steps)] {
              steps();
              gaveUp_ = UserGaveUp();
              done_ = true;
              // After a window that never came, a modal window that comes late or instead is closed too,
              // until the UI thread is back.
              while (gaveUp_ && !back_) {
                  EndOpenModals();
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              }
          }) {}
    ~UserThread() {
        // The UI thread keeps pumping until the user's side is done, so that no send waits forever; after a
        // window that never came, a while longer, for what the steps posted meanwhile.
        while (!done_) PumpFor(std::chrono::milliseconds(20));
        if (gaveUp_) PumpFor(std::chrono::milliseconds(500));
        back_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> gaveUp_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> back_{false};
    std::thread thread_;
};

// Types through the real keyboard, to whichever control has the focus, with a modifier key held down.
inline void Type(std::initializer_list<WORD> keys, WORD modifier = 0) {
    std::vector<INPUT> input;
    const auto key = [&](WORD vk, bool up) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        input.push_back(i);
    };
    if (modifier) key(modifier, false);
    for (WORD vk : keys) {
        key(vk, false);
        key(vk, true);
    }
    if (modifier) key(modifier, true);
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
    Sleep(200);
}

// The UI thread's keyboard state, seen from the user's thread.
inline GUITHREADINFO KeyboardOf(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(thread, &info);
    return info;
}

inline HWND FocusOf(DWORD thread) { return KeyboardOf(thread).hwndFocus; }

// A picture's pixels, 0x00RRGGBB, row after row from the top.
struct Picture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;

    bool operator==(const Picture&) const = default;
    uint32_t At(int x, int y) const {
        return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
    }
};

// What a window's DC reads back, of its client area or the whole window: what the window and its children
// have drawn on screen.
inline Picture PictureOf(HWND hwnd, bool wholeWindow = false) {
    RECT area;
    if (wholeWindow) {
        GetWindowRect(hwnd, &area);
        OffsetRect(&area, -area.left, -area.top);
    } else {
        GetClientRect(hwnd, &area);
    }
    Picture picture{
        area.right, area.bottom,
        std::vector<uint32_t>(static_cast<size_t>(area.right) * static_cast<size_t>(area.bottom))};
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), area.right, -area.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HDC source = wholeWindow ? GetWindowDC(hwnd) : GetDC(hwnd);
    const HDC memory = CreateCompatibleDC(source);
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, area.right, area.bottom, source, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* read = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < picture.Pixels.size(); ++i) picture.Pixels[i] = read[i] & 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(hwnd, source);
    return picture;
}
