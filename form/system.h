#pragma once
// Folder, file, process and window-placement operations of the form layer.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// The layer's own folder codes (not the shell's CSIDL numbers).
constexpr int kFolderWindows = 9;

// The folder with a trailing backslash; empty when it cannot be had or the code is unknown.
std::string special_folder_path(int code);
// True when at least one file or folder matches the path (wildcards allowed).
bool path_has_match(const std::string& path);

struct ProcessEntry {
    DWORD id;
    std::string exe_name; // file name only, as the snapshot reports it
};
std::vector<ProcessEntry> list_processes();

// Moves and sizes a window; what is not given keeps its current value. Child windows are placed in
// their parent's client coordinates.
struct WindowPlacement {
    std::optional<int> left, top, width, height;
};
bool move_window(HWND window, const WindowPlacement& placement);
