// A window test whose dialog never comes fails instead of waiting forever: the user's side gives up, and the
// modal window open in its place is closed, so that the UI thread's loop ends.
#include <gtest/gtest-spi.h>

#include "tests/win/MainFixture.h"

namespace {

class UiDriverTest : public MainWindowTest {};

}  // namespace

TEST_F(UiDriverTest, AWindowThatNeverComesFailsTheTestAndEndsTheOpenModal) {
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
        {
            // The user waits for the exit check; the About box comes instead and waits for its close.
            UserThread user([] { AnswerCheck(L"", L"确定"); });
            form->btnAboutClick();
        },
        "no window \"退出\" came within 5000 ms");
    EXPECT_FALSE(ui::App().ModalWindow());
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
}
