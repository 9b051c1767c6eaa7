/*
 * Checks the main window as it is built. The compile-time checks require MainDependencies to be
 * made with an explicitly named ConfigFolder. The runtime tests cover the frame, each control's
 * text, place, state and timing-mode row, the starting settings, the tab order, and the spin
 * edits' filtering of typed, wheeled and pasted input. They also cover group enabling, the ticking
 * clock, rescaling on a DPI change, the link's painting over the note, and ignoring messages about
 * windows that are not the form's controls. Each test gets a freshly shown window from the
 * fixture's SetUp.
 */
#include <algorithm>
#include <regex>
#include <string>
#include <type_traits>

#include "app/RealSystem.h"
#include "app/Version.h"
#include "tests/win/MainFixture.h"

// The password folder is named where the main window's dependencies are made: left out, it does not compile,
// and no folder is made from nothing (an empty one would name the Windows folder). The check that must fail
// has a twin that must hold; the seams' own checks are the system functions' (SystemActionsTest).
template <class Needs>
concept MadeWithAll =
    requires(Profile& profile, const Elevation& elevation, Clock& clock, const SystemCalls& os) {
        // The concept holds only if this aggregate initialisation compiles. It names every member,
        // with the folder made explicitly from a string.
        Needs{.PasswordProfile = profile,
              .ProcessElevation = elevation,
              .Time = clock,
              .System = os,
              .ConfigDir = ConfigFolder("c:\\")};
    };
// This is the same initialisation without ConfigDir. A member left out is initialised from an
// empty list, so the static_assert below fails if ConfigFolder ever accepts that.
template <class Needs>
concept MadeWithoutFolder =
    requires(Profile& profile, const Elevation& elevation, Clock& clock, const SystemCalls& os) {
        Needs{.PasswordProfile = profile, .ProcessElevation = elevation, .Time = clock, .System = os};
    };
static_assert(MadeWithAll<MainDependencies>);
static_assert(!MadeWithoutFolder<MainDependencies>);
// No default construction and no implicit conversion from std::string, so a folder can only come
// from an explicit ConfigFolder(...).
static_assert(!std::is_default_constructible_v<ConfigFolder> &&
              !std::is_convertible_v<std::string, ConfigFolder>);

namespace {

struct Expected {
    const char* Name;
    const ui::Control* Control;
    const wchar_t* Text;
    // Like PlaceOf's result, right and bottom hold the width and height, not the far edges.
    RECT Place;  // left, top, width, height in the parent's client area at 96 DPI
    bool Enabled;
    bool Visible;
    int Row;  // the timing mode whose row in GroupBox1 holds it, or -1
};

// Assumes the modes from tmFixedTime to tmReminder are consecutive values. It returns the first
// mode whose ModeRows list holds this control's address, or -1 if no list does.
int RowOf(const TFrmMain& f, const ui::Control& control) {
    for (int mode = tmFixedTime; mode <= tmReminder; ++mode) {
        if (std::ranges::count(f.ModeRows[mode], &control)) return mode;
    }
    return -1;
}

// GetWindowRect gives screen coordinates. Mapping both corners to the parent's client area gives
// the place inside the parent, which is returned as left, top, width and height. For example,
// screen corners (500,300) and (575,325) over a parent whose client origin is at (56,70) become
// {444, 230, 75, 25}.
RECT PlaceOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace

// The client area is a fixed 530 by 433. The frame has a minimize box and a system menu, but no
// maximize box and no sizing border.
TEST_F(MainWindowTest, WindowHasTheDesignedFrame) {
    RECT client;
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, 530);
    EXPECT_EQ(client.bottom, 433);
    // The caption is a single wide literal, joined at compile time with the short version macro.
    EXPECT_EQ(ui::WindowText(form->Handle()),
              L"Dormora v" DORMORA_VERSION_SHORT L" email:dormora@example.com");
    const LONG style = GetWindowLongW(form->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
}

TEST_F(MainWindowTest, ControlsStandWhereTheLayoutPutsThem) {
    const TFrmMain& f = *form;
    // clang-format off
    const Expected rows[] = {
        {"Label1", &f.Label1, L"当前时间", {10, 173, 68, 16}, true, true, -1},
        {"GroupBox1", &f.GroupBox1, L"任务执行时间设置", {10, 208, 423, 97}, true, true, -1},
        {"GroupBox2", &f.GroupBox2, L"任务设定", {10, 312, 423, 100}, true, true, -1},
        {"Label13", &f.Label13,
         L"提醒功能\r\n\r\n每隔一段时间弹出提示框，\r\n\r\n防止长时间玩电脑有害健康！", {104, 320, 221, 80}, true, false, -1},
        {"Label15", &f.Label15, L"使用教程", {472, 418, 48, 12}, true, true, -1},
        {"btnSetPW", &f.btnSetPW, L"修改密码", {444, 230, 75, 25}, true, true, -1},
        {"btnStartTask", &f.btnStartTask, L"执行任务", {444, 261, 75, 25}, true, true, -1},
        {"btnCancelTask", &f.btnCancelTask, L"放弃任务", {444, 293, 75, 25}, false, true, -1},
        {"btnHide", &f.btnHide, L"隐藏至托盘", {444, 324, 75, 25}, true, true, -1},
        {"btnAbout", &f.btnAbout, L"关于", {444, 355, 75, 25}, true, true, -1},
        {"btnExit", &f.btnExit, L"退出", {444, 386, 75, 25}, true, true, -1},
        {"Label8", &f.Label8, L"时", {215, 19, 12, 12}, true, true, tmFixedTime},
        {"Label9", &f.Label9, L"分钟后", {287, 19, 36, 12}, true, true, tmFixedTime},
        {"Label2", &f.Label2, L"延迟", {72, 43, 24, 12}, false, true, tmDelay},
        {"Label3", &f.Label3, L"小时", {151, 43, 24, 12}, false, true, tmDelay},
        {"Label4", &f.Label4, L"分钟后", {231, 43, 36, 12}, false, true, tmDelay},
        {"Label12", &f.Label12, L"每隔", {72, 67, 24, 12}, false, true, tmReminder},
        {"Label11", &f.Label11, L"小时", {151, 67, 24, 12}, false, true, tmReminder},
        {"Label10", &f.Label10, L"分钟后弹出提醒提示框一次", {231, 67, 144, 12}, false, true, tmReminder},
        {"Label5", &f.Label5, L"执行任务：", {16, 21, 60, 12}, true, true, -1},
        {"Label7", &f.Label7, L"文 件 名：", {16, 46, 60, 12}, false, true, -1},
        {"edtFile", &f.edtFile, L"", {80, 40, 265, 20}, false, true, -1},
        {"btnOpen", &f.btnOpen, L"选择", {352, 40, 41, 22}, false, true, -1},
        {"Label6", &f.Label6, L"秒进行倒计时提示", {136, 76, 96, 12}, true, true, -1},
    };
    // clang-format on
    for (const Expected& row : rows) {
        // Tags every failure in this pass with the control's name.
        SCOPED_TRACE(row.Name);
        const ui::Control& c = *row.Control;
        EXPECT_EQ(c.Text(), row.Text);
        const RECT place = PlaceOf(c.Handle());
        EXPECT_EQ(place.left, row.Place.left);
        EXPECT_EQ(place.top, row.Place.top);
        EXPECT_EQ(place.right, row.Place.right);
        EXPECT_EQ(place.bottom, row.Place.bottom);
        EXPECT_EQ(IsWindowEnabled(c.Handle()) != 0, row.Enabled);
        EXPECT_EQ(c.Visible(), row.Visible);
        // Checks that only the timing-mode controls belong to a row of GroupBox1. Every other
        // control must yield -1.
        EXPECT_EQ(RowOf(*form, c), row.Row);
    }
}

TEST_F(MainWindowTest, SettingsStartAsDesigned) {
    struct Spin {
        const char* Name;
        // A pointer to member, so one table can reach each spin edit on whichever form the fixture
        // has just made.
        ui::SpinEdit TFrmMain::* Member;
        int Left, Top, Max, Value, Row;
        bool Enabled;
    };
    const Spin spins[] = {
        {"seHour1", &TFrmMain::seHour1, 166, 16, 23, 0, tmFixedTime, true},
        {"seMin1", &TFrmMain::seMin1, 234, 16, 59, 0, tmFixedTime, true},
        {"seHour2", &TFrmMain::seHour2, 102, 40, 100, 0, tmDelay, false},
        {"seMin2", &TFrmMain::seMin2, 178, 40, 100, 0, tmDelay, false},
        {"seHour3", &TFrmMain::seHour3, 102, 64, 100, 0, tmReminder, false},
        {"seMin3", &TFrmMain::seMin3, 178, 64, 100, 0, tmReminder, false},
        {"RzSpinEdit3", &TFrmMain::RzSpinEdit3, 86, 72, 100, 60, -1, true},
    };
    for (const Spin& row : spins) {
        SCOPED_TRACE(row.Name);
        const ui::SpinEdit& spin = form.get()->*row.Member;
        const RECT edit = PlaceOf(spin.Handle()), buttons = PlaceOf(spin.UpDown());
        EXPECT_EQ(edit.left, row.Left);
        EXPECT_EQ(edit.top, row.Top);
        // buttons.left plus buttons.right is the up-down's right edge. Taking away the box's left
        // edge gives the combined width, for example 166 to 213 for seHour1, which is 47.
        EXPECT_EQ(buttons.left + buttons.right - edit.left, 47);  // the box and its buttons together
        EXPECT_EQ(spin.Min, 0);
        EXPECT_EQ(spin.Max, row.Max);
        EXPECT_EQ(spin.Value(), row.Value);
        EXPECT_EQ(RowOf(*form, spin), row.Row);
        // The box and its up-down buttons must share the enabled state of their row.
        EXPECT_EQ(IsWindowEnabled(spin.Handle()) != 0, row.Enabled);
        EXPECT_EQ(IsWindowEnabled(spin.UpDown()) != 0, row.Enabled);
        EXPECT_TRUE(GetWindowLongW(spin.Handle(), GWL_STYLE) & ES_RIGHT);
    }
    EXPECT_TRUE(form->RadioButton1.Checked());
    EXPECT_FALSE(form->RadioButton2.Checked());
    EXPECT_FALSE(form->RadioButton3.Checked());
    EXPECT_EQ(form->ComboBox1.ItemIndex(), 0);
    // The action combo starts on its first item and holds four.
    EXPECT_EQ(SendMessageW(form->ComboBox1.Handle(), CB_GETCOUNT, 0, 0), 4);
    EXPECT_TRUE(form->CheckBox2.Checked());
    // The task timer stays off until a task is started, while the clock timer runs from the start.
    EXPECT_FALSE(form->TimerTask.Enabled());
    EXPECT_TRUE(form->Timer1.Enabled());
    EXPECT_EQ(RealSystem().Needs().ConfigDir.Path, "c:\\");  // the program's own password folder
    // Only the picker's date is compared with the local date; its time of day is not checked.
    SYSTEMTIME now, picked = form->DateTimePicker1.Value();
    GetLocalTime(&now);
    EXPECT_EQ(picked.wYear, now.wYear);
    EXPECT_EQ(picked.wMonth, now.wMonth);
    EXPECT_EQ(picked.wDay, now.wDay);
}

TEST_F(MainWindowTest, TabOrderFollowsTheLayout) {
    // Tab order is the order of the windows among their siblings; labels and spin buttons do not count.
    const auto order = [](HWND parent) {
        std::vector<HWND> stops;
        // Walks the children in z-order, which is the order Tab follows. Windows that ControlFrom
        // does not know, and controls with a negative TabOrder, are skipped.
        for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            const ui::Control* control = ui::ControlFrom(child);
            if (control && control->Row().TabOrder >= 0) stops.push_back(child);
        }
        return stops;
    };
    TFrmMain& f = *form;
    // btnExit is expected before btnAbout, even though btnAbout stands above it in the layout.
    EXPECT_EQ(order(f.Handle()),
              (std::vector<HWND>{f.GroupBox1.Handle(), f.GroupBox2.Handle(), f.WebBrowser1.Handle(),
                                 f.btnSetPW.Handle(), f.btnStartTask.Handle(), f.btnCancelTask.Handle(),
                                 f.btnHide.Handle(), f.btnExit.Handle(), f.btnAbout.Handle()}));
    EXPECT_EQ(order(f.GroupBox1.Handle()),
              (std::vector<HWND>{f.RadioButton1.Handle(), f.RadioButton2.Handle(), f.DateTimePicker1.Handle(),
                                 f.seHour2.Handle(), f.seMin2.Handle(), f.seHour1.Handle(), f.seMin1.Handle(),
                                 f.seMin3.Handle(), f.seHour3.Handle(), f.RadioButton3.Handle()}));
    EXPECT_EQ(order(f.GroupBox2.Handle()), (std::vector<HWND>{f.ComboBox1.Handle(), f.CheckBox2.Handle(),
                                                              f.RzSpinEdit3.Handle(), f.btnOpen.Handle()}));
}

TEST_F(MainWindowTest, SpinEditTakesOnlyDigitsWithinItsBounds) {
    ui::SpinEdit& hour = form->seHour1;
    hour.SetFocus();
    // A letter is refused, so the box keeps its starting 0.
    SendMessageW(hour.Handle(), WM_CHAR, L'a', 0);
    EXPECT_EQ(hour.Text(), L"0");
    SetWindowTextW(hour.Handle(), L"");
    // Typing 9 then 9 into the emptied box is clamped to the Max of 23.
    for (wchar_t ch : std::wstring(L"99")) SendMessageW(hour.Handle(), WM_CHAR, ch, 0);
    EXPECT_EQ(hour.Value(), 23);
    EXPECT_EQ(hour.Text(), L"23");
    // Page Down lowers the value by 10, from 23 to 13.
    SendMessageW(hour.Handle(), WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(hour.Value(), 13);
    // The wheel delta sits in wParam's high word. Casting -240 to WORD before shifting packs it
    // there, which is two notches down, from 13 to 11.
    SendMessageW(hour.Handle(), WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(-2 * WHEEL_DELTA)) << 16,
                 0);
    EXPECT_EQ(hour.Value(), 11);
    // At the Min of 0, Page Down leaves the value where it is.
    SendMessageW(form->seMin1.Handle(), WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(form->seMin1.Value(), 0);
    // Whatever was pasted in, leaving the box shows the value it stands for.
    SetWindowTextW(form->seMin1.Handle(), L"4x5");
    // After the pump, the box shows 45: the digits kept in order and the letter dropped.
    Pump();
    EXPECT_EQ(form->seMin1.Text(), L"45");
}

TEST_F(MainWindowTest, FullWidthDigitsCountAsTheirValues) {
    form->seMin1.SetFocus();
    SetWindowTextW(form->seMin1.Handle(), L"");
    // A full-width digit is stored as its plain form, so the text reads 1, not the wide character.
    SendMessageW(form->seMin1.Handle(), WM_CHAR, L'\uFF11', 0);  // "１" from an input method in full width
    EXPECT_EQ(form->seMin1.Text(), L"1");
    EXPECT_EQ(form->seMin1.Value(), 1);
    // Reading Value() straight after the paste, with no pump, already gives 45 from the two
    // full-width digits.
    SetWindowTextW(form->seMin1.Handle(), L"\uFF14\uFF15");  // pasted
    EXPECT_EQ(form->seMin1.Value(), 45);
}

// The edit box's own paste ignores its digits-only style: "1.5" became 15, "-1" 1 and "2h30m" 23.
TEST_F(MainWindowTest, PasteTakesOnlyAWholeNumber) {
    // Puts text on the clipboard as CF_UNICODETEXT, with its terminating null. Selecting all first
    // makes the paste replace the whole box, and the pump lets any posted handling finish.
    const auto paste = [](HWND box, const std::wstring& text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        std::wmemcpy(static_cast<wchar_t*>(GlobalLock(data)), text.c_str(), text.size() + 1);
        GlobalUnlock(data);
        SetClipboardData(CF_UNICODETEXT, data);
        CloseClipboard();
        SendMessageW(box, EM_SETSEL, 0, -1);
        SendMessageW(box, WM_PASTE, 0, 0);
        Pump();
    };
    const struct {
        const wchar_t* Pasted;
        // Rejected text leaves 7, and surrounding spaces and line breaks are trimmed. Too-large
        // values clamp to the Max of 59, including the 11-digit one, which is beyond a 32-bit int.
        const wchar_t* Shown;  // the box held 7 before
    } rows[] = {
        {L"1.5", L"7"}, {L"-1", L"7"},           {L"2h30m", L"7"},    {L"", L"7"},
        {L"1 2", L"7"}, {L"12", L"12"},          {L" 30\r\n", L"30"}, {L"\uFF14\uFF15", L"45"},
        {L"75", L"59"}, {L"99999999999", L"59"},
    };
    HWND box = form->seMin1.Handle();
    for (const auto& row : rows) {
        // The row's index in the table, for the failure message.
        SCOPED_TRACE(&row - rows);
        // Resetting to 7 gives every row the same starting text.
        form->seMin1.SetValue(7);
        paste(box, row.Pasted);
        EXPECT_EQ(form->seMin1.Text(), row.Shown);
    }
}

TEST_F(MainWindowTest, DisabledGroupBoxMakesItsChildrenUnusable) {
    form->GroupBox1.SetEnabled(false);
    // Disabling the group must disable every child of the group, not just the group box.
    for (const ui::Control* child : form->GroupBox1.Children()) {
        EXPECT_FALSE(IsWindowEnabled(child->Handle())) << ui::WindowText(child->Handle()).size();
    }
    form->GroupBox1.SetEnabled(true);
    EXPECT_TRUE(IsWindowEnabled(form->seHour1.Handle()));
    // seHour2 starts disabled because its row's mode is not the chosen one. Enabling the group
    // again must restore that state, for the up-down too, rather than enable everything.
    EXPECT_FALSE(IsWindowEnabled(form->seHour2.Handle()));  // its own state comes back, not the group's
    EXPECT_FALSE(IsWindowEnabled(form->seHour2.UpDown()));
}

TEST_F(MainWindowTest, ClockShowsTheCurrentTimeFromTheFirstTick) {
    // Before the first tick, the clock shows nothing.
    EXPECT_EQ(form->RzLEDDisplay1.Text(), L"");
    // 1.3 seconds of pumping lets the clock timer fire. It must then show the full 19 characters,
    // year to second.
    PumpFor(std::chrono::milliseconds(1300));
    const std::wstring shown = form->RzLEDDisplay1.Text();
    ASSERT_EQ(shown.size(), 19u);
    EXPECT_TRUE(std::regex_match(shown, std::wregex(L"\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}")));
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t date[16];
    swprintf(date, 16, L"%04d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
    // The date part must match the local date.
    EXPECT_EQ(shown.substr(0, 10), date);
    // Another 1.1 seconds must change the text, at least in its seconds.
    PumpFor(std::chrono::milliseconds(1100));
    EXPECT_NE(form->RzLEDDisplay1.Text(), shown);  // it keeps running
}

TEST_F(MainWindowTest, ControlsFollowTheWindowToAMonitorOfAnotherDpi) {
    RECT frame;
    GetWindowRect(form->Handle(), &frame);
    RECT suggested{frame.left, frame.top, frame.left + 820, frame.top + 700};
    // A change from 96 to 144 DPI scales every place by 1.5, and the suggested rectangle sets the
    // new frame.
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    const RECT exit = PlaceOf(form->btnExit.Handle());
    // btnExit moves from (444, 386) at 96 DPI to (666, 579).
    EXPECT_EQ(exit.left, 666);
    EXPECT_EQ(exit.top, 579);
    EXPECT_EQ(exit.right, MulDiv(75, 144, 96));
    const RECT hour = PlaceOf(form->seHour1.Handle()), buttons = PlaceOf(form->seHour1.UpDown());
    // seHour1's left edge moves from 166 to 249. The combined box and buttons are expected at
    // MulDiv(47, 144, 96).
    EXPECT_EQ(hour.left, 249);
    EXPECT_EQ(buttons.left + buttons.right - hour.left, MulDiv(47, 144, 96));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form->btnExit.Handle(), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    // A negative lfHeight gives the character height in pixels, 18 at 144 DPI.
    EXPECT_EQ(font.lfHeight, -18);
    GetWindowRect(form->Handle(), &frame);
    EXPECT_EQ(frame.right - frame.left, 820);
}

// The tutorial link lies above the red note that runs 4 pixels under it, and its underline shows within its
// place, at 96 and at 144 DPI: as the pixels on screen show them.
TEST_F(MainWindowTest, TutorialLinkShowsWholeAndUnderlinedOverTheNote) {
    // The first pass checks the window as it is at 96 DPI. The second pass changes it to 144 DPI
    // and checks again.
    for (const UINT dpi : {96u, 144u}) {
        SCOPED_TRACE(dpi);
        if (dpi != 96) {
            RECT frame;
            GetWindowRect(form->Handle(), &frame);
            RECT suggested{frame.left, frame.top, frame.left + 820, frame.top + 700};
            SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                         reinterpret_cast<LPARAM>(&suggested));
        }
        // Repaints the window and all children at once, so the pixels read below are the current
        // ones.
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const RECT link = PlaceOf(form->Label15.Handle()), note = PlaceOf(form->Label14.Handle());
        // The link's left edge lies inside the note's width, so the two places overlap.
        ASSERT_LT(link.left, note.left + note.right);  // they overlap
        HDC dc = GetDC(form->Handle());
        const auto blue = [&](int x, int y) { return GetPixel(dc, x, y) == RGB(0, 0, 255); };
        // The characters leave gaps in every row of theirs; only the underline runs across the link unbroken.
        int inOverlap = 0, longestRun = 0;
        // For each row of the link, run counts consecutive pure-blue pixels. inOverlap counts blue
        // pixels left of the note's right edge, which shows the link was drawn over the note
        // there.
        for (int y = link.top; y < link.top + link.bottom; ++y) {
            int run = 0;
            for (int x = link.left; x < link.left + link.right; ++x) {
                run = blue(x, y) ? run + 1 : 0;
                longestRun = std::max(longestRun, run);
                if (run && x < note.left + note.right) ++inOverlap;
            }
        }
        ReleaseDC(form->Handle(), dc);
        EXPECT_GT(inOverlap, 0) << "the note covers the link's first character";
        // Only the underline can give a blue run of 90% of the width. For a width of 48, that is
        // at least 43 pixels.
        EXPECT_GE(longestRun, link.right * 9 / 10) << "no underline within the link's place";
    }
}

// A child that is not one of our controls, whose user data points at one of ours (the browser's children may
// hold anything there): what the form hears about it reaches none of our controls. Reached, the link would
// colour the text blue, show the hand and open the tutorial.
TEST_F(MainWindowTest, MessagesAboutWindowsThatAreNotOursAreLeftAlone) {
    // A plain static child of the form that is not one of the form's controls.
    HWND stranger = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, form->Handle(),
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
    // Its user data points at Label15, so a lookup going only by user data would take this window
    // for the link.
    SetWindowLongPtrW(stranger, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&form->Label15));
    // Counts the recorded system calls, so that a click reaching the link's action would show up
    // as a new one.
    const size_t calls = system.Calls.size();
    HDC dc = GetDC(stranger);
    SendMessageW(form->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(stranger));
    // The text colour must not be the link's blue.
    EXPECT_NE(GetTextColor(dc), RGB(0, 0, 255));
    ReleaseDC(stranger, dc);
    // Asks for the cursor over the stranger's client area. The hand cursor must not be set.
    SendMessageW(form->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(stranger), MAKELPARAM(HTCLIENT, 0));
    EXPECT_NE(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    // A click notification from the stranger must record no new system call.
    SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(1, STN_CLICKED), reinterpret_cast<LPARAM>(stranger));
    EXPECT_EQ(system.Calls.size(), calls);
    DestroyWindow(stranger);
}
