#pragma once
// An off-screen 32-bit ARGB bitmap with a graphics drawing into it, for the pixel checks.

#include "gdip/gdip_bitmap.h"
#include "gdip/gdip_graphics.h"

#include <gtest/gtest.h>

#include <cstdlib>

struct DrawingCanvas {
    GdipBitmap bitmap; // declared first: the graphics goes before the bitmap it draws into
    GdipGraphics graphics;

    DrawingCanvas(int width, int height) {
        EXPECT_TRUE(bitmap.create_bitmap(width, height));
        EXPECT_TRUE(graphics.get_image_graphics_context(bitmap));
    }
    Gdiplus::ARGB at(int x, int y) const { return bitmap.bitmap_get_pixel(x, y); }
};

inline int channel(Gdiplus::ARGB colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
}

// Each channel within tolerance, so antialiasing and gradient rounding do not matter.
inline ::testing::AssertionResult colour_near(Gdiplus::ARGB got, Gdiplus::ARGB want, int tolerance = 8) {
    for (int shift : {24, 16, 8, 0})
        if (std::abs(channel(got, shift) - channel(want, shift)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << got << ", want 0x" << want;
    return ::testing::AssertionSuccess();
}
