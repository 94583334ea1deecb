// Two list boxes like the tool's (border and scroll bars), filled from the two INI files with one profile
// call per key, nothing else.
#include <windows.h>

#include <string>

namespace {

// The tool's list boxes: its border and scroll bars, which Wine draws themed, cost every start too.
constexpr DWORD kListStyle =
    WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL;
void fill(HWND list, const std::string& file, const char* section) {
    int count = GetPrivateProfileIntA(section, "Count", 0, file.c_str());
    char value[10240];
    for (int i = 0; i < count; ++i) {
        std::string key = "File" + std::to_string(i);
        if (GetPrivateProfileStringA(section, key.c_str(), "", value, sizeof value, file.c_str()))
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value));
    }
}
} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char folder[MAX_PATH];
    GetWindowsDirectoryA(folder, MAX_PATH);
    std::string windows = std::string(folder) + "\\";
    HWND main = CreateWindowExA(0, "#32770", "Bare lists", WS_OVERLAPPEDWINDOW, 50, 50, 671, 350, nullptr,
                                nullptr, nullptr, nullptr);
    HWND sch = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", kListStyle, 85, 54, 578, 106, main, nullptr,
                               nullptr, nullptr);
    HWND pcb = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", kListStyle, 85, 201, 578, 106, main, nullptr,
                               nullptr, nullptr);
    fill(pcb, windows + "ADVPCB99SE.ini", "PCB Libraries");
    fill(sch, windows + "AdvSch99SE.ini", "Change Library File List");
    ShowWindow(main, SW_SHOW);
    MSG msg;
    while (IsWindow(main) && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_CLOSE || (msg.hwnd == main && msg.message == WM_SYSCOMMAND))
            DestroyWindow(main);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
