// The floor of a moving focus light under this Wine: a bare layered window of a message box's size that
// changes a button-sized rectangle and pushes only that rectangle every 54 ms (the light's pace), with
// nothing else running. Whatever the tool's open message box costs above this is its own.
#include <windows.h>

#include <cstdint>

namespace {

constexpr int kWidth = 420, kHeight = 160;
constexpr RECT kButton{330, 120, 405, 145}; // top-down, as a painter sees the box
constexpr UINT kStepMs = 54;

HDC canvas = nullptr;
std::uint32_t* pixels = nullptr; // bottom-up rows of the canvas DIB
int step = 0;

void push(HWND window, const RECT* dirty) {
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    POINT source{0, 0};
    UPDATELAYEREDWINDOWINFO info{};
    info.cbSize = sizeof info;
    info.hdcSrc = canvas;
    info.pptSrc = &source;
    info.pblend = &blend;
    info.dwFlags = ULW_ALPHA;
    info.prcDirty = dirty;
    UpdateLayeredWindowIndirect(window, &info);
}

void step_light(HWND window) {
    ++step;
    for (LONG y = kButton.top; y < kButton.bottom; ++y)
        for (LONG x = kButton.left; x < kButton.right; ++x)
            pixels[(kHeight - 1 - y) * kWidth + x] =
                (x - kButton.left) / 5 == step % 15 ? 0xFFFFFFFF : 0xFF808080;
    push(window, &kButton);
}

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_TIMER:
        step_light(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wparam, lparam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = window_proc;
    window_class.hInstance = instance;
    window_class.lpszClassName = "LayeredPush";
    RegisterClassA(&window_class);
    HWND window = CreateWindowExA(WS_EX_LAYERED, "LayeredPush", "Layered push", WS_POPUP, 200, 200, kWidth,
                                  kHeight, nullptr, nullptr, instance, nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = kHeight; // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    canvas = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!window || !dib)
        return 1;
    pixels = static_cast<std::uint32_t*>(bits);
    HGDIOBJ old = SelectObject(canvas, dib);
    for (int i = 0; i < kWidth * kHeight; ++i)
        pixels[i] = 0xF0E8E0D8; // opaque enough to read as a box
    SIZE size{kWidth, kHeight};
    POINT place{200, 200}, source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(window, nullptr, &place, &size, canvas, &source, 0, &blend, ULW_ALPHA);
    ShowWindow(window, SW_SHOW);
    SetTimer(window, 1, kStepMs, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    SelectObject(canvas, old);
    DeleteObject(dib);
    DeleteDC(canvas);
    return 0;
}
