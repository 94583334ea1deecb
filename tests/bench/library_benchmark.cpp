// The benchmark, run by hand through scripts/bench.sh: start-up against the floors and by phase, list load
// and remove, idle CPU, resident memory, animation pace and the package load. Prints tables; asserts
// nothing. Best-of-N figures, since other work may share the machine.
#include "tests/bench/bench_util.h"

#include "app/library_lists.h"
#include "form/list_box.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

void time_lists() {
    std::printf("\nLists (ms, best of 3)\n  %8s %12s %14s\n", "entries", "load", "remove first");
    for (int entries : {100, 1000, 10000}) {
        Runs load, remove;
        int left = 0;
        for (int run = 0; run < 3; ++run) {
            TempFolder folder;
            write_file(folder.path() + kSchFileName, sch_file_with(entries));
            HWND list = CreateWindowExA(0, "LISTBOX", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                        nullptr);
            LibraryEnvironment env;
            env.windows_folder = folder.path();
            env.sch_list = list;
            env.pcb_list = list;
            env.show_message_box = [](const std::string&, unsigned, const std::optional<std::string>&) {};
            env.list_processes = [] { return std::vector<ProcessEntry>{}; };
            LibraryLists lists(env);
            auto start = BenchClock::now();
            lists.load_sch_library_list();
            load.values.push_back(ms_since(start));
            SendMessageA(list, LB_SETCURSEL, 0, 0);
            start = BenchClock::now();
            lists.remove_sch_library(); // one write of the whole file, then the reload
            remove.values.push_back(ms_since(start));
            left = list_box_count(list);
            DestroyWindow(list);
        }
        std::printf("  %8d %12.1f %14.1f   (%d lines after remove)\n", entries, load.best(), remove.best(),
                    left);
    }
}

// Arguments name the parts to run (startup, phases, package, animations, lists, idle); none: all.
int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IONBF, 0);
    const std::vector<std::string> wanted(argv + 1, argv + argc);
    auto run = [&](const char* name, void (*part)()) {
        if (wanted.empty() || std::find(wanted.begin(), wanted.end(), name) != wanted.end())
            part();
    };
    run("phases", time_startup_phases); // first: the phases must find GDI+ and the skin not yet loaded
    run("package", time_package_load);
    run("animations", time_animations);
    run("lists", time_lists);
    run("startup", time_startup);
    run("idle", time_idle_and_memory);
    return 0;
}
