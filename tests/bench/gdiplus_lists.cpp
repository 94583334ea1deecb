// The floor any GDI+ window pays: the bare two-list program that also starts GDI+ and paints its window
// from one GDI+ bitmap.
#include <windows.h>

#include <objidl.h>
// objidl.h first: gdiplus.h needs PROPID
#include <gdiplus.h>

#include "tests/bench/floor_lists.h"

namespace {

// Shared by WinMain, which creates and disposes of it, and window_proc, which draws it; it has to
// exist before the first paint.
Gdiplus::GpBitmap* picture = nullptr;

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also marks the area as painted; without it WM_PAINT would keep coming.
        HDC dc = BeginPaint(window, &paint);
        Gdiplus::GpGraphics* graphics = nullptr;
        Gdiplus::DllExports::GdipCreateFromHDC(dc, &graphics);
        Gdiplus::DllExports::GdipDrawImageI(graphics, picture, 0, 0);
        Gdiplus::DllExports::GdipDeleteGraphics(graphics);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        // Nonzero tells Windows that the background is done, so nothing is filled in before the
        // bitmap covers it.
        return 1;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wparam, lparam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    // Stride 0 with no pixel pointer makes GDI+ allocate the pixels itself.
    Gdiplus::DllExports::GdipCreateBitmapFromScan0(671, 350, 0, PixelFormat32bppARGB, nullptr, &picture);
    Gdiplus::GpGraphics* graphics = nullptr;
    Gdiplus::DllExports::GdipGetImageGraphicsContext(picture, &graphics);
    Gdiplus::DllExports::GdipGraphicsClear(graphics, 0xFF3A6EA5);
    Gdiplus::DllExports::GdipDeleteGraphics(graphics);

    WNDCLASSA window_class{};
    window_class.lpfnWndProc = window_proc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    window_class.lpszClassName = "GdiplusLists";
    RegisterClassA(&window_class);
    HWND main = CreateWindowExA(0, "GdiplusLists", "GDI+ lists", WS_POPUP, 50, 50, 671, 350, nullptr, nullptr,
                                instance, nullptr);
    // The lists are filled before the window is shown, so the first paint already has their lines.
    make_floor_lists(main);
    ShowWindow(main, SW_SHOW);
    UpdateWindow(main);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // DestroyWindow brings WM_DESTROY to window_proc, whose quit message ends this loop.
        if (msg.message == WM_CLOSE)
            DestroyWindow(main);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The bitmap must go before the shutdown, after which no GDI+ call may be made.
    Gdiplus::DllExports::GdipDisposeImage(picture);
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
