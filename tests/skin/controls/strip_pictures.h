#pragma once
// Pictures whose pixels tell where a painter took them from.
#include "gdip/gdip_bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>

// A strip whose pixel colours tell their column: red = x, opaque. A cell drawn from it shows which part
// of the strip was drawn.
inline GdipBitmap column_strip(int width, int height) {
    GdipBitmap strip;
    EXPECT_TRUE(strip.create_bitmap(width, height, PixelFormat32bppARGB));
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            strip.bitmap_set_pixel(x, y, 0xFF000000u | (static_cast<Gdiplus::ARGB>(x) << 16) | 0x40);
    return strip;
}

// A bitmap as the add operations take a picture handle.
inline std::int32_t handle_of(const GdipBitmap& bitmap) {
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(bitmap.image()));
}
