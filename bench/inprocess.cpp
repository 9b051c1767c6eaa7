// Figures that are taken from inside the program, with Dormora's own main window in this process. It prints,
// it never judges.
//   bench_inprocess tick N        the cost of one second's work, over N repetitions: the clock's tick (the
//                                 text, and the LED's repaint of the cell that changed) and an armed task's
//                                 tick
//   bench_inprocess soak MINUTES  the memory, GDI objects and windows held at start, after the first reminder
//                                 and at the end of a run with the clock going, a reminder every minute (its
//                                 prompt closed each time) and the About and change-password dialogs opened
//                                 and closed 200 times each
#include <windows.h>

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <algorithm>
#include <filesystem>
#include <string>

#include "app/Main.h"
#include "app/RealSystem.h"
#include "ui/Application.h"
#include "ui/GdiCount.h"

namespace {

using Clock = std::chrono::steady_clock;

void Pump(std::chrono::milliseconds span) {
    const auto end = Clock::now() + span;
    MSG msg;
    while (Clock::now() < end) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ui::ProcessMessage(msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void Click(const ui::Control& control) {
    SendMessageW(control.Handle(), BM_CLICK, 0, 0);
    Pump(std::chrono::milliseconds(50));
}

// --- tick

long long Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

// This thread's processor time so far, in 100 ns units (counted by the system in scheduler ticks: many
// repetitions make it exact enough).
long long ThreadTime() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto value = [](FILETIME t) {
        return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return value(kernel) + value(user);
}

// Wall time (the system's share of the work included) and this thread's processor time, per repetition.
struct Cost {
    double WallNs = 0, CpuNs = 0;
    Cost operator+(const Cost& other) const { return {WallNs + other.WallNs, CpuNs + other.CpuNs}; }
};

template <class Step>
Cost Measure(int count, Step step) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const long long cpu = ThreadTime(), wall = Now();
    for (int i = 0; i < count; ++i) step(i);
    const double wallNs = static_cast<double>(Now() - wall) * 1e9 / static_cast<double>(frequency.QuadPart);
    const double cpuNs = static_cast<double>(ThreadTime() - cpu) * 100.0;
    return {wallNs / count, cpuNs / count};
}

void Print(const char* name, const Cost& cost) {
    std::printf("%s %.0f %.0f\n", name, cost.WallNs, cost.CpuNs);
}

// The clock's tick as it is each second, in two parts measured apart: the tick itself (the clock read,
// formatted and compared with the shown text), and the repaint of the cell whose digit changed.
Cost ClockTick(TFrmMain& form, int count) {
    const Cost tick = Measure(count, [&](int) { form.Timer1Timer(); });
    const std::wstring shown = form.RzLEDDisplay1.Text();
    std::wstring next = shown;
    next.back() = next.back() == L'9' ? L'0' : static_cast<wchar_t>(next.back() + 1);
    const HWND led = form.RzLEDDisplay1.Handle();
    const Cost repaint = Measure(count, [&](int i) {
        form.RzLEDDisplay1.SetText(i % 2 ? shown : next);
        UpdateWindow(led);
    });
    return tick + repaint;
}

Cost TaskTick(TFrmMain& form, int count) {
    return Measure(count, [&](int) { form.TimerTaskTimer(); });
}

int Tick(int count) {
    RealSystem real;
    TFrmMain form(real.Needs());
    form.Show();
    Pump(std::chrono::milliseconds(1500));
    form.Timer1.SetEnabled(false);
    Print("clock_tick", ClockTick(form, count));

    // A fixed time a year ahead: each tick compares the UTC clock with the moment taken at arming.
    SYSTEMTIME date = form.DateTimePicker1.Value();
    ++date.wYear;
    form.DateTimePicker1.SetValue(date);
    form.btnStartTaskClick();
    form.TimerTask.SetEnabled(false);
    Print("task_tick_fixed", TaskTick(form, count));
    form.TaskState.Abandon();

    // A delay of 100 hours: each tick counts the seconds awake since the last one.
    Click(form.RadioButton2);
    form.seHour2.SetValue(100);
    form.btnStartTaskClick();
    form.TimerTask.SetEnabled(false);
    Print("task_tick_delay", TaskTick(form, count));
    form.TaskState.Abandon();
    std::fflush(stdout);
    return 0;
}

// --- soak

struct Held {
    double RssMb = 0;
    int GdiObjects = 0;
    int Windows = 0;
};

BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(hwnd, CountChild, count);
    return TRUE;
}

Held Snapshot() {
    Held held;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        held.RssMb = static_cast<double>(memory.WorkingSetSize) / (1024.0 * 1024.0);
    held.GdiObjects = ui::GdiObjectsHeld();
    EnumThreadWindows(GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&held.Windows));
    return held;
}

void PrintHeld(const char* when, const Held& held) {
    std::printf("soak_%s %.1f %d %d\n", when, held.RssMb, held.GdiObjects, held.Windows);
}

constexpr int kDialogRounds = 200;

// The user's side, on a thread timer of the UI thread: it also runs inside the dialogs' modal loops.
struct Soak {
    TFrmMain* Form = nullptr;
    Clock::time_point Start, End;
    std::chrono::milliseconds DialogEvery{0};
    int DialogsOpened = 0;
    int PromptsClosed = 0;
    bool Warm = false;
    Held AfterFirstPrompt;
};
Soak soak;

void CALLBACK Step(HWND, UINT, UINT_PTR, DWORD) {
    TFrmMain& form = *soak.Form;
    if (form.Prompt.PromptForm() && form.Prompt.PromptForm()->Visible()) {
        form.Prompt.PromptForm()->Button1Click();
        ++soak.PromptsClosed;
        return;
    }
    if (const HWND dialog = ui::App().ModalForm()) {
        SendMessageW(dialog, WM_CLOSE, 0, 0);
        return;
    }
    if (soak.PromptsClosed > 0 && !soak.Warm) {
        soak.Warm = true;
        soak.AfterFirstPrompt = Snapshot();
    }
    const auto now = Clock::now();
    if (soak.DialogsOpened < 2 * kDialogRounds && now >= soak.Start + soak.DialogEvery * soak.DialogsOpened) {
        // Each opening blocks in the dialog's loop, where this timer closes it.
        if (soak.DialogsOpened++ % 2 == 0) {
            form.btnAboutClick();
        } else {
            form.btnSetPWClick();
        }
        return;
    }
    if (now >= soak.End && soak.DialogsOpened == 2 * kDialogRounds) PostQuitMessage(0);
}

int SoakRun(int minutes) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("dormora-soak-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    {
        RealSystem real;
        TFrmMain form(real.Needs(folder.string() + "\\"));
        form.Show();
        Pump(std::chrono::milliseconds(2000));
        PrintHeld("start", Snapshot());

        Click(form.RadioButton3);
        form.seMin3.SetValue(1);
        form.btnStartTaskClick();
        soak.Form = &form;
        soak.Start = Clock::now();
        // A few seconds past the last whole minute's reminder.
        soak.End = soak.Start + std::chrono::minutes(minutes) + std::chrono::seconds(3);
        // The dialogs spread over the first nine tenths of the run.
        soak.DialogEvery = std::chrono::milliseconds(minutes * 60 * 900 / (2 * kDialogRounds));
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, Step);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) ui::ProcessMessage(msg);
        KillTimer(nullptr, timer);
        Pump(std::chrono::milliseconds(1000));
        if (soak.Warm) PrintHeld("warm", soak.AfterFirstPrompt);
        PrintHeld("end", Snapshot());
        std::printf("soak_counts %d %d\n", soak.PromptsClosed, soak.DialogsOpened);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_inprocess tick N | soak MINUTES\n");
        return 2;
    }
    const std::wstring verb = argv[1];
    const int value = std::max(1, _wtoi(argv[2]));
    const ui::WindowSystemWin32 windows;
    ui::App().SetTitle(L"Dormora");
    ui::App().Initialize(windows);
    if (verb == L"tick") return Tick(value);
    if (verb == L"soak") return SoakRun(value);
    std::fprintf(stderr, "usage: bench_inprocess tick N | soak MINUTES\n");
    return 2;
}
