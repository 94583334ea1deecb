/*
 * Thin calls into the system that hold no state between them. Failures come back as an empty text,
 * an empty list or false, without a reason.
 */
#include "form/system.h"

#include <tlhelp32.h>

std::string special_folder_path(int code) {
    if (code != kFolderWindows)
        return {};
    char path[MAX_PATH];
    UINT n = GetWindowsDirectoryA(path, MAX_PATH);
    // A result of MAX_PATH or more is the size needed, not a length written, so the buffer must
    // not be read then.
    if (n == 0 || n >= MAX_PATH)
        return {};
    std::string folder(path, n);
    if (folder.back() != '\\')
        folder += '\\';
    return folder;
}

bool path_has_match(const std::string& path) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}

std::vector<ProcessEntry> list_processes() {
    std::vector<ProcessEntry> out;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return out;
    PROCESSENTRY32 entry = {};
    // Process32First fails unless the structure's size is filled in beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        out.push_back({entry.th32ProcessID, entry.szExeFile});
    CloseHandle(snapshot);
    return out;
}

bool move_window(HWND window, const WindowPlacement& placement) {
    RECT rect;
    if (!GetWindowRect(window, &rect))
        return false;
    HWND parent = (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
    // GetWindowRect gives screen coordinates but SetWindowPos takes a child's position relative to
    // its parent. Without the mapping, a child given only a new width would also jump by the
    // parent's screen offset.
    if (parent)
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    int left = placement.left.value_or(rect.left);
    int top = placement.top.value_or(rect.top);
    int width = placement.width.value_or(rect.right - rect.left);
    int height = placement.height.value_or(rect.bottom - rect.top);
    return SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}
