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

namespace {

constexpr int kRuns = 7;

Runs startup_runs(const char* exe, const wchar_t* title) {
    Runs runs;
    for (int i = 0; i < kRuns; ++i) {
        auto start = BenchClock::now();
        DrivenProcess p(wine_path(exe));
        HWND w = p.wait_for_window([&](HWND h) { return window_text(h) == title; });
        if (w)
            runs.values.push_back(ms_since(start));
        if (w)
            PostMessageW(w, WM_CLOSE, 0, 0);
        p.wait_for_exit(5000);
    }
    return runs;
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
    const Runs tool = startup_runs(QUILLON_EXE, L"Quillon v2.5");
    const Runs bare = startup_runs(BARE_LISTS_EXE, L"Bare lists");
    const Runs floor = startup_runs(GDIPLUS_LISTS_EXE, L"GDI+ lists");
    gdiplus_floor_best_ms = floor.best();
    std::printf("\nStart-up, CreateProcess to the shown, filled window (ms, %d runs)\n", kRuns);
    std::printf("  %-36s %8s %8s %10s\n", "program", "best", "median", "vs GDI+");
    auto row = [&](const char* name, const Runs& runs) {
        std::printf("  %-36s %8.0f %8.0f %9.2fx\n", name, runs.best(), runs.median(),
                    runs.best() / floor.best());
    };
    row("Quillon", tool);
    row("bare two-list program", bare);
    row("GDI+ floor (bare + GDI+ bitmap paint)", floor);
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
    phase("OLE (the form layer's runtime start)", [] { OleInitialize(nullptr); });
    phase("module start-up (globals, system functions, LZMA)", [] {
        init_globals();
        skin_kit_module_entry();
    });
    phase("component initialisation (skin_kit_init)",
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
