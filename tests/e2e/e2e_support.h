#pragma once
// What the end-to-end cases share: where the tool's files are, waiting, and finding the main window's
// two lists.
#include "tests/support/window_driver.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

inline std::string windows_folder() {
    char path[MAX_PATH];
    GetWindowsDirectoryA(path, MAX_PATH);
    return std::string(path) + "\\";
}

// Polls the condition until it holds or the time is up; generous, since the machine may be loaded.
inline bool wait_until(const std::function<bool()>& condition, DWORD timeout_ms = 20000) {
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeout_ms)
            return false;
        Sleep(5);
    }
    return true;
}

// The main window's list boxes, top first: the schematic list, then the PCB list.
inline std::vector<HWND> lists_top_down(HWND main) {
    std::vector<HWND> lists = child_windows(main, L"ListBox");
    std::sort(lists.begin(), lists.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.top < rb.top;
    });
    return lists;
}
