// The LED clock draws a new text at once, the cells that changed, as a static control does: no update region
// is left for a paint message, which is a round trip to Wine's server at every tick. Hidden, it draws
// nothing; shown again, it paints what it holds.
#include <vector>

#include "tests/win/MainFixture.h"

namespace {

class LedTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        form->Timer1.SetEnabled(false);
        form->RzLEDDisplay1.SetText(L"2026-12-12 10:20:30");
        Pump();
    }

    Picture Pixels() const { return PictureOf(form->RzLEDDisplay1.Handle()); }
    // What a paint of the whole display shows.
    Picture Repainted() const {
        RedrawWindow(form->RzLEDDisplay1.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return Pixels();
    }
    bool UpdatePending() const { return GetUpdateRect(form->RzLEDDisplay1.Handle(), nullptr, FALSE); }
};

TEST_F(LedTest, ANewTextIsDrawnAtOnceAndLeavesNothingToPaint) {
    const struct {
        const char* What;
        const wchar_t* Text;
    } cases[] = {
        {"one cell", L"2026-12-12 10:20:31"},
        {"cells apart", L"2026-12-13 10:21:00"},
        {"another length", L"10:21:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const Picture before = Pixels();
        form->RzLEDDisplay1.SetText(c.Text);
        EXPECT_FALSE(UpdatePending());
        const Picture drawn = Pixels();
        EXPECT_TRUE(drawn != before);
        EXPECT_TRUE(drawn == Repainted());
    }
}

TEST_F(LedTest, HiddenItDrawsNothingAndShownItShowsItsText) {
    form->SetVisible(false);
    form->RzLEDDisplay1.SetText(L"2026-12-12 10:20:31");
    form->SetVisible(true);
    Pump();
    const Picture shown = Pixels();
    EXPECT_TRUE(shown == Repainted());
}

}  // namespace
