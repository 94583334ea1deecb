#pragma once
// A skinned window object for the item tests: the component initialised with its built-in skin, a
// hidden window, an off-screen back buffer filled with one opaque colour, and a second bitmap that
// stands in for the window surface (window_graphics draws into it), so the looks drawn "onto the
// window" can be read back too.
#include "gdip/gdip_graphics.h"
#include "tests/skin/controls/strip_pictures.h"
#include "skin/controls/add/control_args.h"
#include "skin/core/loader/lzma_module.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/skin_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

constexpr int buffer_width = 320;
constexpr int buffer_height = 240;
constexpr Gdiplus::ARGB backdrop = 0xFF204060;

// A picture of one colour, encoded as PNG.
inline std::vector<std::uint8_t> solid_picture(int width, int height, Gdiplus::ARGB colour) {
    GdipBitmap bitmap;
    bitmap.create_bitmap(width, height, PixelFormat32bppARGB);
    GdipGraphics graphics;
    graphics.get_image_graphics_context(bitmap);
    graphics.graphics_clear(colour);
    graphics.delete_graphics();
    return bitmap.save_to_bytes(std::string(kImageFormatPng));
}

// A 70 x 34 button with a 12-point text, as the tool's main window adds them.
inline ButtonArgs button_at(int x, int y, const char* text = "OK") {
    ButtonArgs args;
    args.x = x;
    args.y = y;
    args.width = 70;
    args.height = 34;
    args.text = text;
    args.font_size = 12;
    return args;
}

// A 60 x 20 label.
inline LabelArgs label_at(int x, int y, const char* text = "Label", bool framed = false) {
    LabelArgs args;
    args.x = x;
    args.y = y;
    args.width = 60;
    args.height = 20;
    args.text = text;
    if (framed)
        args.framed = 1;
    return args;
}

inline bool near_colour(Gdiplus::ARGB a, Gdiplus::ARGB b, int tolerance = 3) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
            tolerance)
            return false;
    return true;
}

// Source-over of a straight-alpha pixel onto an opaque one.
inline Gdiplus::ARGB blend_over(Gdiplus::ARGB source, Gdiplus::ARGB under) {
    const int alpha = static_cast<int>(source >> 24);
    Gdiplus::ARGB out = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const int s = static_cast<int>((source >> shift) & 0xFF),
                  u = static_cast<int>((under >> shift) & 0xFF);
        out |= static_cast<Gdiplus::ARGB>((s * alpha + u * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

class ControlsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        load_lzma_module();
        ASSERT_EQ(skin_kit_init(), 0);
    }
    static void TearDownTestSuite() { skin_kit_shutdown(); }

    void SetUp() override {
        skin_window_init(window);
        hwnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, buffer_width, buffer_height, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(hwnd, nullptr);
        window.hwnd = hwnd;
        ASSERT_TRUE(window.buffer_bitmap.create_bitmap(buffer_width, buffer_height, PixelFormat32bppARGB));
        ASSERT_TRUE(window.buffer_graphics.get_image_graphics_context(window.buffer_bitmap));
        window.buffer_graphics.graphics_clear(backdrop);
        ASSERT_TRUE(screen.create_bitmap(buffer_width, buffer_height, PixelFormat32bppARGB));
        ASSERT_TRUE(window.window_graphics.get_image_graphics_context(screen));
        window.window_graphics.graphics_clear(0xFF000000);
    }
    void TearDown() override {
        window.hwnd = nullptr;
        DestroyWindow(hwnd);
    }

    Gdiplus::ARGB buffer_pixel(int x, int y) const { return window.buffer_bitmap.bitmap_get_pixel(x, y); }
    Gdiplus::ARGB screen_pixel(int x, int y) const { return screen.bitmap_get_pixel(x, y); }

    // Pixels of the back buffer inside the rectangle that differ from the backdrop.
    int changed_pixels(const ItemRect& r) const {
        int count = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                count += near_colour(buffer_pixel(x, y), backdrop) ? 0 : 1;
        return count;
    }

    SkinWindow window;
    HWND hwnd = nullptr;
    GdipBitmap screen;
};
