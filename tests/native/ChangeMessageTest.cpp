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

}  // namespace
