#pragma once
// Small helpers of the benchmark: a clock, the best and median of runs, and the CPU time and resident
// memory of Unix processes read from /proc (Wine shows the Unix root as drive Z:).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using BenchClock = std::chrono::steady_clock;

inline double ms_since(BenchClock::time_point start) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

struct Runs {
    std::vector<double> values;
    double best() const { return values.empty() ? -1 : *std::min_element(values.begin(), values.end()); }
    double median() const {
        if (values.empty())
            return -1;
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

// The whole text of a small /proc file; empty when it cannot be read.
std::string read_proc_file(int unix_pid, const char* name);
// The Unix process whose command line contains text, the newest one; 0 when none.
int find_unix_process(const std::string& text);
// The wineserver of this prefix; 0 when none is found.
int find_own_wineserver();
// User plus system CPU time of a Unix process in seconds.
double cpu_seconds(int unix_pid);
// Resident memory of a Unix process in MB.
double resident_mb(int unix_pid);

// Fills the prefix's two INI files with a list of the given length and puts them back when it ends.
class BenchLists {
  public:
    explicit BenchLists(int sch_entries);
    ~BenchLists();

  private:
    std::string sch_, pcb_, old_sch_, old_pcb_;
};

std::string sch_file_with(int entries);

// Parts of the benchmark, each printing its table.
void time_startup_phases();
void time_startup();
void time_idle_and_memory();
void time_animations();
void time_lists();
void time_package_load();
