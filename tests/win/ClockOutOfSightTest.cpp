// Out of sight, in the notification area or minimized, with no task armed, nobody sees the clock: its timer
// stops, and nothing wakes the program. Shown again, the clock reads the time before the window paints. An
// armed task's timer runs on, seen or not, and sets the clock in place of the clock's own.
#include <chrono>
#include <functional>
#include <vector>

#include "app/logic/ClockText.h"
#include "tests/win/MainFixture.h"

namespace {

// The machine's clocks, but the local time is the one the test sets.
class SetClock : public LocalClock {
public:
    DateTime Moment{2026, 12, 18, 8, 5, 3};
    DateTime Now() const override { return Moment; }
};

class ClockOutOfSightTest : public MainWindowTest {
protected:
    void SetUp() override {
        Open(Needs(clock_));
        form->Timer1Timer();
    }

    // The ways a user takes the window out of sight and brings it back.
    struct Way {
        const char* Name;
        std::function<void()> Away, Back;
    };
    std::vector<Way> Ways() {
        const auto doubleClick = [this] { SendMessageW(form->Handle(), WM_TRAYICON, 1, WM_LBUTTONDBLCLK); };
        return {
            {"隐藏至托盘, then the icon double-clicked", [this] { Click(form->btnHide); }, doubleClick},
            {"主界面 both ways", [this] { form->N1Click(); }, [this] { form->N1Click(); }},
            {"minimized, then the taskbar button",
             [this] { SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); },
             [] { SendMessageW(ui::App().Handle(), WM_SYSCOMMAND, SC_RESTORE, 0); }},
        };
    }

    // Whether a timer of the window has come due after more than its second, with nothing pumped meanwhile.
    bool TimerDue() const {
        Pump();
        Sleep(1100);
        MSG msg;
        return PeekMessageW(&msg, form->Handle(), WM_TIMER, WM_TIMER, PM_NOREMOVE);
    }

    // Pumps until the task's timer has ticked once more; false when no tick came in 5 s.
    bool TaskTicked() const {
        const int before = form->TaskState.State().ElapsedSeconds;
        for (int waited = 0; waited < 5000; waited += 50) {
            PumpFor(std::chrono::milliseconds(50));
            if (form->TaskState.State().ElapsedSeconds > before) return true;
        }
        return false;
    }

    SetClock clock_;
};

}  // namespace

TEST_F(ClockOutOfSightTest, NoTimerFiresOutOfSightWithNothingArmed) {
    for (const Way& way : Ways()) {
        SCOPED_TRACE(way.Name);
        way.Away();
        ASSERT_FALSE(form->Visible());
        EXPECT_FALSE(TimerDue());
        way.Back();
        ASSERT_TRUE(form->Visible());
        EXPECT_TRUE(form->Timer1.Enabled());
        Pump();
    }
}

TEST_F(ClockOutOfSightTest, ShownAgainItsFirstPaintHasTheCurrentSecond) {
    int hour = 9;
    for (const Way& way : Ways()) {
        SCOPED_TRACE(way.Name);
        way.Away();
        clock_.Moment.Hour = hour++;
        way.Back();
        // Nothing pumped: no tick has come since.
        EXPECT_EQ(form->RzLEDDisplay1.Text(), FormatClock(clock_.Moment, L":"));
        Pump();
    }
}

// The task ends while the window is in the notification area: the clock's timer does not come back until the
// window does.
TEST_F(ClockOutOfSightTest, ATaskEndedOutOfSightLeavesTheClockAsleep) {
    ArmOneMinuteDelay();
    Click(form->btnHide);
    form->TaskState.Abandon();
    EXPECT_FALSE(TimerDue());
    clock_.Moment.Hour = 10;
    SendMessageW(form->Handle(), WM_TRAYICON, 1, WM_LBUTTONDBLCLK);
    EXPECT_EQ(form->RzLEDDisplay1.Text(), FormatClock(clock_.Moment, L":"));
    EXPECT_TRUE(form->Timer1.Enabled());
}

TEST_F(ClockOutOfSightTest, HiddenThenArmedFromTheMenuTheTaskTimerRunsThroughout) {
    Click(form->RadioButton2);
    form->seMin2.SetValue(1);
    Click(form->btnHide);
    {
        UserThread user([this] { ChooseFromTrayMenu(form->Handle(), 2); });  // 执行任务
    }
    ASSERT_TRUE(form->TaskState.State().Armed);
    EXPECT_TRUE(TaskTicked());
    SendMessageW(form->Handle(), WM_TRAYICON, 1, WM_LBUTTONDBLCLK);
    ASSERT_TRUE(form->Visible());
    EXPECT_TRUE(form->TimerTask.Enabled());
    EXPECT_FALSE(form->Timer1.Enabled());  // one timer a second: the task's sets the clock
    EXPECT_TRUE(TaskTicked());
}
