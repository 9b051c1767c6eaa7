// Every window a user meets, in each state of it, held to its reference picture (tests/win/Pictures.h). The
// date and time are fixed through the main window's clock and the prompt's count is stopped, so that nothing
// changes between runs; only the caret, which blinks, is hidden while a window is read.
#include <functional>
#include <optional>

#include "tests/win/MainFixture.h"
#include "tests/win/Pictures.h"
#include "tests/win/TestWindowSystem.h"

namespace {

// The moment every picture shows.
// A moment that never passes, in a zone at UTC.
class FixedClock : public Clock {
public:
    DateTime Now() const override { return {2026, 12, 18, 8, 5, 3}; }
    DateTime UtcNow() const override { return Now(); }
    DateTime LocalToUtc(const DateTime& local) const override { return local; }
    AwakeTime Awake() const override { return {}; }
};

UINT WINAPI At150Percent(HWND) { return 144; }

class PictureTest : public MainWindowTest {
protected:
    void SetUp() override {
        const std::string wine = WineMajor(), drawn = ReferencesWine();
        if (wine != drawn) {
            const std::string why = "the reference pictures are drawn by Wine " + drawn + ", this is Wine " +
                                    wine + ": they are compared and renewed under Wine " + drawn + " alone";
            if (pictures::Renewing()) FAIL() << why;
            GTEST_SKIP() << why;
        }
        OpenAtTheFixedMoment();
    }

    // The main window anew, showing the fixed moment as from its clock's first tick.
    void OpenAtTheFixedMoment() {
        Open(Needs(clock_));
        form->Timer1Timer();
    }

    // A window of ours with the caption that `open` shows modally, pictured from inside its loop.
    static void ExpectDialog(const std::string& name, const wchar_t* caption, bool inDocs,
                             const std::function<void()>& open) {
        const std::optional<Shot> shot =
            ShotOfModal(name, [caption] { return ShownWindow(L"DormoraForm", caption); }, open);
        if (shot) ExpectPicture(name, *shot, inDocs);
    }

    // The prompt's two faces, as the task shows them; the countdown's number stays as shown.
    void ExpectPromptFaces(const std::string& suffix, bool inDocs) {
        TFrmPrompt& prompt = *form->Prompt.Window();
        prompt.ShowCountdown(60);
        prompt.Timer1.SetEnabled(false);
        ExpectPicture("prompt-countdown" + suffix, SettledShot(prompt.Handle()), inDocs);
        prompt.ShowTimeUp();
        ExpectPicture("prompt-timeup" + suffix, SettledShot(prompt.Handle()), inDocs);
        prompt.Close();
    }

    // A program to open a minute from now, after the countdown, chosen in the open dialog as the user does.
    void ArmOpeningAProgramInAMinute() {
        Click(form->RadioButton2);
        form->seMin2.SetValue(1);
        form->ComboBox1.SetItemIndex(taOpenFile);
        form->ComboBox1Change();
        {
            UserThread user([] { AnswerOpenDialog(L"C:\\windows\\notepad.exe"); });
            form->btnOpenClick();
        }
        Click(form->btnStartTask);
    }

private:
    FixedClock clock_;
};

}  // namespace

TEST_F(PictureTest, MainWindowInEachTimingModeIdleAndArmed) {
    const struct {
        const char* Name;
        bool InDocs;
        std::function<void()> Set;
    } cases[] = {
        {"main-window", true, [] {}},
        {"main-delay", false, [this] { Click(form->RadioButton2); }},
        {"main-reminder", false, [this] { Click(form->RadioButton3); }},
        {"main-armed-fixed", false,
         [this] {
             form->seHour1.SetValue(9);
             form->seMin1.SetValue(30);
             Click(form->btnStartTask);
         }},
        {"main-armed", true, [this] { ArmOpeningAProgramInAMinute(); }},
        {"main-armed-reminder", false,
         [this] {
             Click(form->RadioButton3);
             form->seMin3.SetValue(30);
             Click(form->btnStartTask);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenAtTheFixedMoment();
        c.Set();
        ExpectPicture(c.Name, SettledShot(form->Handle()), c.InDocs);
    }
}

TEST_F(PictureTest, PromptInItsTwoFaces) { ExpectPromptFaces("", true); }

TEST_F(PictureTest, DialogsAndAMessageBox) {
    ExpectDialog("exit-check", L"退出", true, [this] { form->btnExitClick(); });
    ExpectDialog("abandon-check", L"退出", false, [this] { form->btnCancelTaskClick(); });
    ExpectDialog("set-password", L"修改密码", true, [this] { form->btnSetPWClick(); });
    ExpectDialog("about", L"关于", true, [this] { form->btnAboutClick(); });
    // Arming a delay of nothing is refused in a message box.
    Click(form->RadioButton2);
    const std::optional<Shot> box = ShotOfModal(
        "message-box", [] { return ShownWindow(L"#32770", L"Dormora"); },
        [this] { form->btnStartTaskClick(); });
    if (box) ExpectPicture("message-box", *box);
}

// The menu is the system's, with our items; it has no frame of its own to leave out.
TEST_F(PictureTest, TrayMenu) {
    SetCursorPos(0, 0);  // away from the items, none of which is then lit
    const auto open = [this] { form->PopupMenu1.Popup(form->Handle(), {600, 400}); };
    const std::optional<Shot> menu =
        ShotOfModal("the tray menu", [] { return ShownWindow(L"#32768"); }, open);
    if (menu) ExpectPicture("tray-menu", {menu->Window, menu->Window}, true);
}

TEST_F(PictureTest, EveryKindOfWindowAt150Percent) {
    ScopedWindowSystem at150Percent;
    at150Percent.DpiCalls = {.GetDpiForWindow = At150Percent, .SystemDpi = 144};
    OpenAtTheFixedMoment();
    ExpectPicture("main-window-150", SettledShot(form->Handle()));
    ExpectPromptFaces("-150", false);
    ExpectDialog("exit-check-150", L"退出", false, [this] { form->btnExitClick(); });
    ExpectDialog("set-password-150", L"修改密码", false, [this] { form->btnSetPWClick(); });
    ExpectDialog("about-150", L"关于", false, [this] { form->btnAboutClick(); });
}
