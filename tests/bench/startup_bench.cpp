// Start-up: the tool against the two floors, each from CreateProcess to its shown, filled window; and the
// tool's start-up taken apart into its phases, run in this process in the tool's own order.
#include "tests/bench/bench_util.h"

#include "app/main_window.h"
#include "form/byte_array.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/skin_kit.h"
#include "tests/support/wine_path.h"
#include "tests/support/window_driver.h"

#include "embedded/bench_main_window_background.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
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

} // namespace

double gdiplus_floor_best_ms = 0;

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
    gdiplus_floor_best_ms = floor.best();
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
    std::printf("  executable: %.2f MB (Quillon.exe), goal <= 1.25x the GDI+ floor\n",
                static_cast<double>(file_size(QUILLON_EXE)) / (1024.0 * 1024.0));
}

void time_startup_phases() {
    BenchLists lists(20);
    std::printf("Start-up phases of the tool, in this process in its own order (ms)\n");
    auto phase = [](const char* name, auto&& work) {
        auto start = BenchClock::now();
        work();
        std::printf("  %-52s %7.1f\n", name, ms_since(start));
    };
    phase("work handed to a worker (skin_kit_prefetch)", [] { prepare_main_window_ahead(); });
    phase("OLE (the form layer's runtime start)", [] { OleInitialize(nullptr); });
    phase("module start-up (globals, system functions, LZMA)", [] {
        init_globals();
        skin_kit_module_entry();
    });
    // In the program the main window's creation comes between these two and the workers finish during
    // it; here nothing does, so this phase mostly waits for them.
    phase("component initialisation (waits here for the workers)",
          [] { skin_kit_init(byte_array_bytes(bench_main_window_background)); });
    phase("main window: create, items, lists, skin, first render",
          [] { open_form_window(main_window(), nullptr, false); });
    phase("first paint (erase and paint)", [] { UpdateWindow(main_window().handle()); });
    phase("what the first add loads (comdlg32 chain)", [] { LoadLibraryA("comdlg32.dll"); });
    DestroyWindow(main_window().handle());
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    skin_kit_shutdown();
}
