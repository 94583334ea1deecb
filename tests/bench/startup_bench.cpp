// Start-up: the tool against the two floors, each from CreateProcess to its shown, filled window; and the
// tool's own start path run in this process, timed at the phase boundaries it reports.
#include "tests/bench/bench_util.h"

#include "app/main_window.h"
#include "app/program.h"
#include "app/start_phases.h"
#include "tests/support/wine_path.h"
#include "tests/support/window_driver.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Rounds of start-ups; QUILLON_BENCH_RUNS asks for more when the machine is noisy.
int start_rounds() {
    const char* text = std::getenv("QUILLON_BENCH_RUNS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 9;
}

// CreateProcess to the program's shown window with the title; -1 when it never shows.
double one_startup(const char* exe, const wchar_t* title) {
    auto start = BenchClock::now();
    DrivenProcess p(wine_path(exe));
    // Shown, not only created: each program sets its title at a different point of its start.
    HWND w =
        p.wait_for_window([&](HWND h) { return IsWindowVisible(h) && window_text(h) == title; }, 20000, 2);
    const double ms = w ? ms_since(start) : -1;
    if (w)
        PostMessageW(w, WM_CLOSE, 0, 0);
    p.wait_for_exit(5000);
    return ms;
}

struct Program {
    const char* exe;
    const wchar_t* title;
    Runs runs;
};

// Round by round, one start of each program: the machine's speed swings within minutes here, and a swing
// then falls on all of them alike. One untimed round first: files and the prefix's services are warm.
void startup_rounds(std::vector<Program*> programs) {
    for (int round = -1, rounds = start_rounds(); round < rounds; ++round)
        for (Program* p : programs) {
            const double ms = one_startup(p->exe, p->title);
            if (ms >= 0 && round >= 0)
                p->runs.values.push_back(ms);
        }
}

std::uint64_t file_size(const char* exe) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(wine_path(exe).c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

// The in-process whole of the start path, for the start-up table's comparison; 0 until the phases ran.
double own_start_path_ms = 0;

// Runs the program's own start (run_quillon, as WinMain does) and times each phase it reports, from
// the call on; once the start is done it closes the window, so the program ends as a user's close ends
// it. A run that has not ended after 30 s (a start that blocks, a box nobody answers) ends the benchmark.
class PhaseTimes : public StartObserver {
  public:
    std::vector<std::pair<std::string, double>> done;
    bool finished = false;

    // Milliseconds from the call to the start's end, read apart from the phases' clock readings; the
    // program then runs to its exit list.
    double run() {
        HANDLE returned = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        std::thread watchdog([returned] {
            if (WaitForSingleObject(returned, 30000) != WAIT_OBJECT_0) {
                std::printf("  the tool's start path did not end within 30 s: stopping\n");
                ExitProcess(1);
            }
        });
        start_ = last_ = BenchClock::now();
        run_quillon(this);
        SetEvent(returned);
        watchdog.join();
        CloseHandle(returned);
        return std::chrono::duration<double, std::milli>(done_at_ - start_).count();
    }

  private:
    void phase_done(const char* name) override {
        const auto now = BenchClock::now();
        done.emplace_back(name, std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
    }
    void start_done() override {
        done_at_ = BenchClock::now();
        finished = true;
        PostMessageA(main_window().handle(), WM_CLOSE, 0, 0);
    }
    BenchClock::time_point start_, last_, done_at_;
};

} // namespace

void time_startup() {
    BenchLists lists(20);
    Program tool{QUILLON_EXE, L"Quillon v2.5", {}};
    Program bare{BARE_LISTS_EXE, L"Bare lists", {}};
    Program floor_program{GDIPLUS_LISTS_EXE, L"GDI+ lists", {}};
    // Other builds of the tool to compare with, started in the same rounds (paths on the Unix side,
    // separated by ':').
    std::vector<std::string> other_exes;
    if (const char* list = std::getenv("QUILLON_COMPARE_EXE")) {
        std::stringstream paths(list);
        for (std::string path; std::getline(paths, path, ':');)
            if (!path.empty())
                other_exes.push_back(path);
    }
    std::vector<Program> others;
    for (const std::string& exe : other_exes)
        others.push_back({exe.c_str(), L"Quillon v2.5", {}});
    std::vector<Program*> programs{&tool, &bare, &floor_program};
    for (Program& other : others)
        programs.push_back(&other);
    startup_rounds(programs);
    const Runs& floor = floor_program.runs;
    std::printf("\nStart-up, CreateProcess to the shown, filled window (ms, %d runs)\n", start_rounds());
    std::printf("  %-36s %8s %8s %14s\n", "program", "best", "median", "vs GDI+ (b/m)");
    auto row = [&](const char* name, const Runs& runs) {
        std::printf("  %-36s %8.0f %8.0f %7.2fx/%.2fx\n", name, runs.best(), runs.median(),
                    runs.best() / floor.best(), runs.median() / floor.median());
    };
    row("Quillon", tool.runs);
    row("bare two-list program", bare.runs);
    row("GDI+ floor (bare + GDI+ bitmap paint)", floor);
    for (std::size_t i = 0; i < others.size(); ++i)
        row(("QUILLON_COMPARE_EXE " + std::to_string(i + 1)).c_str(), others[i].runs);
    if (own_start_path_ms > 0)
        std::printf(
            "  the phases above: one run of the start path from WinMain on, in-process, %.0f ms (against "
            "these rounds' median: one run takes the machine's speed of its moment)\n",
            own_start_path_ms);
    std::printf("  executable: %.2f MB (Quillon.exe), goal <= 1.25x the GDI+ floor\n",
                static_cast<double>(file_size(QUILLON_EXE)) / (1024.0 * 1024.0));
}

void time_startup_phases() {
    BenchLists lists(20);
    std::printf("Start-up phases of the tool: its own start path, run in this process (ms)\n");
    PhaseTimes phases;
    const double whole = phases.run();
    double sum = 0;
    for (const auto& [name, ms] : phases.done) {
        std::printf("  %-56s %7.1f\n", name.c_str(), ms);
        sum += ms;
    }
    std::printf("  %-56s %7.1f   (the phases add up to %.1f)\n", "whole: from the call to the start's end",
                whole, sum);
    if (!phases.finished)
        std::printf("  the start ended before its first paint: the phases are not the whole start\n");
    own_start_path_ms = whole;
    const auto started = BenchClock::now();
    LoadLibraryA("comdlg32.dll");
    std::printf("  %-56s %7.1f\n", "after the start, what the first add loads (comdlg32 chain)",
                ms_since(started));
}
