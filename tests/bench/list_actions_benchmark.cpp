// Times remove and add in the running Quillon.exe, from the click (for add, the dialog's OK) to the
// refilled list, at 1,000 and 10,000 entries. Prints a table (-1: not there within 60 s); asserts
// nothing.
#include "tests/support/temp_folder.h"
#include "tests/support/wine_path.h"
#include "tests/support/window_driver.h"

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

std::string windows_folder() {
    char path[MAX_PATH];
    GetWindowsDirectoryA(path, MAX_PATH);
    return std::string(path) + "\\";
}

std::string list_file(int entries) {
    std::string text = "[Change Library File List]\r\nCount=" + std::to_string(entries) + "\r\n";
    for (int i = 0; i < entries; ++i)
        text += "File" + std::to_string(i) + "=C:\\Design Explorer 99 SE\\Library\\Sch\\Library " +
                std::to_string(i) + ".ddb\r\n";
    return text + "[Sheet Preferences]\r\nSheetStyle=A4\r\n";
}

// Milliseconds from start until the list holds the count, or -1 after 60 s (a list that stops answering
// costs each look its timeout, within the same deadline).
double until_count(HWND list, LRESULT count, Clock::time_point start) {
    while (send_message(list, LB_GETCOUNT, 0, 0, 1000) != count) {
        if (Clock::now() - start > std::chrono::seconds(60))
            return -1;
        Sleep(1);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Waits up to timeout for the list's selection to be the line; false when it never is.
bool until_selected(HWND list, int line, DWORD timeout_ms) {
    for (const DWORD start = GetTickCount(); GetTickCount() - start < timeout_ms; Sleep(5))
        if (driven_list_selection(list) == line)
            return true;
    return false;
}

void time_actions(int entries, const std::string& library) {
    const std::string sch = windows_folder() + "AdvSch99SE.ini";
    write_file(sch, list_file(entries));
    DrivenProcess tool(wine_path(QUILLON_EXE));
    HWND main = tool.wait_for_window([](HWND w) { return window_text(w) == L"Quillon v2.5"; });
    if (!main) {
        std::printf("%8d   no main window\n", entries);
        return;
    }
    auto close = [&] {
        PostMessageW(main, WM_CLOSE, 0, 0);
        tool.wait_for_exit(5000); // the driven process's end takes what is left
    };
    std::vector<HWND> lists = child_windows(main, L"ListBox");
    if (lists.size() != 2) {
        std::printf("%8d   %u list boxes, not the two lists\n", entries, static_cast<unsigned>(lists.size()));
        return close();
    }
    RECT a, b;
    GetWindowRect(lists[0], &a);
    GetWindowRect(lists[1], &b);
    HWND list = a.top < b.top ? lists[0] : lists[1]; // the schematic list is the upper one

    if (!click_list_line(list, 0, false) || !until_selected(list, 0, 10000)) {
        std::printf("%8d   the first line did not get selected\n", entries);
        return close();
    }
    auto start = Clock::now();
    click_at(main, 43, 142);
    double remove = until_count(list, entries - 1, start);

    click_at(main, 43, 78);
    HWND dialog = tool.wait_for_window(is_open_file_dialog);
    start = Clock::now();
    if (dialog)
        answer_open_file_dialog(dialog, library);
    double add = dialog ? until_count(list, entries, start) : -1;
    std::printf("%8d %12.0f %12.0f\n", entries, remove, add);
    close();
}

} // namespace

int main() {
    unmanaged_windows("Quillon.exe");
    const std::string pcb = windows_folder() + "ADVPCB99SE.ini", sch = windows_folder() + "AdvSch99SE.ini";
    std::string old_sch = read_file(sch), old_pcb = read_file(pcb);
    write_file(pcb, "[PCB Libraries]\r\nCount=1\r\nFile0=C:\\a.ddb\r\n");
    TempFolder folder;
    const std::string library = folder.path() + "added.LIB";
    write_file(library, "library");
    std::printf("in the running program, click to refilled list:\n%8s %12s %12s\n", "entries", "remove ms",
                "add ms");
    for (int entries : {1000, 10000})
        time_actions(entries, library);
    for (auto [path, old] : {std::pair{sch, old_sch}, std::pair{pcb, old_pcb}})
        if (old != "<missing>")
            write_file(path, old);
        else
            DeleteFileA(path.c_str());
    return 0;
}
