/*
 * Builds what a renderer test draws with and draws on: generated bitmaps put into the global image
 * lists, and a small window attached to a SkinWindow. GDI+ is started once per suite, before a
 * bitmap is made, and the lists are released before it stops. Each test gets rebuilt lists and a
 * new window, and reads colours back from the window's buffer bitmap, where a colour tells which
 * piece or column was copied.
 */
#pragma once
// Shared fixture of the renderer tests: GDI+, a plain top-level window of a known size, and skin image
// lists whose pixels say where in the list they came from.
#include "gdip/gdip_graphics.h"
#include "skin/core/startup/gdiplus_session.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/skin_window.h"

#include <gtest/gtest.h>

#include <functional>

namespace render_test {

constexpr int window_width = 300;
constexpr int window_height = 200;

// Opaque colours of the frame-border fixture, one per piece; the centre must never show.
constexpr Gdiplus::ARGB top_left = 0xFF100000, top_right = 0xFF200000, bottom_left = 0xFF300000,
                        bottom_right = 0xFF400000, top_edge = 0xFF500000, bottom_edge = 0xFF600000,
                        left_edge = 0xFF700000, right_edge = 0xFF800000, centre = 0xFFFF00FF;

// A failed creation is recorded as a test failure but does not stop the fill. GDI+ must already be
// running.
inline GdipBitmap bitmap_of(int width, int height, const std::function<Gdiplus::ARGB(int, int)>& pixel) {
    GdipBitmap bitmap;
    EXPECT_TRUE(bitmap.create_bitmap(width, height, PixelFormat32bppARGB));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.bitmap_set_pixel(x, y, pixel(x, y));
    return bitmap;
}

inline GdipBitmap solid(int width, int height, Gdiplus::ARGB colour) {
    return bitmap_of(width, height, [colour](int, int) { return colour; });
}

// The frame border laid out as the painters read it: corners, and edge samples at column 8, row 7
// (left) and row 10 (right, inside the bottom-right corner's area).
inline Gdiplus::ARGB frame_border_pixel(int x, int y) {
    // The edge samples are tested ahead of the corners because the right one overlaps: (12, 10)
    // has to give right_edge, though x >= 10 and y >= 9 would also match bottom_right.
    if (x == 8 && y <= 5)
        return top_edge;
    if (x == 8 && y >= 9)
        return bottom_edge;
    if (y == 7 && x <= 6)
        return left_edge;
    if (y == 10 && x >= 10)
        return right_edge;
    if (x <= 6 && y <= 5)
        return top_left;
    if (x >= 10 && y <= 5)
        return top_right;
    if (x <= 6 && y >= 9)
        return bottom_left;
    if (x >= 10 && y >= 9)
        return bottom_right;
    return centre;
}

// Caption-button cells carry their source column: red = x & 0xFF, green = x >> 8.
inline Gdiplus::ARGB column_pixel(int x, int) {
    // Two channels are needed because the button list is 600 columns wide. Column 300 is 0x12C, so
    // it becomes 0xFF2C0180, and source_column puts 0x2C and 0x01 together again as 300.
    return 0xFF000080u | (static_cast<Gdiplus::ARGB>(x & 0xFF) << 16) |
           (static_cast<Gdiplus::ARGB>(x >> 8) << 8);
}
inline int source_column(Gdiplus::ARGB pixel) {
    return static_cast<int>(((pixel >> 16) & 0xFF) | (((pixel >> 8) & 0xFF) << 8));
}

inline LRESULT CALLBACK plain_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

// The running serial gives each window a class name of its own, so each can have its own
// procedure. WS_POPUP adds no frame or caption, and without WS_VISIBLE the window starts hidden.
// The caller destroys it.
inline HWND make_window(WNDPROC proc = plain_proc, const char* title = "Render test") {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    static int serial = 0;
    static char names[64][32];
    char* name = names[serial % 64];
    wsprintfA(name, "RenderTest%d", serial++);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
    return CreateWindowExA(0, name, title, WS_POPUP, 10, 10, window_width, window_height, nullptr, nullptr,
                           wc.hInstance, nullptr);
}

class RenderFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { session = gdiplus_start(); }
    static void TearDownTestSuite() {
        // GDI+ objects have to be released while GDI+ is still running, so the lists go first.
        release_lists();
        gdiplus_stop(session);
    }
    static void release_lists() {
        for (ImageList* list :
             {&imagelist_FrameBorder, &imagelist_ControlButton, &imagelist_ControlCloseButton,
              &imagelist_SizeRegulator, &imagelist_Button_Hover})
            list->dispose();
        faded_background.dispose_image();
    }

    void SetUp() override {
        ASSERT_NE(session, 0u);
        imagelist_FrameBorder = bitmap_of(17, 16, frame_border_pixel);
        imagelist_ControlButton = bitmap_of(600, 22, column_pixel);
        imagelist_ControlCloseButton = bitmap_of(160, 22, column_pixel);
        imagelist_SizeRegulator = solid(12, 12, 0xFF00C000);
        faded_background = solid(50, 40, 0xFF0000A0);
        theme_colours.average = 0xFF0000B0;
        metro_look = 0;
        hwnd = make_window();
        ASSERT_NE(hwnd, nullptr);
        skin_window_init(window);
        window.hwnd = hwnd;
        window.width = window_width;
        window.height = window_height;
    }
    void TearDown() override {
        // Timers belong to the window handle, so they are killed while it still exists; a zero id
        // is an empty slot.
        for (UINT_PTR id : window.timer_ids)
            if (id)
                KillTimer(hwnd, id);
        window.destroy();
        DestroyWindow(hwnd);
        metro_look = 0;
    }

    Gdiplus::ARGB pixel(int x, int y) const { return window.buffer_bitmap.bitmap_get_pixel(x, y); }

    static ULONG_PTR session;
    HWND hwnd = nullptr;
    SkinWindow window;
};
// Being inline, this definition can be included by several test sources without a duplicate
// symbol.
inline ULONG_PTR RenderFixture::session = 0;

} // namespace render_test
