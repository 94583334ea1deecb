#include "tests/support/x_input.h"

#include <fstream>
#include <sstream>

namespace {

// Wine starts a Unix program named by its Unix path, but gives back no handle to wait on: the shell
// writes xdotool's exit status to a file, and the file's arrival is the end.
std::string unix_marker_path() {
    static unsigned count = 0;
    std::ostringstream path;
    path << "/tmp/quillon-x-input-" << GetCurrentProcessId() << "-" << ++count;
    return path.str();
}

std::string wine_view_of(const std::string& unix_path) {
    std::string path = "Z:" + unix_path;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

} // namespace

bool x_input(const std::string& xdotool_arguments, DWORD timeout_ms) {
    return run_unix_shell("xdotool " + xdotool_arguments, timeout_ms);
}

bool run_unix_shell(const std::string& command_line, DWORD timeout_ms) {
    const std::string marker = unix_marker_path();
    const std::string seen = wine_view_of(marker);
    DeleteFileA(seen.c_str());
    // Its output goes nowhere: nothing of it may hold the test's own pipe open.
    std::string command = "/bin/sh -c \"{ " + command_line + "; } </dev/null >/dev/null 2>&1; echo $? >" +
                          marker + ".part; mv " + marker + ".part " + marker + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    if (process.hProcess)
        CloseHandle(process.hProcess);
    if (process.hThread)
        CloseHandle(process.hThread);
    for (const DWORD start = GetTickCount(); GetTickCount() - start < timeout_ms; Sleep(10)) {
        std::ifstream status(seen);
        int code = -1;
        if (status >> code) {
            status.close();
            DeleteFileA(seen.c_str());
            return code == 0;
        }
    }
    return false;
}

std::string x_point(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    return std::to_string(p.x) + " " + std::to_string(p.y);
}
