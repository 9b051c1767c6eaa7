#include <filesystem>
#include <fstream>

#include "password/CheckPW.h"
#include "tests/win/MainFixture.h"

namespace {

void FillSetPass(const wchar_t* oldEntry, const wchar_t* new1, const wchar_t* new2) {
    HWND dialog = WaitForWindow(L"修改密码");
    if (!dialog) return;
    HWND edit = nullptr;
    for (const wchar_t* text : {oldEntry, new1, new2}) {
        edit = FindWindowExW(dialog, edit, L"Edit", nullptr);
        SetWindowTextW(edit, text);
    }
    PostMessageW(FindChild(dialog, L"Button", L"确定"), BM_CLICK, 0, 0);
}

class PasswordWindowTest : public MainWindowTest {
protected:
    std::wstring SetPassword(const wchar_t* oldEntry, const wchar_t* password) {
        std::wstring shown;
        UserThread user([&] {
            FillSetPass(oldEntry, password, password);
            shown = AnswerMessageBox();
            if (shown != L"密码修改成功!") PostMessageW(WaitForWindow(L"修改密码"), WM_CLOSE, 0, 0);
        });
        form->btnSetPWClick();
        return shown;
    }
};

}  // namespace

TEST_F(PasswordWindowTest, CheckDialogTellsWhatItGuards) {
    for (const CheckModeValue mode : {cmExitProgram, cmAbandonTask}) {
        TFrmCheckPW check(PasswordStore(profile, configDir), mode);
        check.Show();
        EXPECT_EQ(ui::WindowText(check.Handle()), L"退出");
        EXPECT_EQ(check.Label1.Text(), mode == cmAbandonTask ? L"正确输入密码才能放弃任务\n默认没有密码！"
                                                             : L"正确输入密码才能退出程序\n默认没有密码！");
        EXPECT_TRUE(GetWindowLongW(check.edtPW.Handle(), GWL_STYLE) & ES_PASSWORD);
    }
}

// The dialog answers what the user decided, in either mode, and does nothing more: leaving the program is the
// main window's, once its close is allowed.
TEST_F(PasswordWindowTest, CheckAnswersTheEntryAndEndsNothingItself) {
    ASSERT_EQ(SetPassword(L"", L"密码"), L"密码修改成功!");
    struct Case {
        const char* What;
        CheckModeValue Mode;
        const wchar_t* Entry;
        const wchar_t* Button;
        bool Accepted;
    };
    const Case cases[] = {{"exit, the password", cmExitProgram, L"密码", L"确定", true},
                          {"abandon, the password", cmAbandonTask, L"密码", L"确定", true},
                          {"exit, cancelled", cmExitProgram, L"密码", L"取消", false},
                          {"abandon, cancelled", cmAbandonTask, L"", L"取消", false}};
    for (const Case& c : cases) {
        bool accepted = !c.Accepted;
        {
            UserThread user([&] { AnswerCheck(c.Entry, c.Button); });
            accepted = CheckPassword(PasswordStore(profile, configDir), c.Mode);
        }
        EXPECT_EQ(accepted, c.Accepted) << c.What;
        EXPECT_FALSE(Pump()) << c.What;
    }
}

TEST_F(PasswordWindowTest, AcceptedExitEndsTheProgram) {
    bool ended = false;
    {
        UserThread user([] { AnswerCheck(L"", L"确定"); });
        SendMessageW(form->btnExit.Handle(), BM_CLICK, 0, 0);
        ended = Pump();
    }
    EXPECT_TRUE(ended);
}

TEST_F(PasswordWindowTest, WithoutPasswordAnEmptyEntryAbandonsAndCancelKeepsTheTask) {
    ArmOneMinuteDelay();
    ASSERT_TRUE(form->TaskState.State().Armed);
    {
        UserThread user([] { AnswerCheck(L"", L"取消"); });
        Click(form->btnCancelTask);
    }
    EXPECT_TRUE(form->TaskState.State().Armed);
    {
        UserThread user([] { AnswerCheck(L"", L"确定"); });
        Click(form->btnCancelTask);
    }
    EXPECT_FALSE(form->TaskState.State().Armed);
    EXPECT_TRUE(IsWindowEnabled(form->btnStartTask.Handle()));
    EXPECT_FALSE(IsWindowEnabled(form->btnCancelTask.Handle()));
    EXPECT_TRUE(IsWindowEnabled(form->GroupBox1.Handle()));
}

TEST_F(PasswordWindowTest, PasswordIsStoredAsItsDigestAndGuardsTheAbandon) {
    EXPECT_EQ(SetPassword(L"anything", L"密码"), L"密码修改成功!");
    std::ifstream file(configDir + "DormoraConfig.dll");
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(text.find("[Config]"), std::string::npos);
    EXPECT_NE(text.find("PW=d2293e30f0c964c5f6242486aa8a483c"), std::string::npos);

    ArmOneMinuteDelay();
    ASSERT_TRUE(form->TaskState.State().Armed);
    std::wstring refused;
    {
        UserThread user([&] {
            HWND dialog = AnswerCheck(L"wrong", L"确定");
            refused = AnswerMessageBox();
            // The dialog stays open with the entry as typed.
            if (dialog && ui::WindowText(FindChild(dialog, L"Edit", nullptr)) == L"wrong")
                AnswerCheck(L"密码", L"确定");
        });
        Click(form->btnCancelTask);
    }
    EXPECT_EQ(refused, L"密码不正确!");
    EXPECT_FALSE(form->TaskState.State().Armed);
}

TEST_F(PasswordWindowTest, ChangeChecksTheOldPasswordFirstAndAppliesAtTheNextCheck) {
    ASSERT_EQ(SetPassword(L"", L"old"), L"密码修改成功!");
    std::wstring first;
    {
        UserThread user([&] {
            FillSetPass(L"bad", L"a", L"b");
            first = AnswerMessageBox();
            FillSetPass(L"old", L"new", L"New");
            first += L"|" + AnswerMessageBox();
            FillSetPass(L"old", L"new", L"new");
            first += L"|" + AnswerMessageBox();
        });
        form->btnSetPWClick();
    }
    EXPECT_EQ(first, L"原密码不正确!|两次输入的新密码不一样!|密码修改成功!");
    const PasswordStore store(profile, configDir);
    EXPECT_TRUE(store.PasswordMatches("new"));
    EXPECT_FALSE(store.PasswordMatches("old"));
}

TEST_F(PasswordWindowTest, PasswordThatCodePage936CannotHoldIsRefused) {
    EXPECT_EQ(SetPassword(L"", L"snow☃man"), L"新密码中含有无法保存的字符，请换用其他字符！");
    std::ifstream file(configDir + "DormoraConfig.dll");
    EXPECT_FALSE(file.good());
}

// The message tells the cause: a folder that is not there gets no advice, a folder standing in the file's
// place (any user can make one in c:\ before a password is set) is named as what must go.
TEST_F(PasswordWindowTest, UnwritableLocationIsReportedAndNothingChanges) {
    const struct {
        const char* Where;
        std::string Folder;
        bool FolderInPlace;
        ChangeOutcome Expected;
    } cases[] = {
        {"a missing folder", "missing\\", false, ChangeOutcome::WriteFailed},
        {"a folder in the file's place", "", true, ChangeOutcome::FolderInPlace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        MainDependencies needs = Needs();
        needs.ConfigDir = ConfigFolder(configDir + c.Folder);
        const std::filesystem::path file = needs.ConfigDir.Path + "DormoraConfig.dll";
        if (c.FolderInPlace) std::filesystem::create_directory(file);
        Open(std::move(needs));
        const std::wstring shown = SetPassword(L"", L"secret");
        EXPECT_EQ(shown, ChangeMessage(c.Expected, file.wstring()));
        EXPECT_EQ(shown.rfind(L"密码保存失败：无法写入" + file.wstring() + L"。", 0), 0u);
        EXPECT_EQ(std::filesystem::is_directory(file), c.FolderInPlace);
    }
}

// A stored value that is no digest refuses every entry; both dialogs say that the file is damaged and how to
// get out, and the file stays as it was.
TEST_F(PasswordWindowTest, DamagedFileIsNamedByBothDialogs) {
    const std::filesystem::path file = configDir + "DormoraConfig.dll";
    const std::string damaged = "[Config]\r\npw=5ebe2294ecd0e0f08eab7690d2a6ee6\r\n";  // a digit short
    std::ofstream(file, std::ios::binary) << damaged;
    ArmOneMinuteDelay();
    ASSERT_TRUE(form->TaskState.State().Armed);
    std::wstring refused;
    {
        UserThread user([&] {
            AnswerCheck(L"secret", L"确定");
            refused = AnswerMessageBox();
            AnswerCheck(L"", L"取消");
        });
        Click(form->btnCancelTask);
    }
    EXPECT_EQ(refused, DamagedFileMessage(file.wstring()));
    EXPECT_TRUE(form->TaskState.State().Armed);

    EXPECT_EQ(SetPassword(L"secret", L"new"), DamagedFileMessage(file.wstring()));
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
}

TEST_F(PasswordWindowTest, ExitRefusedKeepsRunningAndAcceptedEndsWithoutTheTask) {
    ArmOneMinuteDelay();
    ASSERT_TRUE(form->TaskState.State().Armed);
    bool ended = false;
    {
        UserThread user([] { AnswerCheck(L"", L"取消"); });
        form->Close();
        ended = Pump();
    }
    EXPECT_FALSE(ended);
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(form->TaskState.State().Armed);
    {
        UserThread user([] { AnswerCheck(L"", L"确定"); });
        EXPECT_TRUE(SendMessageW(form->Handle(), WM_QUERYENDSESSION, 0, 0));  // log-off may go on
        ended = Pump();
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(form->TaskState.State().Armed);  // dropped with the program, never executed
}

// Before the session ends, Windows asks: with the password check cancelled the window refuses, and the
// program and its armed task stay.
TEST_F(PasswordWindowTest, LogOffWithoutThePasswordIsRefusedAndTheTaskStays) {
    ArmOneMinuteDelay();
    ASSERT_TRUE(form->TaskState.State().Armed);
    LRESULT answer = TRUE;
    bool ended = false;
    {
        UserThread user([] { AnswerCheck(L"", L"取消"); });
        answer = SendMessageW(form->Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
        ended = Pump();
    }
    EXPECT_FALSE(answer);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(form->TaskState.State().Armed);
    EXPECT_TRUE(form->TimerTask.Enabled());
}

TEST_F(PasswordWindowTest, AbandonDialogStandsAboveTheCountdownWindow) {
    ArmOneMinuteDelay();
    for (int i = 0; i < 60; ++i) form->TimerTaskTimer();
    ASSERT_TRUE(form->Prompt.PromptForm() && form->Prompt.PromptForm()->Visible());
    bool above = false;
    {
        UserThread user([&] {
            HWND dialog = WaitForWindow(L"退出");
            Sleep(300);  // as the user sees it once the windows have settled
            // Walks down the z-order from the dialog: the prompt must come after it.
            for (HWND w = dialog; w; w = GetWindow(w, GW_HWNDNEXT))
                above |= w == form->Prompt.PromptForm()->Handle();
            AnswerCheck(L"", L"取消");
        });
        Click(form->btnCancelTask);
    }
    EXPECT_TRUE(above);
    EXPECT_TRUE(form->TaskState.State().Armed);
}

TEST_F(PasswordWindowTest, CountdownThatRunsOutWhileTheAbandonDialogWaitsExecutesTheTask) {
    system.LockError = ERROR_ACCESS_DENIED;  // the failure is told inside the dialog's loop
    ArmOneMinuteDelay(taLock, 1);
    for (int i = 0; i < 60; ++i) form->TimerTaskTimer();
    ASSERT_TRUE(form->Prompt.PromptForm() && form->Prompt.PromptForm()->Visible());
    std::wstring failure;
    {
        UserThread user([&] {
            WaitForWindow(L"退出");
            failure = AnswerMessageBox(4000);  // the real task timer fires inside the dialog's loop
            AnswerCheck(L"", L"确定");
        });
        Click(form->btnCancelTask);
    }
    EXPECT_EQ(failure.rfind(L"锁定计算机失败", 0), 0u);
    EXPECT_FALSE(form->TaskState.State().Armed);
    EXPECT_FALSE(form->Prompt.PromptForm());
    EXPECT_FALSE(IsWindowEnabled(form->btnCancelTask.Handle()));
}

// Windows refuses a process without elevation the creation of files in c:\, and even an elevated one the
// replacement of a read-only file, which Wine, running everything as if elevated and as root, never does:
// this profile refuses the new file beside the password file as Windows would, and the test says whether the
// process is elevated. Whether the file is there is the real file system's answer.
class RefusingProfile : public ProfileWin32 {
public:
    NewFile CreateFileBeside(const std::string&) override { return {ProfileWrite::AccessDenied, {}}; }
};

TEST_F(PasswordWindowTest, RefusedWriteGivesTheAdviceOfItsCauseAndChangesNothing) {
    const struct {
        const char* Who;
        bool Elevated, FileThere;
        ChangeOutcome Expected;
        const wchar_t* Said;
    } cases[] = {
        {"a standard user", false, false, ChangeOutcome::NeedsElevation, L"以管理员身份运行"},
        {"elevated, the file there", true, true, ChangeOutcome::FileProtected, L"是只读文件"},
        {"elevated, no file", true, false, ChangeOutcome::CreationRefused, L"不允许创建这个文件"},
    };
    RefusingProfile refusing;
    const std::filesystem::path file = configDir + "DormoraConfig.dll";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Who);
        elevation.Elevated = c.Elevated;
        std::filesystem::remove(file);
        if (c.FileThere) std::ofstream(file) << "[Config]\n";
        Open({.PasswordProfile = refusing,
              .ProcessElevation = elevation,
              .Time = clock,
              .System = system,
              .ConfigDir = ConfigFolder(configDir)});
        const std::wstring shown = SetPassword(L"", L"secret");
        EXPECT_EQ(shown, ChangeMessage(c.Expected, file.wstring()));
        EXPECT_NE(shown.find(c.Said), std::wstring::npos);
        EXPECT_EQ(std::filesystem::exists(file), c.FileThere);
    }
    std::filesystem::remove(file);

    ArmOneMinuteDelay();
    {
        UserThread user([] { AnswerCheck(L"", L"确定"); });
        Click(form->btnCancelTask);
    }
    EXPECT_FALSE(form->TaskState.State().Armed);
}
