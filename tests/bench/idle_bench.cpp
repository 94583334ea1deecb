// Idle cost: CPU of the tool and of this prefix's Wine server while the window stands still and while a
// message box stands still, and resident memory against the GDI+ floor.
#include "tests/bench/bench_util.h"

#include "tests/support/wine_path.h"
#include "tests/support/window_driver.h"

#include <cstdio>

namespace {

// Slept once a program's window is up and before its sample, so that start-up work stays out of
// the idle figures.
constexpr DWORD kSettleMs = 1500;
constexpr DWORD kSampleMs = 10000;

struct CpuShare {
    double process = 0, server = 0; // percent of one core
};

// Takes both CPU counters before and after a sleep and divides by the time really passed, as Sleep
// can overrun. 0.05 CPU seconds over 10 s give 0.5 percent.
CpuShare sample_cpu(int process, int server, DWORD ms) {
    const double p0 = cpu_seconds(process), s0 = cpu_seconds(server);
    auto start = BenchClock::now();
    Sleep(ms);
    const double seconds = ms_since(start) / 1000.0;
    return {100.0 * (cpu_seconds(process) - p0) / seconds, 100.0 * (cpu_seconds(server) - s0) / seconds};
}

// Cuts the drive letter and colon: Z:\bench\a.exe becomes \bench\a.exe. A path shorter than two
// characters would make substr throw.
std::string windows_exe_path(const char* exe) {
    return wine_path(exe).substr(2); // the command line Wine shows holds the path after the drive
}

} // namespace

// The order matters: the two floors run first because the tool's rows are printed as differences
// from them. Each program has its own block, so its DrivenProcess is gone before the next sample.
void time_idle_and_memory() {
    BenchLists lists(20);
    const int server = find_own_wineserver();
    std::printf("\nIdle, %lu s samples after %lu ms to settle (%% of one core; Wine server pid %d)\n",
                kSampleMs / 1000, kSettleMs, server);
    // The server's pid stands in for both processes here; the process half is the same figure
    // again and is not printed.
    const CpuShare nothing = sample_cpu(server, server, kSampleMs);
    std::printf("  %-44s %8s %8s %8s\n", "state", "process", "server", "together");
    std::printf("  %-44s %8s %8.2f\n", "no program running (server alone)", "-", nothing.server);

    // Filled by the blocks below and read by later ones, so they live outside them.
    double tool_mb = 0, floor_mb = 0, floor_idle = 0, push_floor = 0;
    {
        DrivenProcess pusher(wine_path(LAYERED_PUSH_EXE));
        HWND w = pusher.wait_for_window([](HWND h) { return window_text(h) == L"Layered push"; });
        Sleep(kSettleMs);
        const int pid = find_unix_process(windows_exe_path(LAYERED_PUSH_EXE));
        const CpuShare pushing = sample_cpu(pid, server, kSampleMs);
        push_floor = pushing.process + pushing.server;
        std::printf("  %-44s %8.2f %8.2f %8.2f\n", "layered window, one button pushed every 54 ms",
                    pushing.process, pushing.server, pushing.process + pushing.server);
        if (w)
            PostMessageW(w, WM_CLOSE, 0, 0);
        pusher.wait_for_exit(5000);
    }
    {
        DrivenProcess floor(wine_path(GDIPLUS_LISTS_EXE));
        HWND w = floor.wait_for_window([](HWND h) { return window_text(h) == L"GDI+ lists"; });
        Sleep(kSettleMs);
        const int pid = find_unix_process(windows_exe_path(GDIPLUS_LISTS_EXE));
        // Read after the same settling time as the tool's figure further down, so that the two can
        // be divided.
        floor_mb = resident_mb(pid);
        const CpuShare idle = sample_cpu(pid, server, kSampleMs);
        floor_idle = idle.process + idle.server;
        std::printf("  %-44s %8.2f %8.2f %8.2f\n", "GDI+ floor, window open", idle.process, idle.server,
                    idle.process + idle.server);
        if (w)
            PostMessageW(w, WM_CLOSE, 0, 0);
        floor.wait_for_exit(5000);
    }
    {
        DrivenProcess tool(wine_path(QUILLON_EXE));
        HWND main = tool.wait_for_window([](HWND h) { return window_text(h) == L"Quillon v2.5"; });
        // Leaving here also skips the memory line, which would show 0 MB for the tool.
        if (!main) {
            std::printf("  the tool showed no window\n");
            return;
        }
        Sleep(kSettleMs);
        const int pid = find_unix_process(windows_exe_path(QUILLON_EXE));
        tool_mb = resident_mb(pid);
        const CpuShare window = sample_cpu(pid, server, kSampleMs);
        // Process and server count together, since drawing can move work from one to the other.
        // 0.50 + 0.30 against a floor of 0.70 gives +0.10; a negative figure means less than the
        // floor.
        const double above_floor = window.process + window.server - floor_idle;
        std::printf("  %-44s %8.2f %8.2f %8.2f   %+.2f against the floor, goal within 0.2\n",
                    "Quillon, window open, nothing moving", window.process, window.server,
                    window.process + window.server, above_floor);

        std::vector<HWND> lists_of = child_windows(main, L"ListBox");
        // Without a list, a click or a box the message box row is left out, and the run still goes
        // on to the close and the memory line.
        if (!lists_of.empty() && click_list_line(lists_of[0], 0, true)) {
            HWND box = tool.wait_for_window(is_message_box);
            if (box) {
                Sleep(kSettleMs);
                const CpuShare light = sample_cpu(pid, server, kSampleMs);
                std::printf("  %-44s %8.2f %8.2f %8.2f   %+.2f against the layered floor, goal <= 1\n",
                            "Quillon, message box open (focus light)", light.process, light.server,
                            light.process + light.server, light.process + light.server - push_floor);
                // The box goes first and gets time to close, so that WM_CLOSE does not reach the
                // main window while the box is still up.
                dismiss_message_box(box);
                Sleep(800);
            }
        }
        PostMessageW(main, WM_CLOSE, 0, 0);
        tool.wait_for_exit(5000);
    }
    // The ratio prints as 0.00 when the floor's memory could not be had, instead of dividing by
    // zero.
    std::printf("\nResident memory (MB): Quillon %.1f, GDI+ floor %.1f, ratio %.2fx (goal <= 2x)\n", tool_mb,
                floor_mb, floor_mb > 0 ? tool_mb / floor_mb : 0.0);
}
