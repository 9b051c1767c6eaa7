#include <gtest/gtest.h>

#include "password/logic/PasswordStore.h"

namespace {

TEST(ChangeMessageTest, FixedTextsOfTheOtherOutcomes) {
    const struct {
        ChangeOutcome outcome;
        const wchar_t* text;
    } fixed[] = {
        {ChangeOutcome::WrongOldPassword, L"原密码不正确!"},
        {ChangeOutcome::NewEntriesDiffer, L"两次输入的新密码不一样!"},
        {ChangeOutcome::Saved, L"密码修改成功!"},
    };
    for (const auto& c : fixed) {
        EXPECT_EQ(c.text, ChangeMessage(c.outcome, L"c:\\DormoraConfig.dll"));
    }
}

// Both dialogs name the damaged file and the one way out, which only an administrator can take in c:\.
TEST(ChangeMessageTest, DamagedFileIsNamedWithTheWayOut) {
    const std::wstring file = L"c:\\DormoraConfig.dll";
    const std::wstring message = DamagedFileMessage(file);
    EXPECT_EQ(message, ChangeMessage(ChangeOutcome::FileDamaged, file));
    EXPECT_EQ(0u, message.find(L"密码文件c:\\DormoraConfig.dll已损坏"));
    EXPECT_NE(std::wstring::npos, message.find(L"请以管理员身份删除这个文件"));
}

}  // namespace
