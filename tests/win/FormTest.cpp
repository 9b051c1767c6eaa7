// Forms and the kinds of control on them: a setting that a kind lacks does not compile, a control that is
// gone answers no more for its window, a control's notifications come back to it, a failure in its answers
// goes no further than its procedure, and a window that the system does not make is reported.
#include <oleacc.h>

#include <new>
#include <optional>
#include <system_error>
#include <type_traits>

#include "tests/win/MainFixture.h"
#include "tests/win/TestWindowSystem.h"
#include "ui/system/Text.h"

// A setting is given to the kinds that have it and to no other: a raw window style, a handler, a colour or a
// text given where the kind has none does not compile. Each check that must fail has a twin that must hold,
// so that a misspelt check cannot pass for a refused setting.
template <class Settings>
concept TakesStyle = requires { Settings{.Style = DWORD{}}; };
template <class Settings>
concept TakesHandler = requires { Settings{.Handler = ui::Event{}}; };
template <class Settings>
concept TakesClick = requires { Settings{.OnClick = ui::Event{}}; };
template <class Settings>
concept TakesColor = requires { Settings{.Color = COLORREF{}}; };
template <class Settings>
concept TakesCentered = requires { Settings{.Centered = true}; };
template <class Settings>
concept TakesState = requires { Settings{.Enabled = false}; } || requires { Settings{.Visible = false}; } ||
                     requires { Settings{.Tag = 0}; };

static_assert(!TakesStyle<ui::ControlSpec> && !TakesHandler<ui::ControlSpec> && !TakesColor<ui::ControlSpec>);
static_assert(!TakesClick<ui::ControlSpec> && !TakesState<ui::ControlSpec>);
static_assert(!TakesStyle<ui::ButtonSettings> && !TakesStyle<ui::LabelSettings> &&
              !TakesStyle<ui::EditSettings>);
static_assert(TakesCentered<ui::LabelSettings> && TakesCentered<ui::EditSettings>);
static_assert(!TakesCentered<ui::ButtonSettings>);
static_assert(!TakesClick<ui::LabelSettings> && !TakesClick<ui::EditSettings> &&
              !TakesClick<ui::SpinSettings>);
static_assert(!TakesHandler<ui::ButtonSettings> && !TakesHandler<ui::LabelSettings>);
static_assert(TakesClick<ui::ButtonSettings> && TakesClick<ui::LinkSettings> &&
              TakesClick<ui::CheckSettings>);
static_assert(!TakesColor<ui::EditSettings> && !TakesColor<ui::ButtonSettings> &&
              !TakesColor<ui::SpinSettings>);
static_assert(TakesColor<ui::LabelSettings> && TakesColor<ui::LinkSettings>);
// A text is given to the kinds that show one, in their own settings; the row takes none, so that no spin
// edit, date picker or panel is given a text it would not show.
template <class Settings>
concept TakesText = requires { Settings{.Text = L""}; };
template <class Kind>
concept MadeWithText = requires { Kind{{.Text = L""}}; };
static_assert(TakesText<ui::LabelSettings> && TakesText<ui::LinkSettings> && TakesText<ui::ButtonSettings> &&
              TakesText<ui::CheckSettings> && TakesText<ui::GroupBoxSettings>);
static_assert(!TakesText<ui::ControlSpec> && !TakesText<ui::SpinSettings> && !TakesText<ui::ComboSettings>);
static_assert(MadeWithText<ui::Label> && MadeWithText<ui::Link> && MadeWithText<ui::Button> &&
              MadeWithText<ui::CheckBox> && MadeWithText<ui::RadioButton> && MadeWithText<ui::GroupBox>);
static_assert(!MadeWithText<ui::SpinEdit> && !MadeWithText<ui::DatePicker> && !MadeWithText<ui::Panel> &&
              !MadeWithText<ui::Led>);
// Only a container holds controls: a row names a group box or a panel as a control's parent, never a label or
// a button.
template <class Kind>
concept HoldsControls = requires(Kind& container) { ui::ControlSpec{.Parent = &container}; };
static_assert(HoldsControls<ui::GroupBox> && HoldsControls<ui::Panel>);
static_assert(!HoldsControls<ui::Label> && !HoldsControls<ui::Button> && !HoldsControls<ui::SpinEdit> &&
              !HoldsControls<ui::Control>);
// A form's frame is one of the named styles; the window style bits are the form's own to give.
template <class Design>
concept TakesExStyle = requires { Design{.ExStyle = DWORD{}}; };
template <class Design>
concept TakesFormStyle = requires { Design{.Style = ui::FormStyle::Dialog}; };
static_assert(TakesFormStyle<ui::FormSpec> && !TakesStyle<ui::FormSpec> && !TakesExStyle<ui::FormSpec>);
static_assert(!std::is_constructible_v<ui::Label, ui::SpinSettings>);
static_assert(!std::is_constructible_v<ui::Button, ui::ComboSettings>);
static_assert(!std::is_constructible_v<ui::Edit, ui::LabelSettings>);
// A control's window and its children are its own to set.
template <class Kind>
concept HandleAssignable = requires(Kind& control) { control.Handle = HWND{}; };
template <class Kind>
concept ChildrenAssignable = requires(Kind& control) { control.Children = std::vector<ui::Control*>{}; };
static_assert(!HandleAssignable<ui::Button> && !ChildrenAssignable<ui::GroupBox>);

namespace {

// A form whose button can go before the form does, as the members of a window class go before its base.
class OneButtonForm : public ui::Form {
public:
    OneButtonForm() {
        const ui::ControlSpec layout[] = {{.Target = &*Button, .Place = {8, 8, 75, 25}}};
        Create({.Caption = L"one button", .ClientWidth = 100, .ClientHeight = 50, .TextFont = &kFont},
               layout);
    }

    std::optional<ui::Button> Button{std::in_place,
                                     ui::ButtonSettings{.Text = L"OK", .OnClick = [this] { ++Clicks; }}};
    int Clicks = 0;

private:
    static constexpr ui::Font kFont{L"宋体", 12};
};

}  // namespace

// A form whose window refuses to be made, as the system refuses a window when it has no room for one.
class RefusedForm : public ui::Form {
public:
    RefusedForm() {
        Create({.Caption = L"refused", .ClientWidth = 100, .ClientHeight = 50, .TextFont = &kFont}, {});
    }

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        return msg == WM_NCCREATE ? FALSE : DefaultHandling(msg, wp, lp);
    }

private:
    static constexpr ui::Font kFont{L"宋体", 12};
};

TEST(FormTest, AWindowTheSystemDoesNotMakeIsReported) { EXPECT_THROW(RefusedForm(), std::system_error); }

TEST(FormTest, AControlThatIsGoneAnswersNoMoreForItsWindowAndTheBaseDestroysTheWindow) {
    HWND formWindow = nullptr;
    {
        OneButtonForm form;
        formWindow = form.Handle();
        const HWND button = form.Button->Handle();
        const auto click = [&] {
            SendMessageW(formWindow, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
        };
        click();
        EXPECT_EQ(form.Clicks, 1);
        form.Button.reset();
        EXPECT_EQ(ui::ControlFrom(button), nullptr);
        click();
        EXPECT_EQ(form.Clicks, 1);
    }
    EXPECT_FALSE(IsWindow(formWindow));
}

namespace {

class RoleForm : public ui::Form {
public:
    explicit RoleForm(ui::FormRole role) {
        Create({.Caption = L"role", .ClientWidth = 100, .ClientHeight = 50, .TextFont = &kFont, .Role = role},
               {});
    }

private:
    static constexpr ui::Font kFont{L"宋体", 12};
};

bool QuitPosted() {
    MSG msg;
    return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

}  // namespace

// The form made with the main role is the program's main window, named nowhere else: the application knows it
// until it goes, and its close alone ends the program.
TEST(FormTest, TheFormMadeMainIsTheMainWindowUntilItGoes) {
    {
        RoleForm main(ui::FormRole::Main);
        RoleForm other(ui::FormRole::Other);
        EXPECT_EQ(ui::App().MainWindow(), main.Handle());
        other.Show();
        other.Close();
        EXPECT_FALSE(QuitPosted());
        EXPECT_FALSE(IsWindowVisible(other.Handle()));
        main.Close();
        EXPECT_TRUE(QuitPosted());
    }
    EXPECT_EQ(ui::App().MainWindow(), nullptr);
}

namespace {

// A kind of the test's own, one class and one row of a table: a label that keeps the codes of the
// notifications its form hands back, and fails as a system out of memory does when told to.
class Probe : public ui::Control {
public:
    void Notify(int code) override { Codes.push_back(code); }
    LRESULT Notified(const NMHDR& header) override {
        Codes.push_back(static_cast<int>(header.code));
        return 7;
    }
    std::optional<ui::Spoken> Speech() const override {
        if (Fails) throw std::bad_alloc();
        return ui::Spoken{.Name = L"探针"};
    }

    std::vector<int> Codes;
    bool Fails = false;

protected:
    Window NativeWindow() const override { return {WC_STATICW, SS_LEFT}; }
};

class ProbeForm : public ui::Form {
public:
    ProbeForm() {
        const ui::ControlSpec layout[] = {{.Target = &Box, .Place = {4, 4, 90, 40}},
                                          {.Target = &Probe, .Place = {8, 16, 40, 12}, .Parent = &Box}};
        Create({.Caption = L"probe", .ClientWidth = 100, .ClientHeight = 50, .TextFont = &kFont}, layout);
    }

    ui::GroupBox Box{{.Text = L"框"}};
    ::Probe Probe;

private:
    static constexpr ui::Font kFont{L"宋体", 12};
};

std::wstring FailureText() { return L"操作未能完成：" + ui::SystemErrorText(ERROR_NOT_ENOUGH_MEMORY); }

}  // namespace

// WM_NOTIFY comes back to its control as WM_COMMAND does, through the container it sits in, with the
// control's answer.
TEST(FormTest, NotificationsComeBackToTheirControlThroughItsContainer) {
    ProbeForm form;
    const HWND probe = form.Probe.Handle();
    NMHDR header{probe, static_cast<UINT_PTR>(GetDlgCtrlID(probe)), static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(SendMessageW(form.Box.Handle(), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)),
              7);
    SendMessageW(form.Box.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(probe), STN_CLICKED),
                 reinterpret_cast<LPARAM>(probe));
    EXPECT_EQ(form.Probe.Codes, (std::vector<int>{static_cast<int>(NM_CLICK), STN_CLICKED}));
}

// What a control answers a screen reader runs under the guard of every window procedure, in the control's
// window and in the object the reader then asks: the failure is reported and the program goes on.
TEST(FormTest, AFailureInAControlsAnswerIsReportedAndGoesNoFurther) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        ProbeForm form;
        IAccessible* object = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(form.Probe.Handle(), static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
                  S_OK);
        form.Probe.Fails = true;
        std::wstring told;
        {
            UserThread user([&] { told = AnswerMessageBox(); });
            EXPECT_EQ(SendMessageW(form.Probe.Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)),
                      0);
        }
        EXPECT_EQ(told, FailureText());
        told.clear();
        {
            UserThread user([&] { told = AnswerMessageBox(); });
            VARIANT self{};
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            BSTR name = nullptr;
            EXPECT_EQ(object->get_accName(self, &name), E_FAIL);
            Pump();
        }
        EXPECT_EQ(told, FailureText());
        object->Release();
    }
    if (SUCCEEDED(com)) CoUninitialize();
}

namespace {

// Makes every window but those of the class, which fail as when the desktop heap is spent.
const wchar_t* refusedClass = nullptr;

HWND WINAPI CreateAllButTheRefusedClass(DWORD exStyle, LPCWSTR className, LPCWSTR caption, DWORD style, int x,
                                        int y, int width, int height, HWND owner, HMENU menu,
                                        HINSTANCE instance, LPVOID param) {
    if (!IS_INTRESOURCE(className) && lstrcmpiW(className, refusedClass) == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return CreateWindowExW(exStyle, className, caption, style, x, y, width, height, owner, menu, instance,
                           param);
}

class ButtonAndSpinForm : public ui::Form {
public:
    ButtonAndSpinForm() {
        const ui::ControlSpec layout[] = {{.Target = &Button, .Place = {8, 8, 75, 25}, .TabOrder = 0},
                                          {.Target = &Spin, .Place = {8, 40, 47, 20}, .TabOrder = 1}};
        Create({.Caption = L"two controls", .ClientWidth = 100, .ClientHeight = 70, .TextFont = &kFont},
               layout);
    }

    ui::Button Button{{.Text = L"OK", .OnClick = {}}};
    ui::SpinEdit Spin{{.Max = 9}};

private:
    static constexpr ui::Font kFont{L"宋体", 12};
};

}  // namespace

// A control or spin buttons the system does not make fail the form as its own window would, in the
// system's words; no control stands for the null window, which Enter's WM_COMMAND names.
TEST(FormTest, AControlTheSystemDoesNotMakeFailsTheFormAndNoneStandsForANullWindow) {
    for (const wchar_t* refused : {WC_BUTTONW, WC_EDITW, UPDOWN_CLASSW}) {
        SCOPED_TRACE(Utf8(refused));
        ScopedWindowSystem refusing;
        refusing.WindowCalls = {CreateAllButTheRefusedClass};
        refusedClass = refused;
        try {
            ButtonAndSpinForm form;
            ADD_FAILURE() << "made";
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code().value(), ERROR_NOT_ENOUGH_MEMORY);
        }
        EXPECT_EQ(ui::ControlFrom(nullptr), nullptr);
    }
    refusedClass = nullptr;
}
