// Times the list loaders and the remove action at 100, 1,000 and 10,000 entries, and the start-up of
// the tool against a bare two-list program. Prints a table; asserts nothing.
#include "app/library_lists.h"
#include "form/list_box.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_path.h"
#include "tests/support/window_driver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string sch_file_with(int entries) {
    std::string text = "[Change Library File List]\r\nCount=" + std::to_string(entries) + "\r\n";
    for (int i = 0; i < entries; ++i)
        text += "File" + std::to_string(i) + "=C:\\Design Explorer 99 SE\\Library\\Sch\\Library " +
                std::to_string(i) + ".ddb\r\n";
    return text + "[Sheet Preferences]\r\nSheetStyle=A4\r\n";
}

void time_lists() {
    std::printf("%8s %12s %14s\n", "entries", "load ms", "remove ms");
    for (int entries : {100, 1000, 10000}) {
        TempFolder folder;
        write_file(folder.path() + kSchFileName, sch_file_with(entries));
        HWND list =
            CreateWindowExA(0, "LISTBOX", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        LibraryEnvironment env;
        env.windows_folder = folder.path();
        env.sch_list = list;
        env.pcb_list = list;
        env.show_message_box = [](const std::string&, unsigned, const std::optional<std::string>&) {};
        env.list_processes = [] { return std::vector<ProcessEntry>{}; };
        LibraryLists lists(env);
        auto start = Clock::now();
        lists.load_sch_library_list();
        double load = ms_since(start);
        SendMessageA(list, LB_SETCURSEL, 0, 0);
        start = Clock::now();
        lists.remove_sch_library(); // includes the reload
        double remove = ms_since(start);
        std::printf("%8d %12.1f %14.1f   (%d lines after remove)\n", entries, load, remove,
                    list_box_count(list));
        DestroyWindow(list);
    }
}

// From CreateProcess to a visible window whose lists are filled, median of five runs.
double startup_ms(const char* exe, const wchar_t* title) {
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        auto start = Clock::now();
        DrivenProcess p(wine_path(exe));
        HWND w = p.wait_for_window([&](HWND h) { return window_text(h) == title; });
        runs.push_back(w ? ms_since(start) : -1);
        if (w)
            PostMessageW(w, WM_CLOSE, 0, 0);
        p.wait_for_exit(5000);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

void time_startup() {
    char folder[MAX_PATH];
    GetWindowsDirectoryA(folder, MAX_PATH);
    std::string windows = std::string(folder) + "\\";
    std::string sch = windows + kSchFileName, pcb = windows + kPcbFileName;
    std::string old_sch = read_file(sch), old_pcb = read_file(pcb);
    write_file(sch, sch_file_with(20));
    write_file(pcb, "[PCB Libraries]\r\nCount=2\r\nFile0=C:\\a.ddb\r\nFile1=C:\\b.ddb\r\n");
    double tool = startup_ms(QUILLON_EXE, L"Quillon v2.5");
    double bare = startup_ms(BARE_LISTS_EXE, L"Bare lists");
    std::printf("start-up to the filled window: Quillon %.0f ms, bare two-list program %.0f ms, ratio %.2f\n",
                tool, bare, tool / bare);
    if (old_sch != "<missing>")
        write_file(sch, old_sch);
    if (old_pcb != "<missing>")
        write_file(pcb, old_pcb);
}

} // namespace

int main() {
    time_lists();
    time_startup();
    return 0;
}
