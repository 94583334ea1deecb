/*
 * Shows a window, draws mixed Chinese and Latin text in it and exits without running a message
 * loop.
 */
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    HWND w = CreateWindowExA(0, "STATIC", "warm up", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                             nullptr, nullptr, nullptr, nullptr);
    HDC dc = GetDC(w);
    // The length counts bytes: four for two GBK characters, eight for the rest.
    TextOutA(dc, 4, 4, "添加 Quillon", 12);
    ReleaseDC(w, dc);
    DestroyWindow(w);
    return 0;
}
