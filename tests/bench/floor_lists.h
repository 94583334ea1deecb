#pragma once
// What both floor programs share: the tool's two list boxes, filled from the two INI files in the
// Windows folder with one profile call per key.
#include <windows.h>

#include <string>

// The tool's list-box style: its border and scroll bars, which Wine draws themed, cost every start too.
inline HWND make_floor_list(HWND parent, int y) {
    constexpr DWORD style =
        WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL;
    return CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", style, 85, y, 578, 106, parent, nullptr, nullptr,
                           nullptr);
}

inline void fill_floor_list(HWND list, const std::string& file, const char* section) {
    int count = GetPrivateProfileIntA(section, "Count", 0, file.c_str());
    char value[10240];
    for (int i = 0; i < count; ++i) {
        std::string key = "File" + std::to_string(i);
        if (GetPrivateProfileStringA(section, key.c_str(), "", value, sizeof value, file.c_str()))
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value));
    }
}

// Both lists under parent, filled.
inline void make_floor_lists(HWND parent) {
    char folder[MAX_PATH];
    GetWindowsDirectoryA(folder, MAX_PATH);
    const std::string windows = std::string(folder) + "\\";
    HWND sch = make_floor_list(parent, 54);
    HWND pcb = make_floor_list(parent, 201);
    fill_floor_list(pcb, windows + "ADVPCB99SE.ini", "PCB Libraries");
    fill_floor_list(sch, windows + "AdvSch99SE.ini", "Change Library File List");
}
