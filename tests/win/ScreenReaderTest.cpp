// What a screen reader is told of every window: each control the keyboard reaches is asked through Active
// Accessibility from another thread, as a screen reader asks from its process, and held against one table
// and the rules of Axe.Windows that Active Accessibility shows. And what it hears when something changes.
#include <oleacc.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>

#include "about/About.h"
#include "about/Contact.h"
#include "password/CheckPW.h"
#include "password/SetPass.h"
#include "tests/win/MainFixture.h"

namespace {

// Every row's control answers WM_GETOBJECT for itself, which Windows believes before any proxy: its name
// holds there as here, whatever the order of the labels beside it.
struct Row {
    HWND Window;
    const wchar_t* Name;
    LONG Role = 0;  // checked where the control says its own
};

// What a screen reader is told about one window's client area.
struct Heard {
    bool Found = false;
    bool AnswersItself = false;
    bool HasName = false;
    std::wstring Name, Value, Description;
    LONG Role = 0, State = 0;
    RECT Place{};
};

std::wstring Take(BSTR text) {
    std::wstring taken = text ? text : L"";
    SysFreeString(text);
    return taken;
}

Heard Ask(HWND window) {
    Heard heard;
    // The answer a screen reader gets first, before the system's proxy is asked.
    if (const LRESULT own = SendMessageW(window, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
        own > 0) {
        IAccessible* answer = nullptr;
        heard.AnswersItself =
            SUCCEEDED(ObjectFromLresult(own, __uuidof(IAccessible), 0, reinterpret_cast<void**>(&answer)));
        if (answer) answer->Release();
    }
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))))
        return heard;
    heard.Found = true;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    heard.HasName = object->get_accName(self, &text) == S_OK && text;
    heard.Name = Take(text);
    text = nullptr;
    if (object->get_accValue(self, &text) == S_OK) heard.Value = Take(text);
    text = nullptr;
    if (object->get_accDescription(self, &text) == S_OK) heard.Description = Take(text);
    VARIANT answer{};
    if (object->get_accRole(self, &answer) == S_OK && answer.vt == VT_I4) heard.Role = answer.lVal;
    answer = {};
    if (object->get_accState(self, &answer) == S_OK && answer.vt == VT_I4) heard.State = answer.lVal;
    LONG left = 0, top = 0, width = 0, height = 0;
    if (object->accLocation(&left, &top, &width, &height, self) == S_OK)
        heard.Place = {left, top, left + width, top + height};
    object->Release();
    return heard;
}

// Asks about each window from a thread of its own while the UI thread goes on answering.
std::map<HWND, Heard> AskFromOutside(const std::vector<HWND>& windows) {
    std::map<HWND, Heard> heard;
    UserThread reader([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        for (HWND window : windows) heard[window] = Ask(window);
        CoUninitialize();
    });
    return heard;
}

bool TakesTabStop(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_TABSTOP) != 0; }

std::vector<HWND> Descendants(HWND form) {
    std::vector<HWND> found;
    EnumChildWindows(
        form,
        [](HWND child, LPARAM data) CALLBACK -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

bool IsEdit(HWND window) {
    wchar_t name[16] = L"";
    GetClassNameW(window, name, 16);
    return _wcsicmp(name, L"Edit") == 0;
}

// Holds every row of a window's table against what a screen reader hears, and the window against its table:
// every control that takes a tab stop, in the window or any container of it, has a row.
void ExpectSpoken(HWND form, const std::vector<Row>& table) {
    std::vector<HWND> asked;
    for (const Row& row : table) asked.push_back(row.Window);
    for (HWND child : Descendants(form)) {
        // The browser control in the banner's pane, under a host window of its own, answers for its page.
        const HWND parent = GetParent(child);
        if (parent != form && !ui::ControlFrom(parent)) continue;
        const bool listed =
            std::any_of(table.begin(), table.end(), [&](const Row& r) { return r.Window == child; });
        EXPECT_TRUE(listed || !TakesTabStop(child))
            << "a tab stop with no row: " << ui::WindowText(child).size();
    }
    const std::map<HWND, Heard> heard = AskFromOutside(asked);
    const HWND focus = GetFocus();
    std::map<HWND, std::set<std::wstring>> focusableNames;  // by parent
    for (const Row& row : table) {
        SCOPED_TRACE(testing::Message() << "row " << (&row - table.data()) << ": " << row.Name);
        const Heard& h = heard.at(row.Window);
        ASSERT_TRUE(h.Found);
        EXPECT_TRUE(h.AnswersItself);
        // Axe.Windows: a name, not empty, not only blanks, of a reasonable length.
        EXPECT_TRUE(h.HasName);
        EXPECT_EQ(h.Name, row.Name);
        EXPECT_TRUE(std::any_of(h.Name.begin(), h.Name.end(), [](wchar_t c) { return !std::iswspace(c); }));
        EXPECT_LT(h.Name.size(), 512u);
        if (row.Role) {
            EXPECT_EQ(h.Role, row.Role);
        }
        // The state is what the screen shows.
        const LONG state = h.State;
        EXPECT_EQ((state & STATE_SYSTEM_UNAVAILABLE) != 0, !IsWindowEnabled(row.Window));
        EXPECT_EQ((state & STATE_SYSTEM_INVISIBLE) != 0, !IsWindowVisible(row.Window));
        EXPECT_EQ((state & STATE_SYSTEM_FOCUSED) != 0, row.Window == focus);
        if (IsEdit(row.Window)) {
            EXPECT_EQ((state & STATE_SYSTEM_READONLY) != 0,
                      (GetWindowLongW(row.Window, GWL_STYLE) & ES_READONLY) != 0);
        }
        const bool reachable =
            TakesTabStop(row.Window) && IsWindowEnabled(row.Window) && IsWindowVisible(row.Window);
        if (reachable) {
            EXPECT_TRUE(state & STATE_SYSTEM_FOCUSABLE);
            // Axe.Windows: focusable siblings are told apart by their names.
            EXPECT_TRUE(focusableNames[GetParent(row.Window)].insert(h.Name).second);
        }
        if (!IsWindowVisible(row.Window)) continue;
        // Axe.Windows: a place on screen, not empty, inside its parent's.
        EXPECT_FALSE(IsRectEmpty(&h.Place));
        RECT parent, both;
        GetClientRect(GetParent(row.Window), &parent);
        MapWindowPoints(GetParent(row.Window), nullptr, reinterpret_cast<POINT*>(&parent), 2);
        IntersectRect(&both, &parent, &h.Place);
        EXPECT_TRUE(EqualRect(&both, &h.Place));
    }
}

class ScreenReaderTest : public MainWindowTest {
protected:
    // The main window, every control the keyboard reaches and those that show what it cannot change.
    std::vector<Row> MainTable() {
        TFrmMain& f = *form;
        const auto own = [](const ui::Control& c, const wchar_t* name, LONG role = 0) {
            return Row{c.Handle(), name, role};
        };
        const auto text = [](const ui::Control& c, const wchar_t* name) { return Row{c.Handle(), name}; };
        const auto buttons = [](const ui::SpinEdit& box, const wchar_t* name) {
            return Row{box.UpDown(), name};
        };
        return {
            own(f.WebBrowser1, L"Dormora 定时关机助手"),
            own(f.RzLEDDisplay1, L"当前时间", ROLE_SYSTEM_CLOCK),
            text(f.GroupBox1, L"任务执行时间设置"),
            text(f.RadioButton1, L"定 时"),
            own(f.DateTimePicker1, L"定时 日期"),
            own(f.seHour1, L"定时 时"),
            buttons(f.seHour1, L"定时 时"),
            own(f.seMin1, L"定时 分钟"),
            buttons(f.seMin1, L"定时 分钟"),
            text(f.RadioButton2, L"延 时"),
            own(f.seHour2, L"延迟 小时"),
            buttons(f.seHour2, L"延迟 小时"),
            own(f.seMin2, L"延迟 分钟"),
            buttons(f.seMin2, L"延迟 分钟"),
            text(f.RadioButton3, L"提 醒"),
            own(f.seHour3, L"每隔 小时"),
            buttons(f.seHour3, L"每隔 小时"),
            own(f.seMin3, L"每隔 分钟"),
            buttons(f.seMin3, L"每隔 分钟"),
            text(f.GroupBox2, L"任务设定"),
            own(f.ComboBox1, L"执行任务"),
            own(f.edtFile, L"文件名"),
            text(f.btnOpen, L"选择"),
            text(f.CheckBox2, L"执行行前"),
            own(f.RzSpinEdit3, L"倒计时秒数"),
            buttons(f.RzSpinEdit3, L"倒计时秒数"),
            text(f.btnSetPW, L"修改密码"),
            text(f.btnStartTask, L"执行任务"),
            text(f.btnCancelTask, L"放弃任务"),
            text(f.btnHide, L"隐藏至托盘"),
            text(f.btnAbout, L"关于"),
            text(f.btnExit, L"退出"),
            text(f.Label1, L"当前时间"),
            text(f.Label7, L"文 件 名："),
            text(f.Label6, L"秒进行倒计时提示"),
            text(f.Label13, L"提醒功能\r\n\r\n每隔一段时间弹出提示框，\r\n\r\n防止长时间玩电脑有害健康！"),
            text(f.Label15, L"使用教程"),
        };
    }
};

}  // namespace

TEST_F(ScreenReaderTest, MainWindowIsNamedAsItIsLabelledInEveryState) {
    struct Case {
        const char* State;
        std::function<void()> Enter;
    };
    const Case cases[] = {
        {"idle, the keyboard in a number box",
         [&] {
             form->seHour1.SetFocus();
             EXPECT_EQ(GetFocus(), form->seHour1.Handle());
         }},
        {"armed", [&] { ArmOneMinuteDelay(); }},
        {"reminder mode, the task panel hidden",
         [&] {
             form->TaskState.Abandon();
             Click(form->RadioButton3);
             form->seMin3.SetFocus();
             EXPECT_EQ(GetFocus(), form->seMin3.Handle());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.State);
        c.Enter();
        Pump();
        ExpectSpoken(form->Handle(), MainTable());
    }
}

TEST_F(ScreenReaderTest, ClockTellsTheTimeItShows) {
    form->Timer1Timer();
    const HWND led = form->RzLEDDisplay1.Handle();
    const Heard heard = AskFromOutside({led}).at(led);
    EXPECT_EQ(heard.Role, ROLE_SYSTEM_CLOCK);
    EXPECT_EQ(heard.Name, L"当前时间");
    EXPECT_EQ(heard.Value, form->RzLEDDisplay1.Text());
    EXPECT_EQ(heard.Value.size(), 19u);
}

// The prompt's two faces: a dialog whose description is what it says, the countdown's number readable as it
// stands, and the one button of the time-up face.
TEST_F(ScreenReaderTest, PromptSaysItsTextAndTheNumberAsItStands) {
    TFrmPrompt& prompt = *form->Prompt.Window();
    prompt.ShowCountdown(60);
    Pump();
    prompt.Timer1Timer();
    const HWND window = prompt.Handle(), number = prompt.Label2.Handle();
    std::map<HWND, Heard> heard = AskFromOutside({window, number});
    EXPECT_TRUE(heard[window].AnswersItself);
    EXPECT_EQ(heard[window].Role, ROLE_SYSTEM_DIALOG);
    EXPECT_EQ(heard[window].Name, L"提示");
    EXPECT_EQ(heard[window].Description,
              L"您设定的操作将在 59 秒后执行 要想停止任务，请在软件界面上\"点放弃任务\" ");
    EXPECT_EQ(heard[number].Name, L"59");
    ExpectSpoken(window, {{number, L"59"}, {prompt.Button1.Handle(), L"关闭"}});

    prompt.ShowTimeUp();
    Pump();
    heard = AskFromOutside({window});
    EXPECT_EQ(heard[window].Role, ROLE_SYSTEM_DIALOG);
    EXPECT_EQ(heard[window].Description, L"时间到了！");
    ExpectSpoken(window, {{prompt.Button1.Handle(), L"关闭"}});
}

// The password dialogs and the About box, each held against its table while it is open.
TEST_F(ScreenReaderTest, DialogsAreNamedAsTheyAreLabelled) {
    {
        TFrmCheckPW check({profile, configDir}, cmExitProgram);
        check.Show();
        Pump();
        ExpectSpoken(check.Handle(), {{check.edtPW.Handle(), L"密码"},
                                      {check.btnOK.Handle(), L"确定"},
                                      {check.btnCancel.Handle(), L"取消"}});
    }
    {
        TFrmSetPass change({profile, configDir}, elevation);
        change.Show();
        Pump();
        ExpectSpoken(change.Handle(), {{change.edtOldPW.Handle(), L"原密码"},
                                       {change.edtNewPW1.Handle(), L"新密码"},
                                       {change.edtNewPW2.Handle(), L"确认新密码"},
                                       {change.btnOK.Handle(), L"确定"},
                                       {change.btnCancel.Handle(), L"取消"}});
    }
    {
        TFrmAbout about;
        about.Show();
        Pump();
        ExpectSpoken(about.Handle(), {{about.Label1.Handle(), L"email:" DORMORA_CONTACT L" "}});
    }
}

// The notification-area icon is read by its tip, which is the program's title on its taskbar button.
TEST_F(ScreenReaderTest, TrayIconSaysTheProgramsTitle) {
    char title[64] = "";
    GetWindowTextA(ui::App().Handle(), title, 64);
    EXPECT_STREQ(form->Tray.Record().szTip, title);
    EXPECT_STRNE(title, "");
}

namespace {

struct Event {
    DWORD Kind;
    HWND Window;
    LONG Object;
};

// The events a screen reader listens to, as they reach it: out of the program's context, through the
// listening thread's queue.
class Listener {
public:
    Listener() {
        heard_.clear();
        hook_ = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_OBJECT_STATECHANGE, nullptr, Heard,
                                GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    ~Listener() { UnhookWinEvent(hook_); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    bool Listening() const { return hook_ != nullptr; }
    static void Forget() {
        Pump();
        heard_.clear();
    }
    // Whether the event came for the window's client area or the window itself, once the queue has run dry.
    static bool Heard(DWORD kind, HWND window) {
        PumpFor(std::chrono::milliseconds(200));
        return std::any_of(heard_.begin(), heard_.end(), [&](const Event& e) {
            return e.Kind == kind && e.Window == window &&
                   (e.Object == OBJID_CLIENT || e.Object == OBJID_WINDOW);
        });
    }

private:
    static void CALLBACK Heard(HWINEVENTHOOK, DWORD kind, HWND window, LONG object, LONG, DWORD, DWORD) {
        heard_.push_back({kind, window, object});
    }

    static inline std::vector<Event> heard_;
    HWINEVENTHOOK hook_ = nullptr;
};

// What a screen reader finds behind an event: the object it names, asked from another thread.
Heard AskAfterEvent(HWND window) { return AskFromOutside({window}).at(window); }

}  // namespace

TEST_F(ScreenReaderTest, ChangesAreAnnounced) {
    Listener listener;
    ASSERT_TRUE(listener.Listening());

    // The keyboard moves: the control that has it says so.
    form->seMin1.SetFocus();
    EXPECT_TRUE(Listener::Heard(EVENT_OBJECT_FOCUS, form->seMin1.Handle()));
    EXPECT_TRUE(AskAfterEvent(form->seMin1.Handle()).State & STATE_SYSTEM_FOCUSED);

    // Arming changes which commands are usable.
    ArmOneMinuteDelay();
    EXPECT_TRUE(Listener::Heard(EVENT_OBJECT_STATECHANGE, form->btnStartTask.Handle()));
    EXPECT_TRUE(Listener::Heard(EVENT_OBJECT_STATECHANGE, form->btnCancelTask.Handle()));
    EXPECT_TRUE(AskAfterEvent(form->btnStartTask.Handle()).State & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_FALSE(AskAfterEvent(form->btnCancelTask.Handle()).State & STATE_SYSTEM_UNAVAILABLE);

    // The countdown comes up while the keyboard stays in the main window: an alert, with the prompt's text.
    TFrmPrompt& prompt = *form->Prompt.Window();
    prompt.ShowCountdown(60);
    EXPECT_TRUE(Listener::Heard(EVENT_SYSTEM_ALERT, prompt.Handle()));
    const Heard alert = AskAfterEvent(prompt.Handle());
    EXPECT_EQ(alert.Role, ROLE_SYSTEM_DIALOG);
    EXPECT_NE(alert.Description.find(L"您设定的操作将在 60 秒后执行"), std::wstring::npos);

    // So does the reminder's time-up notice.
    Listener::Forget();
    prompt.ShowTimeUp();
    EXPECT_TRUE(Listener::Heard(EVENT_SYSTEM_ALERT, prompt.Handle()));
}
