// The bare floor: a window with the tool's two list boxes, filled from the two INI files, nothing else.
#include "tests/bench/floor_lists.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    HWND main = CreateWindowExA(0, "#32770", "Bare lists", WS_OVERLAPPEDWINDOW, 50, 50, 671, 350, nullptr,
                                nullptr, nullptr, nullptr);
    make_floor_lists(main);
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
