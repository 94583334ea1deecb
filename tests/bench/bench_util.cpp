/*
 * Reads process figures from /proc as text and swaps the benchmark's lists into the Windows
 * folder. The finders walk the numeric /proc folders and match command lines; the pid they return
 * is what cpu_seconds() and resident_mb() take. An unreadable file comes back as empty text, which
 * those two turn into 0.
 */
#include "tests/bench/bench_util.h"

#include "app/library_lists.h"
#include "tests/support/temp_folder.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

std::string read_proc_file(int unix_pid, const char* name) {
    const std::string path = "Z:\\proc\\" + std::to_string(unix_pid) + "\\" + name;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    // Reads until nothing more comes, because /proc files do not report a usable size beforehand.
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    CloseHandle(file);
    return text;
}

namespace {

std::vector<int> unix_pids() {
    std::vector<int> pids;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return pids;
    do {
        // Names that do not start with a number, such as "self", give 0 and drop out.
        const int pid = std::atoi(found.cFileName);
        if (pid > 0)
            pids.push_back(pid);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // Ascending order lets find_unix_process() keep its last match, the highest pid, as the
    // newest.
    std::sort(pids.begin(), pids.end());
    return pids;
}

// The NUL-separated texts of a /proc file joined with spaces.
std::string joined(std::string text) {
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}

} // namespace

int find_unix_process(const std::string& text) {
    int newest = 0;
    for (int pid : unix_pids())
        if (joined(read_proc_file(pid, "cmdline")).find(text) != std::string::npos)
            newest = pid;
    return newest;
}

int find_own_wineserver() {
    char prefix[MAX_PATH] = {};
    GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH);
    // The closing blank ends the value, so a prefix /home/w does not match /home/w2; joined() has
    // turned the separators into blanks.
    const std::string wanted = std::string("WINEPREFIX=") + prefix + " ";
    for (int pid : unix_pids()) {
        if (joined(read_proc_file(pid, "cmdline")).find("wineserver") == std::string::npos)
            continue;
        // With WINEPREFIX unset there is nothing to compare, and the wineserver with the lowest
        // pid is taken.
        if (prefix[0] == '\0' || joined(read_proc_file(pid, "environ")).find(wanted) != std::string::npos)
            return pid;
    }
    return 0;
}

double cpu_seconds(int unix_pid) {
    const std::string stat = read_proc_file(unix_pid, "stat");
    // The command name stands in parentheses and may itself hold blanks or parentheses, so fields
    // are counted from the last one.
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos)
        return 0;
    // Skipping ") " puts field 3 first. Fields 14 and 15 are ticks: 150 and 50 give 2.0 seconds.
    std::istringstream fields(stat.substr(end + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / 100.0; // USER_HZ
}

double resident_mb(int unix_pid) {
    const std::string status = read_proc_file(unix_pid, "status");
    const std::size_t at = status.find("VmRSS:");
    if (at == std::string::npos)
        return 0;
    // Six characters skip the label; the value is in kB, so 20480 gives 20.0.
    return std::atof(status.c_str() + at + 6) / 1024.0;
}

std::string sch_file_with(int entries) {
    std::string text = "[Change Library File List]\r\nCount=" + std::to_string(entries) + "\r\n";
    for (int i = 0; i < entries; ++i)
        text += "File" + std::to_string(i) + "=C:\\Design Explorer 99 SE\\Library\\Sch\\Library " +
                std::to_string(i) + ".ddb\r\n";
    return text + "[Sheet Preferences]\r\nSheetStyle=A4\r\n";
}

BenchLists::BenchLists(int sch_entries) {
    char folder[MAX_PATH];
    GetWindowsDirectoryA(folder, MAX_PATH);
    const std::string windows = std::string(folder) + "\\";
    sch_ = windows + kSchFileName;
    pcb_ = windows + kPcbFileName;
    // The old texts must be read before the writes below replace them.
    old_sch_ = read_file(sch_);
    old_pcb_ = read_file(pcb_);
    write_file(sch_, sch_file_with(sch_entries));
    write_file(pcb_, "[PCB Libraries]\r\nCount=2\r\nFile0=C:\\a.ddb\r\nFile1=C:\\b.ddb\r\n");
}

BenchLists::~BenchLists() {
    // The marker stands for a file that did not exist, so it is deleted again instead of being
    // written with the marker as its text.
    if (old_sch_ != "<missing>")
        write_file(sch_, old_sch_);
    else
        DeleteFileA(sch_.c_str());
    if (old_pcb_ != "<missing>")
        write_file(pcb_, old_pcb_);
    else
        DeleteFileA(pcb_.c_str());
}
