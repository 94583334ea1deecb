/*
 * Brings two sources into one straight-alpha form: the screen, copied by GDI into a 32-bit memory
 * bitmap, and picture files, decoded through GDI+. The window captures only work out a rectangle
 * on the screen and pass it to capture_screen, so whatever covers the window is captured too.
 * Failures come back as an empty Pixels or false. The colour helpers then blend, compare and print
 * pixels from either source.
 */
#include "tests/support/screen_pixels.h"

#include "gdip/base/screen_dc.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstdio>
#include <cstdlib>

// Started once, never shut down (the process ends first).
bool gdiplus_started() {
    // The initializer runs once, so a failed start is remembered as well: later calls return false
    // without trying again.
    static const bool started = [] {
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return started;
}

Pixels capture_screen(const RECT& area) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    // Empty or inverted rectangles end here, before a negative size could reach the bitmap or the
    // size_t index arithmetic.
    if (w <= 0 || h <= 0)
        return {};
    ScreenDc screen;
    HDC memory = CreateCompatibleDC(screen.get());
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    Pixels out;
    if (dib && bits) {
        HGDIOBJ old = SelectObject(memory, dib);
        if (BitBlt(memory, 0, 0, w, h, screen.get(), area.left, area.top, SRCCOPY)) {
            // GDI may batch its drawing; the flush makes sure the copy is finished before the bits
            // are read directly.
            GdiFlush();
            out = Pixels(w, h);
            const auto* p = static_cast<const std::uint32_t*>(bits);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Blue is the low byte: 0x00112233 gives red 17, green 34, blue 51. The top
                    // byte carries no opacity for screen pixels, so alpha is set to 255.
                    const std::uint32_t v = p[size_t(y) * w + x];
                    out.set(x, y, Rgba{int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF), 255});
                }
        }
        // The old bitmap goes back first, because a bitmap cannot be deleted while it is selected
        // into a DC.
        SelectObject(memory, old);
    }
    if (dib)
        DeleteObject(dib);
    DeleteDC(memory);
    return out;
}

RECT client_area_on_screen(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    // The RECT is passed as two points, its top-left and bottom-right corners; the null target
    // means screen coordinates.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

Pixels capture_client_area(HWND window) {
    return capture_screen(client_area_on_screen(window));
}

Pixels capture_window(HWND window) {
    RECT area = {};
    GetWindowRect(window, &area);
    return capture_screen(area);
}

Pixels load_picture_file(const std::string& path) {
    if (!gdiplus_started())
        return {};
    std::wstring wide(path.begin(), path.end());
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromFile(wide.c_str(), &bitmap) != Gdiplus::Ok || !bitmap)
        return {};
    UINT w = 0, h = 0;
    Gdiplus::DllExports::GdipGetImageWidth(bitmap, &w);
    Gdiplus::DllExports::GdipGetImageHeight(bitmap, &h);
    Gdiplus::Rect all(0, 0, static_cast<INT>(w), static_cast<INT>(h));
    Gdiplus::BitmapData data = {};
    Pixels out;
    // GDI+ converts to 32-bit ARGB while locking, whatever the file's own format, so the loop
    // handles a single layout.
    if (w && h &&
        Gdiplus::DllExports::GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeRead,
                                                PixelFormat32bppARGB, &data) == Gdiplus::Ok) {
        out = Pixels(static_cast<int>(w), static_cast<int>(h));
        for (UINT y = 0; y < h; ++y) {
            // Stride is in bytes and may be negative for a bottom-up bitmap, hence the byte
            // pointer and the signed product.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(data.Scan0) +
                                                                     static_cast<INT_PTR>(y) * data.Stride);
            for (UINT x = 0; x < w; ++x) {
                const std::uint32_t v = row[x];
                out.set(int(x), int(y),
                        Rgba{int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF), int(v >> 24)});
            }
        }
        Gdiplus::DllExports::GdipBitmapUnlockBits(bitmap, &data);
    }
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    return out;
}

bool save_bitmap_file(const Pixels& pixels, const std::string& path) {
    if (pixels.empty())
        return false;
    const int w = pixels.width(), h = pixels.height();
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = w;
    info.biHeight = -h;
    info.biPlanes = 1;
    info.biBitCount = 32;
    const DWORD bytes = DWORD(w) * h * 4;
    file.bfType = 0x4D42;
    // The pixels follow both headers, 14 + 40 = 54 bytes in; a 2 by 2 picture has 16 pixel bytes
    // and a bfSize of 70. Rows of 32-bit pixels need no padding.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + bytes;
    std::vector<std::uint32_t> data(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba p = pixels.at(x, y);
            // Alpha is made unsigned before the shift, since 128 or more would overflow a signed
            // int at bit 31.
            data[size_t(y) * w + x] = (std::uint32_t(p.a) << 24) | (p.r << 16) | (p.g << 8) | p.b;
        }
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(f, &file, sizeof file, &written, nullptr) &&
              WriteFile(f, &info, sizeof info, &written, nullptr) &&
              WriteFile(f, data.data(), bytes, &written, nullptr);
    CloseHandle(f);
    return ok;
}

Rgba over(Rgba top, Rgba bottom) {
    // Adding 127 rounds to the nearest value: top 3 over bottom 0 at alpha 128 gives (384 + 127) /
    // 255 = 2, where plain division would give 1. Alpha 0 yields the bottom exactly, 255 the top.
    auto mix = [&](int t, int b) { return (t * top.a + b * (255 - top.a) + 127) / 255; };
    return Rgba{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255};
}

// Alpha is not compared, so a translucent file pixel can match an opaque screen pixel of the same
// colour.
bool near_colour(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string describe(Rgba p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", p.r, p.g, p.b, p.a);
    return text;
}
