/*
 * Writes two password files with different digests, one in this user's VirtualStore folder for
 * "secret" and one in the config folder for "admin", then checks that both abandoning an armed
 * task and closing the window refuse "secret" and accept "admin". SetUp stops if a copy already
 * exists, so it never overwrites a file it did not write, and TearDown removes the folder only
 * when SetUp made it.
 */
#include <filesystem>
#include <fstream>

#include "tests/win/MainFixture.h"

namespace {

// Windows virtualizes some folders' files for 32-bit programs, never the root of c:\: a copy of the file in
// this user's VirtualStore folder, wherever it came from, is no password of the program's.
class VirtualStoreWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        const wchar_t* localAppData = _wgetenv(L"LOCALAPPDATA");
        ASSERT_TRUE(localAppData);
        folder_ = std::filesystem::path(localAppData) / L"VirtualStore";
        copy_ = folder_ / L"DormoraConfig.dll";
        ASSERT_FALSE(std::filesystem::exists(copy_)) << "left behind: " << copy_;
        madeFolder_ = !std::filesystem::exists(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(copy_, std::ios::binary) << "[Config]\r\npw=" << PasswordDigest("secret") << "\r\n";
        std::ofstream(configDir + "DormoraConfig.dll", std::ios::binary)
            << "[Config]\r\npw=" << PasswordDigest("admin") << "\r\n";
    }
    void TearDown() override {
        std::filesystem::remove_all(copy_);
        if (madeFolder_) std::filesystem::remove(folder_);
        MainWindowTest::TearDown();
    }

    std::filesystem::path folder_, copy_;
    bool madeFolder_ = false;
};

}  // namespace

TEST_F(VirtualStoreWindowTest, TheFileInTheConfigFolderGuardsAndTheCopyDoesNot) {
    ArmOneMinuteDelay();
    ASSERT_TRUE(form->TaskState.State().Armed);
    std::wstring refused;
    {
        UserThread user([&] {
            AnswerCheck(L"secret", L"确定");
            refused = AnswerMessageBox();
            AnswerCheck(L"admin", L"确定");
        });
        // The user's side answers "secret" first, reads the refusal, then answers "admin", so the
        // task ends only after the second check.
        Click(form->btnCancelTask);
    }
    EXPECT_EQ(refused, L"密码不正确!");
    EXPECT_FALSE(form->TaskState.State().Armed);

    bool ended = false;
    {
        UserThread user([&] {
            AnswerCheck(L"secret", L"确定");
            refused = AnswerMessageBox();
            AnswerCheck(L"admin", L"确定");
        });
        form->Close();
        // Pump reports a quit message, which only comes once "admin" has let the close go through.
        ended = Pump();
    }
    EXPECT_EQ(refused, L"密码不正确!");
    EXPECT_TRUE(ended);
}
