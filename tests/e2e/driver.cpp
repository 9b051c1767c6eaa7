// Operates another program's windows from outside, as an assistive tool would: finds top-level windows by
// caption, controls by their text or place, reads what a user can see and sends the messages that a user's
// clicks and keys produce. One command per run; answers in UTF-8 on stdout, exit code 0 when it held.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/RealMouse.h"

namespace {

constexpr DWORD kPollMs = 50;
constexpr UINT kSendTimeoutMs = 3000;
constexpr DWORD kUsableWaitMs = 3000;
// The notification-area icon's callback message, as the program's icon record names it to the shell.
constexpr UINT kTrayCallback = WM_USER + 1000;

void Write(HANDLE out, const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    DWORD written = 0;
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void Say(const std::wstring& text) { Write(GetStdHandle(STD_OUTPUT_HANDLE), text + L"\n"); }

int Fail(const std::wstring& text) {
    Write(GetStdHandle(STD_ERROR_HANDLE), L"driver: " + text + L"\n");
    return 1;
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[256] = L"";
    GetClassNameW(hwnd, name, 256);
    return name;
}

// Through the message, not the stored caption: an edit box's caption is not what it shows.
std::wstring TextOf(HWND hwnd) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, kSendTimeoutMs, &copied);
    text.resize(std::min<size_t>(copied, length));
    return text;
}

// Neither it nor any window it sits in is disabled: a disabled group box or an open modal window stops input.
bool EnabledChain(HWND hwnd) {
    for (HWND w = hwnd; w && w != GetDesktopWindow(); w = GetAncestor(w, GA_PARENT)) {
        if (!IsWindowEnabled(w)) return false;
    }
    return true;
}

// What a user can operate.
bool Usable(HWND hwnd) { return IsWindowVisible(hwnd) && EnabledChain(hwnd); }

// A user waits a moment for a window to answer: a message box that was just closed still holds its dialog.
bool BecomesUsable(HWND hwnd) {
    for (DWORD waited = 0; !Usable(hwnd); waited += kPollMs) {
        if (waited >= kUsableWaitMs) return false;
        Sleep(kPollMs);
    }
    return true;
}

std::wstring CheckState(HWND hwnd) {
    if (ClassOf(hwnd) != L"Button") return L"-";
    const LONG type = GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK;
    const bool checkable = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                           type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
    if (!checkable) return L"-";
    DWORD_PTR state = 0;
    SendMessageTimeoutW(hwnd, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &state);
    return state == BST_CHECKED ? L"1" : L"0";
}

// --- top-level windows

struct WindowSpec {
    std::wstring Caption;
    std::wstring ClassName;
    bool Prefix = false;
};

// A shown window: "Caption", "Caption*" (a prefix), "class:Name".
WindowSpec ParseWindow(std::wstring pattern) {
    WindowSpec w;
    if (pattern.starts_with(L"class:")) {
        w.ClassName = pattern.substr(6);
        return w;
    }
    if (!pattern.empty() && pattern.back() == L'*') {
        w.Prefix = true;
        pattern.pop_back();
    }
    w.Caption = pattern;
    return w;
}

// What a user can see: a visible window with an area (the program's taskbar-button window has none).
bool Shown(HWND hwnd) {
    RECT r;
    return IsWindowVisible(hwnd) && GetWindowRect(hwnd, &r) && !IsRectEmpty(&r);
}

bool Matches(HWND hwnd, const WindowSpec& pattern) {
    if (!Shown(hwnd)) return false;
    if (!pattern.ClassName.empty()) return ClassOf(hwnd) == pattern.ClassName;
    wchar_t caption[512] = L"";
    GetWindowTextW(hwnd, caption, 512);
    const std::wstring text = caption;
    return pattern.Prefix ? text.starts_with(pattern.Caption) : text == pattern.Caption;
}

std::vector<HWND> TopLevel() {
    std::vector<HWND> all;
    EnumWindows(
        [](HWND hwnd, LPARAM data) CALLBACK -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    return all;
}

HWND FindWindowBy(const WindowSpec& pattern) {
    for (HWND hwnd : TopLevel()) {
        if (Matches(hwnd, pattern)) return hwnd;
    }
    return nullptr;
}

HWND WaitWindow(const WindowSpec& pattern, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (HWND hwnd = FindWindowBy(pattern)) return hwnd;
        if (GetTickCount64() >= end) return nullptr;
        Sleep(kPollMs);
    }
}

// --- controls

std::vector<HWND> Descendants(HWND top) {
    std::vector<HWND> all;
    EnumChildWindows(
        top,
        [](HWND hwnd, LPARAM data) CALLBACK -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    return all;
}

RECT ScreenRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// The controls a label names: those on its row to its right, nearest first (spin arrows belong to their box).
std::vector<HWND> RightOf(HWND top, HWND label) {
    const RECT l = ScreenRect(label);
    const int middle = (l.top + l.bottom) / 2;
    std::vector<HWND> found;
    for (HWND hwnd : Descendants(top)) {
        const std::wstring cls = ClassOf(hwnd);
        if (hwnd == label || cls == L"Static" || cls == UPDOWN_CLASSW) continue;
        if (GetAncestor(hwnd, GA_PARENT) != GetAncestor(label, GA_PARENT)) continue;
        const RECT r = ScreenRect(hwnd);
        if ((r.left + r.right) / 2 > l.right && r.top <= middle && middle <= r.bottom) found.push_back(hwnd);
    }
    std::sort(found.begin(), found.end(),
              [](HWND a, HWND b) { return ScreenRect(a).left < ScreenRect(b).left; });
    return found;
}

// "Text" (shown text, visible controls first), "Class#n" (the n-th of a class, from 0),
// "right-of:Text" or "right-of:Text#n" (the n-th control on the label's row to its right, from 1).
HWND FindControl(HWND top, const std::wstring& pattern) {
    const std::vector<HWND> all = Descendants(top);
    if (pattern.starts_with(L"right-of:")) {
        std::wstring label = pattern.substr(9);
        size_t index = 1;
        if (const size_t hash = label.rfind(L'#'); hash != std::wstring::npos) {
            index = std::stoul(label.substr(hash + 1));
            label.resize(hash);
        }
        HWND labelWindow = FindControl(top, label);
        if (!labelWindow) return nullptr;
        const std::vector<HWND> row = RightOf(top, labelWindow);
        return index >= 1 && index <= row.size() ? row[index - 1] : nullptr;
    }
    if (const size_t hash = pattern.rfind(L'#');
        hash != std::wstring::npos && hash > 0 && hash + 1 < pattern.size() &&
        std::all_of(pattern.begin() + hash + 1, pattern.end(), iswdigit)) {
        const std::wstring cls = pattern.substr(0, hash);
        size_t index = std::stoul(pattern.substr(hash + 1));
        for (HWND hwnd : all) {
            if (ClassOf(hwnd) == cls && index-- == 0) return hwnd;
        }
        return nullptr;
    }
    HWND hiddenMatch = nullptr;
    for (HWND hwnd : all) {
        if (TextOf(hwnd) != pattern) continue;
        if (IsWindowVisible(hwnd)) return hwnd;
        if (!hiddenMatch) hiddenMatch = hwnd;
    }
    return hiddenMatch;
}

std::wstring Escaped(const std::wstring& text) {
    std::wstring out;
    for (wchar_t ch : text) {
        if (ch == L'\r') continue;
        if (ch == L'\n') {
            out += L"\\n";
        } else if (ch == L'\t') {
            out += L' ';
        } else {
            out += ch;
        }
    }
    return out;
}

std::optional<std::wstring> Field(HWND hwnd, const std::wstring& field) {
    if (field == L"text") return Escaped(TextOf(hwnd));
    if (field == L"visible") return IsWindowVisible(hwnd) ? L"1" : L"0";
    if (field == L"enabled") return EnabledChain(hwnd) ? L"1" : L"0";
    if (field == L"usable") return Usable(hwnd) ? L"1" : L"0";
    if (field == L"checked") return CheckState(hwnd);
    if (field == L"class") return ClassOf(hwnd);
    return std::nullopt;
}

std::wstring DumpLine(HWND hwnd, int depth) {
    const RECT r = ScreenRect(hwnd);
    return std::to_wstring(depth) + L"\t" + ClassOf(hwnd) + L"\t" + std::to_wstring(GetDlgCtrlID(hwnd)) +
           L"\t" + (IsWindowVisible(hwnd) ? L"1" : L"0") + L"\t" + (Usable(hwnd) ? L"1" : L"0") + L"\t" +
           CheckState(hwnd) + L"\t" + std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
           std::to_wstring(r.right - r.left) + L"," + std::to_wstring(r.bottom - r.top) + L"\t" +
           Escaped(TextOf(hwnd));
}

std::wstring DumpText(HWND top) {
    std::wstring text = DumpLine(top, 0) + L"\n";
    for (HWND hwnd : Descendants(top)) {
        int depth = 0;
        for (HWND w = hwnd; w && w != top; w = GetAncestor(w, GA_PARENT)) ++depth;
        text += DumpLine(hwnd, depth) + L"\n";
    }
    return text;
}

void Dump(HWND top) { Write(GetStdHandle(STD_OUTPUT_HANDLE), DumpText(top)); }

// --- input

struct Key {
    const wchar_t* Name;
    WORD Vk;
    UINT Scan;
};
constexpr Key kKeys[] = {
    {L"Return", VK_RETURN, 0x1C}, {L"Escape", VK_ESCAPE, 0x01}, {L"Up", VK_UP, 0x48},
    {L"Down", VK_DOWN, 0x50},     {L"Tab", VK_TAB, 0x0F},       {L"F4", VK_F4, 0x3E},
    {L"Home", VK_HOME, 0x47},     {L"End", VK_END, 0x4F},       {L"Space", VK_SPACE, 0x39}};

// Posts the messages a key press leaves in the window's queue; "Alt+" makes them system keys.
bool PostKey(HWND hwnd, std::wstring name) {
    const bool alt = name.starts_with(L"Alt+");
    if (alt) name = name.substr(4);
    for (const Key& key : kKeys) {
        if (name != key.Name) continue;
        const LPARAM down = 1 | (key.Scan << 16) | (alt ? 1 << 29 : 0);
        const LPARAM up = down | (1u << 30) | (1u << 31);
        PostMessageW(hwnd, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key.Vk, down);
        if (key.Vk == VK_RETURN || key.Vk == VK_ESCAPE || key.Vk == VK_TAB) {
            PostMessageW(hwnd, WM_CHAR, key.Vk == VK_TAB ? L'\t' : key.Vk == VK_RETURN ? L'\r' : 0x1B, down);
        }
        PostMessageW(hwnd, alt ? WM_SYSKEYUP : WM_KEYUP, key.Vk, up);
        return true;
    }
    return false;
}

// --- verbs

using Args = std::vector<std::wstring>;  // the arguments after the verb

DWORD TimeoutArg(const Args& args, size_t index, DWORD fallback) {
    return args.size() > index ? static_cast<DWORD>(wcstoul(args[index].c_str(), nullptr, 10)) : fallback;
}

// The control that a verb's WIN and CTL name, or the exit code of the complaint made when there is none.
struct Target {
    HWND Control = nullptr;
    int Error = 0;
};

// A verb waits a moment for the control to be there (a window shown while it is still being filled, as under
// the slower emulated 32-bit Wine), and one that acts on it (`cannot` says what it cannot then do) for it to
// become usable, as a user would.
Target Resolve(const Args& args, const wchar_t* cannot) {
    HWND window = WaitWindow(ParseWindow(args[0]), 5000);
    if (!window) return {nullptr, Fail(L"no window " + args[0])};
    HWND control = args[1] == L"-" ? window : FindControl(window, args[1]);
    for (DWORD waited = 0; !control && waited < kUsableWaitMs; waited += kPollMs) {
        Sleep(kPollMs);
        control = FindControl(window, args[1]);
    }
    if (!control) return {nullptr, Fail(L"no control " + args[1] + L" in " + args[0])};
    if (cannot && !BecomesUsable(control))
        return {nullptr, Fail(args[1] + L" " + cannot + L" (hidden or disabled)")};
    return {control, 0};
}

// Keeps a process in the session, so that the server and the desktop stay up between the steps.
int Hold(const Args&) {
    Sleep(INFINITE);
    return 0;
}

// What the shell sends when the user double-clicks the window's icon in the notification area; the window
// may be hidden. A line is written first, so that a watcher started with the driver times from this moment,
// not from the driver's start.
int TrayDoubleClick(const Args& args) {
    const WindowSpec pattern = ParseWindow(args[0]);
    for (HWND hwnd : TopLevel()) {
        wchar_t caption[512] = L"";
        GetWindowTextW(hwnd, caption, 512);
        const std::wstring text = caption;
        if (pattern.Prefix ? !text.starts_with(pattern.Caption) : text != pattern.Caption) continue;
        Say(L"double-click");
        PostMessageW(hwnd, kTrayCallback, 1, WM_LBUTTONDBLCLK);
        return 0;
    }
    return Fail(L"no window " + args[0]);
}

int Wait(const Args& args) {
    HWND hwnd = WaitWindow(ParseWindow(args[0]), TimeoutArg(args, 1, 10000));
    if (!hwnd) return Fail(L"no window " + args[0] + L" in time");
    Dump(hwnd);
    return 0;
}

// Watches for the window until the time is up: whether it goes (`gone`) or never shows (`absent`).
int Watch(const Args& args, bool untilGone) {
    const WindowSpec pattern = ParseWindow(args[0]);
    const ULONGLONG end = GetTickCount64() + TimeoutArg(args, 1, 10000);
    for (;;) {
        HWND shown = FindWindowBy(pattern);
        if (untilGone && !shown) return 0;
        if (!untilGone && shown) {
            Dump(shown);
            return Fail(L"window " + args[0] + L" showed");
        }
        if (GetTickCount64() >= end) return untilGone ? Fail(L"window " + args[0] + L" still shown") : 0;
        Sleep(kPollMs);
    }
}

int Gone(const Args& args) { return Watch(args, true); }

int Absent(const Args& args) { return Watch(args, false); }

ULONGLONG UnixMilliseconds() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return (ticks - 116444736000000000ULL) / 10000;
}

// Waits for the window, then dumps it again whenever what it shows changes, until it goes; each dump follows
// a line "@MS", the Unix time in milliseconds. One process sees every change: a process started for each look
// misses what shows for less time than a start takes on a loaded machine.
int Follow(const Args& args) {
    const WindowSpec pattern = ParseWindow(args[0]);
    HWND hwnd = WaitWindow(pattern, TimeoutArg(args, 1, 10000));
    if (!hwnd) return Fail(L"no window " + args[0] + L" in time");
    const ULONGLONG end = GetTickCount64() + TimeoutArg(args, 2, 60000);
    std::wstring last;
    for (; hwnd; hwnd = FindWindowBy(pattern)) {
        std::wstring shown = DumpText(hwnd);
        if (shown != last) {
            Say(L"@" + std::to_wstring(UnixMilliseconds()));
            Write(GetStdHandle(STD_OUTPUT_HANDLE), shown);
            last = std::move(shown);
        }
        if (GetTickCount64() >= end) return Fail(L"window " + args[0] + L" still shown");
        Sleep(kPollMs);
    }
    return 0;
}

int DumpWindow(const Args& args) {
    HWND hwnd = FindWindowBy(ParseWindow(args[0]));
    if (!hwnd) return Fail(L"no window " + args[0]);
    Dump(hwnd);
    return 0;
}

int CloseWindow(const Args& args) {
    HWND hwnd = WaitWindow(ParseWindow(args[0]), 5000);
    if (!hwnd) return Fail(L"no window " + args[0]);
    // What the close box and the window menu send.
    PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

// Says the text of the message box and presses its button.
int AnswerMessageBox(const Args& args) {
    const WindowSpec pattern = ParseWindow(args[0]);
    const ULONGLONG end = GetTickCount64() + TimeoutArg(args, 1, 10000);
    HWND box = nullptr;
    while (!box) {
        for (HWND hwnd : TopLevel()) {
            if (Matches(hwnd, pattern) && ClassOf(hwnd) == L"#32770") box = hwnd;
        }
        if (box) break;
        if (GetTickCount64() >= end) return Fail(L"no message box " + args[0] + L" in time");
        Sleep(kPollMs);
    }
    std::wstring text;
    HWND ok = nullptr;
    for (HWND hwnd : Descendants(box)) {
        const std::wstring cls = ClassOf(hwnd);
        if (cls == L"Static") {
            const std::wstring t = TextOf(hwnd);
            if (!t.empty()) text += (text.empty() ? L"" : L"\\n") + Escaped(t);
        } else if (cls == L"Button" && IsWindowVisible(hwnd) && !ok) {
            ok = hwnd;
        }
    }
    Say(text);
    if (!ok) return Fail(L"message box without a button");
    PostMessageW(ok, BM_CLICK, 0, 0);
    const ULONGLONG closeBy = GetTickCount64() + 5000;
    while (IsWindow(box) && IsWindowVisible(box)) {
        if (GetTickCount64() >= closeBy) return Fail(L"message box did not close");
        Sleep(kPollMs);
    }
    return 0;
}

int Get(const Args& args) {
    const Target target = Resolve(args, nullptr);
    if (!target.Control) return target.Error;
    const auto value = Field(target.Control, args[2]);
    if (!value) return Fail(L"no field " + args[2]);
    Say(*value);
    return 0;
}

// Waits until the field shows the value.
int Expect(const Args& args) {
    const Target target = Resolve(args, nullptr);
    if (!target.Control) return target.Error;
    const ULONGLONG end = GetTickCount64() + TimeoutArg(args, 4, 3000);
    for (;;) {
        const auto value = Field(target.Control, args[2]);
        if (!value) return Fail(L"no field " + args[2]);
        if (*value == args[3]) return 0;
        if (GetTickCount64() >= end) {
            return Fail(args[1] + L" " + args[2] + L" is \"" + *value + L"\", expected \"" + args[3] + L"\"");
        }
        Sleep(kPollMs);
    }
}

int Click(const Args& args) {
    const Target target = Resolve(args, L"cannot be clicked");
    if (!target.Control) return target.Error;
    PostMessageW(target.Control, BM_CLICK, 0, 0);
    return 0;
}

// Selects all, then the characters replace it, one key at a time.
int Type(const Args& args) {
    const Target target = Resolve(args, L"cannot take text");
    if (!target.Control) return target.Error;
    PostMessageW(target.Control, EM_SETSEL, 0, -1);
    for (wchar_t ch : args[2]) PostMessageW(target.Control, WM_CHAR, ch, 1);
    return 0;
}

// The real keyboard: the key goes to whichever window has the focus, as the user's would.
int RealKey(const Args& args) {
    for (const Key& key : kKeys) {
        if (args[0] != key.Name) continue;
        INPUT input[2]{};
        for (INPUT& i : input) {
            i.type = INPUT_KEYBOARD;
            i.ki.wVk = key.Vk;
            i.ki.wScan = static_cast<WORD>(key.Scan);
        }
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
        Sleep(200);
        return 0;
    }
    return Fail(L"unknown key " + args[0]);
}

// The real mouse: the left button pressed and released over the middle of the control.
int RealClick(const Args& args) {
    const Target target = Resolve(args, L"cannot be clicked");
    if (!target.Control) return target.Error;
    ClickWithMouse(target.Control);
    return 0;
}

// Where the keyboard is in the window's program, as an assistive tool reads it: the caption of its active
// window and the text of the control with the focus, either empty when there is none.
int Keyboard(const Args& args) {
    HWND hwnd = FindWindowBy(ParseWindow(args[0]));
    if (!hwnd) return Fail(L"no window " + args[0]);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info)) return Fail(L"no keyboard state");
    Say((info.hwndActive ? TextOf(info.hwndActive) : L"") + L"\t" +
        (info.hwndFocus ? TextOf(info.hwndFocus) : L""));
    return 0;
}

int PressKey(const Args& args) {
    const Target target = Resolve(args, L"cannot take keys");
    if (!target.Control) return target.Error;
    return PostKey(target.Control, args[2]) ? 0 : Fail(L"unknown key " + args[2]);
}

// Picks the list item with the text, as a user's choice from the list does.
int Select(const Args& args) {
    const Target target = Resolve(args, L"cannot be changed");
    if (!target.Control) return target.Error;
    HWND control = target.Control;
    DWORD_PTR count = 0;
    SendMessageTimeoutW(control, CB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &count);
    for (WPARAM i = 0; i < count; ++i) {
        DWORD_PTR length = 0;
        SendMessageTimeoutW(control, CB_GETLBTEXTLEN, i, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &length);
        std::wstring text(length + 1, L'\0');
        SendMessageTimeoutW(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                            kSendTimeoutMs, &length);
        text.resize(length);
        if (text != args[2]) continue;
        DWORD_PTR result = 0;
        SendMessageTimeoutW(control, CB_SETCURSEL, i, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result);
        // A user's choice from the list also tells the parent.
        const WPARAM code = MAKEWPARAM(GetDlgCtrlID(control), CBN_SELCHANGE);
        PostMessageW(GetAncestor(control, GA_PARENT), WM_COMMAND, code, reinterpret_cast<LPARAM>(control));
        return 0;
    }
    return Fail(L"no item " + args[2]);
}

struct Verb {
    const wchar_t* Name;
    const wchar_t* Arguments;  // WIN a window, CTL a control in it ("-" for the window itself)
    size_t Required;           // how many arguments it cannot do without
    int (*Run)(const Args&);
};

constexpr Verb kVerbs[] = {
    {L"hold", L"", 0, Hold},
    {L"wait", L"WIN [ms]", 1, Wait},
    {L"gone", L"WIN [ms]", 1, Gone},
    {L"absent", L"WIN [ms]", 1, Absent},
    {L"dump", L"WIN", 1, DumpWindow},
    {L"follow", L"WIN [ms to show] [ms shown]", 1, Follow},
    {L"close", L"WIN", 1, CloseWindow},
    {L"msgbox", L"CAPTION [ms]", 1, AnswerMessageBox},
    {L"get", L"WIN CTL FIELD", 3, Get},
    {L"expect", L"WIN CTL FIELD VALUE [ms]", 4, Expect},
    {L"click", L"WIN CTL", 2, Click},
    {L"tray", L"WIN", 1, TrayDoubleClick},
    {L"type", L"WIN CTL TEXT", 3, Type},
    {L"key", L"WIN CTL KEY", 3, PressKey},
    {L"select", L"WIN CTL ITEM", 3, Select},
    {L"press", L"KEY", 1, RealKey},
    {L"mouse", L"WIN CTL", 2, RealClick},
    {L"keyboard", L"WIN", 1, Keyboard},
};

int Usage() {
    std::wstring usage;
    for (const Verb& verb : kVerbs) {
        usage += (usage.empty() ? L"usage: " : L" | ") + std::wstring(verb.Name);
        if (*verb.Arguments) usage += L" " + std::wstring(verb.Arguments);
    }
    return Fail(usage);
}

int Run(int argc, wchar_t** argv) {
    if (argc < 2) return Usage();
    const Args args(argv + 2, argv + argc);
    for (const Verb& verb : kVerbs) {
        if (argv[1] == std::wstring_view(verb.Name))
            return args.size() < verb.Required ? Usage() : verb.Run(args);
    }
    return Usage();
}

}  // namespace

int wmain(int argc, wchar_t** argv) { return Run(argc, argv); }
